/*
 * Ties a list of users to a password edit and answers whether the typed password fits the chosen
 * account. The row in the list serves directly as the index into the manager's users. Choosing a
 * user ends in RefreshControls, which drops what was typed for the one before. The manager is null
 * until SetUsers is called.
 */
#include "shell/dialogs/TLoginFrame.h"

#include "foundation/system/VexCommon.h"
#include "shell/dialogs/DialogControls.h"
#include "shell/dialogs/UserImages.h"
#include "shell/users/TUsersManager.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui_TLoginFrame.h"

TLoginFrame::TLoginFrame(QWidget* parent) : QWidget(parent), FUi(std::make_unique<Ui::TLoginFrame>())
{
    FUi->setupUi(this);
    connect(FUi->cboxUsers, &QComboBox::currentIndexChanged, this, &TLoginFrame::RefreshControls);
}

TLoginFrame::~TLoginFrame() = default;

void TLoginFrame::SetUsers(TUsersManager& users)
{
    FUsers = &users;
    // Adding the first item makes row 0 current. The blocker keeps that from running
    // RefreshControls, so SelectUser has to follow to bring the password edit in line.
    const QSignalBlocker blocker(FUi->cboxUsers);
    FUi->cboxUsers->clear();
    const QIcon icon(UserListImage(0));
    for (int i = 0; i < users.Users().Count(); ++i)
        FUi->cboxUsers->addItem(icon, users.Users().Items(i).Name());
}

void TLoginFrame::SelectUser(int index)
{
    // The combo box sends no signal when the row stays the same, so the refresh is called
    // directly; the blocker avoids a second one when the row does change.
    const QSignalBlocker blocker(FUi->cboxUsers);
    FUi->cboxUsers->setCurrentIndex(index);
    RefreshControls();
}

int TLoginFrame::SelectedIndex() const
{
    return FUi->cboxUsers->currentIndex();
}

bool TLoginFrame::CheckPassword()
{
    const int index = SelectedIndex();
    // Without a manager or a chosen row the check fails without a warning.
    if (!FUsers || index < 0)
        return false;
    const TUser& user = FUsers->Users().Items(index);
    if (!user.HasPassword() || user.CheckPassword(FUi->edtPassword->text()))
        return true;
    // The message is HTML, so the name is escaped: a user called A<B would otherwise upset the
    // markup.
    MessageDialog().ExecuteFmt(QStringLiteral("<b>Špatné heslo</b><br><font color=\"clGray\">Zadané heslo nesouhlasí s "
                                              "heslem uživatele <b>%s</b>.</font>"),
                               {HtmlEscape(user.Name())}, TMessageDialogKind::Warning, mbOK);
    if (FUi->edtPassword->isEnabled() && FUi->edtPassword->isVisible())
        FUi->edtPassword->setFocus();
    FUi->edtPassword->selectAll();
    return false;
}

void TLoginFrame::RefreshControls()
{
    FUi->edtPassword->clear();
    const int index = SelectedIndex();
    EnableEdit(FUi->edtPassword, FUsers && index >= 0 && FUsers->Users().Items(index).HasPassword());
}

QComboBox* TLoginFrame::UsersCombo() const
{
    return FUi->cboxUsers;
}

QLineEdit* TLoginFrame::PasswordEdit() const
{
    return FUi->edtPassword;
}
