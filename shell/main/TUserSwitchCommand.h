#pragma once

#include "ui/commands/TCustomUserCommand.h"

class TUsersManager;

// "Přepnout uživatele": logs the user out and asks for the next one; when
// nobody logs in, the main window closes and the program ends.
class TUserSwitchCommand : public TCustomUserCommand
{
    PURE_CLASS(TUserSwitchCommand, TCustomUserCommand)
public:
    explicit TUserSwitchCommand(TUsersManager& users);
    void Execute() override;

private:
    TUsersManager& FUsers;
};
