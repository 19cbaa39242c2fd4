#pragma once

#include "channels/certificates/TEnvelopedCertificate.h"
#include "foundation/xml/TXmlDocument.h"

// A certificate that travels inside a filing's request or answer: kept in
// XML as its Base64 encoding under "Certificate" with its "Purpose".
class TDeliveredCertificate : public TEnvelopedCertificate
{
    PURE_CLASS(TDeliveredCertificate, TEnvelopedCertificate)
public:
    explicit TDeliveredCertificate(TCertificatePurpose purpose) : TEnvelopedCertificate(purpose) { }

    bool IsEmpty() override { return !IsAvailable(); }
    bool IsAvailable() override { return FCertificate != nullptr; }
    // Empty names and serial number when not available.
    const TCertificateName& GetSubjectName() override;
    const TCertificateName& GetIssuerName() override;
    QString GetSerialNumber() override;
    // ECryptoError when empty.
    PureRef<TCertificate> GetCertificate() override;

    // Holds the certificate itself (shared).
    void AssignCertificate(const PureRef<TCertificate>& certificate);
    // A source that is not available clears this one; mode 1 shares the
    // source's certificate, any other mode copies it through its Base64
    // encoding, without its private key.
    void AssignFrom(TEnvelopedCertificate* source, int mode);
    // An empty text clears; ECryptoApiError for a text that holds no certificate.
    void ImportBase64(const QString& text);
    void Clear() { FCertificate = nullptr; }
    // Replaces the element "Certificate" of this purpose under node.
    void SaveToXml(const TXmlNode& node);
    // The element of this purpose under node; a missing one clears.
    void LoadFromXml(const TXmlNode& node);

private:
    PureRef<TCertificate> FCertificate;
    TCertificateName FSubjectName;
    TCertificateName FIssuerName;
};
