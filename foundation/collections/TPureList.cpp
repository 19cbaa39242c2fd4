/*
 * Keeps an ordered list of object references in a vector, where an item may be nil. Add, Insert,
 * Delete and SetItem follow one path: check that the list is not frozen, run BeforeAccess, check
 * the index if one is given, change FItems, then report to Notify. Bulk additions and removals are
 * loops over these. A frozen list can be shared, so ImmutableCopy and Copy return it as it is.
 * Copies are built through CreateSized, and enumerators read the list live by position.
 */
#include "foundation/collections/TPureList.h"

#include "foundation/collections/PureBoxes.h"
#include "foundation/object/Pure.h"

#include <algorithm>

// TPureList

TPureList::TPureList(int capacity)
{
    EnsureCapacity(capacity);
}

TPureList::~TPureList()
{
    // The items are popped directly instead of through Delete, so Notify is not called for them.
    FFrozen = false;
    // Last to first, as removals are always made.
    while (!FItems.empty())
        FItems.pop_back();
}

void TPureList::AfterConstruction()
{
    // A capacity given to the constructor wins. With the default of 0 nothing is reserved here,
    // and the first Add allocates.
    if (FItems.capacity() == 0)
        EnsureCapacity(DefaultCapacity());
    TPureObject::AfterConstruction();
}

int TPureList::GetCount()
{
    BeforeAccess();
    return Count();
}

bool TPureList::IsEmpty()
{
    return GetCount() == 0;
}

bool TPureList::HasItems()
{
    return GetCount() > 0;
}

bool TPureList::IsFrozen()
{
    return FFrozen;
}

int TPureList::LowIndex()
{
    return 0;
}

int TPureList::HighIndex()
{
    // This is -1 for an empty list, so loops between 0 and the high index make no pass.
    return GetCount() - 1;
}

PureRef<YPureEnumerator> TPureList::GetEnumerator()
{
    if (IsEmpty())
        return EmptyEnumerator();
    return PureNew<TPureListEnumerator>(this, false);
}

PureRef<YPureEnumerator> TPureList::GetReverseEnumerator()
{
    if (IsEmpty())
        return EmptyEnumerator();
    return PureNew<TPureListEnumerator>(this, true);
}

int TPureList::IndexOf(YPureObject* value)
{
    return IndexOfBy(value, DefaultComparator().get());
}

int TPureList::IndexOfBy(YPureObject* value, YPureEqualityComparator* comparator)
{
    // Nil items and a nil value reach the comparator as null pointers, so it must accept them;
    // this is how a nil item can be searched for.
    BeforeAccess();
    for (int i = 0; i < Count(); ++i)
        if (comparator->Equals(FItems[i].get(), value))
            return i;
    return -1;
}

int TPureList::LastIndexOf(YPureObject* value)
{
    return LastIndexOfBy(value, DefaultComparator().get());
}

int TPureList::LastIndexOfBy(YPureObject* value, YPureEqualityComparator* comparator)
{
    BeforeAccess();
    for (int i = Count() - 1; i >= 0; --i)
        if (comparator->Equals(FItems[i].get(), value))
            return i;
    return -1;
}

bool TPureList::Contains(YPureObject* value)
{
    return IndexOf(value) != -1;
}

bool TPureList::ContainsBy(YPureObject* value, YPureEqualityComparator* comparator)
{
    return IndexOfBy(value, comparator) != -1;
}

int TPureList::GetStorageKind()
{
    return StorageKindCollection;
}

void TPureList::Store(YPureStorageWriter* writer)
{
    const int high = HighIndex();
    for (int i = 0; i <= high; ++i) {
        const PureRef<YPureObject> item = GetItem(i);
        // A nil item is written as a null pointer and not skipped, so the items after it keep
        // their positions.
        writer->WriteItem(item ? item->As<YPureStorable>().get() : nullptr);
    }
}

void TPureList::SetCount(int count)
{
    CheckNotFrozen();
    BeforeAccess();
    SetCountInternal(count);
}

int TPureList::Add(YPureObject* item)
{
    CheckNotFrozen();
    BeforeAccess();
    // Room is made in the steps of Grow before the append, so emplace_back finds a free slot.
    Grow();
    FItems.emplace_back(item);
    const int index = Count() - 1;
    Notify(laAdded, item, index);
    return index;
}

void TPureList::AddAll(YPureEnumerator* enumerator)
{
    CheckNotFrozen();
    PureRef<YPureObject> item;
    while (enumerator->Next(item))
        Add(item.get());
}

void TPureList::AddList(YPureImmutableList* source)
{
    CheckNotFrozen();
    EnsureCapacity(source->GetCount() + GetCount());
    if (source->IsSameObject(this)) {
        // Enumerating the growing list itself would never end: add the items
        // it holds now, once.
        const std::vector<PureRef<YPureObject>> items = FItems;
        for (const PureRef<YPureObject>& item : items)
            Add(item.get());
        return;
    }
    AddAll(source->GetEnumerator().get());
}

void TPureList::Insert(int index, YPureObject* item)
{
    CheckNotFrozen();
    BeforeAccess();
    CheckIndex(TIndexCheck::Insert, index);
    Grow();
    FItems.emplace(FItems.begin() + index, item);
    Notify(laAdded, item, index);
}

void TPureList::InsertAll(int index, YPureEnumerator* enumerator)
{
    CheckNotFrozen();
    BeforeAccess();
    // Insert checks again, but checking here makes a bad index fail before the enumerator is
    // advanced, even if it has no items.
    CheckIndex(TIndexCheck::Insert, index);
    PureRef<YPureObject> item;
    // The index moves on with each item to keep their order: A and B inserted at 1 end up at 1 and
    // 2.
    while (enumerator->Next(item))
        Insert(index++, item.get());
}

void TPureList::InsertList(int index, YPureImmutableList* source)
{
    CheckNotFrozen();
    BeforeAccess();
    CheckIndex(TIndexCheck::Insert, index);
    EnsureCapacity(source->GetCount() + GetCount());
    // Inserting [a, b] into itself at 1 gives [a, a, b] and then [a, a, b, b].
    if (source->IsSameObject(this)) {
        // As in AddList: the items the list holds now, once.
        const std::vector<PureRef<YPureObject>> items = FItems;
        for (const PureRef<YPureObject>& item : items)
            Insert(index++, item.get());
        return;
    }
    InsertAll(index, source->GetEnumerator().get());
}

PureRef<YPureObject> TPureList::Delete(int index)
{
    CheckNotFrozen();
    BeforeAccess();
    CheckIndex(TIndexCheck::Access, index);
    // The reference is moved out first, so the item outlives the erase and can still be passed to
    // Notify and returned.
    PureRef<YPureObject> removed = std::move(FItems[index]);
    FItems.erase(FItems.begin() + index);
    Notify(laRemoved, removed.get(), index);
    return removed;
}

int TPureList::Remove(YPureObject* value)
{
    return RemoveBy(value, DefaultComparator().get());
}

int TPureList::RemoveBy(YPureObject* value, YPureEqualityComparator* comparator)
{
    CheckNotFrozen();
    int removed = 0;
    // Going from the end keeps the indexes still to be visited unchanged by Delete. Removing 5
    // from [5, 7, 5] deletes index 2, passes 1, deletes 0 and returns 2.
    for (int i = HighIndex(); i >= 0; --i) {
        if (comparator->Equals(GetItem(i).get(), value)) {
            Delete(i);
            ++removed;
        }
    }
    return removed;
}

void TPureList::Clear()
{
    // The items go one by one from the end, each with its own Notify.
    SetCount(0);
}

void TPureList::Exchange(int index1, int index2)
{
    for (const int index : {index1, index2})
        if (index < 0 || index >= Count())
            throw EListError(PureFormat(QStringLiteral("List index out of bounds (%d)"), index));
    FItems[index1].Swap(FItems[index2]);
}

void TPureList::Reverse()
{
    if (Count() >= 2)
        std::reverse(FItems.begin(), FItems.end());
}

void TPureList::Sort(YPureComparator* comparator)
{
    CheckNotFrozen();
    BeforeAccess();
    if (FItems.empty())
        return;
    QuickSortItems(0, Count() - 1, comparator);
    // One report covers the whole sort; there is no single item or index to give, hence nil and
    // -1.
    Notify(laReordered, nullptr, -1);
}

void TPureList::SortByFunction(TPureCompareFunction compareFunction)
{
    SortByFunctionInOrder(compareFunction, soAscending);
}

void TPureList::SortByMethod(const TPureCompareMethod& compareMethod)
{
    SortByMethodInOrder(soAscending, compareMethod);
}

void TPureList::SortByFunctionInOrder(TPureCompareFunction compareFunction, TPureSortOrder order)
{
    Sort(TPureFunctionComparator::CreateForFunction(compareFunction, order).get());
}

void TPureList::SortByMethodInOrder(TPureSortOrder order, const TPureCompareMethod& compareMethod)
{
    Sort(TPureFunctionComparator::CreateForMethod(order, compareMethod).get());
}

void TPureList::Restore(YPureStorageReader* reader)
{
    CheckNotFrozen();
    Clear();
    const int count = reader->ReadCount();
    // Without a stored count the list just grows as the items arrive.
    if (count != NullInteger)
        EnsureCapacity(count);
    AddAll(reader->ReadItems(ItemClass()).get());
}

PureRef<YPureObject> TPureList::GetItem(int index)
{
    BeforeAccess();
    CheckIndex(TIndexCheck::Access, index);
    return FItems[index];
}

void TPureList::SetItem(int index, YPureObject* item)
{
    CheckNotFrozen();
    BeforeAccess();
    CheckIndex(TIndexCheck::Access, index);
    // The old item is held until it has been reported as removed, though its slot already has the
    // new one.
    const PureRef<YPureObject> old = std::exchange(FItems[index], PureRef<YPureObject>(item));
    Notify(laRemoved, old.get(), index);
    Notify(laAdded, item, index);
}

PureRef<YPureObject> TPureList::First()
{
    // Nil can mean an empty list or a nil first item; callers that care must ask IsEmpty.
    return IsEmpty() ? PureRef<YPureObject>() : GetItem(LowIndex());
}

PureRef<YPureObject> TPureList::Last()
{
    return IsEmpty() ? PureRef<YPureObject>() : GetItem(HighIndex());
}

PureRef<YPureList> TPureList::ImmutableCopy()
{
    if (FFrozen)
        return PureRef<YPureList>(this);
    return Clone()->AsObject<TPureList>()->Freeze();
}

void TPureList::EnsureCapacity(int n)
{
    // Capacity only goes up here; a smaller, zero or negative number is ignored.
    if (n > GetCapacity())
        FItems.reserve(static_cast<std::size_t>(n));
}

QString TPureList::GetDescription()
{
    return DescribeItems(GetEnumerator().get());
}

QString TPureList::ToString()
{
    if (IsEmpty())
        return QStringLiteral("()");
    return u'(' + PureFormat(QStringLiteral("%d: %s"), GetCount(), GetDescription()) + u')';
}

bool TPureList::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YPureList> list = other->TryAs<YPureList>();
    if (!list || list->GetCount() != GetCount())
        return false;
    const PureRef<YPureEnumerator> others = list->GetEnumerator();
    PureRef<YPureObject> otherItem;
    for (int i = 0; i < Count(); ++i) {
        // The counts were found equal above, so the result of Next is not tested.
        others->Next(otherItem);
        if (!PureEquals(FItems[i].get(), otherItem.get()))
            return false;
    }
    return true;
}

int TPureList::Hash()
{
    // Equal lists have equal counts, so they get equal hashes as Equals requires. Different lists
    // of the same length collide. The mask keeps the result from being negative.
    return GetCount() & 0x7FFFFFFF;
}

int TPureList::DefaultCapacity()
{
    return 0;
}

const TPureObjectClass* TPureList::ItemClass()
{
    return nullptr;
}

PureRef<YPureCopyable> TPureList::Copy()
{
    if (FFrozen)
        return As<YPureCopyable>();
    return Clone()->As<YPureCopyable>();
}

PureRef<YPureList> TPureList::Clone()
{
    // GetCount also runs BeforeAccess, which has to happen before FItems is read directly below.
    // Each item goes through CopyOf, unlike in ShallowClone, which adds the same item objects.
    const PureRef<TPureList> copy = CreateSizedChecked(GetCount());
    for (const PureRef<YPureObject>& item : FItems)
        copy->Add(CopyOf(item.get()).get());
    return copy;
}

PureRef<YPureList> TPureList::ShallowClone()
{
    const PureRef<YPureList> copy = CreateEmpty();
    copy->AddList(this);
    return copy;
}

PureRef<YPureList> TPureList::CreateEmpty()
{
    return CreateSizedChecked(DefaultCapacity());
}

PureRef<YPureList> TPureList::Freeze()
{
    CheckNotFrozen();
    BeforeAccess();
    // The list itself becomes read-only and is returned, so every holder of it is affected.
    // Freezing it twice throws.
    FFrozen = true;
    return PureRef<YPureList>(this);
}

PureRef<TPureList> TPureList::CreateSized(int capacity)
{
    return PureNew<TPureList>(capacity);
}

// Called after a change with the item and its index. A replaced item gives two calls, laRemoved
// and then laAdded.
void TPureList::Notify(TPureListAction, YPureObject*, int)
{
}

void TPureList::BeforeAccess()
{
}

void TPureList::CheckIndex(TIndexCheck kind, int index)
{
    const int count = Count();
    // Insert may also name the place just past the end. With 3 items it accepts 0 to 3 while
    // access accepts 0 to 2; in an empty list only an insert at 0 passes.
    if (index >= 0 && (index < count || (kind == TIndexCheck::Insert && index == count)))
        return;
    const QString operation =
        kind == TIndexCheck::Insert ? QStringLiteral("Inserting") : QStringLiteral("Accessing/deleting");
    if (count == 0)
        throw EPureError(
            PureFormat(QStringLiteral("%s item at index %d in empty %s%o."), operation, index, ClassName(), this));
    throw EPureError(PureFormat(QStringLiteral("%s item at index %d is out of range [%d..%d] in %s%o."), operation,
                                index, 0, count - 1, ClassName(), this));
}

void TPureList::CheckNotFrozen()
{
    if (FFrozen)
        throw EPureError(PureFormat(QStringLiteral("Modification frozen %s%o."), ClassName(), this));
}

void TPureList::SetCountInternal(int count)
{
    if (count < 0)
        throw EPureError(PureFormat(QStringLiteral("Cannot set the negative count %d of %s%o."), count, ClassName(),
                                    this));
    EnsureCapacity(count);
    // New places are filled with nil through Add, and surplus items leave through Delete, so both
    // are reported to Notify one by one.
    while (Count() < count)
        Add(nullptr);
    while (Count() > count)
        Delete(Count() - 1);
}

PureRef<TPureList> TPureList::CreateSizedChecked(int capacity)
{
    PureRef<TPureList> list = CreateSized(capacity);
    // A subclass that inherits CreateSized would get a list of its parent class, losing its own
    // behaviour in the copy. Comparing class names turns that into an error.
    if (list->ClassName() != ClassName())
        throw EPureError(PureFormat(QStringLiteral("Class %s does not override CreateSized, so its lists cannot be "
                                                   "copied."),
                                    ClassName()));
    return list;
}

void TPureList::Grow()
{
    const int capacity = GetCapacity();
    if (Count() < capacity)
        return;
    // Small lists grow in fixed steps and large ones by a quarter. From empty, the requested
    // capacities are 4, 8, 12, 28, 44, 60, 76 and then 95.
    const int delta = capacity <= 8 ? 4 : capacity <= 64 ? 16 : capacity / 4;
    FItems.reserve(static_cast<std::size_t>(capacity + delta));
}

// Sorts the range from left to right, both included; equal items may change their order. For [3,
// 1, 2] the pivot is 1: 3 and 1 are swapped, leaving i = 1 and j = 0. The left part needs nothing,
// and the next pass over [3, 2] swaps them to give [1, 2, 3].
void TPureList::QuickSortItems(int left, int right, YPureComparator* comparator)
{
    for (;;) {
        int i = left;
        int j = right;
        // The pivot is held by its own reference because the swaps below can move it to another
        // slot.
        const PureRef<YPureObject> pivot = FItems[(left + right) >> 1];
        do {
            // The bounds only matter for a comparator that contradicts itself;
            // a consistent one stops at the pivot.
            while (i < right && comparator->Compare(FItems[i].get(), pivot.get()) < 0)
                ++i;
            while (j > left && comparator->Compare(FItems[j].get(), pivot.get()) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    FItems[i].Swap(FItems[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        // Only the left part is sorted by recursion; the right part is taken by the next pass of
        // the outer loop.
        if (left < j)
            QuickSortItems(left, j, comparator);
        if (i >= right)
            return;
        left = i;
    }
}

// TPureListEnumerator

namespace {

int StartIndex(TPureList* list, bool reverse)
{
    return reverse ? list->HighIndex() : list->LowIndex();
}

} // namespace

TPureListEnumerator::TPureListEnumerator(TPureList* list, bool reverse)
    : TPureListEnumerator(list, reverse, StartIndex(list, reverse))
{
}

TPureListEnumerator::TPureListEnumerator(TPureList* list, bool reverse, int start)
    : TPureEnumerator(list, reverse ? -1 : 1, start)
    , FList(list)
    , FReverse(reverse)
    , FPosition(start)
    , FStep(reverse ? -1 : 1)
{
}

bool TPureListEnumerator::MoveNext(const TGUID& iid, void** item)
{
    *item = nullptr;
    // The bounds are read again on each call, so a forward walk also reaches items appended
    // meanwhile. Backwards over 3 items the positions are 2, 1 and 0, and -1 ends the walk.
    if (FReverse ? FPosition < FList->LowIndex() : FPosition > FList->HighIndex())
        return false;
    DeliverItem(FList->GetItem(FPosition).get(), iid, item);
    // The position moves only after delivery, so an exception from GetItem or DeliverItem leaves
    // it on the same item.
    FPosition += FStep;
    return true;
}
