/*
 * Lets a TPureList be used with plain integers: each value is boxed on the way in and unboxed on
 * the way out, and the inherited list does the work. NullInteger maps to a nil item in both
 * directions, so it can be stored, found and removed like any number.
 */
#include "foundation/collections/TPureIntegerList.h"

namespace {

// The item that stands for value: nil for NullInteger.
PureRef<YPureObject> BoxOf(int value)
{
    if (value == NullInteger)
        return {};
    return PureNew<TPureInteger>(value);
}

} // namespace

int TPureIntegerList::GetInteger(int index)
{
    const PureRef<YPureObject> item = GetItem(index);
    return item ? item->As<YPureInteger>()->GetValue() : NullInteger;
}

int TPureIntegerList::IndexOfInteger(int value)
{
    // Each search makes a new box, so a match depends on the default comparator comparing the
    // numbers, not the box addresses.
    return IndexOf(BoxOf(value).get());
}

int TPureIntegerList::LastIndexOfInteger(int value)
{
    return LastIndexOf(BoxOf(value).get());
}

bool TPureIntegerList::ContainsInteger(int value)
{
    return IndexOfInteger(value) != -1;
}

PureRef<YPureIntegerList> TPureIntegerList::CloneIntegers()
{
    return Clone()->As<YPureIntegerList>();
}

PureRef<YPureImmutableIntegerList> TPureIntegerList::ImmutableIntegers()
{
    return ImmutableCopy()->As<YPureImmutableIntegerList>();
}

PureRef<YPureIntegerList> TPureIntegerList::CreateEmptyIntegers()
{
    return CreateEmpty()->As<YPureIntegerList>();
}

void TPureIntegerList::SetInteger(int index, int value)
{
    SetItem(index, BoxOf(value).get());
}

int TPureIntegerList::AddInteger(int value)
{
    return Add(BoxOf(value).get());
}

void TPureIntegerList::InsertInteger(int index, int value)
{
    Insert(index, BoxOf(value).get());
}

int TPureIntegerList::RemoveInteger(int value)
{
    return Remove(BoxOf(value).get());
}

PureRef<YPureImmutableIntegerList> TPureIntegerList::FreezeIntegers()
{
    return Freeze()->As<YPureImmutableIntegerList>();
}

PureRef<YPureCopyable> TPureIntegerList::Copy()
{
    return TPureList::Copy();
}

const TPureObjectClass* TPureIntegerList::ItemClass()
{
    // Restore passes this class to the reader as the class of the items.
    return PureClassOf<TPureInteger>();
}

PureRef<TPureList> TPureIntegerList::CreateSized(int capacity)
{
    // CreateSizedChecked throws if the new list is of another class, which would stop cloning.
    return PureNew<TPureIntegerList>(capacity);
}
