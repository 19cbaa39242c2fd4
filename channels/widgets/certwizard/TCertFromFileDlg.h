#pragma once

#include "ui/dialogs/TModalResultList.h"

#include <memory>

class QFileDialog;
class TCertificateWizard;
class TDialogPosition;

// The wizard's step that loads the certificate from a file: the open dialog
// closes on a file only once the certificate loaded from it, asking for the
// password as long as the user gives wrong ones.
class TCertFromFileDlg
{
public:
    explicit TCertFromFileDlg(TCertificateWizard& wizard);
    ~TCertFromFileDlg();

    // WizardNext when a certificate was loaded, WizardBack when the dialog
    // was cancelled.
    TModalResult Execute();

private:
    // Whether the dialog may close on the file: the certificate loaded.
    bool LoadCandidate(const QString& fileName);

    TCertificateWizard& FWizard;
    std::unique_ptr<QFileDialog> FDialog;
    std::unique_ptr<TDialogPosition> FPosition;
};
