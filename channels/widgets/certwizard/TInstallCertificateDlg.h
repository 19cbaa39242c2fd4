#pragma once

#include "channels/widgets/certwizard/TCertificateWizardDlg.h"

namespace Ui {
class TInstallCertificateDlg;
}

// "Instalace certifikátu do uložiště": whether the certificate of a file is
// copied into the user's store ("MY" with its private key, "ADDRESSBOOK"
// without). Installing is recommended unless the file is one the program
// carries.
class TInstallCertificateDlg : public TCertificateWizardDlg
{
    Q_OBJECT
public:
    explicit TInstallCertificateDlg(TCertificateWizard& wizard, QWidget* parent = nullptr);
    ~TInstallCertificateDlg() override;

protected:
    bool CanClose(TModalResult result) override;
    void Closing(TModalResult result) override;

private:
    void rbNotInstallClick();

    std::unique_ptr<Ui::TInstallCertificateDlg> FUi;
};
