#pragma once

#include "ui/commands/TCustomUserCommand.h"

// A submenu or drop-down; never hidden. With an empty sub-command list it is
// offered as a plain item.
class TContainerUserCommand : public TCustomUserCommand
{
    PURE_CLASS(TContainerUserCommand, TCustomUserCommand)
public:
    TContainerUserCommand(QString caption, PureRef<YImmutableUserCommandList> subCommands, QString hint, QString group,
                          bool enabled);

    PureRef<YImmutableUserCommandList> GetSubCommands() override { return FSubCommands; }

private:
    const PureRef<YImmutableUserCommandList> FSubCommands;
};
