#pragma once

#include "ui/commands/TCustomUserCommand.h"

class TAppSetup;
class TUsersManager;

// "Nastavit certifikát...": the logged-in user's signing certificate; on OK
// the settings file is written and the stored data's watchers told once.
class TUserSetupCommand : public TCustomUserCommand
{
    PURE_CLASS(TUserSetupCommand, TCustomUserCommand)
public:
    TUserSetupCommand(TUsersManager& users, TAppSetup& setup);
    void Execute() override;
    // The certificate dialog with the dialog's options; true when closed
    // with OK, the settings then written and the change announced.
    bool Run(int options);

private:
    TUsersManager& FUsers;
    TAppSetup& FSetup;
};
