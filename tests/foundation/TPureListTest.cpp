/*
 * Checks the object list: its printed text, index errors, change notifications, searching,
 * sorting, equality, freezing, copying, capacity, enumeration and storage. Small helpers turn
 * plain integers into lists and back, with NullInteger standing for a nil item, so expectations
 * can be written as integer lists. Failures are compared as text made of the exception's class and
 * message. Small subclasses expose what the public methods do not show, such as the order of
 * change events or what happens when a list class leaves out CreateSized.
 */
#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureIntegerList.h"
#include "foundation/collections/TPureList.h"
#include "foundation/collections/TPureStringList.h"
#include "foundation/object/Pure.h"

#include "TMemoryStorage.h"

#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

PureRef<YPureObject> Int(int v)
{
    return PureNew<TPureInteger>(v);
}

// NullInteger in the braces becomes a nil item, so ListOf({1, NullInteger, -3}) prints as "(3: 1,
// nil, -3)".
PureRef<TPureList> ListOf(std::initializer_list<int> values)
{
    const auto list = PureNew<TPureList>();
    for (const int v : values)
        list->Add(v == NullInteger ? nullptr : Int(v).get());
    return list;
}

// Reverses ListOf: nil items come back as NullInteger. The remaining items must be integers, since
// each is read through YPureInteger.
QList<int> Values(TPureList* list)
{
    QList<int> values;
    for (int i = 0; i < list->GetCount(); ++i) {
        const PureRef<YPureObject> item = list->GetItem(i);
        values << (item ? item->As<YPureInteger>()->GetValue() : NullInteger);
    }
    return values;
}

// Turns an outcome into one comparable string, such as "EListError: List index out of bounds (5)".
// An action that succeeds gives "no error", so a missing exception shows up as a plain mismatch.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.ClassName() + u": " + e.Message();
    }
    return QStringLiteral("no error");
}

// Neither argument may be null. It compares instead of subtracting, which could overflow for
// integers far apart.
int CompareIntegers(YPureObject* a, YPureObject* b)
{
    const int x = a->As<YPureInteger>()->GetValue();
    const int y = b->As<YPureInteger>()->GetValue();
    return x < y ? -1 : x > y ? 1 : 0;
}

// Records what the change hook is told, with the count at that moment.
class TRecordingList : public TPureList
{
    PURE_CLASS(TRecordingList, TPureList)
public:
    using TPureList::TPureList;
    QStringList Events;

    // Copying goes through this method, so a list class must return its own type here to be copied
    // as itself.
    PureRef<TPureList> CreateSized(int capacity) override { return PureNew<TRecordingList>(capacity); }

protected:
    // An entry reads "action item @index of count". The tests show 1 for an added item, 2 for a
    // removed one and 0 for a sort. The count is read at the moment of the call, which reveals
    // whether the hook runs before or after the change.
    void Notify(TPureListAction action, YPureObject* item, int index) override
    {
        Events << PureFormat(QStringLiteral("%d %s @%d of %d"), static_cast<int>(action), ObjectToText(item), index,
                             Count());
    }

private:
    int Count() { return TPureList::GetCount(); }
};

// Records the arguments it is asked about; finds nothing equal.
class TRecordingComparator : public TPureObject, public virtual YPureEqualityComparator
{
    PURE_CLASS(TRecordingComparator, TPureObject, YPureEqualityComparator)
public:
    explicit TRecordingComparator(QStringList& calls) : FCalls(calls) {}
    using TPureObject::Equals;
    // Answering false keeps a search going to its end, so the item and value of each comparison
    // get recorded.
    bool Equals(YPureObject* a, YPureObject* b) override
    {
        FCalls << ObjectToText(a) + u" vs " + ObjectToText(b);
        return false;
    }

private:
    QStringList& FCalls;
};

TEST(TPureList, PrintableForms)
{
    EXPECT_EQ(PureNew<TPureList>()->ToString(), QStringLiteral("()"));
    EXPECT_EQ(ListOf({1, NullInteger, -3})->ToString(), QStringLiteral("(3: 1, nil, -3)"));
    const auto texts = PureNew<TPureList>();
    for (const char* t : {"A", "B", "C"})
        texts->Add(PureNew<TPureString>(QString::fromLatin1(t)).get());
    EXPECT_EQ(texts->ToString(), QStringLiteral("(3: \"A\", \"B\", \"C\")"));
    EXPECT_EQ(texts->GetDescription(), QStringLiteral("\"A\", \"B\", \"C\""));
    EXPECT_EQ(ListOf({7})->ToString(), QStringLiteral("(1: 7)"));

    // Twelve items show the cut: ten are printed, then "...", while the leading count still gives
    // 12.
    const auto twelve = PureNew<TPureList>();
    for (int i = 1; i <= 12; ++i)
        twelve->Add(Int(i).get());
    EXPECT_EQ(twelve->ToString(), QStringLiteral("(12: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ...)"));

    const auto nested = ListOf({1});
    nested->Add(ListOf({2, 3}).get());
    EXPECT_EQ(nested->ToString(), QStringLiteral("(2: 1, (2: 2, 3))"));
    EXPECT_EQ(PureFormat(QStringLiteral("list %o"), nested), QStringLiteral("list (2: 1, (2: 2, 3))"));
}

TEST(TPureList, IndexChecks)
{
    const auto empty = PureNew<TPureList>();
    const auto three = ListOf({1, 2, 3});
    // Insert accepts an index equal to the count, so 4 is the first one refused for three items,
    // although the message quotes the item range [0..2]. Exchange reports through a different
    // exception class with a shorter text.
    const struct
    {
        std::function<void()> action;
        const char* error;
    } cases[] = {
        {[&] { empty->GetItem(0); }, "EPureError: Accessing/deleting item at index 0 in empty TPureList()."},
        {[&] { empty->Insert(1, nullptr); }, "EPureError: Inserting item at index 1 in empty TPureList()."},
        {[&] { three->Insert(4, nullptr); },
         "EPureError: Inserting item at index 4 is out of range [0..2] in TPureList(3: 1, 2, 3)."},
        {[&] { three->Delete(3); },
         "EPureError: Accessing/deleting item at index 3 is out of range [0..2] in TPureList(3: 1, 2, 3)."},
        {[&] { three->SetItem(-1, nullptr); },
         "EPureError: Accessing/deleting item at index -1 is out of range [0..2] in TPureList(3: 1, 2, 3)."},
        {[&] { three->Exchange(0, 5); }, "EListError: List index out of bounds (5)"},
        {[&] { three->Exchange(-1, 0); }, "EListError: List index out of bounds (-1)"},
        {[&] { three->SetCount(-1); }, "EPureError: Cannot set the negative count -1 of TPureList(3: 1, 2, 3)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.action), QString::fromUtf8(c.error));
    // The refused calls must have left the items as they were.
    EXPECT_EQ(Values(three.get()), QList<int>({1, 2, 3}));

    // On an empty list these return null instead of raising the index error that GetItem(0) gives.
    EXPECT_FALSE(empty->First());
    EXPECT_FALSE(empty->Last());
    EXPECT_FALSE(empty->GetFirstItem());
    EXPECT_EQ(three->First()->ToString(), QStringLiteral("1"));
    EXPECT_EQ(three->Last()->ToString(), QStringLiteral("3"));
    EXPECT_EQ(empty->HighIndex(), -1);
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(three->HasItems());
}

TEST(TPureList, ChangesAndTheirNotifications)
{
    const auto list = PureNew<TRecordingList>();
    // Growing adds nil items one by one, and each event carries the count that already includes
    // its item.
    list->SetCount(5);
    EXPECT_EQ(list->Events, QStringList({QStringLiteral("1 nil @0 of 1"), QStringLiteral("1 nil @1 of 2"),
                                         QStringLiteral("1 nil @2 of 3"), QStringLiteral("1 nil @3 of 4"),
                                         QStringLiteral("1 nil @4 of 5")}));
    list->Events.clear();
    // Shrinking removes from the end: indexes 4, 3 and 2, with the count already lowered in each
    // event.
    list->SetCount(2);
    EXPECT_EQ(list->Events, QStringList({QStringLiteral("2 nil @4 of 4"), QStringLiteral("2 nil @3 of 3"),
                                         QStringLiteral("2 nil @2 of 2")}));
    list->Events.clear();

    // Starts from two nil items. The steps give [nil, nil, 7], [nil, nil, 7, 8], [9, nil, nil, 7,
    // 8] and [9, 5, nil, 7, 8]; deleting index 3 then returns the 7. Replacing an item is reported
    // as a removal followed by an addition, both with the unchanged count of 5.
    EXPECT_EQ(list->Add(Int(7).get()), 2);
    list->Insert(3, Int(8).get());
    list->Insert(0, Int(9).get());
    list->SetItem(1, Int(5).get());
    const PureRef<YPureObject> removed = list->Delete(3);
    EXPECT_EQ(removed->ToString(), QStringLiteral("7"));
    EXPECT_EQ(list->Events, QStringList({QStringLiteral("1 7 @2 of 3"), QStringLiteral("1 8 @3 of 4"),
                                         QStringLiteral("1 9 @0 of 5"), QStringLiteral("2 nil @1 of 5"),
                                         QStringLiteral("1 5 @1 of 5"), QStringLiteral("2 7 @3 of 4")}));
    EXPECT_EQ(list->ToString(), QStringLiteral("(4: 9, 5, nil, 8)"));

    list->Events.clear();
    list->Clear();
    EXPECT_EQ(list->Events.size(), 4);
    EXPECT_TRUE(list->IsEmpty());

    list->Events.clear();
    // Sorting an empty list sends no event, while a list of a single item already sends one, with
    // a nil item and index -1.
    list->SortByFunction(CompareIntegers);
    EXPECT_TRUE(list->Events.isEmpty());
    list->Add(Int(1).get());
    list->Events.clear();
    list->SortByFunction(CompareIntegers);
    EXPECT_EQ(list->Events, QStringList({QStringLiteral("0 nil @-1 of 1")}));
}

TEST(TPureList, InsertAtCountAppendsAndBulkInsertsKeepOrder)
{
    const auto list = ListOf({1, 2});
    list->Insert(2, Int(3).get());
    // The inserted block keeps its own order: [1, 2, 3] becomes [1, 10, 11, 2, 3], and -1 then
    // goes in front of it.
    list->InsertList(1, ListOf({10, 11}).get());
    list->InsertAll(0, ListOf({-1}).get()->GetEnumerator().get());
    list->AddAll(ListOf({4, 5})->GetEnumerator().get());
    EXPECT_EQ(Values(list.get()), QList<int>({-1, 1, 10, 11, 2, 3, 4, 5}));
    const auto copy = TPureList::CreateFromList(list.get());
    EXPECT_TRUE(copy->Equals(list.get()));
    // The new list shares the items with its source; they are not cloned.
    EXPECT_TRUE(copy->GetItem(2)->IsSameObject(list->GetItem(2).get()));
    EXPECT_EQ(TPureList::CreateWithItem(Int(4).get())->ToString(), QStringLiteral("(1: 4)"));
    EXPECT_EQ(TPureList::CreateWithItem<TPureIntegerList>(nullptr)->ClassName(), QStringLiteral("TPureIntegerList"));
}

TEST(TPureList, AddingAListToItselfCopiesItsItemsOnce)
{
    const auto list = ListOf({1, 2, 3});
    // The source grows while it is being read, so the number of items to copy must be settled
    // beforehand; otherwise the loop would chase its own additions.
    list->AddList(list.get());
    EXPECT_EQ(Values(list.get()), QList<int>({1, 2, 3, 1, 2, 3}));
    const auto other = ListOf({1, 2, 3});
    // The block inserted at index 1 is the list as it was before the call: 1, then 1, 2, 3, then
    // the old tail 2, 3.
    other->InsertList(1, other.get());
    EXPECT_EQ(Values(other.get()), QList<int>({1, 1, 2, 3, 2, 3}));
}

TEST(TPureList, SearchAndRemoval)
{
    // Searches go by equality, not identity: Int(4) is a new object on each call and is still
    // found. Nil can be searched for as well.
    const auto list = ListOf({4, NullInteger, 4, 5, 4});
    EXPECT_EQ(list->IndexOf(Int(4).get()), 0);
    EXPECT_EQ(list->LastIndexOf(Int(4).get()), 4);
    EXPECT_EQ(list->IndexOf(nullptr), 1);
    EXPECT_EQ(list->IndexOf(Int(6).get()), -1);
    EXPECT_TRUE(list->Contains(Int(5).get()));
    // An extended 5 does not equal an integer 5, so the type of a value counts too.
    EXPECT_FALSE(list->Contains(PureNew<TPureExtended>(5).get()));

    const auto ignoringCase = PureNew<TPureStringComparator>(true, soAscending, 1);
    const auto texts = TPureStringList::CreateFromArray({QStringLiteral("a"), QStringLiteral("B")});
    EXPECT_EQ(texts->IndexOfBy(PureNew<TPureString>(QStringLiteral("b")).get(), ignoringCase.get()), 1);
    EXPECT_TRUE(texts->ContainsBy(PureNew<TPureString>(QStringLiteral("A")).get(), ignoringCase.get()));
    EXPECT_EQ(texts->LastIndexOfBy(PureNew<TPureString>(QStringLiteral("c")).get(), ignoringCase.get()), -1);

    // The comparator gets the list's item first and the searched value second.
    QStringList calls;
    const auto recording = PureNew<TRecordingComparator>(calls);
    ListOf({1, 3})->IndexOfBy(Int(2).get(), recording.get());
    ListOf({1})->LastIndexOfBy(Int(2).get(), recording.get());
    ListOf({1})->RemoveBy(Int(2).get(), recording.get());
    EXPECT_EQ(calls, QStringList({QStringLiteral("1 vs 2"), QStringLiteral("3 vs 2"), QStringLiteral("1 vs 2"),
                                  QStringLiteral("1 vs 2")}));

    // Removes all equal items, not just the first, and returns how many went: three 4s here, then
    // 0 once none is left.
    EXPECT_EQ(list->Remove(Int(4).get()), 3);
    EXPECT_EQ(Values(list.get()), QList<int>({NullInteger, 5}));
    EXPECT_EQ(list->Remove(Int(4).get()), 0);
    EXPECT_EQ(list->Remove(nullptr), 1);
    EXPECT_EQ(Values(list.get()), QList<int>({5}));
}

TEST(TPureList, SortAscendingDescendingAndByMethod)
{
    const auto list = ListOf({3, 1, 2});
    list->SortByFunction(CompareIntegers);
    EXPECT_EQ(Values(list.get()), QList<int>({1, 2, 3}));
    list->SortByFunctionInOrder(CompareIntegers, soDescending);
    EXPECT_EQ(Values(list.get()), QList<int>({3, 2, 1}));
    list->SortByMethodInOrder(soAscending, [](YPureObject* a, YPureObject* b) { return CompareIntegers(a, b); });
    EXPECT_EQ(Values(list.get()), QList<int>({1, 2, 3}));
    // Swapping the arguments reverses the order, so this gives a descending sort without an order
    // parameter.
    list->SortByMethod([](YPureObject* a, YPureObject* b) { return CompareIntegers(b, a); });
    EXPECT_EQ(Values(list.get()), QList<int>({3, 2, 1}));
}

TEST(TPureList, SortMatchesTheStandardSortOnRandomData)
{
    for (const int size : {2, 3, 17, 1000}) {
        // Seeding with the size makes the data the same on each run, so a failure can be repeated.
        QRandomGenerator random(static_cast<quint32>(size));
        std::vector<int> expected;
        const auto list = PureNew<TPureList>();
        for (int i = 0; i < size; ++i) {
            // The narrow range brings in equal values: 17 items are drawn from 0 to 8, so some
            // must repeat.
            const int v = static_cast<int>(random.bounded(size / 2 + 1));
            expected.push_back(v);
            list->Add(Int(v).get());
        }
        std::sort(expected.begin(), expected.end());
        list->Sort(TPureFunctionComparator::CreateForFunction(CompareIntegers, soAscending).get());
        EXPECT_EQ(Values(list.get()), QList<int>(expected.begin(), expected.end())) << size;
    }
}

// The sixth comparison throws while the sort is under way. The list may be left in any order, but
// no item may be lost or doubled, so the test sorts the values itself before comparing.
TEST(TPureList, InterruptedSortKeepsEveryItem)
{
    const auto list = ListOf({5, 4, 3, 2, 1, 0});
    int calls = 0;
    EXPECT_THROW(list->SortByMethod([&calls](YPureObject* a, YPureObject* b) {
        if (++calls == 6)
            throw EPureError(QStringLiteral("stop"));
        return CompareIntegers(a, b);
    }),
                 EPureError);
    QList<int> values = Values(list.get());
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, QList<int>({0, 1, 2, 3, 4, 5}));
}

TEST(TPureList, EqualityAndHash)
{
    const auto a = ListOf({1, NullInteger, 3});
    const auto b = ListOf({1, NullInteger, 3});
    const auto reordered = ListOf({3, 1, NullInteger});
    EXPECT_TRUE(a->Equals(b.get()));
    EXPECT_EQ(a->Hash(), b->Hash());
    EXPECT_FALSE(a->Equals(reordered.get()));
    // The hash ignores the order of the items, so lists that are not equal can share one; equal
    // lists must have equal hashes.
    EXPECT_EQ(a->Hash(), reordered->Hash());
    EXPECT_FALSE(a->Equals(ListOf({1, NullInteger}).get()));
    EXPECT_FALSE(a->Equals(nullptr));
    EXPECT_FALSE(a->Equals(Int(3).get()));
    // The class of the list does not matter for equality, and a NullInteger added here matches the
    // nil item of the other list.
    const auto typed = PureNew<TPureIntegerList>();
    for (const int v : {1, NullInteger, 3})
        typed->AddInteger(v);
    EXPECT_TRUE(a->Equals(typed.get()));
    EXPECT_EQ(a->GetStorageKind(), StorageKindCollection);
}

TEST(TPureList, FrozenListRefusesChanges)
{
    const auto list = ListOf({2, 1});
    EXPECT_FALSE(list->IsFrozen());
    // Freezing works in place and hands back the same object, so there is no unfrozen original
    // left.
    const PureRef<YPureList> frozen = list->Freeze();
    EXPECT_TRUE(frozen->IsSameObject(list.get()));
    EXPECT_TRUE(list->IsFrozen());

    const QString refused = QStringLiteral("EPureError: Modification frozen TPureList(2: 2, 1).");
    // Several of these would change nothing, such as adding an empty list, removing an absent 9 or
    // setting the count it already has. They are refused all the same, so the frozen check comes
    // ahead of the work. A second Freeze is refused too.
    const std::function<void()> changes[] = {
        [&] { list->Add(nullptr); },
        [&] { list->AddAll(EmptyEnumerator().get()); },
        [&] { list->AddList(ListOf({}).get()); },
        [&] { list->Insert(0, nullptr); },
        [&] { list->InsertAll(0, EmptyEnumerator().get()); },
        [&] { list->InsertList(0, ListOf({}).get()); },
        [&] { list->SetItem(0, nullptr); },
        [&] { list->Delete(0); },
        [&] { list->Remove(Int(9).get()); },
        [&] { list->RemoveBy(Int(9).get(), DefaultComparator().get()); },
        [&] { list->SetCount(2); },
        [&] { list->Clear(); },
        [&] { list->SortByFunction(CompareIntegers); },
        [&] { list->SortByFunctionInOrder(CompareIntegers, soDescending); },
        [&] { list->SortByMethod([](YPureObject*, YPureObject*) { return 0; }); },
        [&] { list->SortByMethodInOrder(soAscending, [](YPureObject*, YPureObject*) { return 0; }); },
        [&] { list->Restore(PureNew<TMemoryStorage>().get()); },
        [&] { list->Freeze(); },
    };
    for (const auto& change : changes)
        EXPECT_EQ(ErrorOf(change), refused);
    EXPECT_EQ(Values(list.get()), QList<int>({2, 1}));

    // Exchange and Reverse work on the storage and are not refused.
    list->Exchange(0, 1);
    EXPECT_EQ(Values(list.get()), QList<int>({1, 2}));
    list->Reverse();
    EXPECT_EQ(Values(list.get()), QList<int>({2, 1}));

    // A frozen list serves as its own immutable copy, while Clone gives an independent list that
    // can be changed again.
    EXPECT_TRUE(list->ImmutableCopy()->IsSameObject(list.get()));
    const PureRef<YPureList> clone = list->Clone();
    EXPECT_FALSE(clone->IsFrozen());
    EXPECT_TRUE(clone->Equals(list.get()));
    clone->Add(nullptr);
    EXPECT_EQ(list->GetCount(), 2);
}

TEST(TPureList, CopiesAndTheirClasses)
{
    const auto inner = TPureStringList::CreateFromArray({QStringLiteral("x")});
    const auto outer = PureNew<TPureStringList>();
    outer->AddString(QStringLiteral("a"));
    outer->Add(nullptr);

    const auto nested = PureNew<TPureList>();
    nested->Add(inner.get());
    nested->Add(nullptr);
    // Clone copies the items as well: the inner list comes back as a different but equal object,
    // and nil stays nil. ShallowClone below shares the inner list instead.
    const PureRef<YPureList> deep = nested->Clone();
    EXPECT_EQ(deep->ClassName(), QStringLiteral("TPureList"));
    EXPECT_TRUE(deep->Equals(nested.get()));
    const PureRef<YPureObject> copiedInner = deep->AsObject<TPureList>()->GetItem(0);
    EXPECT_FALSE(copiedInner->IsSameObject(inner.get()));
    EXPECT_TRUE(copiedInner->Equals(inner.get()));

    const PureRef<YPureList> shallow = nested->ShallowClone();
    EXPECT_TRUE(shallow->AsObject<TPureList>()->GetItem(0)->IsSameObject(inner.get()));
    EXPECT_EQ(outer->ShallowClone()->ClassName(), QStringLiteral("TPureStringList"));
    EXPECT_EQ(outer->CreateEmpty()->GetCount(), 0);
    EXPECT_EQ(outer->CreateEmpty()->ClassName(), QStringLiteral("TPureStringList"));

    // A plain list is not a value: only lists that declare YPureCopyable copy.
    EXPECT_THROW(nested->Copy(), EPureError);
    const PureRef<YPureCopyable> copy = outer->Copy();
    EXPECT_FALSE(copy->IsSameObject(outer.get()));
    EXPECT_TRUE(copy->Equals(outer.get()));

    // The inner plain list is not copyable, so a deep clone of the outer one fails as a whole.
    const auto opaque = PureNew<TPureList>();
    opaque->Add(PureNew<TPureList>().get());
    EXPECT_THROW(opaque->Clone(), EPureError);

    // An unfrozen list gets a frozen copy and stays changeable itself, unlike the frozen list that
    // returns itself.
    const PureRef<YPureList> immutable = outer->ImmutableCopy();
    EXPECT_TRUE(immutable->IsFrozen());
    EXPECT_FALSE(outer->IsFrozen());
    EXPECT_TRUE(immutable->Equals(outer.get()));
}

class TForgetfulList : public TPureList
{
    PURE_CLASS(TForgetfulList, TPureList)
};

// The list is empty, yet cloning fails with the class name in the message: the missing override
// counts even when there is nothing to copy.
TEST(TPureList, SubclassWithoutCreateSizedCannotBeCopied)
{
    const auto list = PureNew<TForgetfulList>();
    EXPECT_EQ(ErrorOf([&] { list->Clone(); }),
              QStringLiteral("EPureError: Class TForgetfulList does not override CreateSized, so its lists cannot be "
                             "copied."));
}

// Replaces the starting capacity, which is 0 for a plain list and 16 here before anything is
// added.
class TSixteenList : public TPureList
{
    PURE_CLASS(TSixteenList, TPureList)
public:
    int DefaultCapacity() override { return 16; }
};

TEST(TPureList, CapacityGrowth)
{
    const auto list = PureNew<TPureList>();
    EXPECT_EQ(list->GetCapacity(), 0);
    // Records the capacity whenever it changes. The steps are 4 up to 12, then 16 up to 76, then a
    // quarter rounded down: 76 + 19 = 95 and 95 + 23 = 118.
    QList<int> capacities;
    for (int i = 0; i < 100; ++i) {
        list->Add(nullptr);
        if (capacities.isEmpty() || capacities.last() != list->GetCapacity())
            capacities << list->GetCapacity();
    }
    EXPECT_EQ(capacities, QList<int>({4, 8, 12, 28, 44, 60, 76, 95, 118}));
    // Clearing drops the items but keeps the storage for reuse.
    list->Clear();
    EXPECT_EQ(list->GetCapacity(), 118);

    const auto bulk = PureNew<TPureList>();
    // Adding ten items at once reserves exactly 10, where single additions would have gone through
    // 4 and 8 to 12.
    bulk->AddList(ListOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).get());
    EXPECT_EQ(bulk->GetCapacity(), 10);
    EXPECT_EQ(PureNew<TPureList>(33)->GetCapacity(), 33);
    EXPECT_EQ(PureNew<TSixteenList>()->GetCapacity(), 16);
}

TEST(TPureList, EnumerationWhileTheListChanges)
{
    // Appending during a forward walk: the new items are visited too.
    {
        const auto list = ListOf({1, 2});
        const PureRef<YPureEnumerator> walk = list->GetEnumerator();
        QList<int> seen;
        PureRef<YPureInteger> item;
        while (walk->Next(item)) {
            seen << item->GetValue();
            // Item 1 appends 3 and item 2 appends 4. The limit stops 3 and 4 from adding more;
            // without it the walk would never end.
            if (item->GetValue() < 3)
                list->Add(Int(item->GetValue() + 2).get());
        }
        EXPECT_EQ(seen, QList<int>({1, 2, 3, 4}));
    }
    // Deleting the current item in a forward walk skips the one after it.
    {
        const auto list = ListOf({1, 2, 3, 4});
        const PureRef<YPureEnumerator> walk = list->GetEnumerator();
        QList<int> seen;
        PureRef<YPureInteger> item;
        int index = 0;
        while (walk->NextIndexed(item, index)) {
            seen << item->GetValue();
            // Deleting 2 at index 1 moves 3 into its place, and the walk goes on to index 2, which
            // now holds 4.
            if (item->GetValue() == 2)
                list->Delete(index);
        }
        EXPECT_EQ(seen, QList<int>({1, 2, 4}));
        EXPECT_EQ(Values(list.get()), QList<int>({1, 3, 4}));
    }
    // Deleting the current item in a backward walk visits every item.
    {
        const auto list = ListOf({1, 2, 3, 4});
        const PureRef<YPureEnumerator> walk = list->GetReverseEnumerator();
        QList<int> seen;
        PureRef<YPureInteger> item;
        int index = 0;
        while (walk->NextIndexed(item, index)) {
            seen << item->GetValue();
            // Going backward, a deletion shifts items the walk has already visited, so none is
            // missed: 4 goes at index 3 and 2 at index 1.
            if (item->GetValue() % 2 == 0)
                list->Delete(index);
        }
        EXPECT_EQ(seen, QList<int>({4, 3, 2, 1}));
        EXPECT_EQ(Values(list.get()), QList<int>({1, 3}));
    }
    // The walk keeps its list alive.
    {
        // The list is a temporary, so after this statement the enumerator holds the remaining
        // reference to it.
        PureRef<YPureEnumerator> walk = ListOf({8})->GetEnumerator();
        PureRef<YPureInteger> item;
        ASSERT_TRUE(walk->Next(item));
        EXPECT_EQ(item->GetValue(), 8);
        EXPECT_FALSE(walk->Next(item));
    }
}

TEST(TPureList, StoreAndRestore)
{
    // Storing and restoring must give the same list whether or not the storage knows the count in
    // advance.
    for (const bool knowsCount : {true, false}) {
        const auto source = TPureStringList::CreateFromArray({QStringLiteral("a"), NullString, QStringLiteral("č")});
        const auto storage = PureNew<TMemoryStorage>(knowsCount);
        source->Store(storage.get());
        EXPECT_EQ(storage->Values().size(), 5);

        // Starts with an item of its own to show that Restore replaces the contents instead of
        // appending to them.
        const auto restored = TPureStringList::CreateFromArray({QStringLiteral("old")});
        restored->Restore(storage.get());
        EXPECT_TRUE(restored->Equals(source.get()));
        EXPECT_EQ(restored->ToString(), QStringLiteral("(3: \"a\", nil, \"č\")"));
    }

    const auto integers = PureNew<TPureIntegerList>();
    integers->AddInteger(-5);
    const auto storage = PureNew<TMemoryStorage>();
    integers->Store(storage.get());
    const auto back = PureNew<TPureIntegerList>();
    back->Restore(storage.get());
    EXPECT_EQ(back->GetInteger(0), -5);

    // An item that cannot be stored makes Store throw instead of being left out silently.
    const auto opaque = PureNew<TPureList>();
    opaque->Add(PureNew<TPurePointer>().get());
    EXPECT_THROW(opaque->Store(PureNew<TMemoryStorage>().get()), EPureError);
}

TEST(TPureList, DestructionReleasesTheItems)
{
    const PureRef<YPureObject> item = Int(1);
    {
        const auto list = ListOf({});
        list->Add(item.get());
        list->Add(item.get());
        // Three references: the test's own and one for each of the two places in the list.
        // Destroying the list gives both back, leaving 1.
        EXPECT_EQ(item->RefCount(), 3);
    }
    EXPECT_EQ(item->RefCount(), 1);
}

} // namespace
