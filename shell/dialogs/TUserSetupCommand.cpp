/*
 * Lets the logged-in user set the signing certificate and, after OK, saves the settings and then
 * announces the change in a transaction of its own; with nobody logged in or the dialog cancelled,
 * neither happens.
 */
#include "shell/dialogs/TUserSetupCommand.h"

#include "database/Dbase.h"
#include "database/TDbase.h"
#include "shell/dialogs/TUserDlg.h"
#include "shell/setup/TAppSetup.h"
#include "shell/users/TUsersManager.h"

TUserSetupCommand::TUserSetupCommand(TUsersManager& users, TAppSetup& setup)
    : TCustomUserCommand(QString(), QString(), QString(), true, false), FUsers(users), FSetup(setup)
{
}

void TUserSetupCommand::Execute()
{
    // Without option bits the certificate's validity is not checked.
    Run(0);
}

bool TUserSetupCommand::Run(int options)
{
    TUser* user = FUsers.GetLoggedUser();
    if (!user || !ShowUserDialog(*user, FUsers.Users(), TUserDlgMode::CertificateSetup, options))
        return false;
    FSetup.SaveSetup();
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
    return true;
}
