#pragma once

#include "ui/commands/UserCommands.h"

// The base of every user command: fixed texts and flags. Its Execute only
// shows the caption, a placeholder that real commands override; it merges
// with nothing and has no sub-commands.
class TCustomUserCommand : public TPureObject, public virtual YUserCommand
{
    PURE_CLASS(TCustomUserCommand, TPureObject, YUserCommand)
public:
    TCustomUserCommand(QString caption, QString hint, QString group, bool enabled, bool hidden);

    QString GetCaption() override { return FCaption; }
    QString GetHint() override { return FHint; }
    QString GetGroup() override { return FGroup; }
    bool GetEnabled() override { return FEnabled; }
    bool GetHidden() override { return FHidden; }
    void Execute() override;
    PureRef<YUserCommand> Merge(YUserCommand* other) override;
    PureRef<YImmutableUserCommandList> GetSubCommands() override;
    QString GetDescription() override;

private:
    const QString FCaption;
    const QString FHint;
    const QString FGroup;
    const bool FEnabled;
    const bool FHidden;
};
