#pragma once

#include "foundation/collections/PureComparators.h"
#include "foundation/collections/PureEnumerators.h"
#include "foundation/collections/TPureBucketCursor.h"
#include "foundation/collections/TPureDictionary.h"
#include "foundation/collections/TPureObjectList.h"
#include "foundation/object/PureStorage.h"

class YPureImmutableSet : public virtual YPureStorable
{
    PURE_INTERFACE("{D521B754-6ABE-4A83-A9CD-BFB08731B5AF}")
public:
    virtual PureRef<YPureEnumerator> GetEnumerator() = 0;
    virtual bool IsEmpty() = 0;
    virtual bool HasItems() = 0;
    virtual bool IsFrozen() = 0;
    virtual int GetCount() = 0;
    // The number of buckets.
    virtual int GetCapacity() = 0;
    // False for nil.
    virtual bool Contains(YPureObject* item) = 0;
    // Whether other holds every item of this set; false for nil.
    virtual bool IsSubsetOf(YPureImmutableSet* other) = 0;
    // Whether this set holds every item of other; false for nil.
    virtual bool ContainsAll(YPureImmutableSet* other) = 0;
    // Whether this set holds an item of other; false for nil.
    virtual bool ContainsAny(YPureImmutableSet* other) = 0;
    virtual void Store(YPureStorageWriter* writer) = 0;
};

class YPureSet : public virtual YPureImmutableSet
{
    PURE_INTERFACE("{A8C9FB8E-1893-42A0-9F9F-6A631B76F528}")
public:
    // Nil is ignored; an item equal to a stored one replaces it.
    virtual void Add(YPureObject* item) = 0;
    virtual void AddAll(YPureImmutableSet* other) = 0;
    virtual void AddFromEnumerator(YPureEnumerator* enumerator) = 0;
    // The stored item that was removed, nil when there was none.
    virtual PureRef<YPureObject> Remove(YPureObject* item) = 0;
    virtual void RemoveAll(YPureImmutableSet* other) = 0;
    virtual void RemoveFromEnumerator(YPureEnumerator* enumerator) = 0;
    virtual void Clear() = 0;
    virtual void SetCapacity(int capacity) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

class YPureObjectSet;

class YPureImmutableObjectSet : public virtual YPureImmutableSet
{
    PURE_INTERFACE("{810A5956-3240-48AD-AABA-6FBA907B44A1}")
public:
    // The stored item equal to item (the stored instance); nil for nil or
    // when there is none.
    virtual PureRef<YPureObject> Find(YPureObject* item) = 0;
    // The first item of the enumeration; nil for an empty set.
    virtual PureRef<YPureObject> First() = 0;
    // The set operations answer new sets and change neither operand; a nil
    // other counts as an empty set.
    virtual PureRef<YPureObjectSet> Union(YPureImmutableSet* other) = 0;
    // Holds this set's instances.
    virtual PureRef<YPureObjectSet> Intersection(YPureImmutableSet* other) = 0;
    virtual PureRef<YPureObjectSet> Difference(YPureImmutableSet* other) = 0;
    virtual PureRef<YPureObjectSet> ShallowClone() = 0;
    virtual PureRef<YPureObjectSet> CreateEmpty() = 0;
};

class YPureObjectSet : public virtual YPureSet, public virtual YPureImmutableObjectSet
{
    PURE_INTERFACE("{DB869EA2-D524-4B13-BEE5-4062F46AF1F2}")
public:
    virtual PureRef<YPureImmutableObjectSet> Freeze() = 0;
};

// The buckets of a set; nil for an empty bucket.
class YPureSetBucketList : public virtual YPureList
{
    PURE_INTERFACE("{85E0C542-DE0E-4634-B6C9-1594A9E33AD2}")
public:
    virtual PureRef<YPureObjectList> GetBucket(int index) = 0;
    virtual void SetBucket(int index, YPureObjectList* bucket) = 0;
};

class TPureSetBucketList : public TPureList, public virtual YPureSetBucketList
{
    PURE_CLASS(TPureSetBucketList, TPureList, YPureSetBucketList)
public:
    using TPureList::TPureList;

    PureRef<YPureObjectList> GetBucket(int index) override;
    void SetBucket(int index, YPureObjectList* bucket) override;

    PureRef<TPureList> CreateSized(int capacity) override;
};

// The hash set: no two items equal under the set's comparator. It is built
// like the dictionary: the same bucket index, 16 buckets unless told
// otherwise and no growth by itself (size it with SetCapacity or at
// construction when many items are expected), chained buckets made on demand.
//
// A subclass that can be copied overrides CreateSized to make an instance of
// its own class.
class TPureSet : public TPureObject, public virtual YPureSet, public virtual YPureStorableItems
{
    PURE_CLASS(TPureSet, TPureObject, YPureSet, YPureImmutableSet, YPureStorable, YPureStorableItems)
public:
    // DefaultCapacity buckets and DefaultComparator of the class.
    TPureSet() = default;
    // A nil comparator is the class's. Fewer than one bucket means one.
    TPureSet(int capacity, YPureHashEqualityComparator* comparator);

    // Asks the class for what the constructor left to it.
    void AfterConstruction() override;

    // YPureImmutableSet
    PureRef<YPureEnumerator> GetEnumerator() override;
    bool IsEmpty() override;
    bool HasItems() override;
    bool IsFrozen() override;
    int GetCount() override;
    int GetCapacity() override;
    bool Contains(YPureObject* item) override;
    bool IsSubsetOf(YPureImmutableSet* other) override;
    bool ContainsAll(YPureImmutableSet* other) override;
    bool ContainsAny(YPureImmutableSet* other) override;
    int GetStorageKind() override;
    void Store(YPureStorageWriter* writer) override;

    // YPureSet
    void Add(YPureObject* item) override;
    void AddAll(YPureImmutableSet* other) override;
    void AddFromEnumerator(YPureEnumerator* enumerator) override;
    PureRef<YPureObject> Remove(YPureObject* item) override;
    void RemoveAll(YPureImmutableSet* other) override;
    void RemoveFromEnumerator(YPureEnumerator* enumerator) override;
    void Clear() override;
    void SetCapacity(int capacity) override;
    void Restore(YPureStorageReader* reader) override;

    PureRef<YPureObject> Find(YPureObject* item);
    PureRef<YPureObject> First();
    // The bucket the item falls into, nil for nil; made when missing and
    // create is set (which a frozen set refuses).
    PureRef<YPureObjectList> GetBucket(YPureObject* item, bool create);
    const PureRef<YPureHashEqualityComparator>& GetComparator() const { return FComparator; }
    // A set of the same class holding the same instances.
    PureRef<YPureSet> ShallowClone();
    PureRef<YPureSet> CreateEmpty();
    // Final: there is no unfreezing.
    PureRef<YPureSet> Freeze();

    // The items' texts, at most ten.
    QString GetDescription() override;
    // "[]" when empty, else "[3: a, b, c]".
    QString ToString() override;
    // The same count and every item of other found here.
    bool Equals(YPureObject* other) override;
    // The count: equal sets hash alike whatever their bucket counts.
    int Hash() override;

    virtual int DefaultCapacity();
    virtual PureRef<YPureHashEqualityComparator> DefaultComparator();
    // The class Restore asks a storage reader to create the items as.
    virtual const TPureObjectClass* ItemClass();
    // The set itself when frozen, else Clone. Answered as YPureCopyable, so
    // only sets that are values (declare YPureCopyable) can be copied.
    virtual PureRef<YPureCopyable> Copy();
    // A set of the same class, capacity and comparator holding the Copy of
    // every item; not frozen.
    virtual PureRef<YPureSet> Clone();
    // The virtual constructor every copy goes through.
    virtual PureRef<TPureSet> CreateSized(int capacity, YPureHashEqualityComparator* comparator);

protected:
    // Change hook: caAdded with the new item, caRemoved with the old one; an
    // item replaced by an equal one sends both, removed first.
    virtual void Notify(TPureCollectionAction action, YPureObject* item);
    void CheckNotFrozen();

private:
    friend class TPureSetEnumerator;

    static PureRef<TPureSetBucketList> NewBuckets(int capacity);
    PureRef<TPureSet> CreateSizedChecked();
    TPureBucketCursor ItemCursor();

    PureRef<TPureSetBucketList> FBuckets;
    PureRef<YPureHashEqualityComparator> FComparator;
    int FCount = 0;
    bool FFrozen = false;
};

// A set of any library objects with the set operations.
class TPureObjectSet : public TPureSet, public virtual YPureObjectSet
{
    PURE_CLASS(TPureObjectSet, TPureSet, YPureObjectSet, YPureImmutableObjectSet)
public:
    using TPureSet::TPureSet;

    PureRef<YPureObject> Find(YPureObject* item) override;
    PureRef<YPureObject> First() override;
    PureRef<YPureObjectSet> Union(YPureImmutableSet* other) override;
    PureRef<YPureObjectSet> Intersection(YPureImmutableSet* other) override;
    PureRef<YPureObjectSet> Difference(YPureImmutableSet* other) override;
    PureRef<YPureObjectSet> ShallowClone() override;
    PureRef<YPureObjectSet> CreateEmpty() override;
    PureRef<YPureImmutableObjectSet> Freeze() override;

    PureRef<TPureSet> CreateSized(int capacity, YPureHashEqualityComparator* comparator) override;
};

// Walks the items of a set bucket by bucket; the running index counts 0, 1,
// 2, ... . The set lives as long as the enumerator.
class TPureSetEnumerator : public TPureEnumerator
{
    PURE_CLASS(TPureSetEnumerator, TPureEnumerator)
public:
    explicit TPureSetEnumerator(TPureSet* set);

protected:
    bool MoveNext(const TGUID& iid, void** item) override;

private:
    TPureBucketCursor FCursor;
};
