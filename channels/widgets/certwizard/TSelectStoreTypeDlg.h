#pragma once

#include "channels/widgets/certwizard/TCertificateWizardDlg.h"

namespace Ui {
class TSelectStoreTypeDlg;
}

// "Vyberte umístění certifikátu": a certificate store or a certificate file.
// Choosing the other kind of place forgets the certificate chosen so far.
class TSelectStoreTypeDlg : public TCertificateWizardDlg
{
    Q_OBJECT
public:
    explicit TSelectStoreTypeDlg(TCertificateWizard& wizard, QWidget* parent = nullptr);
    ~TSelectStoreTypeDlg() override;

protected:
    void Closing(TModalResult result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TSelectStoreTypeDlg> FUi;
};
