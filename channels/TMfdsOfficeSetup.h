#pragma once

#include "channels/certificates/TStoredCertificate.h"
#include "filing/offices/TOfficeSetup.h"

// The tax office's settings: the tax administration's encryption
// certificate, which the user chooses in the settings.
class TMfdsOfficeSetup : public TOfficeSetup
{
public:
    TMfdsOfficeSetup();

    const PureRef<TStoredCertificate>& EncryptionCertificate() const { return FEncryptionCertificate; }

    void WriteToXml(const TXmlNode& node) override;
    void ReadFromXml(const TXmlNode& node) override;
    // The certificate has no default, and an empty one blocks no sending.
    void ApplyDefaults() override {}
    void CheckSetup(TSetupErrors&) override {}

private:
    const PureRef<TStoredCertificate> FEncryptionCertificate;
};
