#pragma once

#include "ui/commands/UserCommands.h"

// A list of user commands.
class TUserCommandList : public TPureList, public virtual YUserCommandList
{
    PURE_CLASS(TUserCommandList, TPureList, YUserCommandList, YImmutableUserCommandList)
public:
    using TPureList::TPureList;

    static PureRef<YUserCommandList> CreateSingle(YUserCommand* command);

    PureRef<YUserCommand> GetItem(int index) override;
    PureRef<YUserCommand> GetFirstItem() override;
    // For each command of this list in order, the first command still unpaired
    // in other that it merges with; the merged command is kept and that
    // partner is used up. Commands without a partner are dropped. Other is not
    // changed.
    PureRef<YImmutableUserCommandList> Intersect(YImmutableUserCommandList* other) override;
    PureRef<YUserCommandList> ShallowCloneCommands() override;
    PureRef<YImmutableUserCommandList> FreezeCommands() override;

    PureRef<TPureList> CreateSized(int capacity) override;

private:
    // Command merged with the first partner that accepts it, which is removed
    // from partners; nil when none does.
    static PureRef<YUserCommand> FindPartner(YUserCommand* command, YUserCommandList* partners);
};

// The one shared frozen empty list.
const PureRef<YImmutableUserCommandList>& EmptyUserCommandList();
