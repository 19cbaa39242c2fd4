/*
 * Holds objects without duplicates in a hash table: an outer list of buckets, each an object list
 * made when an item first needs it. One comparator serves both steps of a lookup, its Hash picking
 * the bucket and its equality searching it. Add, Remove and Clear keep FCount in step with the
 * buckets before they call the change hook, and a frozen set refuses them. TPureObjectSet adds
 * typed results and the set algebra, and TPureSetEnumerator walks the buckets through a cursor.
 */
#include "foundation/collections/TPureSet.h"

#include "foundation/object/NullValues.h"
#include "foundation/object/Pure.h"

#include <algorithm>

// TPureSetBucketList

PureRef<YPureObjectList> TPureSetBucketList::GetBucket(int index)
{
    const PureRef<YPureObject> item = GetItem(index);
    return item ? item->As<YPureObjectList>() : PureRef<YPureObjectList>();
}

void TPureSetBucketList::SetBucket(int index, YPureObjectList* bucket)
{
    SetItem(index, bucket);
}

PureRef<TPureList> TPureSetBucketList::CreateSized(int capacity)
{
    return PureNew<TPureSetBucketList>(capacity);
}

// TPureSet

TPureSet::TPureSet(int capacity, YPureHashEqualityComparator* comparator)
    : FBuckets(NewBuckets(capacity))
    , FComparator(comparator)
{
}

// Fills in what the constructor left empty. A virtual call made in a constructor would not reach a
// subclass's DefaultCapacity or DefaultComparator, so the choice waits until the object is
// complete.
void TPureSet::AfterConstruction()
{
    if (!FBuckets)
        FBuckets = NewBuckets(DefaultCapacity());
    if (!FComparator)
        FComparator = DefaultComparator();
    TPureObject::AfterConstruction();
}

PureRef<YPureEnumerator> TPureSet::GetEnumerator()
{
    if (FCount == 0)
        return EmptyEnumerator();
    return PureNew<TPureSetEnumerator>(this);
}

bool TPureSet::IsEmpty()
{
    return FCount == 0;
}

bool TPureSet::HasItems()
{
    return FCount > 0;
}

bool TPureSet::IsFrozen()
{
    return FFrozen;
}

int TPureSet::GetCount()
{
    return FCount;
}

int TPureSet::GetCapacity()
{
    // Capacity is the number of buckets, not a limit on the number of items.
    return FBuckets->GetCount();
}

bool TPureSet::Contains(YPureObject* item)
{
    const PureRef<YPureObjectList> bucket = GetBucket(item, false);
    return bucket && bucket->IndexOfBy(item, FComparator.get()) >= 0;
}

// Equality is judged by the other set's comparator here, but by this set's own in ContainsAll, so
// the two can disagree when the comparators differ.
bool TPureSet::IsSubsetOf(YPureImmutableSet* other)
{
    if (!other)
        return false;
    const PureRef<YPureEnumerator> items = GetEnumerator();
    PureRef<YPureObject> item;
    while (items->Next(item))
        if (!other->Contains(item.get()))
            return false;
    return true;
}

// An empty other is contained, as no item can fail the test; a null one is not.
bool TPureSet::ContainsAll(YPureImmutableSet* other)
{
    if (!other)
        return false;
    const PureRef<YPureEnumerator> items = other->GetEnumerator();
    PureRef<YPureObject> item;
    while (items->Next(item))
        if (!Contains(item.get()))
            return false;
    return true;
}

bool TPureSet::ContainsAny(YPureImmutableSet* other)
{
    if (!other)
        return false;
    const PureRef<YPureEnumerator> items = other->GetEnumerator();
    PureRef<YPureObject> item;
    while (items->Next(item))
        if (Contains(item.get()))
            return true;
    return false;
}

int TPureSet::GetStorageKind()
{
    return StorageKindCollection;
}

void TPureSet::Store(YPureStorageWriter* writer)
{
    const PureRef<YPureEnumerator> items = GetEnumerator();
    PureRef<YPureStorable> item;
    while (items->Next(item))
        writer->WriteItem(item.get());
}

// An equal item is replaced, not kept: the newer object takes its place, FCount stays the same and
// the hook hears of a removal before the addition.
void TPureSet::Add(YPureObject* item)
{
    CheckNotFrozen();
    if (!item)
        return;
    const PureRef<YPureObjectList> bucket = GetBucket(item, true);
    const int index = bucket->IndexOfBy(item, FComparator.get());
    if (index < 0) {
        bucket->Add(item);
        ++FCount;
    } else {
        // Held because SetItem overwrites the bucket's reference while the hook still needs the
        // object.
        const PureRef<YPureObject> old = bucket->GetItem(index);
        bucket->SetItem(index, item);
        Notify(caRemoved, old.get());
    }
    Notify(caAdded, item);
}

void TPureSet::AddAll(YPureImmutableSet* other)
{
    AddFromEnumerator(other->GetEnumerator().get());
}

void TPureSet::AddFromEnumerator(YPureEnumerator* enumerator)
{
    PureRef<YPureObject> item;
    while (enumerator->Next(item))
        Add(item.get());
}

PureRef<YPureObject> TPureSet::Remove(YPureObject* item)
{
    CheckNotFrozen();
    if (!item)
        return {};
    // Asking with create means the bucket is never nil for a real item, so it can be searched
    // without a test.
    const PureRef<YPureObjectList> bucket = GetBucket(item, true);
    const int index = bucket->IndexOfBy(item, FComparator.get());
    if (index < 0)
        return {};
    PureRef<YPureObject> removed = bucket->Delete(index);
    --FCount;
    Notify(caRemoved, removed.get());
    return removed;
}

void TPureSet::RemoveAll(YPureImmutableSet* other)
{
    RemoveFromEnumerator(other->GetEnumerator().get());
}

void TPureSet::RemoveFromEnumerator(YPureEnumerator* enumerator)
{
    PureRef<YPureObject> item;
    while (enumerator->Next(item))
        Remove(item.get());
}

void TPureSet::Clear()
{
    CheckNotFrozen();
    const int capacity = FBuckets->GetCount();
    for (int i = 0; i < capacity; ++i) {
        const PureRef<YPureObjectList> bucket = FBuckets->GetBucket(i);
        if (!bucket)
            continue;
        // Deleting from the end leaves the indexes still to be visited unchanged, and FCount is
        // already lowered when the hook runs.
        for (int j = bucket->GetCount() - 1; j >= 0; --j) {
            const PureRef<YPureObject> item = bucket->Delete(j);
            --FCount;
            Notify(caRemoved, item.get());
        }
        FBuckets->SetBucket(i, nullptr);
    }
}

void TPureSet::SetCapacity(int capacity)
{
    CheckNotFrozen();
    // At least one bucket must exist for HashIndex to choose from.
    capacity = std::max(capacity, 1);
    if (capacity == FBuckets->GetCount())
        return;
    // Without items nothing has to be rehashed, and empty buckets left by Remove can stay wherever
    // they are.
    if (FCount == 0) {
        FBuckets->SetCount(capacity);
        return;
    }
    // The enumerator keeps the old buckets while the items move to the new ones.
    const PureRef<YPureEnumerator> items = GetEnumerator();
    FBuckets = NewBuckets(capacity);
    // Starts again from zero because Add counts each item anew.
    FCount = 0;
    AddFromEnumerator(items.get());
}

void TPureSet::Restore(YPureStorageReader* reader)
{
    CheckNotFrozen();
    Clear();
    const int count = reader->ReadCount();
    // The count may be unknown, which NullInteger marks. Sizing now, while the set is empty,
    // avoids moving items later: with 16 buckets, a count of 40 raises them to 40 and a count of
    // 10 changes nothing.
    if (count != NullInteger && count > GetCapacity())
        SetCapacity(count);
    AddFromEnumerator(reader->ReadItems(ItemClass()).get());
}

// Answers the stored object, which may be a different instance from the equal one passed in.
PureRef<YPureObject> TPureSet::Find(YPureObject* item)
{
    const PureRef<YPureObjectList> bucket = GetBucket(item, false);
    if (!bucket)
        return {};
    const int index = bucket->IndexOfBy(item, FComparator.get());
    return index < 0 ? PureRef<YPureObject>() : bucket->GetItem(index);
}

// Whichever item the enumerator delivers first, not the earliest added; nil for an empty set.
PureRef<YPureObject> TPureSet::First()
{
    PureRef<YPureObject> item;
    GetEnumerator()->Next(item);
    return item;
}

PureRef<YPureObjectList> TPureSet::GetBucket(YPureObject* item, bool create)
{
    if (create)
        CheckNotFrozen();
    if (!item)
        return {};
    // Items the comparator finds equal must also hash alike, or a lookup searches the wrong
    // bucket. For the same reason an item's hash must not change while it is in the set.
    const int index = HashIndex(FComparator->Hash(item), FBuckets->GetCount());
    PureRef<YPureObjectList> bucket = FBuckets->GetBucket(index);
    if (!bucket && create) {
        bucket = PureNew<TPureObjectList>();
        FBuckets->SetBucket(index, bucket.get());
    }
    return bucket;
}

PureRef<YPureSet> TPureSet::ShallowClone()
{
    const PureRef<YPureSet> copy = CreateEmpty();
    copy->AddAll(this);
    return copy;
}

PureRef<YPureSet> TPureSet::CreateEmpty()
{
    return CreateSizedChecked();
}

PureRef<YPureSet> TPureSet::Freeze()
{
    CheckNotFrozen();
    FFrozen = true;
    return PureRef<YPureSet>(this);
}

QString TPureSet::GetDescription()
{
    return DescribeItems(GetEnumerator().get());
}

QString TPureSet::ToString()
{
    if (FCount == 0)
        return QStringLiteral("[]");
    return u'[' + PureFormat(QStringLiteral("%d: %s"), FCount, GetDescription()) + u']';
}

bool TPureSet::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YPureImmutableSet> set = other->TryAs<YPureImmutableSet>();
    // With no duplicates on either side, equal counts and containment one way are enough: {1, 2}
    // and {1, 3} both count 2, but 3 is not found here.
    return set && set->GetCount() == FCount && ContainsAll(set.get());
}

int TPureSet::Hash()
{
    // Built from the count alone, so equal sets hash alike whatever their order. Sets of one size
    // all collide, and the hash changes as items come and go.
    return FCount & 0x7FFFFFFF;
}

int TPureSet::DefaultCapacity()
{
    // Add does not enlarge the table, so 1600 items in 16 buckets average 100 to a bucket, each
    // searched by comparison.
    return 16;
}

PureRef<YPureHashEqualityComparator> TPureSet::DefaultComparator()
{
    return ::DefaultComparator();
}

const TPureObjectClass* TPureSet::ItemClass()
{
    return nullptr;
}

PureRef<YPureCopyable> TPureSet::Copy()
{
    if (FFrozen)
        return As<YPureCopyable>();
    return Clone()->As<YPureCopyable>();
}

PureRef<YPureSet> TPureSet::Clone()
{
    const PureRef<TPureSet> copy = CreateSizedChecked();
    const PureRef<YPureEnumerator> items = GetEnumerator();
    PureRef<YPureCopyable> item;
    // Every item must support YPureCopyable, as the copies, not the originals, go into the new
    // set.
    while (items->Next(item))
        copy->Add(item->Copy().get());
    return copy;
}

PureRef<TPureSet> TPureSet::CreateSized(int capacity, YPureHashEqualityComparator* comparator)
{
    return PureNew<TPureSet>(capacity, comparator);
}

void TPureSet::Notify(TPureCollectionAction, YPureObject*)
{
}

void TPureSet::CheckNotFrozen()
{
    if (FFrozen)
        throw EPureError(PureFormat(QStringLiteral("Modification frozen %s%o."), ClassName(), this));
}

PureRef<TPureSetBucketList> TPureSet::NewBuckets(int capacity)
{
    const PureRef<TPureSetBucketList> buckets = PureNew<TPureSetBucketList>();
    buckets->SetCount(std::max(capacity, 1));
    return buckets;
}

PureRef<TPureSet> TPureSet::CreateSizedChecked()
{
    PureRef<TPureSet> set = CreateSized(GetCapacity(), FComparator.get());
    // A subclass without its own CreateSized would otherwise yield copies of its base class
    // unnoticed.
    if (set->ClassName() != ClassName())
        throw EPureError(PureFormat(QStringLiteral("Class %s does not override CreateSized, so its sets cannot be "
                                                   "copied."),
                                    ClassName()));
    return set;
}

TPureBucketCursor TPureSet::ItemCursor()
{
    // A bucket never holds two items the comparator finds equal, so an equal
    // item at the delivered place means the item was replaced, not removed.
    return TPureBucketCursor(FBuckets.get(), [comparator = FComparator](YPureObject* entry, YPureObject* delivered) {
        return comparator->Equals(entry, delivered);
    });
}

// TPureObjectSet

PureRef<YPureObject> TPureObjectSet::Find(YPureObject* item)
{
    return TPureSet::Find(item);
}

PureRef<YPureObject> TPureObjectSet::First()
{
    return TPureSet::First();
}

PureRef<YPureObjectSet> TPureObjectSet::Union(YPureImmutableSet* other)
{
    const PureRef<YPureObjectSet> result = ShallowClone();
    if (!other)
        return result;
    const PureRef<YPureEnumerator> items = other->GetEnumerator();
    PureRef<YPureObject> item;
    // The test matters because Add would replace this set's object with the other's equal one.
    while (items->Next(item))
        if (!result->Contains(item.get()))
            result->Add(item.get());
    return result;
}

PureRef<YPureObjectSet> TPureObjectSet::Intersection(YPureImmutableSet* other)
{
    const PureRef<YPureObjectSet> result = CreateEmpty();
    if (!other)
        return result;
    const PureRef<YPureEnumerator> items = other->GetEnumerator();
    PureRef<YPureObject> item;
    // Find answers this set's own object, or nil, which Add ignores: for {1, 2, 3} and {2, 3, 4}
    // it yields 2, 3 and nil.
    while (items->Next(item))
        result->Add(Find(item.get()).get());
    return result;
}

PureRef<YPureObjectSet> TPureObjectSet::Difference(YPureImmutableSet* other)
{
    const PureRef<YPureObjectSet> result = ShallowClone();
    if (other)
        result->RemoveAll(other);
    return result;
}

PureRef<YPureObjectSet> TPureObjectSet::ShallowClone()
{
    return TPureSet::ShallowClone()->As<YPureObjectSet>();
}

PureRef<YPureObjectSet> TPureObjectSet::CreateEmpty()
{
    return TPureSet::CreateEmpty()->As<YPureObjectSet>();
}

PureRef<YPureImmutableObjectSet> TPureObjectSet::Freeze()
{
    return TPureSet::Freeze()->As<YPureImmutableObjectSet>();
}

PureRef<TPureSet> TPureObjectSet::CreateSized(int capacity, YPureHashEqualityComparator* comparator)
{
    return PureNew<TPureObjectSet>(capacity, comparator);
}

// TPureSetEnumerator

TPureSetEnumerator::TPureSetEnumerator(TPureSet* set)
    : TPureEnumerator(set)
    , FCursor(set->ItemCursor())
{
}

bool TPureSetEnumerator::MoveNext(const TGUID& iid, void** item)
{
    *item = nullptr;
    // Nil can mark the end because Add never lets a nil item into the set.
    const PureRef<YPureObject> entry = FCursor.Next();
    if (!entry)
        return false;
    DeliverItem(entry.get(), iid, item);
    return true;
}
