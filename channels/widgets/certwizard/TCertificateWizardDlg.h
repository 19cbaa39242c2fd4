#pragma once

#include "ui/windows/TPerfectForm.h"

#include <memory>

class TCertificateWizard;
namespace Ui {
class TCertificateWizardDlg;
}

// The results a wizard page ends with besides Finish (mrOk) and Cancel (mrCancel).
inline constexpr TModalResult WizardBack = 100;
inline constexpr TModalResult WizardNext = 101;

// One page of the certificate wizard: the wizard's and the page's title with
// the purpose's picture at the top, the page's own controls in Content(), and
// "< Zpět", the forward button (Next or Finish) and "Storno" at the bottom.
// Shown centred on the wizard's position; where the user leaves it becomes
// the position of the next page.
class TCertificateWizardDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TCertificateWizardDlg(TCertificateWizard& wizard, QWidget* parent = nullptr);
    ~TCertificateWizardDlg() override;

    TCertificateWizard& Wizard() const { return FWizard; }
    // mrOk makes the forward button "Dokončit", WizardNext "Další >".
    void SetNextResult(TModalResult result);
    TModalResult NextResult() const { return FNextResult; }
    // The forward button's caption without "&", blanks and ">", as texts name it.
    QString GetNextCaption() const;
    // Ends the page with result unless the page refuses to close.
    void Finish(TModalResult result);

protected:
    // The page's controls go here.
    QWidget* Content() const;
    void SetFormTitle(const QString& title);
    void EnableBack(bool enabled);

    // Whether the page may close with result; pages keep themselves open
    // with a message.
    virtual bool CanClose(TModalResult result);
    // The page closes with result: it writes its choices into the wizard.
    virtual void Closing(TModalResult result);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TCertificateWizard& FWizard;
    std::unique_ptr<Ui::TCertificateWizardDlg> FUi;
    TModalResult FNextResult = WizardNext;
};
