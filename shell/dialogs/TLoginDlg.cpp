/*
 * Runs the modal log-in window around a frame that holds the user list and the password. Each
 * showing picks the user to start with, and Login lets the manager act only after the frame has
 * accepted the password. The frame and the manager understand each other by the index of the user,
 * so the list must keep the manager's order.
 */
#include "shell/dialogs/TLoginDlg.h"

#include "shell/dialogs/UserImages.h"
#include "shell/users/TUsersManager.h"
#include "ui/windows/TBaseForm.h"
#include "ui_TLoginDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

TLoginDlg::TLoginDlg(TUsersManager& users, QWidget* parent)
    : TPerfectForm(parent), FUi(std::make_unique<Ui::TLoginDlg>()), FUsers(users)
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    FUi->imgLogin->setPixmap(LoginImage());
    setFixedSize(size());
    SetBorderCloseEnabled(false);
    FUi->frmLogin->SetUsers(users);
    connect(FUi->btnLogin, &QPushButton::clicked, this, &TLoginDlg::Login);
    connect(FUi->btnExit, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    SetCancelButton(FUi->btnExit);
}

TLoginDlg::~TLoginDlg() = default;

TLoginFrame* TLoginDlg::Frame() const
{
    return FUi->frmLogin;
}

void TLoginDlg::Login()
{
    if (!FUi->frmLogin->CheckPassword())
        return;
    // The log-in handlers run while nothing of the dialog is seen.
    hide();
    FUsers.Login(FUi->frmLogin->SelectedIndex());
    SetModalResult(mrOk);
}

void TLoginDlg::showEvent(QShowEvent* event)
{
    TPerfectForm::showEvent(event);
    TLoginFrame* frame = FUi->frmLogin;
    const int count = FUsers.Users().Count();
    const int last = FUsers.GetLastLoggedUserIndex();
    QWidget* focus = frame->PasswordEdit();
    // A single account is taken whatever the last index says. Among several, a negative index
    // means that no last user is known: the first is selected, and the focus goes to the list
    // instead of the password.
    if (count == 1) {
        frame->SelectUser(0);
    } else if (last >= 0) {
        frame->SelectUser(last);
    } else {
        frame->SelectUser(0);
        focus = frame->UsersCombo();
    }
    // SelectUser has just disabled the password edit if the account has no password.
    if (focus->isEnabled())
        focus->setFocus();
    FUi->btnLogin->setDefault(true);
}

bool ShowLoginDialog(TUsersManager& users)
{
    TLoginDlg dialog(users, QApplication::activeWindow());
    return dialog.ShowModal() == mrOk;
}
