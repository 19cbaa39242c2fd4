#pragma once

#include "shell/dialogs/TSetupFrame.h"

#include "foundation/xml/TXmlDocument.h"

class TCertificateSetupFrame;
class TOfficeSetup;

// "ČSSZ": the social-security administration's encryption certificate, a
// setting of the whole program.
class TCsszOfficeSetupFrame : public TSetupFrame
{
    Q_OBJECT
public:
    TCsszOfficeSetupFrame(const TXmlNode& settingsRoot, QWidget* parent);
    ~TCsszOfficeSetupFrame() override;

    void SaveSetup() override;
    TCertificateSetupFrame* CertificateBox() const { return frmEncrypt; }

private:
    const TXmlNode FSettingsRoot;
    std::unique_ptr<TOfficeSetup> FOfficeSetup;
    TCertificateSetupFrame* frmEncrypt;
};
