/*
 * These tests pin down dictionaries keyed by integer or by string whose values are integers,
 * objects or raw pointers. The typed calls take plain values, while pairs and the printed form
 * show boxed keys and values. A recurring rule is that writing a value's null form removes the key
 * instead of storing it. The tests also follow a dictionary through clone, copy and freeze, where
 * a frozen one refuses changes, and through a store and restore by way of TCollectionStorage. Most
 * failures are checked by their full message, which contains the dictionary's printed content.
 */
#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureDictionaryByInteger.h"
#include "foundation/collections/TPureDictionaryByString.h"
#include "foundation/collections/TPureObjectsByString.h"
#include "foundation/object/Pure.h"

#include "TCollectionStorage.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Turns a raised EPureError into its message, so a test can compare the text. An action that
// raises nothing gives "no error", which shows up plainly in a failed comparison; exceptions of
// other types pass through to the test framework.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EPureError& e) {
        return e.Message();
    }
    return "no error";
}

} // namespace

TEST(TPureIntegersByInteger, CountersKeepOnlyValuesOtherThanTheDefault)
{
    // The argument is the default: keys without a pair read as 0, and no pair ever holds 0.
    const auto counters = PureNew<TPureIntegersByInteger>(0);
    EXPECT_EQ(counters->GetValue(7), 0);
    counters->SetValue(7, 3);
    counters->SetValue(8, 1);
    EXPECT_EQ(counters->GetValue(7), 3);
    EXPECT_EQ(counters->GetCount(), 2);
    // Writing the default removes the pair, so the count falls from 2 to 1 and the next read gets
    // 0 from the default.
    counters->SetValue(7, 0);
    EXPECT_EQ(counters->GetCount(), 1);
    EXPECT_EQ(counters->GetValue(7), 0);
    // GetValue returns 0 for an absent key as well as a stored 0, so only the search for the pair,
    // which takes a boxed key, proves that it is gone.
    EXPECT_EQ(counters->FindPair(PureNew<TPureInteger>(7).get()), nullptr);
    // NullInteger removes a pair too, even though the default here is 0.
    counters->SetValue(8, NullInteger);
    EXPECT_TRUE(counters->IsEmpty());

    // With NullInteger as the default there is no default object at all. Then 0 is an ordinary
    // value that is stored, and only NullInteger removes.
    const auto plain = PureNew<TPureIntegersByInteger>(NullInteger);
    EXPECT_EQ(plain->GetDefaultValue(), nullptr);
    EXPECT_EQ(plain->GetValue(1), NullInteger);
    plain->SetValue(1, 0);
    EXPECT_EQ(plain->GetValue(1), 0);
    plain->SetValue(1, NullInteger);
    EXPECT_EQ(plain->GetCount(), 0);
    EXPECT_EQ(PureNew<TPureIntegersByInteger>()->GetValue(5), NullInteger);
}

TEST(TPureIntegersByInteger, PrintsAndCopiesAsAValue)
{
    // Keys 1 and 2 fall into buckets 9 and 3 of 16.
    const auto counters = PureNew<TPureIntegersByInteger>(0);
    counters->SetValue(1, 10);
    counters->SetValue(2, 20);
    // The leading 2 is the count. The pairs follow in bucket order and not in order of insertion:
    // key 2 in bucket 3 comes before key 1 in bucket 9.
    EXPECT_EQ(counters->ToString(), "{2: 2=20, 1=10}");
    EXPECT_EQ(counters->GetStorageKind(), 3);

    // The clone has pairs of its own: changing key 1 to 11 there leaves 10 in the source. It also
    // takes over the default, which is read through the concrete class.
    const PureRef<YPureIntegersByInteger> clone = counters->CloneTyped();
    clone->SetValue(1, 11);
    EXPECT_EQ(counters->GetValue(1), 10);
    EXPECT_EQ(clone->GetValue(2), 20);
    EXPECT_EQ(clone->AsObject<TPureIntegersByInteger>()->GetDefaultValue()->ToString(), "0");
    EXPECT_TRUE(counters->CreateEmptyTyped()->IsEmpty());

    // While the dictionary can still change, Copy must give a different object with equal content.
    // After the freeze below, the same call returns the dictionary itself.
    const PureRef<YPureCopyable> copy = counters->Copy();
    EXPECT_NE(copy.get(), static_cast<YPureCopyable*>(counters.get()));
    EXPECT_TRUE(copy->Equals(counters.get()));

    // This copy has to be taken before FreezeTyped, since it shows that an immutable copy can be
    // had while the source stays changeable.
    const PureRef<YPureImmutableIntegersByInteger> immutable = counters->ImmutableCopyTyped();
    EXPECT_TRUE(immutable->IsFrozen());
    EXPECT_EQ(immutable->GetValue(2), 20);
    const PureRef<YPureImmutableIntegersByInteger> frozen = counters->FreezeTyped();
    // Freezing works in place and returns the same object. Both sides are brought to YPureObject
    // so that the comparison is one of identity between different interfaces.
    EXPECT_EQ(frozen->As<YPureObject>(), counters->As<YPureObject>());
    EXPECT_EQ(counters->Copy()->As<YPureObject>(), counters->As<YPureObject>());
    EXPECT_EQ(counters->ImmutableCopyTyped(), frozen);
    // The message prints the unchanged content, which shows that the refused write of key 3 left
    // nothing behind.
    EXPECT_EQ(ErrorOf([&] { counters->SetValue(3, 30); }), "Modification frozen TPureIntegersByInteger{2: 2=20, 1=10}.");
    EXPECT_EQ(ErrorOf([&] { counters->Remove(1); }), "Modification frozen TPureIntegersByInteger{2: 2=20, 1=10}.");
}

TEST(TPureIntegersByInteger, RestoresIntegerBoxes)
{
    const auto source = PureNew<TPureIntegersByInteger>(0);
    source->SetValue(4, 40);
    source->SetValue(-9, 90);
    const auto storage = PureNew<TCollectionStorage>();
    source->Store(storage.get());

    const auto target = PureNew<TPureIntegersByInteger>(0);
    target->Restore(storage.get());
    // The single request names a class for the key and one for the value, as both are boxed
    // integers. Dictionaries with string keys, tested further down, record only one class.
    EXPECT_EQ(storage->ClassesAsked, (QStringList{"TPureInteger/TPureInteger"}));
    EXPECT_TRUE(target->Equals(source.get()));
}

TEST(TPureObjectsByInteger, NullIntegerIsANilKey)
{
    const auto objects = PureNew<TPureObjectsByInteger>();
    const auto value = PureNew<TPureString>("x");
    objects->SetObject(5, value.get());
    // Comparing pointers shows that the dictionary hands back the very object it was given, not an
    // equal one.
    EXPECT_EQ(objects->GetObject(5).get(), static_cast<YPureObject*>(value.get()));
    EXPECT_EQ(objects->GetObject(6), nullptr);

    // NullInteger is no valid key here: reading, writing and removing all raise this message
    // instead of treating the key as absent. The pair 5="x" in it shows that the refused calls
    // changed nothing.
    const QString message = "Key cannot be nil when accessing dictionary TPureObjectsByInteger{1: 5=\"x\"}.";
    EXPECT_EQ(ErrorOf([&] { objects->GetObject(NullInteger); }), message);
    EXPECT_EQ(ErrorOf([&] { objects->SetObject(NullInteger, value.get()); }), message);
    EXPECT_EQ(ErrorOf([&] { objects->Remove(NullInteger); }), message);

    // A shallow clone has its own pairs but shares the value objects. Removing key 5 from the
    // source therefore leaves the clone's count at 1.
    const PureRef<YPureObjectsByInteger> shallow = objects->ShallowCloneTyped();
    EXPECT_EQ(shallow->GetObject(5).get(), static_cast<YPureObject*>(value.get()));
    // Remove returns the pair it took out, so the caller can still read its key and value.
    EXPECT_EQ(objects->Remove(5)->ToString(), "5=\"x\"");
    EXPECT_TRUE(objects->IsEmpty());
    EXPECT_EQ(shallow->GetCount(), 1);
}

TEST(TPureObjectsByString, IgnoringCaseKeepsTheStoredName)
{
    // With true, names are matched without regard to case, but GetText returns the spelling under
    // which the name was stored: asking for "PORT" gives "Port".
    const auto values = PureNew<TPureObjectsByString>(true);
    values->SetString("Port", "80");
    EXPECT_EQ(values->GetStringOrNull("PORT"), "80");
    EXPECT_EQ(values->GetText("PORT"), "Port");
    EXPECT_EQ(values->GetText("Host"), NullString);

    const auto exact = PureNew<TPureObjectsByString>(false);
    exact->SetString("Port", "80");
    EXPECT_EQ(exact->GetStringOrNull("PORT"), NullString);
    EXPECT_EQ(exact->GetStringOrNull("Port"), "80");
    EXPECT_EQ(PureNew<TPureObjectsByString>()->GetKeyComparator(), DefaultComparator());
}

TEST(TPureObjectsByString, TypedValuesAndTheirNullForms)
{
    const auto values = PureNew<TPureObjectsByString>();
    // Setters and getters are two views of the same dictionary: what goes in through one is
    // counted in values and read through the other.
    const PureRef<YPureTypedSetters> setters = values->Setters();
    const PureRef<YPureTypedGetters> getters = values->Getters();

    setters->SetString("s", "text");
    setters->SetInteger("i", -4);
    setters->SetNullBoolean("n", nbFalse);
    setters->SetBoolean("b", true);
    // 2.5 and 45000.25 have exact binary forms, so these doubles can be compared with EXPECT_EQ
    // instead of a tolerance.
    setters->SetExtended("e", 2.5);
    setters->SetDateTime("d", 45000.25);
    setters->SetEntid("id", QByteArray("\x01\xAB", 2));
    EXPECT_EQ(values->GetCount(), 7);

    EXPECT_EQ(getters->GetString("s"), "text");
    EXPECT_EQ(getters->GetInteger("i"), -4);
    // A nullable boolean and a plain one are stored alike: the value set as nbFalse is read here
    // as a bool, and "b", set as a bool, is read below as nbTrue.
    EXPECT_FALSE(getters->GetBoolean("n"));
    EXPECT_EQ(getters->GetNullBoolean("n"), nbFalse);
    EXPECT_EQ(getters->GetNullBoolean("b"), nbTrue);
    EXPECT_EQ(getters->GetExtended("e"), 2.5);
    EXPECT_EQ(getters->GetDateTime("d"), 45000.25);
    EXPECT_EQ(getters->GetEntid("id"), QByteArray("\x01\xAB", 2));

    // The NULL form of each type removes the name.
    setters->SetString("s", NullString);
    setters->SetInteger("i", NullInteger);
    setters->SetNullBoolean("n", nbNull);
    setters->SetExtended("e", NullExtended());
    // Zero is the null form of a date, so a stored date can never be 0.
    setters->SetDateTime("d", 0);
    setters->SetEntid("id", QByteArray());
    // Six of the seven names are gone. "b" stays because a plain bool has no null form; setting it
    // to false below stores false.
    EXPECT_EQ(values->ToString(), "{1: \"b\"=true}");

    EXPECT_EQ(getters->GetStringOrNull("s"), NullString);
    EXPECT_EQ(getters->GetIntegerOrNull("i"), NullInteger);
    EXPECT_EQ(getters->GetNullBoolean("n"), nbNull);
    // NaN never equals itself, so the null form has to be tested with isnan.
    EXPECT_TRUE(std::isnan(getters->GetExtendedOrNull("e")));
    EXPECT_EQ(getters->GetDateTimeOrZero("d"), 0);
    EXPECT_TRUE(getters->GetEntidOrEmpty("id").isEmpty());
    setters->SetBoolean("b", false);
    EXPECT_EQ(values->ToString(), "{1: \"b\"=false}");
}

TEST(TPureObjectsByString, RequiredValuesMustBePresentAndOfTheirType)
{
    const auto values = PureNew<TPureObjectsByString>();
    // The dictionary is still empty when these run, so every getter that requires a value must
    // fail with the same text, ending in {}.
    const std::pair<const char*, std::function<void()>> getters[] = {
        {"GetString", [&] { values->GetString("Port"); }},
        {"GetInteger", [&] { values->GetInteger("Port"); }},
        {"GetBoolean", [&] { values->GetBoolean("Port"); }},
        {"GetExtended", [&] { values->GetExtended("Port"); }},
        {"GetDateTime", [&] { values->GetDateTime("Port"); }},
        {"GetEntid", [&] { values->GetEntid("Port"); }},
    };
    for (const auto& [name, get] : getters)
        EXPECT_EQ(ErrorOf(get), "TPureObjectsByString: Non nullable value \"Port\" not exists in dictionary {}.")
            << name;

    values->SetString("Port", "80");
    EXPECT_EQ(ErrorOf([&] { values->GetInteger("Port"); }),
              "Object of class TPureString is not supporting interface {E6035C96-22D8-46C9-92A6-4DC87270B65E}.");
    // The OrNull getters forgive only a missing name. A value of another type still raises, here a
    // string read as an integer.
    EXPECT_THROW(values->GetIntegerOrNull("Port"), EPureError);
    EXPECT_EQ(ErrorOf([&] { values->GetObject(NullString); }),
              "Key cannot be nil when accessing dictionary TPureObjectsByString{1: \"Port\"=\"80\"}.");
}

TEST(TPureObjectsByString, StoredAsNamedPairs)
{
    const auto values = PureNew<TPureObjectsByString>(1);
    values->SetString("name", "Orbo");
    values->SetInteger("count", 3);
    EXPECT_EQ(values->GetStorageKind(), 2);
    const auto storage = PureNew<TCollectionStorage>();
    values->Store(storage.get());
    // Each pair is written under its own name, in this order; a string value is printed in quotes
    // and an integer without them.
    EXPECT_EQ(storage->Written, (QStringList{"name:\"Orbo\"", "count:3"}));

    const auto restored = PureNew<TPureObjectsByString>(true);
    restored->Restore(storage.get());
    // The values are a string and an integer, so no single class fits them all, and the request is
    // recorded as nil.
    EXPECT_EQ(storage->ClassesAsked, (QStringList{"nil"}));
    // The comparator comes from the constructor of the restored dictionary, so the stored "name"
    // is found as "NAME".
    EXPECT_EQ(restored->GetString("NAME"), "Orbo");
    EXPECT_EQ(restored->GetInteger("Count"), 3);
    EXPECT_EQ(restored->GetKeyComparator()->ClassName(), "TPureStringComparator");

    // The clone keeps the comparator as well: "COUNT" finds the value stored as "count".
    const PureRef<YPureObjectsByString> shallow = restored->ShallowCloneTyped();
    EXPECT_EQ(shallow->Getters()->GetInteger("COUNT"), 3);
}

TEST(TPointersByString, PointersByName)
{
    int a = 0;
    int b = 0;
    const auto pointers = PureNew<TPointersByString>();
    // A null pointer is never stored: for an absent name the call does nothing, and for a present
    // one, as with "b" below, it removes the pair.
    pointers->SetPointer("x", nullptr);
    EXPECT_TRUE(pointers->IsEmpty());
    EXPECT_EQ(pointers->GetPointer("x"), nullptr);

    pointers->SetPointer("a", &a);
    pointers->SetPointer("b", &b);
    EXPECT_EQ(pointers->GetPointer("a"), &a);
    pointers->SetPointer("b", nullptr);
    EXPECT_EQ(pointers->GetCount(), 1);
    EXPECT_EQ(pointers->GetText("a"), "a");

    const PureRef<YPointersByString> clone = pointers->CloneTyped();
    clone->SetPointer("a", &b);
    EXPECT_EQ(pointers->GetPointer("a"), &a);
    EXPECT_EQ(clone->GetPointer("a"), &b);
    EXPECT_TRUE(pointers->CreateEmptyTyped()->IsEmpty());

    const PureRef<YImmutablePointersByString> frozen = pointers->FreezeTyped();
    EXPECT_EQ(pointers->ImmutableCopyTyped(), frozen);
    // The address of a differs from run to run, so the expected text is formatted from it. The
    // next check compares only the 19 characters of "Modification frozen" for the same reason.
    EXPECT_EQ(ErrorOf([&] { pointers->SetPointer("c", &a); }),
              PureFormat("Modification frozen TPointersByString{1: \"a\"=%p}.", static_cast<const void*>(&a)));
    EXPECT_EQ(ErrorOf([&] { pointers->Remove("a"); }).left(19), "Modification frozen");
    // Removing an absent name changes nothing, so even a frozen dictionary answers with nullptr
    // and does not raise.
    EXPECT_EQ(pointers->Remove("zz"), nullptr);
}

TEST(TPureIntegersByString, KeysAreExactTextsAndNullIntegerRemoves)
{
    const auto positions = PureNew<TPureIntegersByString>();
    // Reading an absent key does not add it: the count is still 0 afterwards.
    EXPECT_EQ(positions->GetValue("a"), NullInteger);
    EXPECT_EQ(positions->GetCount(), 0);

    positions->SetValue("a", 5);
    // Without a comparator that ignores case, "a" and "A" are two keys, and removing one leaves
    // the other.
    positions->SetValue("A", 7);
    EXPECT_EQ(positions->GetCount(), 2);
    EXPECT_EQ(positions->GetValue("a"), 5);
    EXPECT_EQ(positions->GetValue("A"), 7);

    positions->SetValue("a", NullInteger);
    EXPECT_EQ(positions->GetCount(), 1);
    EXPECT_EQ(positions->GetValue("a"), NullInteger);

    const QString message = "Key cannot be nil when accessing dictionary TPureIntegersByString{1: \"A\"=7}.";
    EXPECT_EQ(ErrorOf([&] { positions->GetValue(NullString); }), message);
    EXPECT_EQ(ErrorOf([&] { positions->SetValue(NullString, 1); }), message);
}

TEST(TPureIntegersByString, CopiesAndFreezesAsAValue)
{
    const auto positions = PureNew<TPureIntegersByString>(40);
    positions->SetValue("x", 1);
    EXPECT_EQ(positions->GetStorageKind(), 2);
    EXPECT_EQ(positions->GetCapacity(), 40);

    const PureRef<YPureIntegersByString> clone = positions->CloneTyped();
    clone->SetValue("x", 2);
    EXPECT_EQ(positions->GetValue("x"), 1);
    // The capacity given to the constructor passes on to the clone.
    EXPECT_EQ(clone->AsObject<TPureIntegersByString>()->GetCapacity(), 40);
    EXPECT_TRUE(positions->CreateEmptyTyped()->IsEmpty());

    const PureRef<YPureImmutableIntegersByString> frozen = positions->FreezeTyped();
    EXPECT_TRUE(frozen->IsFrozen());
    EXPECT_EQ(positions->ImmutableCopyTyped(), frozen);
    EXPECT_EQ(ErrorOf([&] { positions->SetValue("x", 3); }), "Modification frozen TPureIntegersByString{1: \"x\"=1}.");
    // The frozen reference is the same object as positions, so this read also shows that the
    // refused write of 3 did not get through.
    EXPECT_EQ(frozen->GetValue("x"), 1);
}

TEST(TPureIntegersByString, StoredAndRestoredEqual)
{
    const auto source = PureNew<TPureIntegersByString>();
    source->SetValue("B1|123|1", 4);
    // The two keys differ only in the case of their first letter, so a restore that folded case
    // would lose one of them.
    source->SetValue("b1|123|1", -9);
    const auto storage = PureNew<TCollectionStorage>();
    source->Store(storage.get());

    const auto target = PureNew<TPureIntegersByString>();
    target->Restore(storage.get());
    // Only the class of the values is asked for; the keys are plain texts.
    EXPECT_EQ(storage->ClassesAsked, (QStringList{"TPureInteger"}));
    EXPECT_TRUE(target->Equals(source.get()));
    EXPECT_EQ(target->GetValue("b1|123|1"), -9);
}
