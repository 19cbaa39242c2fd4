/*
 * Links navigation items into a tree with strong references down to the children and weak ones up
 * to the parent, so parent and child do not keep each other alive. ReloadChildren builds a fresh
 * child list through CreateChildren and sets the parent links that GetPath later follows upwards.
 */
#include "shell/navigation/TSummaryItem.h"

#include "foundation/object/Pure.h"
#include "store/TSubject.h"
#include "ui/commands/TUserCommandList.h"

PureRef<YSummaryItem> TSummaryItemList::GetItem(int index)
{
    return TPureList::GetItem(index)->As<YSummaryItem>();
}

void TSummaryItemList::SetParentOfAll(YSummaryItem* parent)
{
    for (int i = 0; i < GetCount(); ++i)
        GetItem(i)->SetParent(parent);
}

// Takes the order and extent of newItems but keeps the existing object wherever one matches: A, B
// merged with B', C becomes B, C. The result is built apart because the old entries are searched
// until the end.
void TSummaryItemList::Merge(YImmutableSummaryItemList* newItems)
{
    const PureRef<TSummaryItemList> result = PureNew<TSummaryItemList>(newItems->GetCount());
    for (int i = 0; i < newItems->GetCount(); ++i) {
        const PureRef<YSummaryItem> item = newItems->GetItem(i);
        PureRef<YSummaryItem> kept;
        for (int j = 0; j < GetCount() && !kept; ++j)
            if (GetItem(j)->IsSameItem(item.get(), false))
                kept = GetItem(j);
        result->Add(kept ? kept.get() : item.get());
    }
    Clear();
    AddList(result.get());
}

PureRef<YImmutableSummaryItemList> TSummaryItemList::ToImmutable()
{
    return Freeze()->As<YImmutableSummaryItemList>();
}

PureRef<YSummaryItem> TSummaryItem::GetParent()
{
    if (!FParent)
        return nullptr;
    // The target is nil once the parent is gone, so GetPath then starts at the last ancestor still
    // reachable.
    const PureRef<YPureObject> parent = WeakReferenceTarget(FParent.get());
    return parent ? parent->As<YSummaryItem>() : nullptr;
}

void TSummaryItem::SetParent(YSummaryItem* parent)
{
    FParent = parent ? parent->GetWeakReference() : nullptr;
}

PureRef<YImmutableSummaryItemList> TSummaryItem::GetPath()
{
    const PureRef<TSummaryItemList> path = PureNew<TSummaryItemList>();
    for (PureRef<YSummaryItem> item(this); item; item = item->GetParent())
        path->Insert(0, item.get());
    return path->ToImmutable();
}

void TSummaryItem::ReloadChildren(YDbaseTransaction* transaction)
{
    // A caller may still hold the old children; detached, they no longer lead into this tree.
    if (FChildren)
        FChildren->SetParentOfAll(nullptr);
    const PureRef<TSummaryItemList> children = PureNew<TSummaryItemList>();
    CreateChildren(children.get(), transaction);
    FChildren = children->ToImmutable();
    FChildren->SetParentOfAll(this);
}

PureRef<YImmutableUserCommandList> TSummaryItem::GetCommands(std::uint8_t)
{
    return EmptyUserCommandList();
}

bool TSummaryItem::Equals(YPureObject* other)
{
    const PureRef<YSummaryItem> item = other ? other->TryAs<YSummaryItem>() : nullptr;
    return item && IsSameItem(item.get(), false);
}

// Items without children need no override: their reload yields an empty list.
void TSummaryItem::CreateChildren(YSummaryItemList*, YDbaseTransaction*)
{
}

PureRef<YImmutableSubject> SubjectOf(YPureObject* subject)
{
    return subject ? subject->TryAs<YImmutableSubject>() : nullptr;
}
