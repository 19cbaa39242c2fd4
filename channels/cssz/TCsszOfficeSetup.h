#pragma once

#include "channels/certificates/TStoredCertificate.h"
#include "filing/offices/TOfficeSetup.h"

// The social-security office's settings: the ČSSZ encryption certificate
// that the envelope of a filing is encrypted for. The certificate that ships
// with the program ("CsszEncrypt.cer" of its "Certificates" folder) replaces
// the stored one whenever the defaults are applied.
class TCsszOfficeSetup : public TOfficeSetup
{
public:
    TCsszOfficeSetup();

    const PureRef<TStoredCertificate>& EncryptionCertificate() const { return FEncryptionCertificate; }
    // A copy of the certificate's setting.
    void SetEncryptionCertificate(TStoredCertificate* certificate);

    void WriteToXml(const TXmlNode& node) override;
    void ReadFromXml(const TXmlNode& node) override;
    // Logs a warning when the carried certificate ends within this many days.
    static constexpr int CarriedCertificateWarningDays = 90;
    void ApplyDefaults() override;
    // A certificate that is not fine blocks sending; when it is there but out
    // of its validity, only a program update brings the new one.
    void CheckSetup(TSetupErrors& errors) override;

private:
    const PureRef<TStoredCertificate> FEncryptionCertificate;
};
