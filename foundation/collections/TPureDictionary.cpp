/*
 * Finds a pair by hashing its key to a bucket and searching that bucket with the key comparator.
 * Lookups run through FindPair and changes through SetValue; Remove, PutAll, Restore, the copies
 * and the move to new buckets all end in SetValue, which keeps the frozen check, the default value
 * rule, the count and the change hook in one place. Clear has its own loop and repeats those
 * duties. AfterConstruction has to run before the first use, since it supplies the buckets and
 * comparators a constructor may have left open. Enumerators walk the same buckets through a
 * cursor.
 */
#include "foundation/collections/TPureDictionary.h"

#include "foundation/collections/PureBoxes.h"
#include "foundation/object/NullValues.h"
#include "foundation/object/Pure.h"

#include <QStringList>
#include <algorithm>

// TPurePair

TPurePair::TPurePair(YPureObject* key, YPureObject* value)
    : FKey(key)
    , FValue(value)
{
}

QString TPurePair::ToString()
{
    return PureFormat(QStringLiteral("%s=%s"), ObjectToText(FKey.get()), ObjectToText(FValue.get()));
}

bool TPurePair::Equals(YPureObject* other)
{
    if (!other)
        return false;
    // An object that is no pair gives nil here and so compares unequal instead of raising.
    const PureRef<YPurePair> pair = other->TryAs<YPurePair>();
    return pair && PureEquals(pair->GetKey().get(), FKey.get()) && PureEquals(pair->GetValue().get(), FValue.get());
}

int TPurePair::Hash()
{
    // Equal pairs have equal keys and therefore equal hashes, while a=1 and a=2 share a hash
    // without being equal. A pair made outside a dictionary may have a nil key, which hashes to 0.
    return FKey ? FKey->Hash() : 0;
}

// TPurePairKeyComparator

TPurePairKeyComparator::TPurePairKeyComparator(YPureEqualityComparator* keyComparator)
    : FKeyComparator(keyComparator)
{
}

bool TPurePairKeyComparator::Equals(YPureObject* pair, YPureObject* key)
{
    // The pairs a dictionary makes are read without counting references.
    TPurePair* own = nullptr;
    if (pair->TryAsObject(own))
        return FKeyComparator->Equals(own->Key(), key);
    // Reached for a pair of another class that implements YPurePair, at the cost of counted
    // references.
    return FKeyComparator->Equals(pair->As<YPurePair>()->GetKey().get(), key);
}

// TPurePairList

PureRef<YPurePair> TPurePairList::GetPair(int index)
{
    const PureRef<YPureObject> item = GetItem(index);
    // An empty place in the list is answered as nil, since As cannot be called through a nil item.
    return item ? item->As<YPurePair>() : PureRef<YPurePair>();
}

void TPurePairList::SetPair(int index, YPurePair* pair)
{
    SetItem(index, pair);
}

int TPurePairList::IndexOfKey(YPureObject* key, YPureEqualityComparator* comparator)
{
    // Makes a comparator for each call. The dictionary avoids this by handing its kept one
    // straight to IndexOfBy.
    return IndexOfBy(key, PureNew<TPurePairKeyComparator>(comparator).get());
}

PureRef<TPureList> TPurePairList::CreateSized(int capacity)
{
    return PureNew<TPurePairList>(capacity);
}

// TPureDictionaryBucketList

PureRef<YPurePairList> TPureDictionaryBucketList::GetBucket(int index)
{
    const PureRef<YPureObject> item = GetItem(index);
    return item ? item->As<YPurePairList>() : PureRef<YPurePairList>();
}

void TPureDictionaryBucketList::SetBucket(int index, YPurePairList* bucket)
{
    SetItem(index, bucket);
}

QString TPureDictionaryBucketList::ToString()
{
    const int count = GetCount();
    QStringList sizes;
    sizes.reserve(count);
    for (int i = 0; i < count; ++i) {
        const PureRef<YPurePairList> bucket = GetBucket(i);
        // A bucket never made and one emptied by removals both show as 0.
        sizes.append(QString::number(bucket ? bucket->GetCount() : 0));
    }
    return PureFormat(QStringLiteral("(%d: %s)"), count, sizes.join(u','));
}

PureRef<TPureList> TPureDictionaryBucketList::CreateSized(int capacity)
{
    return PureNew<TPureDictionaryBucketList>(capacity);
}

// TPureDictionary

TPureDictionary::TPureDictionary()
    : TPureDictionary(std::nullopt, nullptr, std::nullopt)
{
}

TPureDictionary::TPureDictionary(int capacity)
    : TPureDictionary(capacity, nullptr, std::nullopt)
{
}

// Wrapping the default value marks it as given even when it is nil, so AfterConstruction does not
// replace it with the class's own.
TPureDictionary::TPureDictionary(int capacity, YPureHashEqualityComparator* keyComparator, YPureObject* defaultValue)
    : TPureDictionary(std::optional<int>(capacity), keyComparator, PureRef<YPureObject>(defaultValue))
{
}

// A nil comparator can stand for "ask the class", but nil is a proper default value. The flag
// FDefaultValueFromClass therefore records whether one was passed.
TPureDictionary::TPureDictionary(std::optional<int> capacity, YPureHashEqualityComparator* keyComparator,
                                 std::optional<PureRef<YPureObject>> defaultValue)
    : FKeyComparator(keyComparator)
    , FDefaultValue(defaultValue.value_or(nullptr))
    , FDefaultValueFromClass(!defaultValue)
{
    if (capacity)
        FBuckets = NewBuckets(*capacity);
}

// The defaults come from virtual methods, and a call made inside the base constructor would not
// reach a subclass's override. That is why they are asked for here.
void TPureDictionary::AfterConstruction()
{
    if (!FBuckets)
        FBuckets = NewBuckets(DefaultCapacity());
    if (!FKeyComparator)
        FKeyComparator = DefaultKeyComparator();
    if (FDefaultValueFromClass)
        FDefaultValue = DefaultValue();
    // Has to follow the choice of FKeyComparator, because the pair comparator keeps the one it is
    // given.
    FPairKeyComparator = PureNew<TPurePairKeyComparator>(FKeyComparator.get());
    TPureObject::AfterConstruction();
}

PureRef<YPureEnumerator> TPureDictionary::GetKeyEnumerator()
{
    // An enumerator taken while the dictionary is empty has no link to it and will not deliver
    // pairs added later.
    if (FCount == 0)
        return EmptyEnumerator();
    return PureNew<TPureDictionaryEnumerator>(this, TPureDictionaryEnumerator::emKeys);
}

PureRef<YPureEnumerator> TPureDictionary::GetValueEnumerator()
{
    if (FCount == 0)
        return EmptyEnumerator();
    return PureNew<TPureDictionaryEnumerator>(this, TPureDictionaryEnumerator::emValues);
}

PureRef<YPurePairEnumerator> TPureDictionary::GetPairEnumerator()
{
    if (FCount == 0)
        return EmptyPairEnumerator();
    return PureNew<TPureDictionaryEnumerator>(this, TPureDictionaryEnumerator::emPairs);
}

bool TPureDictionary::IsEmpty()
{
    return FCount == 0;
}

bool TPureDictionary::HasItems()
{
    return FCount > 0;
}

bool TPureDictionary::IsFrozen()
{
    return FFrozen;
}

int TPureDictionary::GetCount()
{
    return FCount;
}

int TPureDictionary::GetCapacity()
{
    return FBuckets->GetCount();
}

int TPureDictionary::GetStorageKind()
{
    return StorageKindDictionary;
}

void TPureDictionary::Store(YPureStorageWriter* writer)
{
    // Pairs are written in bucket order, not in the order they were stored, so the same content
    // can be written differently under another capacity.
    const PureRef<YPurePairEnumerator> pairs = GetPairEnumerator();
    PureRef<YPureStorable> key;
    PureRef<YPureStorable> value;
    while (pairs->NextPair(key, value))
        writer->WritePair(key.get(), value.get());
}

void TPureDictionary::PutAll(YPureImmutableDictionary* other)
{
    SetPairs(other->GetPairEnumerator().get());
}

PureRef<YPurePair> TPureDictionary::Remove(YPureObject* key)
{
    // The pair is fetched first because SetValue does not answer what it removed. The frozen check
    // sits in SetValue, so an absent key gives nil even on a frozen dictionary.
    PureRef<YPurePair> pair = FindPair(key);
    if (pair)
        SetValue(key, nullptr);
    return pair;
}

void TPureDictionary::Clear()
{
    CheckNotFrozen();
    if (FCount <= 0)
        return;
    const int capacity = FBuckets->GetCount();
    for (int i = 0; i < capacity; ++i) {
        const PureRef<YPurePairList> bucket = FBuckets->GetBucket(i);
        if (!bucket)
            continue;
        // Deleting from the end keeps the remaining indexes valid. The count drops before Notify,
        // so the hook sees the dictionary without the pair.
        for (int j = bucket->GetCount() - 1; j >= 0; --j) {
            const PureRef<YPureObject> pair = bucket->Delete(j);
            --FCount;
            Notify(caRemoved, pair->As<YPurePair>().get());
        }
        FBuckets->SetBucket(i, nullptr);
    }
}

void TPureDictionary::SetCapacity(int capacity)
{
    CheckNotFrozen();
    capacity = std::max(capacity, 1);
    if (capacity == FBuckets->GetCount())
        return;
    if (FCount == 0) {
        // With no pairs stored, no key can end up in the wrong bucket, so the list is resized in
        // place.
        FBuckets->SetCount(capacity);
        return;
    }
    // The enumerator keeps the old buckets while the pairs move to the new ones.
    const PureRef<YPurePairEnumerator> pairs = GetPairEnumerator();
    // The enumerator above must exist before FCount becomes 0, as GetPairEnumerator answers an
    // empty one for a zero count and the pairs would be lost. The count restarts because SetValue
    // counts each pair again.
    FBuckets = NewBuckets(capacity);
    FCount = 0;
    SetPairs(pairs.get());
}

void TPureDictionary::Restore(YPureStorageReader* reader)
{
    BeginRestore(reader);
    const TPureDictionaryItemClasses classes = ItemClasses();
    SetPairs(reader->ReadPairs(classes.KeyClass, classes.ValueClass).get());
}

PureRef<YPureObject> TPureDictionary::GetValue(YPureObject* key)
{
    const PureRef<YPurePair> pair = FindPair(key);
    // The default value is answered as the shared object itself, not a copy.
    return pair ? pair->GetValue() : FDefaultValue;
}

// Stores, replaces or removes, depending on the value and on whether the key is present. With a
// default of 0, storing 0 turns value into nil: a present key is deleted, an absent one stays
// absent, and GetValue answers 0 either way.
void TPureDictionary::SetValue(YPureObject* key, YPureObject* value)
{
    CheckNotFrozen();
    if (::DefaultComparator()->Equals(FDefaultValue.get(), value))
        value = nullptr;
    // Asking for creation even on a removal means bucket is never nil below.
    const PureRef<YPurePairList> bucket = GetBucket(key, true);
    const int index = IndexInBucket(bucket.get(), key);
    if (value) {
        // A pair cannot change after it is made, so one handed out earlier by FindPair keeps its
        // old value. The new pair also holds the key object passed in now.
        const PureRef<YPurePair> pair = PureNew<TPurePair>(key, value);
        if (index < 0) {
            bucket->Add(pair.get());
            ++FCount;
        } else {
            const PureRef<YPurePair> old = bucket->GetPair(index);
            bucket->SetPair(index, pair.get());
            // The new pair is already in place, so a hook that looks the key up during caRemoved
            // finds the new value.
            Notify(caRemoved, old.get());
        }
        Notify(caAdded, pair.get());
    } else if (index >= 0) {
        const PureRef<YPureObject> old = bucket->Delete(index);
        --FCount;
        Notify(caRemoved, old->As<YPurePair>().get());
    }
}

PureRef<YPurePair> TPureDictionary::FindPair(YPureObject* key)
{
    const PureRef<YPurePairList> bucket = GetBucket(key, false);
    if (!bucket)
        return {};
    const int index = IndexInBucket(bucket.get(), key);
    return index < 0 ? PureRef<YPurePair>() : bucket->GetPair(index);
}

PureRef<YPurePairList> TPureDictionary::GetBucket(YPureObject* key, bool create)
{
    if (!key)
        RaiseNilKey();
    // The index depends on both the hash and the bucket count. A stored key whose hash changes may
    // no longer be found, and a change of the bucket count means placing the pairs again.
    const int index = HashIndex(FKeyComparator->Hash(key), FBuckets->GetCount());
    PureRef<YPurePairList> bucket = FBuckets->GetBucket(index);
    if (!bucket && create) {
        bucket = PureNew<TPurePairList>();
        FBuckets->SetBucket(index, bucket.get());
    }
    return bucket;
}

PureRef<YPureDictionary> TPureDictionary::ImmutableCopy()
{
    if (FFrozen)
        return PureRef<YPureDictionary>(this);
    // Freeze belongs to the class and not to YPureDictionary, hence the cast of the clone.
    return Clone()->AsObject<TPureDictionary>()->Freeze();
}

QString TPureDictionary::GetDescription()
{
    return DescribeItems(GetPairEnumerator().get());
}

QString TPureDictionary::ToString()
{
    if (FCount == 0)
        return QStringLiteral("{}");
    return u'{' + PureFormat(QStringLiteral("%d: %s"), FCount, GetDescription()) + u'}';
}

bool TPureDictionary::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YPureDictionary> dictionary = other->TryAs<YPureDictionary>();
    if (!dictionary || dictionary->GetCount() != FCount)
        return false;
    const PureRef<YPurePairEnumerator> pairs = dictionary->GetPairEnumerator();
    PureRef<YPurePair> pair;
    // Counts are equal by now, so walking one side is enough. Keys are looked up with this
    // dictionary's comparator, and the default values take no part.
    while (pairs->Next(pair)) {
        const PureRef<YPurePair> own = FindPair(pair->GetKey().get());
        if (!own || !pair->Equals(own.get()))
            return false;
    }
    return true;
}

int TPureDictionary::Hash()
{
    // Three pairs hash to 3 whatever they hold. The hash changes with the count, so a dictionary
    // used as a key elsewhere should not gain or lose pairs.
    return FCount & 0x7FFFFFFF;
}

int TPureDictionary::DefaultCapacity()
{
    return 16;
}

PureRef<YPureHashEqualityComparator> TPureDictionary::DefaultKeyComparator()
{
    return ::DefaultComparator();
}

PureRef<YPureObject> TPureDictionary::DefaultValue()
{
    return {};
}

TPureDictionaryItemClasses TPureDictionary::ItemClasses()
{
    return {};
}

PureRef<YPureCopyable> TPureDictionary::Copy()
{
    if (FFrozen)
        return As<YPureCopyable>();
    return Clone()->As<YPureCopyable>();
}

PureRef<YPureDictionary> TPureDictionary::Clone()
{
    const PureRef<TPureDictionary> copy = CreateSizedChecked();
    const PureRef<YPurePairEnumerator> pairs = GetPairEnumerator();
    PureRef<YPureObject> key;
    PureRef<YPureObject> value;
    // SetValue places the copied keys afresh, so a copied key has to hash and compare like its
    // source.
    while (pairs->NextPair(key, value))
        copy->SetValue(CopyOf(key.get()).get(), CopyOf(value.get()).get());
    return copy;
}

PureRef<YPureDictionary> TPureDictionary::ShallowClone()
{
    const PureRef<YPureDictionary> copy = CreateEmpty();
    copy->PutAll(this);
    return copy;
}

PureRef<YPureDictionary> TPureDictionary::CreateEmpty()
{
    return CreateSizedChecked();
}

// Freezing twice raises. The lock covers the dictionary's pairs, not the key and value objects,
// which can still change by themselves.
PureRef<YPureDictionary> TPureDictionary::Freeze()
{
    CheckNotFrozen();
    FFrozen = true;
    return PureRef<YPureDictionary>(this);
}

PureRef<TPureDictionary> TPureDictionary::CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                                      YPureObject* defaultValue)
{
    return PureNew<TPureDictionary>(capacity, keyComparator, defaultValue);
}

void TPureDictionary::Notify(TPureCollectionAction, YPurePair*)
{
}

void TPureDictionary::CheckNotFrozen()
{
    if (FFrozen)
        throw EPureError(PureFormat(QStringLiteral("Modification frozen %s%o."), ClassName(), this));
}

void TPureDictionary::BeginRestore(YPureStorageReader* reader)
{
    CheckNotFrozen();
    Clear();
    const int count = reader->ReadCount();
    // NullInteger means the reader tells no count. Buckets are added but not taken away: for 40
    // pairs 16 buckets become 40, for 10 they stay 16. Clear has run, so no pairs need moving.
    if (count != NullInteger && GetCapacity() < count)
        SetCapacity(count);
}

// The default value rule of this dictionary applies to incoming pairs, so a value equal to its
// default removes the key instead of being stored.
void TPureDictionary::SetPairs(YPurePairEnumerator* pairs)
{
    PureRef<YPureObject> key;
    PureRef<YPureObject> value;
    while (pairs->NextPair(key, value))
        SetValue(key.get(), value.get());
}

PureRef<TPureDictionaryBucketList> TPureDictionary::NewBuckets(int capacity)
{
    const PureRef<TPureDictionaryBucketList> buckets = PureNew<TPureDictionaryBucketList>();
    // At least one bucket is needed for a key to have an index, so a capacity of 0 or -5 gives 1.
    buckets->SetCount(std::max(capacity, 1));
    return buckets;
}

void TPureDictionary::RaiseNilKey()
{
    throw EPureError(PureFormat(QStringLiteral("Key cannot be nil when accessing dictionary %s%o."), ClassName(), this));
}

PureRef<TPureDictionary> TPureDictionary::CreateSizedChecked()
{
    PureRef<TPureDictionary> dictionary = CreateSized(GetCapacity(), FKeyComparator.get(), FDefaultValue.get());
    // A subclass that inherits CreateSized would get an instance of its parent class. Comparing
    // class names turns that into an error at the first copy.
    if (dictionary->ClassName() != ClassName())
        throw EPureError(PureFormat(QStringLiteral("Class %s does not override CreateSized, so its dictionaries "
                                                   "cannot be copied."),
                                    ClassName()));
    return dictionary;
}

int TPureDictionary::IndexInBucket(YPurePairList* bucket, YPureObject* key)
{
    return bucket->IndexOfBy(key, FPairKeyComparator.get());
}

TPureBucketCursor TPureDictionary::PairCursor()
{
    // A bucket never holds two keys the comparator finds equal, so an equal
    // key at the delivered place means the pair was replaced, not removed.
    return TPureBucketCursor(FBuckets.get(), [comparator = FKeyComparator](YPureObject* entry, YPureObject* delivered) {
        return comparator->Equals(entry->As<YPurePair>()->GetKey().get(), delivered->As<YPurePair>()->GetKey().get());
    });
}

// TPureDictionaryEnumerator

TPureDictionaryEnumerator::TPureDictionaryEnumerator(TPureDictionary* dictionary, TMode mode)
    : TPurePairEnumerator(dictionary)
    , FMode(mode)
    , FCursor(dictionary->PairCursor())
{
}

bool TPureDictionaryEnumerator::MoveNext(const TGUID& iid, void** item)
{
    *item = nullptr;
    // The cursor delivers whole pairs in each mode; the switch below picks the part the caller
    // wants.
    const PureRef<YPureObject> entry = FCursor.Next();
    if (!entry)
        return false;
    switch (FMode) {
    case emKeys:
        DeliverItem(entry->As<YPurePair>()->GetKey().get(), iid, item);
        break;
    case emValues:
        DeliverItem(entry->As<YPurePair>()->GetValue().get(), iid, item);
        break;
    case emPairs:
        DeliverItem(entry.get(), iid, item);
        break;
    }
    return true;
}
