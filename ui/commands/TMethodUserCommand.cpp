/*
 * Calls a stored method when the command is executed. The constructors differ in FKeptObject: the
 * first leaves it empty, the second fills it, and Execute does not use it, since holding the
 * reference is its purpose. FMethod is tested first because an unset optional must not be
 * dereferenced.
 */
#include "ui/commands/TMethodUserCommand.h"

TMethodUserCommand::TMethodUserCommand(QString caption, std::optional<TUserCommandMethod> method, QString hint,
                                       QString group, bool enabled, bool hidden)
    : TCustomUserCommand(std::move(caption), std::move(hint), std::move(group), enabled, hidden)
    , FMethod(std::move(method))
{
}

TMethodUserCommand::TMethodUserCommand(PureRef<YPureObject> keptObject, std::optional<TUserCommandMethod> method,
                                       QString caption, QString hint, QString group, bool enabled, bool hidden)
    : TCustomUserCommand(std::move(caption), std::move(hint), std::move(group), enabled, hidden)
    , FMethod(std::move(method))
    , FKeptObject(std::move(keptObject))
{
}

void TMethodUserCommand::Execute()
{
    if (FMethod)
        (*FMethod)();
}
