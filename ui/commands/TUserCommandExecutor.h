#pragma once

#include "ui/commands/UserCommands.h"

class YUserCommandExecutor : public virtual YPureObject
{
    PURE_INTERFACE("{63D98A2A-88D2-4C6C-B293-6179745F98E9}")
public:
    // The command runs later, from the message loop, after the menu and the
    // click handler that chose it have returned.
    virtual void Execute(YUserCommand* command) = 0;
};

// Posts each command as the task "UserCommand" to the global executor, so
// commands run in the order they were handed over, one per event. Nothing
// cancels a posted command; one that raises goes to the central exception
// handler and the later ones still run.
class TUserCommandExecutor : public TPureObject, public virtual YUserCommandExecutor
{
    PURE_CLASS(TUserCommandExecutor, TPureObject, YUserCommandExecutor)
public:
    void Execute(YUserCommand* command) override;

private:
    void Run(YPureObject* argument);
};

// The shared executor, made on the first request.
const PureRef<YUserCommandExecutor>& UserCommandExecutor();
