/*
 * Exercises the typed list classes for strings, integers and objects, mostly by building a short
 * list, changing it step by step and comparing contents after each stage. The typed calls sit on
 * top of plain object items: a null string or null integer is stored as a nil item and reads back
 * as the null value. Freezing acts on the list itself, after which attempted changes raise
 * EPureError while reads and copies still work. Later checks depend on the state left by earlier
 * calls, so the order of statements matters.
 */
#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureIntegerList.h"
#include "foundation/collections/TPureObjectList.h"
#include "foundation/collections/TPureStringList.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

QStringList Texts(YPureImmutableStringList* list)
{
    QStringList texts;
    for (int i = 0; i < list->GetCount(); ++i)
        texts << list->GetString(i);
    return texts;
}

TEST(TPureStringList, CreateSplit)
{
    const QString q = QStringLiteral("\"");
    // Delimiters are a set of characters, so "/|" splits "usr/local|bin" at both. Empty text gives
    // no words, but "a," gives two, the second empty. A delimiter between quote characters does
    // not split, and the quotes stay in the word: x="a=b" becomes x and "a=b".
    const struct
    {
        QString text;
        QString delimiters;
        bool trim;
        QString quotes;
        QStringList words;
    } cases[] = {
        {QStringLiteral("a,,b"), QStringLiteral(","), false, {}, {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QString(), QStringLiteral(","), false, {}, {}},
        {QStringLiteral("a,"), QStringLiteral(","), false, {}, {QStringLiteral("a"), QString()}},
        {QStringLiteral("x=\"a=b\""), QStringLiteral("="), false, q, {QStringLiteral("x"), QStringLiteral("\"a=b\"")}},
        {QStringLiteral("pdf, doc,  docx\t"), QStringLiteral(","), true, {},
         {QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx")}},
        {QStringLiteral("pdf, doc"), QStringLiteral(","), false, {}, {QStringLiteral("pdf"), QStringLiteral(" doc")}},
        {QStringLiteral("usr/local|bin"), QStringLiteral("/|"), false, {},
         {QStringLiteral("usr"), QStringLiteral("local"), QStringLiteral("bin")}},
        {QStringLiteral("a|{NULLstring}"), QStringLiteral("|"), false, {}, {QStringLiteral("a"), NullString}},
    };
    for (const auto& c : cases) {
        const auto list = TPureStringList::CreateSplit(c.text, c.delimiters, c.trim, c.quotes);
        EXPECT_EQ(Texts(list.get()), c.words) << c.text.toStdString();
        // The capacity matches the number of words exactly, with no spare room, even for empty
        // text.
        EXPECT_EQ(list->GetCapacity(), c.words.size());
    }
    // Comparing texts alone would not show how the null word is stored; the item itself must be
    // nil.
    const auto nullWord = TPureStringList::CreateSplit(QStringLiteral("a|{NULLstring}"), QStringLiteral("|"), false);
    EXPECT_FALSE(nullWord->GetItem(1));
}

TEST(TPureStringList, NullTextIsANilItem)
{
    const auto list = PureNew<TPureStringList>();
    list->AddString(QStringLiteral("a"));
    list->AddString(NullString);
    list->AddString(QStringLiteral("b"));
    list->AddString(NullString);
    EXPECT_FALSE(list->GetItem(1));
    EXPECT_EQ(list->GetString(1), NullString);
    EXPECT_EQ(list->IndexOfString(NullString), 1);
    EXPECT_EQ(list->LastIndexOfString(NullString), 3);
    // Join writes a nil item as {NULLstring}, the same marker CreateSplit turns back into a null
    // word, whereas ToString writes nil.
    EXPECT_EQ(list->Join(QStringLiteral(", ")), QStringLiteral("a, {NULLstring}, b, {NULLstring}"));
    EXPECT_EQ(list->JoinFormatted(QStringLiteral(";"), QStringLiteral("<%s>")),
              QStringLiteral("<a>;<{NULLstring}>;<b>;<{NULLstring}>"));
    EXPECT_EQ(list->ToString(), QStringLiteral("(4: \"a\", nil, \"b\", nil)"));
    // Setting index 0 replaces "a" with nil, and inserting then shifts everything up: the list
    // becomes z, nil, nil, b, nil.
    list->SetString(0, NullString);
    EXPECT_FALSE(list->GetItem(0));
    list->InsertString(0, QStringLiteral("z"));
    EXPECT_EQ(list->FirstString(), QStringLiteral("z"));
    EXPECT_EQ(list->LastString(), NullString);
}

TEST(TPureStringList, SearchAndRemoval)
{
    // The plain calls compare case-sensitively, so "X" is found at index 2; with the comparator
    // that ignores case, "x" at index 0 already matches.
    const auto list = TPureStringList::CreateFromArray({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("X"),
                                                        QStringLiteral("x")});
    const PureRef<YPureHashEqualityComparator> ignoringCase = CreateStringComparator(true);
    EXPECT_EQ(list->IndexOfString(QStringLiteral("X")), 2);
    EXPECT_EQ(list->IndexOfStringBy(QStringLiteral("X"), ignoringCase.get()), 0);
    EXPECT_EQ(list->LastIndexOfStringBy(QStringLiteral("Y"), ignoringCase.get()), 1);
    EXPECT_TRUE(list->ContainsString(QStringLiteral("y")));
    EXPECT_FALSE(list->ContainsString(QStringLiteral("Y")));
    EXPECT_TRUE(list->ContainsStringBy(QStringLiteral("Y"), ignoringCase.get()));
    // Removal takes out all matches and returns how many: "x" goes from indexes 0 and 3, leaving y
    // and X. Removing a text that is not there returns 0 without an error.
    EXPECT_EQ(list->RemoveString(QStringLiteral("x")), 2);
    EXPECT_EQ(Texts(list.get()), QStringList({QStringLiteral("y"), QStringLiteral("X")}));
    EXPECT_EQ(list->RemoveStringBy(QStringLiteral("x"), ignoringCase.get()), 1);
    EXPECT_EQ(list->RemoveString(QStringLiteral("nothing")), 0);
    EXPECT_EQ(Texts(list.get()), QStringList({QStringLiteral("y")}));
}

TEST(TPureStringList, EmptyListReads)
{
    const auto list = PureNew<TPureStringList>();
    // Asking an empty list for its first or last string gives the null string, while reading by
    // index raises an error.
    EXPECT_EQ(list->FirstString(), NullString);
    EXPECT_EQ(list->LastString(), NullString);
    EXPECT_EQ(list->Join(QStringLiteral(",")), QString());
    try {
        list->GetString(0);
        // Reached only when no exception was thrown. The explicit try block is there because the
        // message text is compared, which EXPECT_THROW cannot do.
        ADD_FAILURE() << "no error raised";
    } catch (const EPureError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Accessing/deleting item at index 0 in empty TPureStringList()."));
    }
    const auto mixed = PureNew<TPureStringList>();
    // The untyped Add accepts an integer object in a string list; the mismatch surfaces only when
    // the item is read as a string.
    mixed->Add(PureNew<TPureInteger>(1).get());
    EXPECT_THROW(mixed->GetString(0), EPureError);
}

TEST(TPureStringList, CopiesAndFreezing)
{
    const auto list = TPureStringList::CreateFromArray({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(list->GetCapacity(), 2);

    const PureRef<YPureStringList> clone = list->CloneStrings();
    EXPECT_EQ(clone->ClassName(), QStringLiteral("TPureStringList"));
    EXPECT_TRUE(clone->Equals(list.get()));
    EXPECT_EQ(list->CreateEmptyStrings()->GetCount(), 0);

    // On a list that is still writable this yields a separate frozen object, so the check has to
    // come before FreezeStrings below.
    const PureRef<YPureImmutableStringList> immutable = list->ImmutableStrings();
    EXPECT_TRUE(immutable->IsFrozen());
    EXPECT_FALSE(immutable->IsSameObject(list.get()));

    // Freezing returns the same object, not a copy. From then on ImmutableStrings and Copy also
    // hand back the list itself, and CloneStrings is the way to get a writable copy.
    const PureRef<YPureImmutableStringList> frozen = list->FreezeStrings();
    EXPECT_TRUE(frozen->IsSameObject(list.get()));
    EXPECT_TRUE(list->ImmutableStrings()->IsSameObject(list.get()));
    EXPECT_TRUE(list->As<YPureCopyable>()->Copy()->IsSameObject(list.get()));
    EXPECT_FALSE(list->CloneStrings()->IsFrozen());

    // The lambdas capture the list by reference and run only in the loop below. Freezing a second
    // time counts as a change too. Each attempt must fail with the same message, which shows the
    // two original items, so nothing was altered before the error.
    const std::function<void()> changes[] = {
        [&] { list->AddString(QStringLiteral("c")); },
        [&] { list->InsertString(0, QStringLiteral("c")); },
        [&] { list->SetString(0, QStringLiteral("c")); },
        [&] { list->RemoveString(QStringLiteral("a")); },
        [&] { list->RemoveStringBy(QStringLiteral("a"), CreateStringComparator(true).get()); },
        [&] { list->FreezeStrings(); },
    };
    for (const auto& change : changes) {
        try {
            change();
            ADD_FAILURE() << "no error raised";
        } catch (const EPureError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Modification frozen TPureStringList(2: \"a\", \"b\")."));
        }
    }
    EXPECT_EQ(Texts(list.get()), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(TPureIntegerList, NullIntegerIsANilItem)
{
    // The list is 1, nil, 1, so searching for 1 from the front gives index 0 and from the back
    // index 2.
    const auto list = PureNew<TPureIntegerList>();
    list->AddInteger(1);
    list->AddInteger(NullInteger);
    list->AddInteger(1);
    EXPECT_FALSE(list->GetItem(1));
    EXPECT_EQ(list->GetInteger(1), NullInteger);
    EXPECT_TRUE(list->ContainsInteger(NullInteger));
    EXPECT_EQ(list->IndexOfInteger(1), 0);
    EXPECT_EQ(list->LastIndexOfInteger(1), 2);
    EXPECT_FALSE(list->ContainsInteger(2));
    EXPECT_EQ(list->ToString(), QStringLiteral("(3: 1, nil, 1)"));
    // SetInteger overwrites, giving 5, nil, 1; InsertInteger shifts, giving nil, 5, nil, 1.
    // Removing the null integer then drops both nil items, and removing 1 leaves only 5.
    list->SetInteger(0, 5);
    list->InsertInteger(0, NullInteger);
    EXPECT_EQ(list->ToString(), QStringLiteral("(4: nil, 5, nil, 1)"));
    EXPECT_EQ(list->RemoveInteger(NullInteger), 2);
    EXPECT_EQ(list->RemoveInteger(1), 1);
    EXPECT_EQ(list->ToString(), QStringLiteral("(1: 5)"));
}

TEST(TPureIntegerList, CopiesAndFreezing)
{
    const auto list = PureNew<TPureIntegerList>();
    list->AddInteger(3);
    const PureRef<YPureIntegerList> clone = list->CloneIntegers();
    EXPECT_TRUE(clone->Equals(list.get()));
    EXPECT_EQ(clone->ClassName(), QStringLiteral("TPureIntegerList"));
    EXPECT_EQ(list->CreateEmptyIntegers()->ClassName(), QStringLiteral("TPureIntegerList"));
    // Before freezing, the immutable form is another object; after it, the list itself. Swapping
    // these lines would make the first check fail.
    EXPECT_FALSE(list->ImmutableIntegers()->IsSameObject(list.get()));
    EXPECT_TRUE(list->FreezeIntegers()->IsSameObject(list.get()));
    EXPECT_TRUE(list->ImmutableIntegers()->IsSameObject(list.get()));
    EXPECT_THROW(list->AddInteger(1), EPureError);
    EXPECT_THROW(list->SetInteger(0, 1), EPureError);
    EXPECT_THROW(list->InsertInteger(0, 1), EPureError);
    EXPECT_THROW(list->RemoveInteger(3), EPureError);
    // A frozen list cannot be frozen again, but its value can still be read.
    EXPECT_THROW(list->FreezeIntegers(), EPureError);
    EXPECT_EQ(list->GetInteger(0), 3);
}

TEST(TPureObjectList, PublishesItemsThroughItsInterfaces)
{
    const PureRef<YPureObject> item = PureNew<TPureString>(QStringLiteral("a"));
    const auto list = PureNew<TPureObjectList>();
    list->Add(item.get());
    // The nil item occupies index 1, which gives SetItem below an existing place to overwrite.
    list->Add(nullptr);
    const PureRef<YPureObjectList> writable = list;
    EXPECT_TRUE(writable->GetItem(0)->IsSameObject(item.get()));
    writable->SetItem(1, item.get());
    // The clone is a new list holding the same item objects, so the check is on identity rather
    // than equal text.
    const PureRef<YPureObjectList> copy = writable->ShallowCloneObjects();
    EXPECT_EQ(copy->ClassName(), QStringLiteral("TPureObjectList"));
    EXPECT_TRUE(copy->GetItem(1)->IsSameObject(item.get()));
    // TryAs gives an empty reference for an interface the list does not offer. Unlike the string
    // list above, this one is not YPureCopyable.
    EXPECT_FALSE(list->TryAs<YPureCopyable>());
    EXPECT_TRUE(list->TryAs<YPureImmutableObjectList>());
}

} // namespace
