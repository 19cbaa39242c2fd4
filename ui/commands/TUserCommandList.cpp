/*
 * Gives the general TPureList a typed face for commands and pairs up two lists. Intersect walks
 * this list and lets FindPartner search a working copy of the other, leaving the decision whether
 * two commands match to their Merge. Results that must not change any more are handed out frozen.
 */
#include "ui/commands/TUserCommandList.h"

PureRef<YUserCommandList> TUserCommandList::CreateSingle(YUserCommand* command)
{
    return CreateWithItem<TUserCommandList>(command);
}

PureRef<YUserCommand> TUserCommandList::GetItem(int index)
{
    const PureRef<YPureObject> item = TPureList::GetItem(index);
    return item ? item->As<YUserCommand>() : nullptr;
}

PureRef<YUserCommand> TUserCommandList::GetFirstItem()
{
    return IsEmpty() ? nullptr : GetItem(0);
}

PureRef<YImmutableUserCommandList> TUserCommandList::Intersect(YImmutableUserCommandList* other)
{
    // FindPartner deletes from this copy. Two like commands here and one match there therefore
    // give a single merged command, as the first uses up the partner.
    const PureRef<YUserCommandList> partners = other->ShallowCloneCommands();
    const PureRef<YUserCommandList> result = PureNew<TUserCommandList>();
    for (int i = 0; i < GetCount(); ++i)
        if (const PureRef<YUserCommand> merged = FindPartner(GetItem(i).get(), partners.get()))
            result->Add(merged.get());
    return result->FreezeCommands();
}

PureRef<YUserCommand> TUserCommandList::FindPartner(YUserCommand* command, YUserCommandList* partners)
{
    // GetItem returns null for an empty entry, which cannot be merged.
    if (!command)
        return nullptr;
    for (int j = 0; j < partners->GetCount(); ++j)
        if (PureRef<YUserCommand> merged = command->Merge(partners->GetItem(j).get())) {
            // Deleting shifts the later items, which is harmless as the search ends here.
            partners->Delete(j);
            return merged;
        }
    return nullptr;
}

PureRef<YUserCommandList> TUserCommandList::ShallowCloneCommands()
{
    return ShallowClone()->As<YUserCommandList>();
}

PureRef<YImmutableUserCommandList> TUserCommandList::FreezeCommands()
{
    return Freeze()->As<YImmutableUserCommandList>();
}

PureRef<TPureList> TUserCommandList::CreateSized(int capacity)
{
    return PureNew<TUserCommandList>(capacity);
}

const PureRef<YImmutableUserCommandList>& EmptyUserCommandList()
{
    // Made once, on the first call; being frozen, it can be shared by its callers.
    static const PureRef<YImmutableUserCommandList> empty = PureNew<TUserCommandList>()->FreezeCommands();
    return empty;
}
