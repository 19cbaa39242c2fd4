/*
 * Ends the current session first, then either refreshes every subscriber for the next user or
 * closes the main window.
 */
#include "shell/main/TUserSwitchCommand.h"

#include "database/Dbase.h"
#include "database/TDbase.h"
#include "shell/main/MainFormServices.h"
#include "shell/users/TUsersManager.h"
#include "store/widgets/MainWindow.h"

#include <QWidget>

TUserSwitchCommand::TUserSwitchCommand(TUsersManager& users)
    : TCustomUserCommand(QStringLiteral("Přepnout uživatele"), QString(), QString(), true, false), FUsers(users)
{
}

void TUserSwitchCommand::Execute()
{
    FUsers.Logout();
    const TLoginDialog& login = LoginDialogService.Find();
    // A missing dialog counts as a refused log-in.
    if (login && login(FUsers)) {
        const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
        // Nothing was written; the notice makes the main window reload its companies, tree and
        // user name.
        Dbase()->NotifyChanges(transaction.get());
        transaction->Commit();
        return;
    }
    if (const PureRef<YMainWindow> window = MainWindowService.Find())
        if (auto* widget = dynamic_cast<QWidget*>(window.get()))
            widget->close();
}
