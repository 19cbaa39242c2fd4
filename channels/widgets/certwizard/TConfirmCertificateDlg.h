#pragma once

#include "channels/widgets/certwizard/TCertificateWizardDlg.h"

namespace Ui {
class TConfirmCertificateDlg;
}

// "Potvrzení vybraného certifikátu": the chosen certificate on its card; the
// forward button finishes unless an install or register page follows.
class TConfirmCertificateDlg : public TCertificateWizardDlg
{
    Q_OBJECT
public:
    explicit TConfirmCertificateDlg(TCertificateWizard& wizard, QWidget* parent = nullptr);
    ~TConfirmCertificateDlg() override;

private:
    std::unique_ptr<Ui::TConfirmCertificateDlg> FUi;
};
