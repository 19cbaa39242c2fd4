/*
 * Gives a general object list a typed face for locations and answers questions about its items by
 * walking them from the front. A search goes either by page, through IsSamePage, or by how the
 * full paths relate, through CompareFullPath. Both item searches take the index from their index
 * counterpart and turn -1 into nil, so a change to the matching belongs in the index methods.
 */
#include "filing/document/TLocationList.h"

#include "foundation/object/Pure.h"

namespace {

// A nil item stays nil instead of being asked for its interface, which is how First and Last can
// answer nil for an empty list.
PureRef<YLocation> AsLocation(const PureRef<YPureObject>& item)
{
    return item ? item->As<YLocation>() : PureRef<YLocation>();
}

} // namespace

PureRef<YLocation> TLocationList::GetItem(int index)
{
    return AsLocation(TPureList::GetItem(index));
}

PureRef<YLocation> TLocationList::First()
{
    return AsLocation(TPureList::First());
}

PureRef<YLocation> TLocationList::Last()
{
    return AsLocation(TPureList::Last());
}

bool TLocationList::AllSamePage()
{
    if (GetCount() < 2)
        return true;
    const PureRef<YLocation> first = GetItem(0);
    for (int i = 1; i < GetCount(); ++i)
        if (!GetItem(i)->IsSamePage(first.get()))
            return false;
    return true;
}

bool TLocationList::AnyHasChildren()
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetItem(i)->GetFlags() & LocationHasChildren)
            return true;
    return false;
}

int TLocationList::CountValid()
{
    int count = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (GetItem(i)->IsValid())
            ++count;
    return count;
}

PureRef<YLocation> TLocationList::Find(YLocation* location)
{
    const int index = IndexOf(location);
    return index < 0 ? PureRef<YLocation>() : GetItem(index);
}

int TLocationList::IndexOf(YLocation* location)
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetItem(i)->IsSamePage(location))
            return i;
    return -1;
}

// Each comparison result becomes one bit: prBelow is 1, so its bit is 2, and SameBranchRelations
// is 2 + 4 + 8 = 14.
int TLocationList::IndexOfRelation(TPathRelations relations, YLocation* location)
{
    for (int i = 0; i < GetCount(); ++i)
        if (relations & PathRelationBit(GetItem(i)->CompareFullPath(location)))
            return i;
    return -1;
}

PureRef<YLocation> TLocationList::FindRelation(TPathRelations relations, YLocation* location)
{
    const int index = IndexOfRelation(relations, location);
    return index < 0 ? PureRef<YLocation>() : GetItem(index);
}

void TLocationList::AddCopies(YLocationList* other)
{
    // The count is taken before anything is added, so a list of 3 added to itself ends at 6
    // instead of chasing its own growth.
    const int count = other->GetCount();
    for (int i = 0; i < count; ++i)
        Add(TLocation::CreateCopy(other->GetItem(i).get()).get());
}

void TLocationList::ValidateAll()
{
    for (int i = 0; i < GetCount(); ++i)
        GetItem(i)->Validate();
}

void TLocationList::RemoveInvalid()
{
    // Runs from the end because a deletion moves the later items down; going forward would skip
    // the item after each deleted one.
    for (int i = HighIndex(); i >= 0; --i)
        if (!GetItem(i)->IsValid())
            Delete(i);
}

PureRef<TPureList> TLocationList::CreateSized(int capacity)
{
    return PureNew<TLocationList>(capacity);
}

int CompareLocationCaptions(YPureObject* a, YPureObject* b)
{
    return CompareLocaleStrings(a->As<YLocation>()->GetCaption(), b->As<YLocation>()->GetCaption(), true);
}
