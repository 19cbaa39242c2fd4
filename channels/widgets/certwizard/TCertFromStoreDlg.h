#pragma once

#include "channels/certificates/TStoredCertificateList.h"
#include "channels/widgets/certwizard/TCertificateWizardDlg.h"

class QTreeWidgetItem;
namespace Ui {
class TCertFromStoreDlg;
}

// "Výběr certifikátu z uložiště": every certificate of the purpose's store
// ("ADDRESSBOOK" for encryption, "MY" otherwise), none filtered out, those
// valid now first. Signing and login certificates need their private key.
class TCertFromStoreDlg : public TCertificateWizardDlg
{
    Q_OBJECT
public:
    explicit TCertFromStoreDlg(TCertificateWizard& wizard, QWidget* parent = nullptr);
    ~TCertFromStoreDlg() override;

    const TStoredCertificateList& Certificates() const { return FCertificates; }

protected:
    bool CanClose(TModalResult result) override;
    void Closing(TModalResult result) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadCertificates();
    // The certificate of the selected row; nil without one.
    TStoredCertificate* Selected() const;
    void SelectionChanged();

    std::unique_ptr<Ui::TCertFromStoreDlg> FUi;
    TStoredCertificateList FCertificates;
    bool FLoaded = false;
};
