#pragma once

#include "foundation/events/TPureMethod.h"
#include "ui/commands/TCustomUserCommand.h"

#include <optional>

using TUserCommandMethod = TMethodOf<void()>;

// Runs a parameterless method of another object; without a method it does
// nothing.
class TMethodUserCommand : public TCustomUserCommand
{
    PURE_CLASS(TMethodUserCommand, TCustomUserCommand)
public:
    TMethodUserCommand(QString caption, std::optional<TUserCommandMethod> method, QString hint, QString group,
                       bool enabled, bool hidden);
    // Keeps keptObject (the presenter or frame whose method it is) alive as
    // long as the command exists.
    TMethodUserCommand(PureRef<YPureObject> keptObject, std::optional<TUserCommandMethod> method, QString caption,
                       QString hint, QString group, bool enabled, bool hidden);

    void Execute() override;

private:
    const std::optional<TUserCommandMethod> FMethod;
    const PureRef<YPureObject> FKeptObject;
};
