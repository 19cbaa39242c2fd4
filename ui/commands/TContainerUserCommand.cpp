/*
 * Adds a fixed sub-command list to the base command and passes false for hidden, so menus offer it
 * without Ctrl.
 */
#include "ui/commands/TContainerUserCommand.h"

TContainerUserCommand::TContainerUserCommand(QString caption, PureRef<YImmutableUserCommandList> subCommands,
                                             QString hint, QString group, bool enabled)
    : TCustomUserCommand(std::move(caption), std::move(hint), std::move(group), enabled, false)
    , FSubCommands(std::move(subCommands))
{
}
