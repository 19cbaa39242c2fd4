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
    TUser* user = FUsers.GetLoggedUser();
    if (!user || !ShowUserDialog(*user, FUsers.Users(), TUserDlgMode::CertificateSetup, 0))
        return;
    FSetup.SaveSetup();
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}
