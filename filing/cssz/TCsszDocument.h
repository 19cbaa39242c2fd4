#pragma once

#include "filing/cssz/CsszEnvelope.h"
#include "filing/document/TDocument.h"

#include <cstdint>

// What a social-security form asks the authority for in its SENDER element.
enum TCsszSenderMode : std::uint8_t {
    // No VENDOR and no SENDER.
    smNone = 0,
    // "XML+HTML".
    smXmlAndHtml = 1,
    // "3": the authority's report to the data box.
    smDataBoxReport = 2,
};

// The base of every social-security document: the form type that names it in
// the ČSSZ envelope, the VENDOR and SENDER elements some schemas want first
// in the form, and the envelope of version 1.2 in which it travels to the
// gateway, signed by the user and encrypted for the authority.
class TCsszDocument : public TDocument
{
    PURE_CLASS(TCsszDocument, TDocument)
public:
    explicit TCsszDocument(TKindFactory* kind) : TDocument(kind) {}

    const QString& FormType() const { return FFormType; }
    TCsszSenderMode SenderMode() const { return FSenderMode; }

    // "VS", the employer's variable symbol.
    QString GetSubjectIdLabel() override { return QStringLiteral("VS"); }
    // The envelope, signed with the logged-in user's certificate and marked
    // with a new GUID, becomes the request's body.
    void PrepareOfficeMessage(YGovTalkRequest* request, YRequest* storedRequest) override;
    TXmlDocument GetDataBoxContent() override { return GetOfficeSentence(); }
    void PrepareForSave() override;
    void LoadXml(const TXmlDocument& document) override;

    // The sentence with the mark, enveloped for the ČSSZ encryption
    // certificate of the settings.
    virtual TXmlDocument BuildEnvelope(YEnvelopedCertificate* signing, const QString& mark);
    // The form that an answer's error names by its sequence number; the
    // location is cleared when there is none (here always).
    virtual void LocateFormBySequence(const QString& sequence, YLocation* location);
    // The places an error of an answer of 2005 names; here none.
    virtual void LocateErrorLocations(const QString& reference, YLocationList* locations);

    // The building blocks of the older envelopes: the signature (Base64 in
    // lines of 64) and the encryption for the ČSSZ (Base64) of the sentence
    // with the mark.
    QString Sign(YEnvelopedCertificate* signing, const QString& mark);
    QString Encrypt(const QString& mark);

    // The sentence as it leaves for the office, signed or in a data box. A
    // form whose namespace the program does not know is saved and opened
    // without one, but raises here with the error naming the namespace.
    virtual TXmlDocument GetOfficeSentence() { return GetSentence(); }

protected:
    QString FFormType;
    TCsszSenderMode FSenderMode = smNone;

private:
    TCsszContent MarkedContent(const QString& mark);
    void WriteVendor();
    void WriteSender();
};
