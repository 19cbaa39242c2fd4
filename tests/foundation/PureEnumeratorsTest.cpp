/*
 * Checks the enumerators that walk lists and pairs, the comparators that order and match objects,
 * and the helper that prints a walk as text. An enumerator moves forward only and hands each item
 * out as a typed reference, through a setter, or as a raw pointer whose reference the caller takes
 * over; at the end it returns false and clears its outputs. The pair tests use a small enumerator
 * defined here, whose MoveNext supplies the pairs that the base class splits into keys and values.
 * The comparator tests cover sort direction, case, Czech collation and the place of nils.
 */
#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/PureComparators.h"
#include "foundation/collections/PureEnumerators.h"
#include "foundation/collections/TPureIntegerList.h"
#include "foundation/collections/TPureStringList.h"

#include <gtest/gtest.h>

namespace {

PureRef<YPureObject> Str(const QString& v)
{
    return PureNew<TPureString>(v);
}
PureRef<YPureObject> Int(int v)
{
    return PureNew<TPureInteger>(v);
}

PureRef<TPureStringList> Strings(std::initializer_list<QString> items)
{
    return TPureStringList::CreateFromArray(QStringList(items));
}

// Reads the items by index and not through an enumerator, so the sorting tests do not depend on
// the enumerators.
QStringList Texts(TPureStringList* list)
{
    QStringList texts;
    for (int i = 0; i < list->GetCount(); ++i)
        texts << list->GetString(i);
    return texts;
}

TEST(PureEnumerators, EmptyEnumeratorStaysAtTheEnd)
{
    // One shared object serves as the empty enumerator, and an empty list hands out the same one.
    // It must therefore carry no state from one user to the next, which is why the checks below
    // run twice.
    const PureRef<YPureEnumerator>& empty = EmptyEnumerator();
    EXPECT_TRUE(empty->IsSameObject(EmptyEnumerator().get()));
    EXPECT_TRUE(empty->IsSameObject(PureNew<TPureList>()->GetEnumerator().get()));
    for (int round = 0; round < 2; ++round) {
        // Filled beforehand so that the test can see Next clear it.
        PureRef<YPureObject> item = Int(1);
        EXPECT_FALSE(empty->Next(item));
        EXPECT_FALSE(item);
        int index = 5;
        EXPECT_FALSE(empty->NextIndexed(item, index));
        EXPECT_EQ(index, -1);
        int calls = 0;
        QString target = QStringLiteral("stale");
        const TPureSetter setter = [&](YPureObject* obj) {
            ++calls;
            target = StringBoxText(obj);
        };
        // Even with nothing to deliver, the setter is called exactly once, with nil. The target
        // thus becomes NullString and does not keep "stale".
        EXPECT_FALSE(empty->NextTo(setter));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(target, NullString);
        index = 5;
        EXPECT_FALSE(empty->NextToIndexed(index, setter));
        EXPECT_EQ(index, -1);
    }
}

TEST(PureEnumerators, IndexedWalksReportListPositions)
{
    const auto list = Strings({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    const struct
    {
        PureRef<YPureEnumerator> enumerator;
        QList<int> indexes;
        QStringList texts;
    } cases[] = {
        {list->GetEnumerator(), {0, 1, 2}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {list->GetReverseEnumerator(), {2, 1, 0}, {QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}},
    };
    // The index is the item's position in the list and not a count of steps, so the reverse walk
    // over three items reports 2, 1, 0. After the last item it becomes -1.
    for (const auto& c : cases) {
        QList<int> indexes;
        QStringList texts;
        PureRef<YPureString> item;
        int index = 0;
        while (c.enumerator->NextIndexed(item, index)) {
            indexes << index;
            texts << item->GetValue();
        }
        EXPECT_EQ(index, -1);
        EXPECT_EQ(indexes, c.indexes);
        EXPECT_EQ(texts, c.texts);
        // Asking again after the end is allowed and gives the same answer, with the item left
        // empty.
        EXPECT_FALSE(c.enumerator->NextIndexed(item, index));
        EXPECT_FALSE(item);
    }
}

TEST(PureEnumerators, NextToDeliversIntoTypedVariables)
{
    const auto list = Strings({QStringLiteral("x"), NullString, QStringLiteral("z")});
    const PureRef<YPureEnumerator> enumerator = list->GetEnumerator();
    QString text;
    QStringList seen;
    QList<int> indexes;
    int index = 0;
    // The return value alone ends the loop. The null text in the middle is an ordinary item, so
    // all three positions are seen, and a loop that stopped on NullString would miss "z".
    while (enumerator->NextToIndexed(index, StringSetter(text))) {
        seen << text;
        indexes << index;
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("x"), NullString, QStringLiteral("z")}));
    EXPECT_EQ(indexes, QList<int>({0, 1, 2}));
    EXPECT_EQ(text, NullString);

    const auto numbers = PureNew<TPureIntegerList>();
    numbers->AddInteger(4);
    int number = 0;
    const PureRef<YPureEnumerator> numberEnumerator = numbers->GetEnumerator();
    EXPECT_TRUE(numberEnumerator->NextTo(IntegerSetter(number)));
    EXPECT_EQ(number, 4);
    // The failed call still writes to the variable, replacing 4 with NullInteger, so a value
    // needed after the loop has to be saved inside it.
    EXPECT_FALSE(numberEnumerator->NextTo(IntegerSetter(number)));
    EXPECT_EQ(number, NullInteger);
}

TEST(PureEnumerators, MissingInterfaceRaisesAndKeepsTheItemNext)
{
    const auto list = PureNew<TPureList>();
    list->Add(Int(1).get());
    list->Add(Str(QStringLiteral("two")).get());
    const PureRef<YPureEnumerator> enumerator = list->GetEnumerator();
    PureRef<YPureString> text;
    // The first item is an integer, so asking for a text raises. The enumerator must not move on
    // when that happens: the next call, with the right interface, still gets that item at index 0.
    EXPECT_THROW(enumerator->Next(text), EPureError);
    PureRef<YPureInteger> number;
    int index = -1;
    ASSERT_TRUE(enumerator->NextIndexed(number, index));
    EXPECT_EQ(number->GetValue(), 1);
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(enumerator->NextIndexed(text, index));
    EXPECT_EQ(text->GetValue(), QStringLiteral("two"));
    EXPECT_EQ(index, 1);
}

// Takes over a reference handed out through a raw enumerator form.
template <class I>
PureRef<I> Adopted(void* p)
{
    return PureRef<I>::Adopt(static_cast<I*>(p));
}

// A pair as the dictionaries hand it out.
class TTestPair : public TPureObject, public virtual YPurePair
{
    PURE_CLASS(TTestPair, TPureObject, YPurePair)
public:
    // The pair keeps its own references, so callers may pass temporaries. Either part may be nil,
    // and the getters then return an empty reference.
    TTestPair(YPureObject* key, YPureObject* value) : FKey(key), FValue(value) {}
    PureRef<YPureObject> GetKey() override { return FKey; }
    PureRef<YPureObject> GetValue() override { return FValue; }

private:
    PureRef<YPureObject> FKey;
    PureRef<YPureObject> FValue;
};

// Delivers the pairs of a list, as a dictionary enumerator does from its buckets.
class TTestPairEnumerator : public TPurePairEnumerator
{
    PURE_CLASS(TTestPairEnumerator, TPurePairEnumerator)
public:
    explicit TTestPairEnumerator(TPureList* pairs) : TPurePairEnumerator(pairs), FPairs(pairs) {}

protected:
    // Supplies the next pair in the interface asked for, and the inherited pair forms build on it.
    // The output is cleared first so that it is null when the walk has ended.
    bool MoveNext(const TGUID& iid, void** item) override
    {
        *item = nullptr;
        if (FNext >= FPairs->GetCount())
            return false;
        // The temporary reference from GetItem lives until the statement ends, which keeps the
        // pair alive while DeliverItem works on it.
        DeliverItem(FPairs->GetItem(FNext++).get(), iid, item);
        return true;
    }

private:
    // A plain pointer that adds no reference of its own. In these tests the list is a local
    // variable declared before the enumerator and so outlives it.
    TPureList* FPairs;
    int FNext = 0;
};

PureRef<TPureList> TwoPairs()
{
    const auto pairs = PureNew<TPureList>();
    pairs->Add(PureNew<TTestPair>(Str(QStringLiteral("a")).get(), Int(1).get()).get());
    // The nil value lets the tests tell a pair without a value from the end of the walk.
    pairs->Add(PureNew<TTestPair>(Str(QStringLiteral("b")).get(), nullptr).get());
    return pairs;
}

TEST(PureEnumerators, PairFormsDeliverKeysAndValues)
{
    const auto pairs = TwoPairs();
    {
        // Each block makes its own enumerator, because a walk cannot be started again.
        const auto enumerator = PureNew<TTestPairEnumerator>(pairs.get());
        PureRef<YPureString> key;
        PureRef<YPureInteger> value;
        ASSERT_TRUE(enumerator->NextPair(key, value));
        EXPECT_EQ(key->GetValue(), QStringLiteral("a"));
        EXPECT_EQ(value->GetValue(), 1);
        ASSERT_TRUE(enumerator->NextPair(key, value));
        EXPECT_EQ(key->GetValue(), QStringLiteral("b"));
        // A nil value is delivered as an empty reference and is not an interface error; the call
        // still returned true.
        EXPECT_FALSE(value);
        EXPECT_FALSE(enumerator->NextPair(key, value));
        EXPECT_FALSE(key);
    }
    {
        const auto enumerator = PureNew<TTestPairEnumerator>(pairs.get());
        QString key;
        void* value = nullptr;
        ASSERT_TRUE(enumerator->NextPairKeyTo(StringSetter(key), YPureInteger::IID, &value));
        EXPECT_EQ(key, QStringLiteral("a"));
        // Takes over the reference that came with the raw pointer and releases it when the
        // statement ends. The variable must not be used after that until the next call has written
        // to it.
        EXPECT_EQ(Adopted<YPureInteger>(value)->GetValue(), 1);
        ASSERT_TRUE(enumerator->NextPairKeyTo(StringSetter(key), YPureInteger::IID, &value));
        EXPECT_EQ(key, QStringLiteral("b"));
        EXPECT_FALSE(value);
        EXPECT_FALSE(enumerator->NextPairKeyTo(StringSetter(key), YPureInteger::IID, &value));
        EXPECT_EQ(key, NullString);
    }
    {
        const auto enumerator = PureNew<TTestPairEnumerator>(pairs.get());
        QString key;
        int value = 0;
        QStringList seen;
        while (enumerator->NextPairTo(StringSetter(key), IntegerSetter(value)))
            seen << PureFormat(QStringLiteral("%s=%d"), key, value);
        // The second pair has no value, so the setter stores NullInteger, which %d prints as
        // -2147483648.
        EXPECT_EQ(seen, QStringList({QStringLiteral("a=1"), QStringLiteral("b=-2147483648")}));
        EXPECT_EQ(key, NullString);
        EXPECT_EQ(value, NullInteger);
    }
    {
        const auto enumerator = PureNew<TTestPairEnumerator>(pairs.get());
        int value = 0;
        void* key = nullptr;
        ASSERT_TRUE(enumerator->NextPairValueTo(YPureString::IID, &key, IntegerSetter(value)));
        EXPECT_EQ(Adopted<YPureString>(key)->GetValue(), QStringLiteral("a"));
        EXPECT_EQ(value, 1);
    }
    {
        // The inherited forms walk the pairs themselves.
        const auto enumerator = PureNew<TTestPairEnumerator>(pairs.get());
        PureRef<YPurePair> pair;
        ASSERT_TRUE(enumerator->Next(pair));
        EXPECT_EQ(StringBoxText(pair->GetKey().get()), QStringLiteral("a"));
    }
    EXPECT_TRUE(EmptyPairEnumerator()->IsSameObject(EmptyPairEnumerator().get()));
    // Both start out filled, so the test can see that a walk without pairs clears the key and the
    // value alike.
    PureRef<YPureObject> key = Int(1);
    PureRef<YPureObject> value = Int(2);
    EXPECT_FALSE(EmptyPairEnumerator()->NextPair(key, value));
    EXPECT_FALSE(key);
    EXPECT_FALSE(value);
}

TEST(PureEnumerators, PairWithWrongValueInterfaceReleasesTheKey)
{
    const auto pairs = TwoPairs();
    const PureRef<YPureObject> firstKey = pairs->GetItem(0)->As<YPurePair>()->GetKey();
    // Taken after firstKey has added its own reference, so the count is the baseline to return to.
    // The value is an integer but is requested as a text, so the call fails when the key may
    // already have been fetched; a key left unreleased would make the count one higher.
    const int keyReferences = firstKey->RefCount();
    const auto enumerator = PureNew<TTestPairEnumerator>(pairs.get());
    PureRef<YPureString> key;
    PureRef<YPureString> value;
    EXPECT_THROW(enumerator->NextPair(key, value), EPureError);
    EXPECT_FALSE(key);
    EXPECT_EQ(firstKey->RefCount(), keyReferences);
}

// The sign of the difference gives the order: 1 against 2 yields -1. Both arguments must be
// integer boxes, and the difference has to fit in an int, as it does for the small numbers used
// here.
int CompareIntegers(YPureObject* a, YPureObject* b)
{
    return a->As<YPureInteger>()->GetValue() - b->As<YPureInteger>()->GetValue();
}

// Ignores its arguments, so the test can pass nil, and the fixed result shows that descending
// order changes the sign but keeps the size.
int AlwaysFive(YPureObject*, YPureObject*)
{
    return 5;
}

TEST(PureComparators, FunctionComparatorNegatesForDescendingOrder)
{
    EXPECT_EQ(TPureFunctionComparator::CreateForFunction(AlwaysFive, soDescending)->Compare(nullptr, nullptr), -5);
    EXPECT_EQ(TPureFunctionComparator::CreateForFunction(AlwaysFive, soAscending)->Compare(nullptr, nullptr), 5);
    const PureRef<YPureComparator> method =
        TPureFunctionComparator::CreateForMethod(soDescending, [](YPureObject* a, YPureObject* b) {
            return CompareIntegers(a, b);
        });
    // Comparing 1 with 2 gives -1, which descending order turns into a positive result, so the
    // larger number sorts first.
    EXPECT_GT(method->Compare(Int(1).get(), Int(2).get()), 0);
    EXPECT_LT(method->Compare(Int(3).get(), Int(2).get()), 0);
}

TEST(PureComparators, DefaultComparatorUsesTheObjectsOwnEquality)
{
    const PureRef<YPureHashEqualityComparator>& comparator = DefaultComparator();
    EXPECT_TRUE(comparator->IsSameObject(DefaultComparator().get()));
    // Nil is handled without calling a method on it: two nils are equal, and nil never equals an
    // object. For real objects the answer and the hash are their own, so integer 9 hashes to 9.
    EXPECT_TRUE(comparator->Equals(nullptr, nullptr));
    EXPECT_FALSE(comparator->Equals(nullptr, Int(1).get()));
    EXPECT_FALSE(comparator->Equals(Int(1).get(), nullptr));
    EXPECT_TRUE(comparator->Equals(Int(1).get(), Int(1).get()));
    EXPECT_EQ(comparator->Hash(Int(9).get()), 9);
}

TEST(PureComparators, StringComparatorIgnoringCase)
{
    const PureRef<YPureHashEqualityComparator> equality = CreateStringComparator(true);
    // The same object also offers the ordering interface, so sorting and matching follow one rule
    // for case.
    const PureRef<YPureComparator> order = equality->As<YPureComparator>();
    const auto abc = Str(QStringLiteral("abc"));
    const auto upper = Str(QStringLiteral("ABC"));
    EXPECT_EQ(order->Compare(abc.get(), upper.get()), 0);
    EXPECT_TRUE(equality->Equals(abc.get(), upper.get()));
    // Texts that compare equal must hash equal, or a hashed container would look for them in the
    // wrong place.
    EXPECT_EQ(equality->Hash(abc.get()), equality->Hash(upper.get()));
    // A positive result places nil after the text, and the swapped call must give the opposite
    // sign for sorting to be consistent.
    EXPECT_GT(order->Compare(nullptr, abc.get()), 0);
    EXPECT_LT(order->Compare(abc.get(), nullptr), 0);
    EXPECT_EQ(order->Compare(nullptr, nullptr), 0);
    EXPECT_TRUE(equality->Equals(nullptr, nullptr));
    EXPECT_FALSE(equality->Equals(nullptr, abc.get()));
    // Values that are not texts fall back to their own equality and hash.
    EXPECT_TRUE(equality->Equals(Int(3).get(), Int(3).get()));
    EXPECT_EQ(equality->Hash(Int(3).get()), 3);
    // Ordering has no such fallback: a value that is not a text raises.
    EXPECT_THROW(order->Compare(Int(3).get(), abc.get()), EPureError);

    const PureRef<YPureHashEqualityComparator> exact = CreateStringComparator(false);
    EXPECT_FALSE(exact->Equals(abc.get(), upper.get()));
    EXPECT_NE(exact->As<YPureComparator>()->Compare(abc.get(), upper.get()), 0);
}

TEST(PureComparators, CzechCollationAndDescendingOrderWithNilsLast)
{
    const auto list = Strings({QStringLiteral("hrad"), QStringLiteral("chata"), NullString, QStringLiteral("cukr"),
                               QStringLiteral("ihned"), QStringLiteral("čaj"), QStringLiteral("dům")});
    // Czech collation puts č after c and treats "ch" as a letter of its own after h, so "chata"
    // follows "hrad". Sorting by character codes would put it before "cukr".
    list->Sort(CreateStringComparator(false)->As<YPureComparator>().get());
    EXPECT_EQ(Texts(list.get()), QStringList({QStringLiteral("cukr"), QStringLiteral("čaj"), QStringLiteral("dům"),
                                              QStringLiteral("hrad"), QStringLiteral("chata"), QStringLiteral("ihned"),
                                              NullString}));

    // With 1 as the last argument the null text stays at the end although the order is descending,
    // so the place of nils is not reversed along with the texts.
    list->Sort(PureNew<TPureStringComparator>(true, soDescending, 1).get());
    EXPECT_EQ(Texts(list.get()), QStringList({QStringLiteral("ihned"), QStringLiteral("chata"), QStringLiteral("hrad"),
                                              QStringLiteral("dům"), QStringLiteral("čaj"), QStringLiteral("cukr"),
                                              NullString}));

    // With 0 as the last argument and ascending order, the null text comes first.
    list->Sort(PureNew<TPureStringComparator>(true, soAscending, 0).get());
    EXPECT_EQ(list->FirstString(), NullString);
}

TEST(PureEnumerators, DescribeItems)
{
    const auto one = Strings({QStringLiteral("x")});
    const auto two = Strings({QStringLiteral("a"), QStringLiteral("b")});
    const QString crlf = QStringLiteral("\r\n");
    // Fixes the separators and the indent character, so the cases differ only in list, limit and
    // layout mode. Each call takes a new enumerator, since printing uses up the walk.
    const auto describe = [&](TPureList* list, int maxCount, int mode, int indentCount = 2) {
        return DescribeItems(list->GetEnumerator().get(), maxCount, mode, QStringLiteral(","), indentCount, true, crlf,
                             QStringLiteral("..."), QChar(u' '));
    };
    // A single item gets no line breaks or indent even in mode 3.
    EXPECT_EQ(describe(one.get(), 10, 3), QStringLiteral("\"x\""));
    // The modes build on each other: 0 keeps everything on one line, 1 puts each item on its own
    // indented line, 2 adds a line break in front and 3 adds one at the end as well.
    EXPECT_EQ(describe(two.get(), 10, 0), QStringLiteral("\"a\",\"b\""));
    EXPECT_EQ(describe(two.get(), 10, 1), QStringLiteral("  \"a\",\r\n  \"b\""));
    EXPECT_EQ(describe(two.get(), 10, 2), QStringLiteral("\r\n  \"a\",\r\n  \"b\""));
    EXPECT_EQ(describe(two.get(), 10, 3), QStringLiteral("\r\n  \"a\",\r\n  \"b\"\r\n"));
    // With a limit of 1 and two items, the dots stand in for the rest. They follow a separator and
    // are laid out like an item, so mode 1 indents them too.
    EXPECT_EQ(describe(two.get(), 1, 0), QStringLiteral("\"a\",..."));
    EXPECT_EQ(describe(two.get(), 1, 1), QStringLiteral("  \"a\",\r\n  ..."));
    EXPECT_EQ(describe(PureNew<TPureList>().get(), 10, 3), QString());

    const auto many = PureNew<TPureIntegerList>();
    for (int i = 0; i < 30; ++i)
        many->AddInteger(i);
    // Thirty items need 29 separators, so this count shows that nothing was cut off. Without a
    // limit argument the walk below stops after ten items, 0 to 9.
    EXPECT_EQ(DescribeItems(many->GetEnumerator().get(), DescribeAllItems).count(QStringLiteral(", ")), 29);
    EXPECT_EQ(DescribeItems(many->GetEnumerator().get()),
              QStringLiteral("0, 1, 2, 3, 4, 5, 6, 7, 8, 9, ..."));
}

} // namespace
