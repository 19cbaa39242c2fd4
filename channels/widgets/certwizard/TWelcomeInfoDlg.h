#pragma once

#include "channels/widgets/certwizard/TCertificateWizardDlg.h"

namespace Ui {
class TWelcomeInfoDlg;
}

// "Úvodní informace": what a certificate of the wizard's purpose is for.
class TWelcomeInfoDlg : public TCertificateWizardDlg
{
    Q_OBJECT
public:
    explicit TWelcomeInfoDlg(TCertificateWizard& wizard, QWidget* parent = nullptr);
    ~TWelcomeInfoDlg() override;

private:
    std::unique_ptr<Ui::TWelcomeInfoDlg> FUi;
};
