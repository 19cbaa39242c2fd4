#pragma once

#include "channels/widgets/certwizard/TCertificateWizardDlg.h"

namespace Ui {
class TRegisterCertificateDlg;
}

// "Registrace obnoveného certifikátu pro podání ČSSZ": whether the renewed
// signing certificate is announced to the social-security administration by
// a certificate notice, which the next step opens in the filing window.
// Recommended for a renewal of the same person's certificate; impossible once
// the previous certificate has expired, since the notice is signed with it.
class TRegisterCertificateDlg : public TCertificateWizardDlg
{
    Q_OBJECT
public:
    explicit TRegisterCertificateDlg(TCertificateWizard& wizard, QWidget* parent = nullptr);
    ~TRegisterCertificateDlg() override;

protected:
    void Closing(TModalResult result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RadioButtonsClick();

    std::unique_ptr<Ui::TRegisterCertificateDlg> FUi;
};
