#pragma once

#include "foundation/collections/PureComparators.h"
#include "foundation/collections/PureEnumerators.h"
#include "foundation/collections/TPureBucketCursor.h"
#include "foundation/collections/TPureList.h"
#include "foundation/object/PureStorage.h"

#include <cstdint>
#include <optional>

// What the change hook of a dictionary or a set is told.
enum TPureCollectionAction : std::uint8_t { caAdded = 0, caRemoved = 1 };

// One bucket of a dictionary: its pairs in the order their keys were first
// stored.
class YPurePairList : public virtual YPureList
{
    PURE_INTERFACE("{453D2BC8-5FB1-4DB7-BA6E-6A56008A6CF5}")
public:
    virtual PureRef<YPurePair> GetPair(int index) = 0;
    virtual void SetPair(int index, YPurePair* pair) = 0;
    // The first pair whose key the comparator finds equal to key (the stored
    // key is passed first), else -1.
    virtual int IndexOfKey(YPureObject* key, YPureEqualityComparator* comparator) = 0;
};

// The buckets of a dictionary; nil for a bucket not used since the dictionary
// was made, cleared or resized.
class YPureDictionaryBucketList : public virtual YPureList
{
    PURE_INTERFACE("{C6003B38-39FB-40B9-886E-8B9D3776929F}")
public:
    virtual PureRef<YPurePairList> GetBucket(int index) = 0;
    virtual void SetBucket(int index, YPurePairList* bucket) = 0;
};

class YPureImmutableDictionary : public virtual YPureStorable
{
    PURE_INTERFACE("{61662D7A-3EAA-4149-BC11-3AFCCD57C0B9}")
public:
    virtual PureRef<YPureEnumerator> GetKeyEnumerator() = 0;
    virtual PureRef<YPureEnumerator> GetValueEnumerator() = 0;
    virtual PureRef<YPurePairEnumerator> GetPairEnumerator() = 0;
    virtual bool IsEmpty() = 0;
    virtual bool HasItems() = 0;
    virtual bool IsFrozen() = 0;
    virtual int GetCount() = 0;
    // The number of buckets.
    virtual int GetCapacity() = 0;
    virtual void Store(YPureStorageWriter* writer) = 0;
};

class YPureDictionary : public virtual YPureImmutableDictionary
{
    PURE_INTERFACE("{DF65DD03-03D6-40C6-8699-C228361F90F4}")
public:
    // Stores every pair of other; keys and values are shared, not copied.
    virtual void PutAll(YPureImmutableDictionary* other) = 0;
    // The pair that was removed, nil when the key was absent.
    virtual PureRef<YPurePair> Remove(YPureObject* key) = 0;
    virtual void Clear() = 0;
    virtual void SetCapacity(int capacity) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

class YPureStorablePairs : public virtual YPureObject
{
    PURE_INTERFACE("{11BB5B0C-68F0-477E-BB91-C5713D80DA27}")
public:
    virtual void Store(YPureStorageWriter* writer) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

// A key and its value; a new value for a key is a new pair.
class TPurePair : public TPureObject, public virtual YPurePair
{
    PURE_CLASS(TPurePair, TPureObject, YPurePair)
public:
    TPurePair(YPureObject* key, YPureObject* value);

    PureRef<YPureObject> GetKey() override { return FKey; }
    PureRef<YPureObject> GetValue() override { return FValue; }
    // The key without counting a reference, for the dictionary's searches.
    YPureObject* Key() const { return FKey.get(); }

    QString ToString() override;
    // Keys and values both equal.
    bool Equals(YPureObject* other) override;
    // The key's hash: the value does not enter it.
    int Hash() override;

private:
    const PureRef<YPureObject> FKey;
    const PureRef<YPureObject> FValue;
};

// Compares the key of a pair (the first argument) with a key (the second)
// under a key comparator, so that a bucket can be searched by key with the
// list's own search.
class TPurePairKeyComparator : public TPureObject, public virtual YPureEqualityComparator
{
    PURE_CLASS(TPurePairKeyComparator, TPureObject, YPureEqualityComparator)
public:
    explicit TPurePairKeyComparator(YPureEqualityComparator* keyComparator);

    using TPureObject::Equals;
    bool Equals(YPureObject* pair, YPureObject* key) override;

private:
    const PureRef<YPureEqualityComparator> FKeyComparator;
};

class TPurePairList : public TPureList, public virtual YPurePairList
{
    PURE_CLASS(TPurePairList, TPureList, YPurePairList)
public:
    using TPureList::TPureList;

    PureRef<YPurePair> GetPair(int index) override;
    void SetPair(int index, YPurePair* pair) override;
    int IndexOfKey(YPureObject* key, YPureEqualityComparator* comparator) override;

    PureRef<TPureList> CreateSized(int capacity) override;
};

class TPureDictionaryBucketList : public TPureList, public virtual YPureDictionaryBucketList
{
    PURE_CLASS(TPureDictionaryBucketList, TPureList, YPureDictionaryBucketList)
public:
    using TPureList::TPureList;

    PureRef<YPurePairList> GetBucket(int index) override;
    void SetBucket(int index, YPurePairList* bucket) override;

    // The bucket count and the pair count of every bucket: "(4: 0,2,0,1)".
    QString ToString() override;

    PureRef<TPureList> CreateSized(int capacity) override;
};

// The classes Restore asks a storage reader to create keys and values as.
struct TPureDictionaryItemClasses
{
    const TPureObjectClass* KeyClass = nullptr;
    const TPureObjectClass* ValueClass = nullptr;
};

// The chained hash map from YPureObject keys to YPureObject values that every
// keyed collection is built on. The bucket of a key is HashIndex of the key
// comparator's hash. The bucket count stays what the constructor, SetCapacity
// or Restore made it: a dictionary does not grow by itself, so a caller that
// expects many keys sizes it (a tenth of the expected count plus ten keeps the
// buckets short).
//
// The default value answers a lookup of a missing key, and storing a value
// equal to it (nil included) removes the key.
//
// A subclass that can be copied overrides CreateSized to make an instance of
// its own class.
class TPureDictionary : public TPureObject, public virtual YPureDictionary, public virtual YPureStorablePairs
{
    PURE_CLASS(TPureDictionary, TPureObject, YPureDictionary, YPureImmutableDictionary, YPureStorable,
               YPureStorablePairs)
public:
    // DefaultCapacity buckets, DefaultKeyComparator and DefaultValue of the
    // class.
    TPureDictionary();
    // The key comparator and default value of the class.
    explicit TPureDictionary(int capacity);
    // A nil key comparator is the class's. Fewer than one bucket means one.
    TPureDictionary(int capacity, YPureHashEqualityComparator* keyComparator, YPureObject* defaultValue);

    // Asks the class for what the constructor left to it.
    void AfterConstruction() override;

    // YPureImmutableDictionary
    PureRef<YPureEnumerator> GetKeyEnumerator() override;
    PureRef<YPureEnumerator> GetValueEnumerator() override;
    PureRef<YPurePairEnumerator> GetPairEnumerator() override;
    bool IsEmpty() override;
    bool HasItems() override;
    bool IsFrozen() override;
    int GetCount() override;
    int GetCapacity() override;
    int GetStorageKind() override;
    void Store(YPureStorageWriter* writer) override;

    // YPureDictionary
    void PutAll(YPureImmutableDictionary* other) override;
    PureRef<YPurePair> Remove(YPureObject* key) override;
    void Clear() override;
    void SetCapacity(int capacity) override;
    void Restore(YPureStorageReader* reader) override;

    // The keyed subclasses publish typed forms of these through their
    // interfaces. A nil key raises.
    PureRef<YPureObject> GetValue(YPureObject* key);
    void SetValue(YPureObject* key, YPureObject* value);
    PureRef<YPurePair> FindPair(YPureObject* key);
    // The bucket the key falls into; made when missing and create is set,
    // else nil for a bucket never used.
    PureRef<YPurePairList> GetBucket(YPureObject* key, bool create);
    const PureRef<YPureHashEqualityComparator>& GetKeyComparator() const { return FKeyComparator; }
    const PureRef<YPureObject>& GetDefaultValue() const { return FDefaultValue; }
    // The dictionary itself when frozen, else a frozen deep copy.
    PureRef<YPureDictionary> ImmutableCopy();

    // The pairs as key=value texts, at most ten.
    QString GetDescription() override;
    // "{}" when empty, else "{2: a=1, b=2}".
    QString ToString() override;
    // The same count, and every pair of other found here with an equal key
    // and value.
    bool Equals(YPureObject* other) override;
    // The count: equal dictionaries hash alike whatever their order.
    int Hash() override;

    virtual int DefaultCapacity();
    virtual PureRef<YPureHashEqualityComparator> DefaultKeyComparator();
    virtual PureRef<YPureObject> DefaultValue();
    virtual TPureDictionaryItemClasses ItemClasses();
    // The dictionary itself when frozen, else Clone. Answered as YPureCopyable,
    // so only dictionaries that are values (declare YPureCopyable) can be
    // copied.
    virtual PureRef<YPureCopyable> Copy();
    // A deep copy (CopyOf every key and value) of the same class, capacity,
    // key comparator and default value; not frozen.
    virtual PureRef<YPureDictionary> Clone();
    // A dictionary of the same class holding the same keys and values.
    virtual PureRef<YPureDictionary> ShallowClone();
    virtual PureRef<YPureDictionary> CreateEmpty();
    // Final: there is no unfreezing.
    virtual PureRef<YPureDictionary> Freeze();
    // The virtual constructor every copy goes through.
    virtual PureRef<TPureDictionary> CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                                 YPureObject* defaultValue);

protected:
    // For the constructors of subclasses that fix some of the three and leave
    // the rest to the class: an absent capacity or default value and a nil
    // comparator are asked of the class after construction.
    TPureDictionary(std::optional<int> capacity, YPureHashEqualityComparator* keyComparator,
                    std::optional<PureRef<YPureObject>> defaultValue);

    // Change hook: caAdded with the new pair, caRemoved with the old one; a
    // replaced value sends both, removed first.
    virtual void Notify(TPureCollectionAction action, YPurePair* pair);
    void CheckNotFrozen();
    // The first steps of Restore: the frozen check, Clear, and enough buckets
    // for the count the reader tells.
    void BeginRestore(YPureStorageReader* reader);
    // SetValue for every pair the enumerator yields.
    void SetPairs(YPurePairEnumerator* pairs);

private:
    friend class TPureDictionaryEnumerator;

    static PureRef<TPureDictionaryBucketList> NewBuckets(int capacity);
    [[noreturn]] void RaiseNilKey();
    // The index of the key's pair in a bucket, -1 when it has none.
    int IndexInBucket(YPurePairList* bucket, YPureObject* key);
    PureRef<TPureDictionary> CreateSizedChecked();
    TPureBucketCursor PairCursor();

    PureRef<TPureDictionaryBucketList> FBuckets;
    PureRef<YPureHashEqualityComparator> FKeyComparator;
    // FKeyComparator applied to the keys of pairs, made once: lookups are hot.
    PureRef<YPureEqualityComparator> FPairKeyComparator;
    PureRef<YPureObject> FDefaultValue;
    bool FDefaultValueFromClass = false;
    int FCount = 0;
    bool FFrozen = false;
};

// Walks the keys, the values or the pairs of a dictionary, bucket by bucket;
// the running index counts 0, 1, 2, ... . The dictionary lives as long as the
// enumerator.
class TPureDictionaryEnumerator : public TPurePairEnumerator
{
    PURE_CLASS(TPureDictionaryEnumerator, TPurePairEnumerator)
public:
    enum TMode : std::uint8_t { emKeys = 0, emValues = 1, emPairs = 2 };

    TPureDictionaryEnumerator(TPureDictionary* dictionary, TMode mode);

protected:
    bool MoveNext(const TGUID& iid, void** item) override;

private:
    TMode FMode;
    TPureBucketCursor FCursor;
};
