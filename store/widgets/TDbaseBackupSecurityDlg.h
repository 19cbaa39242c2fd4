#pragma once

#include "ui/dialogs/TModalResultList.h"
#include "ui/windows/TBaseDialog.h"

class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Lets the user choose between a plain and an encrypted backup, and the
// password of the encrypted one.
class TDbaseBackupSecurityDlg : public TBaseDialog
{
    Q_OBJECT
    PURE_CLASS(TDbaseBackupSecurityDlg, TBaseDialog)
public:
    explicit TDbaseBackupSecurityDlg(QObject* owner);

    // Runs until the user leaves with OK (mrOk) or cancels (mrCancel).
    TModalResult ShowModal();
    bool IsCrypted() const;
    // As typed, not trimmed.
    QString Password() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdatePasswordEnabled();
    void SetEditEnabled(QLineEdit* edit, bool enabled);
    // Shows every reason that keeps the dialog open.
    bool CanAccept();
    void OkClicked();
    void Finish(TModalResult result);

    QLabel* lblDescription;
    QRadioButton* rbUncrypted;
    QLabel* lblUncrypted;
    QRadioButton* rbCrypted;
    QLabel* lblPassword;
    QLineEdit* edtPassword;
    QLabel* lblPasswordConfirmation;
    QLineEdit* edtPasswordConfirmation;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    QEventLoop* FLoop = nullptr;
    TModalResult FModalResult = mrNone;
};

// OK gives true and, for an encrypted backup, the password as typed (empty for
// a plain one); cancel gives false and an empty password.
bool ExecuteBackupSecurityDlg(QString& password);
