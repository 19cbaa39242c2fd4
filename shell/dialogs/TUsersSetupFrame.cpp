/*
 * Lists the accounts and lets the user add, edit and delete them in FWorking, filled from the
 * users manager when the page is made. Buttons, context menu and row activation all lead to
 * AddUser, EditUser and DeleteUser, which change FWorking and then have Refresh rebuild the rows.
 * A row's position equals the account's index in FWorking, and FocusedIndex relies on that.
 * SaveSetup merges the result back into the manager's list; until then the edits stay on this
 * page.
 */
#include "shell/dialogs/TUsersSetupFrame.h"

#include "channels/certificates/TStoredCertificate.h"
#include "foundation/system/VexCommon.h"
#include "shell/dialogs/TUserDlg.h"
#include "shell/dialogs/UserImages.h"
#include "shell/users/TUsersManager.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/dialogs/VexDialogs.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The window colour darkened by 3 per cent, each component lowered alike.
QColor ShadedColumnColor(const QColor& window)
{
    // 3 * 2.55 is 7.65, rounded to 8: a component of 255 becomes 247, and one below 8 stops at 0.
    const int step = static_cast<int>(std::lround(3 * 2.55));
    return QColor(std::max(0, window.red() - step), std::max(0, window.green() - step),
                  std::max(0, window.blue() - step));
}

} // namespace

TUsersSetupFrame::TUsersSetupFrame(TUsersManager& users, QWidget* parent)
    : TSetupFrame(QStringLiteral("Uživatelské účty"), parent), FUsers(users)
{
    auto* group = new QGroupBox(QStringLiteral(" Seznam uživatelů "), Body());
    VirtualTree = new QTreeWidget(group);
    VirtualTree->setRootIsDecorated(false);
    VirtualTree->setColumnCount(3);
    VirtualTree->setHeaderLabels(
        {QStringLiteral("Uživatel"), QStringLiteral("Podpisový certifikát"), QStringLiteral("Účet na PVS")});
    const QStringList hints{QStringLiteral("Uživatelské jméno v programu"),
                            QStringLiteral("Podpisový certifikát vystavený na jméno"),
                            QStringLiteral("Uživatelský identifikátor na Portálu veřejné správy")};
    for (int column = 0; column < hints.size(); ++column)
        VirtualTree->headerItem()->setToolTip(column, hints[column]);
    VirtualTree->setColumnWidth(0, 290);
    VirtualTree->setColumnWidth(1, 120);
    // Refresh gives this column a background but no text.
    VirtualTree->setColumnHidden(2, true);
    VirtualTree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this policy customContextMenuRequested, connected below, is not emitted.
    VirtualTree->setContextMenuPolicy(Qt::CustomContextMenu);
    btnAdd = new QPushButton(QStringLiteral("&Přidat"), group);
    btnDelete = new QPushButton(QStringLiteral("&Odstranit"), group);
    btnEdit = new QPushButton(QStringLiteral("&Upravit"), group);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnEdit);
    buttons->addStretch();
    auto* footnote = new QLabel(QStringLiteral("* Červená ikona označuje právě přihlášeného uživatele, ikona s tečkou "
                                               "uživatele, který je automaticky přihlašován při spuštění programu."),
                                group);
    footnote->setWordWrap(true);
    QPalette grey = footnote->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    footnote->setPalette(grey);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(VirtualTree, 1);
    groupLayout->addLayout(buttons);
    groupLayout->addWidget(footnote);
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(group);

    connect(btnAdd, &QPushButton::clicked, this, &TUsersSetupFrame::AddUser);
    connect(btnDelete, &QPushButton::clicked, this, &TUsersSetupFrame::DeleteUser);
    connect(btnEdit, &QPushButton::clicked, this, &TUsersSetupFrame::EditUser);
    connect(VirtualTree, &QTreeWidget::itemActivated, this, &TUsersSetupFrame::EditUser);
    // Deleting and editing need a current row, adding does not.
    connect(VirtualTree, &QTreeWidget::currentItemChanged, this, [this] {
        btnDelete->setEnabled(FocusedIndex() >= 0);
        btnEdit->setEnabled(FocusedIndex() >= 0);
    });
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("&Upravit"), this, &TUsersSetupFrame::EditUser);
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Přidat"), this, &TUsersSetupFrame::AddUser);
    menu->addAction(QStringLiteral("&Odstranit"), this, &TUsersSetupFrame::DeleteUser);
    // The point arrives in the viewport's coordinates; mapped from the tree itself, the menu would
    // open too high by the height of the header.
    connect(VirtualTree, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& point) { menu->popup(VirtualTree->viewport()->mapToGlobal(point)); });

    // The working list is still empty here, so the merge fills it. The logged-in user's row is
    // then focused, or none when the index is out of range.
    FWorking.Merge(FUsers.Users());
    Refresh(FUsers.GetLoggedUserIndex());
}

int TUsersSetupFrame::FocusedIndex() const
{
    const QTreeWidgetItem* item = VirtualTree->currentItem();
    // The cast is needed because indexOfTopLevelItem takes a non-const pointer; the item is only
    // looked up. Without a current row the result is -1, which the callers take as nothing to do.
    return item ? VirtualTree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

bool TUsersSetupFrame::IsLoggedIn(const TUser& user) const
{
    // Compared by Guid and not by address, as the account comes from the working list and the
    // logged-in one from the manager.
    const TUser* logged = FUsers.GetLoggedUser();
    return logged && logged->Guid() == user.Guid();
}

void TUsersSetupFrame::Refresh(int select)
{
    VirtualTree->clear();
    const QColor shaded = ShadedColumnColor(palette().color(QPalette::Base));
    for (int i = 0; i < FWorking.Count(); ++i) {
        TUser& user = FWorking.Items(i);
        TStoredCertificate* certificate = user.SigningCertificate();
        // An only account without a password counts as automatic even when its flag is not set, in
        // line with the box in the account dialog.
        const bool automatic = user.AutoLogin() || (FWorking.Count() == 1 && !user.HasPassword());
        auto* item = new QTreeWidgetItem(VirtualTree);
        item->setText(0, user.Name());
        // The index adds 1 for logged in and 2 for automatic, so a user who is both gets 3. The
        // same number is kept as the item's data, where it can be read without comparing pictures.
        item->setIcon(0, QIcon(UserListImage((IsLoggedIn(user) ? 1 : 0) + (automatic ? 2 : 0))));
        item->setData(0, Qt::UserRole, (IsLoggedIn(user) ? 1 : 0) + (automatic ? 2 : 0));
        item->setText(1, certificate && certificate->IsAvailable() ? certificate->GetSubjectName().GetCommonName()
                                                                   : QStringLiteral("--"));
        for (int column = 1; column < 3; ++column)
            item->setBackground(column, shaded);
    }
    // An index outside the list, such as -1 after the only account was deleted, leaves no row
    // focused, and the buttons below are then disabled.
    if (select >= 0 && select < FWorking.Count())
        VirtualTree->setCurrentItem(VirtualTree->topLevelItem(select));
    btnDelete->setEnabled(FocusedIndex() >= 0);
    btnEdit->setEnabled(FocusedIndex() >= 0);
}

void TUsersSetupFrame::SaveSetup()
{
    // The constructor's merge in the opposite direction.
    FUsers.Users().Merge(FWorking);
}

void TUsersSetupFrame::AddUser()
{
    // The new account lives in a list of its own while the dialog is open, so cancelling leaves
    // FWorking as it was, and the name check compares it with existing accounts only. After OK a
    // copy is appended and its row, the last, focused.
    TUserList single;
    TUser& user = single.Add();
    if (!ShowUserDialog(user, FWorking, TUserDlgMode::AccountSetup, 0))
        return;
    FWorking.Add().Assign(user);
    Refresh(FWorking.Count() - 1);
}

void TUsersSetupFrame::DeleteUser()
{
    const int index = FocusedIndex();
    if (index < 0)
        return;
    const TUser& user = FWorking.Items(index);
    // The account in use cannot be deleted; the user is told to log in under another one first.
    if (IsLoggedIn(user)) {
        MessageDialog().ExecuteFmt(
            QStringLiteral("<b>Nelze odstranit uživatelský účet právě přihlášeného uživatele.</b><br><font "
                           "color=\"clGray\">Pokud potřebujete odsranit uživatelský účet <b>%s</b> musíte se nejdříve "
                           "přihlásit pod jiným uživatelským účtem.</font>"),
            {HtmlEscape(user.Name())}, TMessageDialogKind::Information, mbOK);
        return;
    }
    if (MessageDialog().ExecuteFmt(QStringLiteral("Opravdu chcete odstranit uživatelský účet <b>%s</b> ?"),
                                   {HtmlEscape(user.Name())}, TMessageDialogKind::Question, mbYes | mbNo) == mrNo)
        return;
    // The reference user points into FWorking and must not be used after this. The focus goes to
    // the account that moves up, or to the new last one: deleting index 2 of 3 accounts gives
    // min(2, 1) = 1, deleting the only one gives -1.
    FWorking.Delete(index);
    Refresh(std::min(index, FWorking.Count() - 1));
}

void TUsersSetupFrame::EditUser()
{
    const int index = FocusedIndex();
    if (index < 0)
        return;
    TUser& user = FWorking.Items(index);
    // Another user's account opens only with its password; the user's own account, or one without
    // a password, opens at once. Cancelling the prompt or a wrong password ends the edit before
    // the dialog.
    if (user.HasPassword() && !IsLoggedIn(user)) {
        QString password;
        if (!InputQueryWithPasswordChar(QStringLiteral("Zadejte heslo"),
                                        QStringLiteral("Zadejte heslo pro přístup k nastavení účtu"), password, u'*'))
            return;
        if (!user.CheckPassword(password)) {
            MessageDialog().ExecuteFmt(QStringLiteral("<b>Špatné heslo</b><br><font color=\"clGray\">Zadané heslo "
                                                      "nesouhlasí s heslem uživatele <b>%s</b>.</font>"),
                                       {HtmlEscape(user.Name())}, TMessageDialogKind::Warning, mbOK);
            return;
        }
    }
    // The result is not needed, as a cancelled dialog leaves the account unchanged. All rows are
    // rebuilt because choosing automatic log-in here may have cleared the flag of another account.
    ShowUserDialog(user, FWorking, TUserDlgMode::AccountSetup, 0);
    Refresh(index);
}
