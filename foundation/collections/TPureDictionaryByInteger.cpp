/*
 * Gives the object dictionary int keys, and in one subclass int values, by boxing on the way in
 * and unboxing on the way out. Each typed call boxes its key in KeyBox and passes it to
 * TPureDictionary, which does the searching and storing. Each class overrides CreateSized, which
 * the copying methods need to make their result.
 */
#include "foundation/collections/TPureDictionaryByInteger.h"

#include "foundation/object/NullValues.h"

// TPureDictionaryByInteger

PureRef<YPureObject> TPureDictionaryByInteger::GetValue(int key)
{
    return TPureDictionary::GetValue(KeyBox(key).get());
}

void TPureDictionaryByInteger::SetValue(int key, YPureObject* value)
{
    TPureDictionary::SetValue(KeyBox(key).get(), value);
}

PureRef<YPurePair> TPureDictionaryByInteger::Remove(int key)
{
    return TPureDictionary::Remove(KeyBox(key).get());
}

PureRef<TPureDictionary> TPureDictionaryByInteger::CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                                               YPureObject* defaultValue)
{
    return PureNew<TPureDictionaryByInteger>(capacity, keyComparator, defaultValue);
}

// NullInteger becomes a nil key, which the base refuses, so reading, storing or removing under it
// raises. Other keys get a new box per call, so matching relies on the comparator treating boxes
// of the same number as equal.
PureRef<YPureObject> TPureDictionaryByInteger::KeyBox(int key)
{
    if (key == NullInteger)
        return {};
    return PureNew<TPureInteger>(key);
}

// TPureObjectsByInteger

PureRef<YPureObject> TPureObjectsByInteger::GetObject(int key)
{
    return GetValue(key);
}

void TPureObjectsByInteger::SetObject(int key, YPureObject* value)
{
    SetValue(key, value);
}

PureRef<YPureObjectsByInteger> TPureObjectsByInteger::ShallowCloneTyped()
{
    // The cast holds because a clone is checked to have the class of its source.
    return ShallowClone()->As<YPureObjectsByInteger>();
}

PureRef<TPureDictionary> TPureObjectsByInteger::CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                                            YPureObject* defaultValue)
{
    return PureNew<TPureObjectsByInteger>(capacity, keyComparator, defaultValue);
}

// TPureIntegersByInteger

TPureIntegersByInteger::TPureIntegersByInteger(int defaultValue)
    : TPureDictionaryByInteger(std::nullopt, nullptr, NullableIntegerBox(defaultValue))
{
}

TPureIntegersByInteger::TPureIntegersByInteger(int capacity, YPureHashEqualityComparator* keyComparator,
                                               YPureObject* defaultValue)
    : TPureDictionaryByInteger(capacity, keyComparator, defaultValue)
{
}

int TPureIntegersByInteger::GetValue(int key)
{
    // The qualified name matters: a plain GetValue(key) would call this method again without end.
    // NullInteger is answered when the key is absent and the default value is nil.
    const PureRef<YPureObject> value = TPureDictionaryByInteger::GetValue(key);
    return value ? value->As<YPureInteger>()->GetValue() : NullInteger;
}

void TPureIntegersByInteger::SetValue(int key, int value)
{
    // With a default of 0, SetValue(7, 3) stores a pair and SetValue(7, 0) then removes it, after
    // which GetValue(7) answers 0.
    TPureDictionaryByInteger::SetValue(key, NullableIntegerBox(value).get());
}

PureRef<YPureIntegersByInteger> TPureIntegersByInteger::CloneTyped()
{
    return Clone()->As<YPureIntegersByInteger>();
}

PureRef<YPureImmutableIntegersByInteger> TPureIntegersByInteger::ImmutableCopyTyped()
{
    return ImmutableCopy()->As<YPureImmutableIntegersByInteger>();
}

PureRef<YPureIntegersByInteger> TPureIntegersByInteger::CreateEmptyTyped()
{
    return CreateEmpty()->As<YPureIntegersByInteger>();
}

PureRef<YPureImmutableIntegersByInteger> TPureIntegersByInteger::FreezeTyped()
{
    return Freeze()->As<YPureImmutableIntegersByInteger>();
}

PureRef<YPureCopyable> TPureIntegersByInteger::Copy()
{
    return TPureDictionaryByInteger::Copy();
}

TPureDictionaryItemClasses TPureIntegersByInteger::ItemClasses()
{
    // Restore passes these to the reader, so keys and values come back as the boxes that GetValue
    // expects.
    return {PureClassOf<TPureInteger>(), PureClassOf<TPureInteger>()};
}

PureRef<TPureDictionary> TPureIntegersByInteger::CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                                             YPureObject* defaultValue)
{
    // Without this override a clone would be a TPureDictionaryByInteger and CreateSizedChecked
    // would raise.
    return PureNew<TPureIntegersByInteger>(capacity, keyComparator, defaultValue);
}
