#pragma once

#include "filing/cssz/TCsszDocument.h"

class TDeliveredCertificate;
class TEnvelopedCertificate;
class TStoredCertificate;

// The notice of a renewed signing certificate of 2009 to 7.2020: root
// "usrcert", one notice "cert" holding the worker ("emp"), the organisation
// ("comp") and the new certificate in Base64 ("data"). The notice has no
// envelope of its own: the user picks another form's ("@meta_ClassId"). It
// is signed with the previous, registered certificate, which the document
// keeps in "meta_SignCert": as it is ("Public") and where it lives
// ("Private", without any password).
class TUsrCertDocument2009 : public TCsszDocument
{
    PURE_CLASS(TUsrCertDocument2009, TCsszDocument)
public:
    explicit TUsrCertDocument2009(TKindFactory* kind);

    // "usrcert/cert"; nil when missing and not to be created.
    TXmlNode GetCertNode(bool create);
    // The new certificate into "cert/data" (empty when it cannot be had).
    void SetCertificate(TEnvelopedCertificate* certificate);
    // An empty "cert/data" clears; ECryptoApiError for a text that holds no
    // certificate.
    void LoadCertificate(TDeliveredCertificate* certificate);
    // The previous certificate: a copy of it, unless it cannot be had now
    // (the document's copy stays), and where it lives.
    void SetSigningCertificate(TStoredCertificate* certificate);
    // Empty when the document names none.
    void LoadSigningCertificate(TDeliveredCertificate* certificate);
    // Never with a file's password, even where an older notice kept one.
    void LoadSigningCertificateRef(TStoredCertificate* certificate);

    // The envelope the user chose ("@meta_ClassId").
    QString GetMessageClass() override;
    // Signed with the certificate "Private" names, not the user's; the
    // stored request records it as the signing certificate.
    void PrepareOfficeMessage(YGovTalkRequest* request, YRequest* storedRequest) override;
    void InitNew() override;
    // Kept in no namespace, so that the page's paths select it.
    void LoadXml(const TXmlDocument& document) override;
    // In the authority's namespace, without "meta_" nodes.
    TXmlDocument GetSentence() override;
    TXmlDocument GetOfficeSentence() override;
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    QString GetSubjectName() override { return QString(); }
    QString GetSubjectId() override;
    void GetSubjectKey(QString& name, QString& value) override;
    QString GetOfficeName() override;
    QString GetSubtitle() override;

protected:
    // A later period keeps the new certificate's text and the previous
    // certificate's "meta_SignCert" at other paths.
    TUsrCertDocument2009(TKindFactory* kind, QString certificateDataPath, QString signingCertificatePath);
    // The one page at the root, its sections below it in the contents when
    // it has any; false when parent is not the root.
    bool AddPageLocation(TLocationListMode mode, YLocation* parent, YLocationList* list,
                         const TPureObjectClass* pageClass, bool withSections);

private:
    TXmlNode SigningCertificateNode(const QString& child, bool create);

    const QString FCertificateDataPath;
    const QString FSigningCertificatePath;
};
