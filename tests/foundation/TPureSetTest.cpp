/*
 * Exercises a hash set of reference counted objects, where the capacity is the number of buckets
 * and equality comes from a comparator. Enumeration follows the buckets, so tests either use a
 * capacity of 1, which keeps the order of insertion, or sort the texts first. Equal items built
 * separately are used to tell which instance a set really holds. Change notifications, frozen
 * sets, cloning and storage are checked on the same small integer sets.
 */
#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureObjectList.h"
#include "foundation/collections/TPureSet.h"
#include "foundation/object/Pure.h"

#include "TCollectionStorage.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Makes a new object with each call, so I(7) and I(7) are equal but not the same instance. Several
// tests rely on that difference.
PureRef<YPureObject> I(int value)
{
    return PureNew<TPureInteger>(value);
}

PureRef<TPureObjectSet> SetOf(std::initializer_list<int> values, int capacity = 16)
{
    const auto set = PureNew<TPureObjectSet>(capacity, nullptr);
    for (const int value : values)
        set->Add(I(value).get());
    return set;
}

QStringList Texts(YPureImmutableSet* set)
{
    QStringList texts;
    const PureRef<YPureEnumerator> items = set->GetEnumerator();
    PureRef<YPureObject> item;
    while (items->Next(item))
        texts.append(item->ToString());
    return texts;
}

// Sorts by number, as plain text order would put 10 before 2. This suits sets whose items print as
// integers.
QStringList SortedTexts(YPureImmutableSet* set)
{
    QStringList texts = Texts(set);
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return texts;
}

// Other exceptions pass through and fail the test. The fallback text makes a missing error show up
// as a readable mismatch in the comparison.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EPureError& e) {
        return e.Message();
    }
    return "no error";
}

class TRecordingSet : public TPureObjectSet
{
    PURE_CLASS(TRecordingSet, TPureObjectSet)
public:
    using TPureObjectSet::TPureObjectSet;

    QStringList Events;

protected:
    void Notify(TPureCollectionAction action, YPureObject* item) override
    {
        Events.append((action == caAdded ? u'+' : u'-') + item->ToString());
    }
};

} // namespace

TEST(TPureSet, PrintableForms)
{
    EXPECT_EQ(PureNew<TPureObjectSet>()->ToString(), "[]");
    // The fractions of |h| * 0.6180339887: 1 -> .618, 2 -> .236, 3 -> .854,
    // so in 16 buckets: 9, 3, 13.
    EXPECT_EQ(SetOf({1, 2, 3})->ToString(), "[3: 2, 1, 3]");
    // With one bucket there is nothing to scatter the items, so they print in the order of
    // insertion.
    EXPECT_EQ(SetOf({1, 2, 3}, 1)->ToString(), "[3: 1, 2, 3]");
    EXPECT_EQ(SetOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1)->ToString(),
              "[12: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, ...]");
}

TEST(TPureSet, AddingAnEqualItemReplacesTheStoredInstance)
{
    const auto set = PureNew<TRecordingSet>();
    const PureRef<YPureObject> first = I(7);
    set->Add(first.get());
    // Adding even the same instance again counts as a replacement: the old entry is reported as
    // removed, then the new one as added, and the count stays 1.
    set->Add(first.get());
    EXPECT_EQ(set->GetCount(), 1);
    EXPECT_EQ(set->Events, (QStringList{"+7", "-7", "+7"}));

    const PureRef<YPureObject> second = I(7);
    set->Add(second.get());
    EXPECT_EQ(set->GetCount(), 1);
    EXPECT_EQ(set->Find(I(7).get()), second);
    EXPECT_EQ(set->First(), second);

    set->Events.clear();
    set->Add(nullptr);
    EXPECT_EQ(set->Remove(nullptr), nullptr);
    EXPECT_EQ(set->Remove(I(8).get()), nullptr);
    EXPECT_TRUE(set->Events.isEmpty());
    EXPECT_EQ(set->Remove(I(7).get()), second);
    EXPECT_EQ(set->Events, (QStringList{"-7"}));
    EXPECT_TRUE(set->IsEmpty());
    EXPECT_EQ(set->First(), nullptr);
    EXPECT_EQ(set->Find(nullptr), nullptr);
    EXPECT_FALSE(set->Contains(nullptr));
}

TEST(TPureSet, ClearAndResizeNotify)
{
    const auto set = PureNew<TRecordingSet>(1, nullptr);
    for (const int value : {1, 2, 3})
        set->Add(I(value).get());
    set->Events.clear();
    // Moving the items to new buckets reports each as added again, without a removal before it. An
    // override of Notify that keeps a tally must allow for that.
    set->SetCapacity(16);
    EXPECT_EQ(set->Events, (QStringList{"+1", "+2", "+3"}));
    set->Events.clear();
    set->Clear();
    // In 16 buckets the items no longer lie in the order of insertion, so the events are sorted
    // first.
    set->Events.sort();
    EXPECT_EQ(set->Events, (QStringList{"-1", "-2", "-3"}));
    EXPECT_TRUE(set->IsEmpty());
    EXPECT_EQ(set->GetCapacity(), 16);
}

TEST(TPureSet, CapacityDoesNotChangeWhatTheSetHolds)
{
    const auto set = SetOf({});
    for (int i = 0; i < 300; ++i)
        set->Add(I(i * 3).get());
    EXPECT_EQ(set->GetCapacity(), 16);
    // Zero buckets could hold nothing, so the capacity is raised to 1 and all 300 items move into
    // that bucket.
    set->SetCapacity(0);
    EXPECT_EQ(set->GetCapacity(), 1);
    EXPECT_EQ(set->GetCount(), 300);
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(set->Contains(I(i * 3).get())) << i;
    EXPECT_FALSE(set->Contains(I(1).get()));

    const auto other = SetOf({}, 50);
    other->AddAll(set.get());
    EXPECT_TRUE(other->Equals(set.get()));
    EXPECT_TRUE(set->Equals(other.get()));
    // The hash equals the number of items here, so two equal sets agree on it whatever their
    // capacities, 1 and 50 in this case.
    EXPECT_EQ(set->Hash(), 300);
    EXPECT_EQ(other->Hash(), set->Hash());
    // Swapping 0 for 1 leaves both sets with 300 items, so Equals has to look at the items and not
    // just the counts.
    other->Remove(I(0).get());
    other->Add(I(1).get());
    EXPECT_FALSE(other->Equals(set.get()));
    EXPECT_FALSE(set->Equals(nullptr));
    EXPECT_FALSE(set->Equals(I(1).get()));
}

TEST(TPureSet, SubsetsAndContainment)
{
    const auto small = SetOf({1, 2});
    const auto large = SetOf({1, 2, 3});
    const auto empty = SetOf({});
    const auto apart = SetOf({4, 5});

    EXPECT_TRUE(small->IsSubsetOf(large.get()));
    EXPECT_FALSE(large->IsSubsetOf(small.get()));
    EXPECT_TRUE(empty->IsSubsetOf(apart.get()));
    EXPECT_FALSE(small->IsSubsetOf(nullptr));

    EXPECT_TRUE(large->ContainsAll(small.get()));
    EXPECT_FALSE(small->ContainsAll(large.get()));
    EXPECT_TRUE(small->ContainsAll(empty.get()));
    EXPECT_FALSE(small->ContainsAll(nullptr));

    EXPECT_TRUE(large->ContainsAny(SetOf({9, 3}).get()));
    EXPECT_FALSE(large->ContainsAny(apart.get()));
    EXPECT_FALSE(large->ContainsAny(empty.get()));
    EXPECT_FALSE(large->ContainsAny(nullptr));
}

TEST(TPureSet, UnionIntersectionAndDifference)
{
    const auto left = SetOf({1, 2, 3, 4});
    const auto right = SetOf({3, 4, 5});

    EXPECT_EQ(SortedTexts(left->Union(right.get()).get()), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(SortedTexts(left->Intersection(right.get()).get()), (QStringList{"3", "4"}));
    EXPECT_EQ(SortedTexts(left->Difference(right.get()).get()), (QStringList{"1", "2"}));
    EXPECT_EQ(SortedTexts(right->Difference(left.get()).get()), (QStringList{"5"}));

    // The operands stay as they were; nil counts as an empty set.
    EXPECT_EQ(SortedTexts(left.get()), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(SortedTexts(right.get()), (QStringList{"3", "4", "5"}));
    EXPECT_TRUE(left->Union(nullptr)->Equals(left.get()));
    EXPECT_TRUE(left->Intersection(nullptr)->IsEmpty());
    EXPECT_TRUE(left->Difference(nullptr)->Equals(left.get()));

    // The results are new sets of the same kind, holding the instances of the
    // left set wherever both have an item.
    const PureRef<YPureObject> three = left->Find(I(3).get());
    const PureRef<YPureObjectSet> both = left->Intersection(right.get());
    EXPECT_EQ(both->Find(I(3).get()), three);
    EXPECT_EQ(left->Union(right.get())->Find(I(3).get()), three);
    EXPECT_NE(both->As<YPureObject>(), left->As<YPureObject>());
    EXPECT_EQ(both->GetCapacity(), left->GetCapacity());
}

TEST(TPureSet, RemovingItselfEmptiesTheSet)
{
    // Every item in one bucket: each removal moves the next item into the
    // place of the one just delivered.
    const auto set = SetOf({1, 2, 3, 4, 5}, 1);
    set->RemoveAll(set.get());
    EXPECT_TRUE(set->IsEmpty());

    // The same with 60 items in 3 buckets, so the enumerator also has to cross from one bucket to
    // the next while the set shrinks under it.
    const auto many = SetOf({}, 3);
    for (int i = 0; i < 60; ++i)
        many->Add(I(i).get());
    many->RemoveFromEnumerator(many->GetEnumerator().get());
    EXPECT_EQ(many->GetCount(), 0);
}

TEST(TPureSet, FrozenSetsRefuseChanges)
{
    const auto set = SetOf({1});
    const PureRef<YPureImmutableObjectSet> frozen = set->Freeze();
    EXPECT_TRUE(frozen->IsFrozen());

    // The message prints the set as it is at that moment. Were one of the changes below to get
    // through, the contents would no longer read [1: 1] and the following comparisons would fail
    // too.
    const QString message = "Modification frozen TPureObjectSet[1: 1].";
    // Calls that would alter nothing, such as adding nil or freezing again, are refused like the
    // others.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"Add", [&] { set->Add(I(2).get()); }},
        {"Add nil", [&] { set->Add(nullptr); }},
        {"Remove", [&] { set->Remove(I(1).get()); }},
        {"AddAll", [&] { set->AddAll(SetOf({2}).get()); }},
        {"RemoveAll", [&] { set->RemoveAll(SetOf({1}).get()); }},
        {"Clear", [&] { set->Clear(); }},
        {"SetCapacity", [&] { set->SetCapacity(4); }},
        {"Restore", [&] { set->Restore(PureNew<TCollectionStorage>().get()); }},
        {"Freeze", [&] { set->Freeze(); }},
    };
    for (const auto& [name, change] : changes)
        EXPECT_EQ(ErrorOf(change), message) << name;

    // Reading and the set operations still work.
    EXPECT_TRUE(set->Contains(I(1).get()));
    EXPECT_EQ(SortedTexts(set->Union(SetOf({2}).get()).get()), (QStringList{"1", "2"}));
    EXPECT_FALSE(set->ShallowClone()->IsFrozen());
}

TEST(TPureSet, ClonesCopyEveryItem)
{
    const auto set = SetOf({1, 2}, 5);
    const PureRef<YPureSet> clone = set->Clone();
    EXPECT_TRUE(clone->Equals(set.get()));
    EXPECT_EQ(clone->GetCapacity(), 5);
    EXPECT_EQ(clone->AsObject<TPureObjectSet>()->GetComparator(), set->GetComparator());

    const PureRef<YPureObjectSet> shallow = set->ShallowClone();
    EXPECT_EQ(shallow->Find(I(1).get()), set->Find(I(1).get()));
    EXPECT_TRUE(set->CreateEmpty()->IsEmpty());

    // One item that cannot be copied makes the whole operation fail instead of being shared or
    // left out.
    set->Add(PureNew<TPureObjectList>().get());
    EXPECT_THROW(set->Clone(), EPureError);
    EXPECT_THROW(set->Copy(), EPureError);
}

TEST(TPureSet, StoreAndRestoreItems)
{
    const auto source = SetOf({1, 2, 3}, 1);
    EXPECT_EQ(source->GetStorageKind(), 4);
    const auto storage = PureNew<TCollectionStorage>();
    source->Store(storage.get());
    EXPECT_EQ(storage->Written, (QStringList{"1", "2", "3"}));

    const auto target = SetOf({9}, 2);
    target->Restore(storage.get());
    EXPECT_EQ(storage->ClassesAsked, (QStringList{"nil"}));
    EXPECT_TRUE(target->Equals(source.get()));
    // The 3 is neither the target's own capacity of 2 nor the source's 1; it matches the number of
    // items restored. The 9 held before is gone, as the comparison above shows.
    EXPECT_EQ(target->GetCapacity(), 3);

    const auto unstorable = SetOf({});
    unstorable->Add(PureNew<TPurePointer>(nullptr).get());
    EXPECT_THROW(unstorable->Store(PureNew<TCollectionStorage>().get()), EPureError);
}

TEST(TPureSet, ComparatorDecidesEquality)
{
    const auto names = PureNew<TPureObjectSet>(16, CreateStringComparator(true).get());
    names->Add(PureNew<TPureString>("Port").get());
    // Equal to "Port" under this comparator, so it replaces that item, and the set prints the
    // later spelling. Lookup picks a bucket by hash first, so the comparator's hash must ignore
    // case as well, or "port" could be sought in the wrong bucket.
    names->Add(PureNew<TPureString>("PORT").get());
    EXPECT_EQ(names->GetCount(), 1);
    EXPECT_EQ(names->ToString(), "[1: \"PORT\"]");
    EXPECT_TRUE(names->Contains(PureNew<TPureString>("port").get()));
}
