#pragma once

#include "foundation/collections/PureComparators.h"
#include "foundation/collections/PureEnumerators.h"
#include "foundation/object/PureStorage.h"
#include "foundation/object/TPureObject.h"

#include <cstdint>
#include <vector>

// What a list's change hook is told.
enum TPureListAction : std::uint8_t { laReordered = 0, laAdded = 1, laRemoved = 2 };

// The storage's own index error (Exchange).
PURE_EXCEPTION(EListError, Exception)

class YPureImmutableList : public virtual YPureStorable
{
    PURE_INTERFACE("{11B69ED9-4FE5-41F5-AAD7-D2F072A9350E}")
public:
    virtual int GetCount() = 0;
    virtual bool IsEmpty() = 0;
    virtual bool HasItems() = 0;
    virtual bool IsFrozen() = 0;
    virtual int LowIndex() = 0;
    virtual int HighIndex() = 0;
    virtual PureRef<YPureEnumerator> GetEnumerator() = 0;
    virtual PureRef<YPureEnumerator> GetReverseEnumerator() = 0;
    // The comparator forms pass the list's item first and value second.
    virtual int IndexOf(YPureObject* value) = 0;
    virtual int IndexOfBy(YPureObject* value, YPureEqualityComparator* comparator) = 0;
    virtual int LastIndexOf(YPureObject* value) = 0;
    virtual int LastIndexOfBy(YPureObject* value, YPureEqualityComparator* comparator) = 0;
    virtual bool Contains(YPureObject* value) = 0;
    virtual bool ContainsBy(YPureObject* value, YPureEqualityComparator* comparator) = 0;
    virtual void Store(YPureStorageWriter* writer) = 0;
};

class YPureList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{D2711EF8-4B0B-4949-8817-6EE5C49B8FA5}")
public:
    virtual void SetCount(int count) = 0;
    virtual int Add(YPureObject* item) = 0;
    virtual void AddAll(YPureEnumerator* enumerator) = 0;
    virtual void AddList(YPureImmutableList* source) = 0;
    virtual void Insert(int index, YPureObject* item) = 0;
    virtual void InsertAll(int index, YPureEnumerator* enumerator) = 0;
    virtual void InsertList(int index, YPureImmutableList* source) = 0;
    virtual PureRef<YPureObject> Delete(int index) = 0;
    // Every item equal to value; answers how many were removed.
    virtual int Remove(YPureObject* value) = 0;
    virtual int RemoveBy(YPureObject* value, YPureEqualityComparator* comparator) = 0;
    virtual void Clear() = 0;
    // Exchange and Reverse work on the storage directly: no frozen check, no
    // notification.
    virtual void Exchange(int index1, int index2) = 0;
    virtual void Reverse() = 0;
    // Not stable; descending order comes from the comparator.
    virtual void Sort(YPureComparator* comparator) = 0;
    virtual void SortByFunction(TPureCompareFunction compareFunction) = 0;
    virtual void SortByMethod(const TPureCompareMethod& compareMethod) = 0;
    virtual void SortByFunctionInOrder(TPureCompareFunction compareFunction, TPureSortOrder order) = 0;
    virtual void SortByMethodInOrder(TPureSortOrder order, const TPureCompareMethod& compareMethod) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

// The ordered list every list of the program is built on: YPureObject items
// (nil allowed) with range checks, a change hook, search, sorting, copies,
// freezing, a printable form, value equality and storage.
//
// A subclass that can be copied overrides CreateSized to make an instance of
// its own class; one that needs a larger initial storage overrides
// DefaultCapacity.
class TPureList : public TPureObject, public virtual YPureList, public virtual YPureStorableItems
{
    PURE_CLASS(TPureList, TPureObject, YPureList, YPureImmutableList, YPureStorable, YPureStorableItems)
public:
    TPureList() = default;
    explicit TPureList(int capacity);
    ~TPureList() override;

    // Reserves DefaultCapacity, which the constructors cannot ask for.
    void AfterConstruction() override;

    // A new list of class L holding item / the items of source (shared, not
    // copied).
    template <class L = TPureList>
    static PureRef<L> CreateWithItem(YPureObject* item)
    {
        PureRef<L> list = PureNew<L>();
        list->Add(item);
        return list;
    }
    template <class L = TPureList>
    static PureRef<L> CreateFromList(YPureImmutableList* source)
    {
        PureRef<L> list = PureNew<L>();
        list->AddList(source);
        return list;
    }

    // YPureImmutableList
    int GetCount() override;
    bool IsEmpty() override;
    bool HasItems() override;
    bool IsFrozen() override;
    int LowIndex() override;
    int HighIndex() override;
    PureRef<YPureEnumerator> GetEnumerator() override;
    PureRef<YPureEnumerator> GetReverseEnumerator() override;
    int IndexOf(YPureObject* value) override;
    int IndexOfBy(YPureObject* value, YPureEqualityComparator* comparator) override;
    int LastIndexOf(YPureObject* value) override;
    int LastIndexOfBy(YPureObject* value, YPureEqualityComparator* comparator) override;
    bool Contains(YPureObject* value) override;
    bool ContainsBy(YPureObject* value, YPureEqualityComparator* comparator) override;
    int GetStorageKind() override;
    void Store(YPureStorageWriter* writer) override;

    // YPureList
    void SetCount(int count) override;
    int Add(YPureObject* item) override;
    void AddAll(YPureEnumerator* enumerator) override;
    void AddList(YPureImmutableList* source) override;
    void Insert(int index, YPureObject* item) override;
    void InsertAll(int index, YPureEnumerator* enumerator) override;
    void InsertList(int index, YPureImmutableList* source) override;
    PureRef<YPureObject> Delete(int index) override;
    int Remove(YPureObject* value) override;
    int RemoveBy(YPureObject* value, YPureEqualityComparator* comparator) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    void Reverse() override;
    void Sort(YPureComparator* comparator) override;
    void SortByFunction(TPureCompareFunction compareFunction) override;
    void SortByMethod(const TPureCompareMethod& compareMethod) override;
    void SortByFunctionInOrder(TPureCompareFunction compareFunction, TPureSortOrder order) override;
    void SortByMethodInOrder(TPureSortOrder order, const TPureCompareMethod& compareMethod) override;
    void Restore(YPureStorageReader* reader) override;

    // Typed subclasses publish typed forms of these through their interfaces.
    PureRef<YPureObject> GetItem(int index);
    void SetItem(int index, YPureObject* item);
    // Nil for an empty list.
    PureRef<YPureObject> First();
    PureRef<YPureObject> Last();
    PureRef<YPureObject> GetFirstItem() { return First(); }
    // The list itself when frozen, else a frozen deep copy.
    PureRef<YPureList> ImmutableCopy();
    // Raises the storage capacity to n; never shrinks it.
    void EnsureCapacity(int n);
    int GetCapacity() const { return static_cast<int>(FItems.capacity()); }

    QString GetDescription() override;
    QString ToString() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;

    virtual int DefaultCapacity();
    // The class Restore asks the reader to create the items as; nil here.
    virtual const TPureObjectClass* ItemClass();
    // The list itself when frozen, else Clone. Answered as YPureCopyable, so
    // only lists that are values (declare YPureCopyable) can be copied.
    virtual PureRef<YPureCopyable> Copy();
    // A deep copy (CopyOf every item) of the same class, not frozen.
    virtual PureRef<YPureList> Clone();
    // A list of the same class with the same item references.
    virtual PureRef<YPureList> ShallowClone();
    virtual PureRef<YPureList> CreateEmpty();
    // Final: there is no unfreezing.
    virtual PureRef<YPureList> Freeze();
    // The virtual constructor every copy goes through.
    virtual PureRef<TPureList> CreateSized(int capacity);

protected:
    // Change hook: laAdded and laRemoved with the item and its index,
    // laReordered after a sort with nil and -1.
    virtual void Notify(TPureListAction action, YPureObject* item, int index);
    // Called before the items are read or changed.
    virtual void BeforeAccess();

    enum class TIndexCheck { Access, Insert };
    void CheckIndex(TIndexCheck kind, int index);
    void CheckNotFrozen();
    void SetCountInternal(int count);

private:
    PureRef<TPureList> CreateSizedChecked(int capacity);
    void Grow();
    void QuickSortItems(int left, int right, YPureComparator* comparator);
    int Count() const { return static_cast<int>(FItems.size()); }

    std::vector<PureRef<YPureObject>> FItems;
    bool FFrozen = false;
};

// Walks a list forwards or backwards, reading its bounds afresh at every step,
// so that items appended meanwhile are visited too.
class TPureListEnumerator : public TPureEnumerator
{
    PURE_CLASS(TPureListEnumerator, TPureEnumerator)
public:
    TPureListEnumerator(TPureList* list, bool reverse);

protected:
    bool MoveNext(const TGUID& iid, void** item) override;

private:
    TPureListEnumerator(TPureList* list, bool reverse, int start);

    TPureList* FList;
    bool FReverse;
    int FPosition;
    int FStep;
};
