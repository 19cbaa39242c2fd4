#pragma once

#include "channels/certificates/CertificateNotice.h"
#include "kinds/social/usrcert/TUsrCertDocument2009.h"

// The notice of a renewed signing certificate since 2015: root "usrcert"
// with the holder ("client/@bno") and the new certificate in Base64
// ("certs/cert/data"), in an envelope of its own. It is signed with the
// previous, registered certificate kept in "usrcert/meta_SignCert" like the
// 2009 notice keeps it. Its check is never remembered: the previous
// certificate may have left its store since.
class TUsrCertDocument2015 : public TUsrCertDocument2009, public virtual YCertificateNoticeDocument
{
    PURE_CLASS(TUsrCertDocument2015, TUsrCertDocument2009, YCertificateNoticeDocument)
public:
    explicit TUsrCertDocument2015(TKindFactory* kind);
    // A document of the shared kind.
    static PureRef<TUsrCertDocument2015> Create();

    // YCertificateNoticeDocument
    void SetOldCertificate(TStoredCertificate* certificate) override { SetSigningCertificate(certificate); }
    void SetNewCertificate(TStoredCertificate* certificate) override { SetCertificate(certificate); }

    QString GetMessageClass() override;
    void InitNew() override;
    TXmlDocument GetSentence() override;
    TXmlDocument GetOfficeSentence() override;
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    QString GetSubjectId() override { return QString(); }
    void GetSubjectKey(QString& name, QString& value) override;
    QString GetOfficeName() override;
    // The new certificate's holder and the years it is valid.
    QString GetSubtitle() override;
};
