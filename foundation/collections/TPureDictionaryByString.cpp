/*
 * Keeps values under text keys by wrapping each QString in a TPureString box and leaving search
 * and removal to TPureDictionary. Two subclasses wrap the value side as well, one for raw pointers
 * and one for integers, and unwrap it on reading. A nil box stands for "none" on both sides. For
 * saving, pairs go out as text and value, and they come back through the value class that
 * ItemClasses names.
 */
#include "foundation/collections/TPureDictionaryByString.h"

// TPureDictionaryByString

PureRef<YPureObject> TPureDictionaryByString::GetValue(const QString& key)
{
    // The temporary box lives until the call has returned, so its raw pointer stays valid for the
    // whole lookup.
    return TPureDictionary::GetValue(KeyBox(key).get());
}

void TPureDictionaryByString::SetValue(const QString& key, YPureObject* value)
{
    TPureDictionary::SetValue(KeyBox(key).get(), value);
}

PureRef<YPurePair> TPureDictionaryByString::Remove(const QString& key)
{
    return TPureDictionary::Remove(KeyBox(key).get());
}

QString TPureDictionaryByString::GetText(const QString& key)
{
    // FindPair is used because GetValue would give only the value, not the key held in the pair.
    const PureRef<YPurePair> pair = FindPair(KeyBox(key).get());
    if (!pair)
        return NullString;
    // The inherited SetValue accepts key objects of other classes too, so the class of the key is
    // tested, not assumed.
    const PureRef<YPureString> stored = pair->GetKey()->TryAs<YPureString>();
    return stored ? stored->GetValue() : NullString;
}

int TPureDictionaryByString::GetStorageKind()
{
    return StorageKindTextKeyedDictionary;
}

void TPureDictionaryByString::Store(YPureStorageWriter* writer)
{
    const PureRef<YPurePairEnumerator> pairs = GetPairEnumerator();
    PureRef<YPureObject> key;
    PureRef<YPureStorable> value;
    while (pairs->NextPair(key, value))
        writer->WriteNamedPair(StringBoxText(key.get()), value.get());
}

void TPureDictionaryByString::Restore(YPureStorageReader* reader)
{
    BeginRestore(reader);
    // ItemClasses is asked of the actual object, so a TPureIntegersByString has its values read as
    // TPureInteger.
    SetPairs(reader->ReadNamedPairs(ItemClasses().ValueClass).get());
}

PureRef<TPureDictionary> TPureDictionaryByString::CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                                              YPureObject* defaultValue)
{
    return PureNew<TPureDictionaryByString>(capacity, keyComparator, defaultValue);
}

PureRef<YPureObject> TPureDictionaryByString::KeyBox(const QString& key)
{
    // This compares texts, so every key equal to NullString becomes nil, however it was made.
    if (key == NullString)
        return {};
    return PureNew<TPureString>(key);
}

// TPointersByString

void* TPointersByString::GetPointer(const QString& name)
{
    const PureRef<YPureObject> value = GetValue(name);
    return value ? value->As<YPurePointer>()->GetValue() : nullptr;
}

void TPointersByString::SetPointer(const QString& name, void* pointer)
{
    // A null pointer is never boxed here, so a null from GetPointer does not have to be told apart
    // from a name set to null.
    if (!pointer)
        SetValue(name, nullptr);
    else
        SetValue(name, PureNew<TPurePointer>(pointer).get());
}

PureRef<YPointersByString> TPointersByString::CloneTyped()
{
    return Clone()->As<YPointersByString>();
}

PureRef<YImmutablePointersByString> TPointersByString::ImmutableCopyTyped()
{
    return ImmutableCopy()->As<YImmutablePointersByString>();
}

PureRef<YPointersByString> TPointersByString::CreateEmptyTyped()
{
    return CreateEmpty()->As<YPointersByString>();
}

PureRef<YImmutablePointersByString> TPointersByString::FreezeTyped()
{
    return Freeze()->As<YImmutablePointersByString>();
}

PureRef<YPureCopyable> TPointersByString::Copy()
{
    return TPureDictionaryByString::Copy();
}

PureRef<TPureDictionary> TPointersByString::CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                                        YPureObject* defaultValue)
{
    // CloneTyped and CreateEmptyTyped ask for YPointersByString, which a plain
    // TPureDictionaryByString does not have, so the new dictionary must be of this class.
    return PureNew<TPointersByString>(capacity, keyComparator, defaultValue);
}

// TPureIntegersByString

TPureIntegersByString::TPureIntegersByString(int capacity) : TPureDictionaryByString(capacity) {}

TPureIntegersByString::TPureIntegersByString(int capacity, YPureHashEqualityComparator* keyComparator,
                                             YPureObject* defaultValue)
    : TPureDictionaryByString(capacity, keyComparator, defaultValue)
{
}

int TPureIntegersByString::GetValue(const QString& key)
{
    // The class name is needed: a bare GetValue(key) would call this same method again without
    // end.
    const PureRef<YPureObject> value = TPureDictionaryByString::GetValue(key);
    return value ? value->As<YPureInteger>()->GetValue() : NullInteger;
}

void TPureIntegersByString::SetValue(const QString& key, int value)
{
    // NullInteger gives a nil box, which removes the key. Zero is an ordinary value: after
    // SetValue("a", 0), GetValue("a") returns 0, not NullInteger.
    TPureDictionaryByString::SetValue(key, NullableIntegerBox(value).get());
}

PureRef<YPureIntegersByString> TPureIntegersByString::CloneTyped()
{
    return Clone()->As<YPureIntegersByString>();
}

PureRef<YPureImmutableIntegersByString> TPureIntegersByString::ImmutableCopyTyped()
{
    return ImmutableCopy()->As<YPureImmutableIntegersByString>();
}

PureRef<YPureIntegersByString> TPureIntegersByString::CreateEmptyTyped()
{
    return CreateEmpty()->As<YPureIntegersByString>();
}

PureRef<YPureImmutableIntegersByString> TPureIntegersByString::FreezeTyped()
{
    return Freeze()->As<YPureImmutableIntegersByString>();
}

PureRef<YPureCopyable> TPureIntegersByString::Copy()
{
    return TPureDictionaryByString::Copy();
}

TPureDictionaryItemClasses TPureIntegersByString::ItemClasses()
{
    return {PureClassOf<TPureString>(), PureClassOf<TPureInteger>()};
}

PureRef<TPureDictionary> TPureIntegersByString::CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                                            YPureObject* defaultValue)
{
    return PureNew<TPureIntegersByString>(capacity, keyComparator, defaultValue);
}
