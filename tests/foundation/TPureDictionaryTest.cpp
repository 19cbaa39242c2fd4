/*
 * Checks TPureDictionary, a hash map from object keys to object values: printing, bucket
 * placement, default values, notifications, freezing, copying, equality, enumeration and storing.
 * Small helpers box strings and integers and turn enumerators into lists of text, so expectations
 * read as plain strings. Storing a value runs through SetValue, which replaces the pair of an
 * equal key and removes the key when the value is nil or equals the default value. Expected orders
 * rest on the walk through the buckets, so tests that compare them use one bucket, compute the
 * buckets by hand, or sort first.
 */
#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureDictionary.h"
#include "foundation/collections/TPureObjectList.h"
#include "foundation/collections/TPureStringList.h"
#include "foundation/object/Pure.h"

#include "TCollectionStorage.h"

#include <gtest/gtest.h>

namespace {

// The box is often a temporary that dies at the end of the statement using it. Passing its plain
// pointer to SetValue works because the dictionary takes a reference of its own.
PureRef<YPureObject> S(const QString& text)
{
    return PureNew<TPureString>(text);
}

PureRef<YPureObject> I(int value)
{
    return PureNew<TPureInteger>(value);
}

// Keys in one bucket keep the order they were stored in, so printable forms
// and enumerations are predictable without knowing the hashes.
PureRef<TPureDictionary> OneBucket()
{
    return PureNew<TPureDictionary>(1);
}

PureRef<TPureDictionary> OneBucketOf(std::initializer_list<std::pair<const char*, int>> pairs)
{
    const PureRef<TPureDictionary> dictionary = OneBucket();
    // The pairs are stored in the order listed, and with a single bucket this is also the order of
    // printing and enumeration. Listing a key twice would replace its first value.
    for (const auto& [key, value] : pairs)
        dictionary->SetValue(S(key).get(), I(value).get());
    return dictionary;
}

// Runs the enumerator to its end, so it cannot be used for a second pass. Strings come out in
// quotes and integers without, which keeps "1" and 1 apart in the expectations.
QStringList Texts(YPureEnumerator* enumerator)
{
    QStringList texts;
    PureRef<YPureObject> item;
    while (enumerator->Next(item))
        texts.append(ObjectToText(item.get()));
    return texts;
}

// The fixed text for a call that throws nothing makes a missing refusal readable in the failure
// message. Exceptions other than EPureError are not caught here and fail the test.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EPureError& e) {
        return e.Message();
    }
    return "no error";
}

class TRecordingDictionary : public TPureDictionary
{
    PURE_CLASS(TRecordingDictionary, TPureDictionary)
public:
    using TPureDictionary::TPureDictionary;

    QStringList Events;

protected:
    void Notify(TPureCollectionAction action, YPurePair* pair) override
    {
        // The parentheses matter: addition binds tighter than the conditional operator, so without
        // them the pair would be appended to the minus sign alone. An added pair reads +"a"=1, a
        // removed one -"a"=1.
        Events.append((action == caAdded ? u'+' : u'-') + pair->ToString());
    }
};

} // namespace

TEST(TPureDictionary, PrintableForms)
{
    const PureRef<TPureDictionary> dictionary = OneBucket();
    EXPECT_EQ(dictionary->ToString(), "{}");
    dictionary->SetValue(S("a").get(), I(1).get());
    // The number in front of the colon is the count of pairs, not the capacity; an empty
    // dictionary prints the braces alone.
    EXPECT_EQ(dictionary->ToString(), "{1: \"a\"=1}");
    // A box holding NULL is a value like any other (only nil removes a key).
    dictionary->SetValue(S("b").get(), I(NullInteger).get());
    EXPECT_EQ(dictionary->ToString(), "{2: \"a\"=1, \"b\"=NULL (waiting for Restore)}");
    dictionary->SetValue(S("c").get(), S(NullString).get());
    // The description is the inner list without count and braces.
    EXPECT_EQ(dictionary->GetDescription(),
              "\"a\"=1, \"b\"=NULL (waiting for Restore), \"c\"=NULL (waiting for Restore)");

    const PureRef<TPureDictionary> twelve = OneBucket();
    // Printing stops after ten pairs and marks the rest with dots, while the count in front still
    // says 12.
    for (int i = 0; i < 12; ++i)
        twelve->SetValue(I(i).get(), I(i * 10).get());
    EXPECT_EQ(twelve->ToString(), "{12: 0=0, 1=10, 2=20, 3=30, 4=40, 5=50, 6=60, 7=70, 8=80, 9=90, ...}");

    // A pair on its own may hold nil, although a dictionary treats a nil value as a request to
    // remove the key.
    EXPECT_EQ(PureNew<TPurePair>(S("k").get(), nullptr)->ToString(), "\"k\"=nil");
}

TEST(TPureDictionary, BucketsFollowTheGoldenRatioIndex)
{
    // The fractions of |h| * 0.6180339887: 1 -> .618, 2 -> .236, 3 -> .854,
    // 5 -> .090; times 4 buckets: 2, 0, 3, 0.
    const PureRef<TPureDictionary> dictionary = PureNew<TPureDictionary>(4);
    // Bucket 0 gets 2 and then 5, bucket 2 gets 1 and bucket 3 gets 3, so the walk yields 2, 5, 1,
    // 3 whatever the order of storing across buckets. Within bucket 0 the earlier stored 2 stays
    // first.
    for (const int key : {1, 2, 3, 5})
        dictionary->SetValue(I(key).get(), I(key * 10).get());
    EXPECT_EQ(Texts(dictionary->GetKeyEnumerator().get()), (QStringList{"2", "5", "1", "3"}));
    EXPECT_EQ(Texts(dictionary->GetValueEnumerator().get()), (QStringList{"20", "50", "10", "30"}));
    EXPECT_EQ(dictionary->ToString(), "{4: 2=20, 5=50, 1=10, 3=30}");

    // Times 16 buckets: 9, 3, 13, 1.
    dictionary->SetCapacity(16);
    EXPECT_EQ(Texts(dictionary->GetKeyEnumerator().get()), (QStringList{"5", "2", "1", "3"}));

    const auto buckets = PureNew<TPureDictionaryBucketList>();
    // Four slots are made but two are filled: slot 0 with two pairs and slot 2 with an empty list.
    // The text lists the number of pairs in each slot, so a slot without a list prints 0 just like
    // an empty one.
    buckets->SetCount(4);
    const auto bucket = PureNew<TPurePairList>();
    bucket->Add(PureNew<TPurePair>(I(2).get(), I(20).get()).get());
    bucket->Add(PureNew<TPurePair>(I(5).get(), I(50).get()).get());
    buckets->SetBucket(0, bucket.get());
    buckets->SetBucket(2, PureNew<TPurePairList>().get());
    EXPECT_EQ(buckets->ToString(), "(4: 2,0,0,0)");
    // The key is a new box, so it is found through the comparator by equality and not by its
    // address; -1 means no pair has it.
    EXPECT_EQ(bucket->IndexOfKey(I(5).get(), DefaultComparator().get()), 1);
    EXPECT_EQ(bucket->IndexOfKey(I(7).get(), DefaultComparator().get()), -1);
}

TEST(TPureDictionary, MissingKeysAnswerTheDefaultValue)
{
    const PureRef<TPureDictionary> plain = PureNew<TPureDictionary>();
    EXPECT_EQ(plain->GetValue(S("x").get()), nullptr);
    EXPECT_EQ(plain->FindPair(S("x").get()), nullptr);

    const PureRef<YPureObject> zero = I(0);
    const auto counters = PureNew<TPureDictionary>(16, nullptr, zero.get());
    // The reference compares by identity: a missing key answers the very object given as the
    // default, not a copy, so changing that object would show in every later answer.
    EXPECT_EQ(counters->GetValue(S("x").get()), zero);
    counters->SetValue(S("x").get(), I(3).get());
    EXPECT_EQ(counters->GetValue(S("x").get())->ToString(), "3");
    // A value equal to the default (not only the same object) removes the key.
    counters->SetValue(S("x").get(), I(0).get());
    EXPECT_EQ(counters->GetCount(), 0);
    EXPECT_EQ(counters->GetValue(S("x").get()), zero);
    // Removing through nil a key that was never stored is no error.
    counters->SetValue(S("y").get(), nullptr);
    EXPECT_TRUE(counters->IsEmpty());
}

TEST(TPureDictionary, StoringReplacingAndRemovingNotify)
{
    const auto dictionary = PureNew<TRecordingDictionary>(1);
    for (const char* key : {"a", "b", "c"})
        dictionary->SetValue(S(key).get(), I(1).get());
    // Replacing is reported as a removal of the old pair followed by an addition of the new one,
    // but the pair keeps its place: the keys still read a, b, c and the count stays 3.
    dictionary->SetValue(S("b").get(), I(2).get());
    EXPECT_EQ(dictionary->Events, (QStringList{"+\"a\"=1", "+\"b\"=1", "+\"c\"=1", "-\"b\"=1", "+\"b\"=2"}));
    EXPECT_EQ(Texts(dictionary->GetKeyEnumerator().get()), (QStringList{"\"a\"", "\"b\"", "\"c\""}));
    EXPECT_EQ(dictionary->GetCount(), 3);

    dictionary->Events.clear();
    // A missing key gives nil and no event, whereas a present one gives back the pair taken out.
    EXPECT_EQ(dictionary->Remove(S("zz").get()), nullptr);
    EXPECT_EQ(dictionary->Remove(S("a").get())->ToString(), "\"a\"=1");
    dictionary->SetValue(S("c").get(), nullptr);
    EXPECT_EQ(dictionary->Events, (QStringList{"-\"a\"=1", "-\"c\"=1"}));
    EXPECT_EQ(dictionary->GetCount(), 1);

    dictionary->Events.clear();
    dictionary->SetValue(S("d").get(), I(4).get());
    // Resizing stores every pair again: added once more, never removed.
    dictionary->SetCapacity(8);
    EXPECT_EQ(dictionary->Events, (QStringList{"+\"d\"=4", "+\"b\"=2", "+\"d\"=4"}));

    dictionary->Events.clear();
    dictionary->Clear();
    // With eight buckets the order of the removals depends on the hashes of the strings, so the
    // events are sorted before comparing.
    dictionary->Events.sort();
    EXPECT_EQ(dictionary->Events, (QStringList{"-\"b\"=2", "-\"d\"=4"}));
    EXPECT_TRUE(dictionary->IsEmpty());
    // Clearing drops the pairs but keeps the buckets, and clearing an empty dictionary notifies
    // nobody.
    EXPECT_EQ(dictionary->GetCapacity(), 8);

    dictionary->Events.clear();
    dictionary->Clear();
    EXPECT_TRUE(dictionary->Events.isEmpty());
}

TEST(TPureDictionary, ReplacingStoresTheKeyPassedLast)
{
    // This comparator ignores case, so all three spellings are one key. The second store replaces
    // the whole pair, key included, and a lookup with the third spelling shows the spelling stored
    // last.
    const auto dictionary = PureNew<TPureDictionary>(4, CreateStringComparator(true).get(), nullptr);
    dictionary->SetValue(S("Port").get(), I(80).get());
    dictionary->SetValue(S("PORT").get(), I(8080).get());
    EXPECT_EQ(dictionary->GetCount(), 1);
    EXPECT_EQ(dictionary->FindPair(S("port").get())->ToString(), "\"PORT\"=8080");
}

TEST(TPureDictionary, NilKeysAreRefused)
{
    const PureRef<TPureDictionary> dictionary = OneBucketOf({{"a", 1}});
    // The message contains the dictionary's own text, so it also shows that the refused calls left
    // the pair alone. Reading with a nil key is refused just like writing.
    const QString message = "Key cannot be nil when accessing dictionary TPureDictionary{1: \"a\"=1}.";
    EXPECT_EQ(ErrorOf([&] { dictionary->GetValue(nullptr); }), message);
    EXPECT_EQ(ErrorOf([&] { dictionary->SetValue(nullptr, I(1).get()); }), message);
    EXPECT_EQ(ErrorOf([&] { dictionary->Remove(nullptr); }), message);
    EXPECT_EQ(dictionary->GetCount(), 1);
}

TEST(TPureDictionary, CapacityIsWhatTheCreatorChose)
{
    EXPECT_EQ(PureNew<TPureDictionary>()->GetCapacity(), 16);
    // Zero and negative capacities are raised to 1, since a key needs at least one bucket to go
    // to; SetCapacity does the same below.
    EXPECT_EQ(PureNew<TPureDictionary>(0)->GetCapacity(), 1);
    EXPECT_EQ(PureNew<TPureDictionary>(-5)->GetCapacity(), 1);

    const PureRef<TPureDictionary> dictionary = PureNew<TPureDictionary>(10);
    for (int i = 0; i < 500; ++i)
        dictionary->SetValue(I(i).get(), I(-i).get());
    // 500 pairs in 10 buckets make 50 per bucket on average, yet the dictionary does not grow on
    // its own: capacity changes by SetCapacity, and by Restore as tested further down.
    EXPECT_EQ(dictionary->GetCapacity(), 10);
    dictionary->SetCapacity(0);
    EXPECT_EQ(dictionary->GetCapacity(), 1);
    dictionary->SetCapacity(60);
    EXPECT_EQ(dictionary->GetCapacity(), 60);
    EXPECT_EQ(dictionary->GetCount(), 500);
    // Both resizes, down to 1 and up to 60, place every pair anew, so each key is looked up
    // afterwards. ASSERT stops at the first loss instead of printing up to 500 failures.
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(dictionary->GetValue(I(i).get())->ToString(), QString::number(-i)) << i;

    const PureRef<TPureDictionary> empty = PureNew<TPureDictionary>();
    empty->SetCapacity(3);
    EXPECT_EQ(empty->GetCapacity(), 3);
    // Compared by identity: an empty dictionary answers the common empty enumerators instead of
    // creating new ones.
    EXPECT_EQ(empty->GetKeyEnumerator(), EmptyEnumerator());
    EXPECT_EQ(empty->GetPairEnumerator(), EmptyPairEnumerator());
}

TEST(TPureDictionary, FrozenDictionariesRefuseChanges)
{
    const PureRef<TPureDictionary> dictionary = OneBucketOf({{"a", 1}});
    EXPECT_EQ(dictionary->Freeze(), PureRef<YPureDictionary>(dictionary.get()));
    EXPECT_TRUE(dictionary->IsFrozen());

    const QString message = "Modification frozen TPureDictionary{1: \"a\"=1}.";
    // Each entry would really change something, apart from the second Freeze, which is refused as
    // well. PutAll therefore brings a pair of its own: with an empty source it would pass, as the
    // check after the loop shows.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"SetValue", [&] { dictionary->SetValue(S("b").get(), I(2).get()); }},
        {"Remove of a present key", [&] { dictionary->Remove(S("a").get()); }},
        {"PutAll", [&] { dictionary->PutAll(OneBucketOf({{"b", 2}}).get()); }},
        {"Clear", [&] { dictionary->Clear(); }},
        {"SetCapacity", [&] { dictionary->SetCapacity(5); }},
        {"Restore", [&] { dictionary->Restore(PureNew<TCollectionStorage>().get()); }},
        {"Freeze", [&] { dictionary->Freeze(); }},
    };
    for (const auto& [name, change] : changes)
        EXPECT_EQ(ErrorOf(change), message) << name;

    // Changes that change nothing raise nothing.
    EXPECT_EQ(dictionary->Remove(S("b").get()), nullptr);
    dictionary->PutAll(OneBucket().get());
    EXPECT_EQ(dictionary->ToString(), "{1: \"a\"=1}");

    const PureRef<TPureDictionary> empty = PureNew<TPureDictionary>();
    empty->Freeze();
    // Clear is refused even on an empty dictionary, unlike Remove of a missing key, which finds
    // nothing to do and returns quietly.
    EXPECT_EQ(ErrorOf([&] { empty->Clear(); }), "Modification frozen TPureDictionary{}.");
}

TEST(TPureDictionary, FrozenDictionaryIsItsOwnImmutableCopy)
{
    const PureRef<TPureDictionary> dictionary = OneBucketOf({{"a", 1}});
    const PureRef<YPureDictionary> copy = dictionary->ImmutableCopy();
    // References compare by identity, so this tells a new object from the same one, while Equals
    // below compares the content.
    EXPECT_NE(copy, PureRef<YPureDictionary>(dictionary.get()));
    EXPECT_TRUE(copy->IsFrozen());
    EXPECT_FALSE(dictionary->IsFrozen());
    EXPECT_TRUE(copy->Equals(dictionary.get()));

    // A frozen dictionary cannot change any more, so it serves as its own immutable copy. Clone
    // still makes a new open one with the same number of buckets.
    EXPECT_EQ(copy->AsObject<TPureDictionary>()->ImmutableCopy(), copy);
    const PureRef<YPureDictionary> clone = copy->AsObject<TPureDictionary>()->Clone();
    EXPECT_FALSE(clone->IsFrozen());
    EXPECT_EQ(clone->GetCapacity(), 1);

    // Plain dictionaries are not values: only the subclasses that declare
    // YPureCopyable can be copied through it.
    EXPECT_THROW(dictionary->Copy(), EPureError);
}

TEST(TPureDictionary, ClonesCopyKeysAndValuesShallowClonesShareThem)
{
    const auto words = TPureStringList::CreateFromArray({"x", "y"});
    const auto dictionary = PureNew<TPureDictionary>(7, CreateStringComparator(true).get(), I(0).get());
    dictionary->SetValue(S("list").get(), words.get());

    const PureRef<YPureDictionary> clone = dictionary->Clone();
    // Finding "LIST" for a key stored as "list" proves that the clone took over the comparator.
    // The capacity 7 and the default value are checked below for the same reason.
    const PureRef<YPureObject> cloned = clone->AsObject<TPureDictionary>()->GetValue(S("LIST").get());
    // Both sides are compared as YPureObject pointers, because only addresses of the same
    // interface tell whether two references mean one object.
    EXPECT_NE(cloned.get(), static_cast<YPureObject*>(words.get()));
    EXPECT_TRUE(cloned->Equals(words.get()));
    EXPECT_EQ(clone->GetCapacity(), 7);
    EXPECT_EQ(clone->AsObject<TPureDictionary>()->GetDefaultValue()->ToString(), "0");

    const PureRef<YPureDictionary> shallow = dictionary->ShallowClone();
    EXPECT_EQ(shallow->AsObject<TPureDictionary>()->GetValue(S("list").get()).get(),
              static_cast<YPureObject*>(words.get()));
    EXPECT_TRUE(dictionary->CreateEmpty()->IsEmpty());

    // The list of objects cannot be copied as a value, and a single such value makes the whole
    // Clone throw.
    dictionary->SetValue(S("objects").get(), PureNew<TPureObjectList>().get());
    EXPECT_THROW(dictionary->Clone(), EPureError);
}

TEST(TPureDictionary, EqualityIgnoresOrderAndCapacity)
{
    const PureRef<TPureDictionary> ab = OneBucketOf({{"a", 1}, {"b", 2}});
    const PureRef<TPureDictionary> ba = PureNew<TPureDictionary>(5);
    ba->SetValue(S("b").get(), I(2).get());
    ba->SetValue(S("a").get(), I(1).get());
    EXPECT_TRUE(ab->Equals(ba.get()));
    EXPECT_TRUE(ba->Equals(ab.get()));
    // Equal dictionaries must hash alike, so the hash may depend neither on the order of the pairs
    // nor on the number of buckets, here 1 and 5.
    EXPECT_EQ(ab->Hash(), ba->Hash());
    EXPECT_EQ(ab->Hash(), 2);

    // One difference at a time: another value, another key, one pair fewer, another class holding
    // the same texts, and nil.
    EXPECT_FALSE(ab->Equals(OneBucketOf({{"a", 1}, {"b", 3}}).get()));
    EXPECT_FALSE(ab->Equals(OneBucketOf({{"a", 1}, {"c", 2}}).get()));
    EXPECT_FALSE(ab->Equals(OneBucketOf({{"a", 1}}).get()));
    EXPECT_FALSE(ab->Equals(TPureStringList::CreateFromArray({"a", "b"}).get()));
    EXPECT_FALSE(ab->Equals(nullptr));
    EXPECT_TRUE(OneBucket()->Equals(PureNew<TPureDictionary>().get()));
}

TEST(TPureDictionary, PairsEqualByKeyAndValueAndHashByKey)
{
    const auto pair = PureNew<TPurePair>(S("a").get(), I(1).get());
    EXPECT_TRUE(pair->Equals(PureNew<TPurePair>(S("a").get(), I(1).get()).get()));
    EXPECT_FALSE(pair->Equals(PureNew<TPurePair>(S("a").get(), I(2).get()).get()));
    EXPECT_FALSE(pair->Equals(S("a").get()));
    EXPECT_FALSE(pair->Equals(nullptr));
    // The value is left out of the hash. Pairs with one key and different values thus hash alike
    // though they are not equal, which the rules for hashing permit.
    EXPECT_EQ(pair->Hash(), S("a")->Hash());
}

TEST(TPureDictionary, EnumeratorsDeliverTheInterfaceAsked)
{
    const PureRef<TPureDictionary> dictionary = OneBucketOf({{"a", 1}, {"b", 2}});
    const PureRef<YPurePairEnumerator> pairs = dictionary->GetPairEnumerator();
    // The types of the two variables choose the interfaces the enumerator delivers, so the boxed
    // values can be read without a cast.
    PureRef<YPureString> key;
    PureRef<YPureInteger> value;
    ASSERT_TRUE(pairs->NextPair(key, value));
    EXPECT_EQ(key->GetValue(), "a");
    EXPECT_EQ(value->GetValue(), 1);

    const PureRef<YPureEnumerator> indexed = dictionary->GetPairEnumerator();
    PureRef<YPurePair> pair;
    // Starting from -2, a value the enumerator does not deliver here, shows that each call writes
    // the index: 0 and 1 for the pairs, then -1 at the end. Asking again after the end stays
    // false.
    int index = -2;
    EXPECT_TRUE(indexed->NextIndexed(pair, index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(indexed->NextIndexed(pair, index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(pair->ToString(), "\"b\"=2");
    EXPECT_FALSE(indexed->NextIndexed(pair, index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(indexed->NextIndexed(pair, index));

    // The values are integers. Asking for them as strings raises an error instead of quietly
    // giving nil.
    PureRef<YPureString> wrong;
    EXPECT_THROW(dictionary->GetValueEnumerator()->Next(wrong), EPureError);
}

TEST(TPureDictionary, RemovingDuringEnumerationSkipsNothing)
{
    // Every key in one bucket: removing the pair just delivered moves the
    // next one into its place.
    const PureRef<TPureDictionary> dictionary = OneBucketOf({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
    QStringList seen;
    const PureRef<YPureEnumerator> keys = dictionary->GetKeyEnumerator();
    PureRef<YPureObject> key;
    // A walk that simply stepped its position would see "a" at 0, have "b" move to 0 by the
    // removal, and go on at 1 with "c", missing "b" and later "d". The variable key holds its own
    // reference, so the key stays usable after its pair is gone.
    while (keys->Next(key)) {
        seen.append(key->ToString());
        dictionary->Remove(key.get());
    }
    EXPECT_EQ(seen, (QStringList{"\"a\"", "\"b\"", "\"c\"", "\"d\""}));
    EXPECT_TRUE(dictionary->IsEmpty());

    // Many keys per bucket: drop the even ones while walking all of them.
    const PureRef<TPureDictionary> numbers = PureNew<TPureDictionary>(4);
    for (int i = 0; i < 100; ++i)
        numbers->SetValue(I(i).get(), I(i).get());
    int visited = 0;
    const PureRef<YPurePairEnumerator> pairs = numbers->GetPairEnumerator();
    PureRef<YPureInteger> number;
    PureRef<YPureObject> value;
    while (pairs->NextPair(number, value)) {
        ++visited;
        // Of the 100 keys the 50 even ones go, each right after its visit, and all 100 must still
        // be visited, also where a removal empties the current place and the walk crosses into the
        // next bucket.
        if (number->GetValue() % 2 == 0)
            numbers->Remove(number.get());
    }
    EXPECT_EQ(visited, 100);
    EXPECT_EQ(numbers->GetCount(), 50);
    EXPECT_EQ(numbers->FindPair(I(4).get()), nullptr);
    EXPECT_NE(numbers->FindPair(I(5).get()), nullptr);
}

TEST(TPureDictionary, ChangesDuringEnumerationAreFollowed)
{
    const PureRef<TPureDictionary> dictionary = OneBucketOf({{"a", 1}, {"b", 2}, {"c", 3}});
    QStringList seen;
    const PureRef<YPureEnumerator> keys = dictionary->GetKeyEnumerator();
    PureRef<YPureObject> key;
    while (keys->Next(key)) {
        seen.append(key->ToString());
        // A replaced value is not visited again; a removed later key is not
        // visited; a key added meanwhile is.
        dictionary->SetValue(key.get(), I(10).get());
        // The bucket changes from a, b, c to a, b, e during the first round only, and the walk
        // then goes on with b and e. Storing the current key again in each round replaces its pair
        // in place, so the position of the walk stays right.
        if (seen.size() == 1) {
            dictionary->Remove(S("c").get());
            dictionary->SetValue(S("e").get(), I(5).get());
        }
    }
    EXPECT_EQ(seen, (QStringList{"\"a\"", "\"b\"", "\"e\""}));

    // Clearing ends the walk.
    const PureRef<YPureEnumerator> cleared = dictionary->GetKeyEnumerator();
    // One step is taken first, so that the enumerator stands inside the bucket when the pairs
    // disappear.
    EXPECT_TRUE(cleared->Next(key));
    dictionary->Clear();
    EXPECT_FALSE(cleared->Next(key));
}

TEST(TPureDictionary, StoreAndRestorePairs)
{
    const PureRef<TPureDictionary> source = OneBucketOf({{"a", 1}, {"b", 2}, {"c", 3}});
    EXPECT_EQ(source->GetStorageKind(), 3);
    const auto storage = PureNew<TCollectionStorage>();
    source->Store(storage.get());
    EXPECT_EQ(storage->Written, (QStringList{"\"a\"=1", "\"b\"=2", "\"c\"=3"}));

    const PureRef<TPureDictionary> target = PureNew<TPureDictionary>(2);
    // The old pair must be gone after Restore, which replaces the content instead of merging into
    // it.
    target->SetValue(S("old").get(), I(0).get());
    target->Restore(storage.get());
    EXPECT_EQ(storage->ClassesAsked, (QStringList{"nil/nil"}));
    EXPECT_TRUE(target->Equals(source.get()));
    // The capacity grew from 2 to the number of restored pairs.
    EXPECT_EQ(target->GetCapacity(), 3);

    const PureRef<TPureDictionary> unstorable = OneBucket();
    // A boxed pointer cannot be stored, so Store throws instead of leaving the pair out.
    unstorable->SetValue(S("a").get(), PureNew<TPurePointer>(nullptr).get());
    EXPECT_THROW(unstorable->Store(PureNew<TCollectionStorage>().get()), EPureError);
}

TEST(TPureDictionary, RestoreKeepsALargerCapacityAndCopesWithAnUnknownCount)
{
    // With false the storage does not tell how many pairs it holds, so Restore has to read until
    // they run out. The default capacity of 16 already exceeds the two pairs and is kept, not
    // shrunk to 2.
    const auto storage = PureNew<TCollectionStorage>(false);
    OneBucketOf({{"a", 1}, {"b", 2}})->Store(storage.get());
    const PureRef<TPureDictionary> target = PureNew<TPureDictionary>();
    target->Restore(storage.get());
    EXPECT_EQ(target->GetCapacity(), 16);
    EXPECT_EQ(target->GetCount(), 2);
}
