/*
 * Checks how a list of name and value pairs answers lookups by name and by position, also after
 * its case rule changes or pairs are deleted. Each test starts from its own copy of the same four
 * pairs, so changes in one cannot affect another.
 */
#include "foundation/collections/TNamedValueList.h"

#include "foundation/object/Exception.h"

#include <gtest/gtest.h>

namespace {

// The pairs cover the edge cases: a name that occurs at both 0 and 2, an empty value, and a name
// whose first letter is outside ASCII.
TNamedValueList MakeList()
{
    TNamedValueList list;
    list.Add(TNamedValue(QStringLiteral("Function"), QStringLiteral("Send")));
    list.Add(TNamedValue(QStringLiteral("Empty"), QString()));
    list.Add(TNamedValue(QStringLiteral("Function"), QStringLiteral("Check")));
    list.Add(TNamedValue(QStringLiteral("Účet"), QStringLiteral("123")));
    return list;
}

} // namespace

TEST(NamedValueList, LooksUpTheFirstPairOfAName)
{
    const TNamedValueList list = MakeList();
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("Function")), 0);
    EXPECT_EQ(list.GetValue(QStringLiteral("Function")), "Send");
    EXPECT_EQ(list.GetItem(2).Value(), "Check");
}

TEST(NamedValueList, MissingNameAndEmptyValueDifferOnlyInHasName)
{
    const TNamedValueList list = MakeList();
    EXPECT_EQ(list.GetValue(QStringLiteral("Missing")), "");
    EXPECT_EQ(list.GetValue(QStringLiteral("Empty")), "");
    EXPECT_FALSE(list.HasName(QStringLiteral("Missing")));
    EXPECT_TRUE(list.HasName(QStringLiteral("Empty")));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("Missing")), -1);
}

TEST(NamedValueList, CaseOfNamesCountsUnlessCleared)
{
    TNamedValueList list = MakeList();
    EXPECT_TRUE(list.CaseSensitive());
    EXPECT_FALSE(list.HasName(QStringLiteral("FUNCTION")));
    EXPECT_FALSE(list.HasName(QStringLiteral("ÚČET")));

    list.SetCaseSensitive(false);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("FUNCTION")), 0);
    EXPECT_EQ(list.GetValue(QStringLiteral("účet")), "123");
    EXPECT_EQ(list.GetValue(QStringLiteral("ÚČET")), "123");
    // Ignoring case does not ignore accents, so the plain-letter spelling still finds nothing.
    EXPECT_FALSE(list.HasName(QStringLiteral("Ucet")));
}

TEST(NamedValueList, FirstLastDeleteAndRange)
{
    TNamedValueList list = MakeList();
    EXPECT_EQ(list.First().Value(), "Send");
    EXPECT_EQ(list.Last().Name(), "Účet");
    // First gives access to the stored pair itself, so the new value shows up in the lookup by
    // name.
    list.First().SetValue(QStringLiteral("Sign"));
    EXPECT_EQ(list.GetValue(QStringLiteral("Function")), "Sign");

    list.Delete(0);
    // The pair from index 2 has moved to 1 and is now the first of its name. Three pairs remain,
    // so index 3 is out of range.
    EXPECT_EQ(list.GetValue(QStringLiteral("Function")), "Check");
    EXPECT_THROW(list.GetItem(3), EPureError);
    EXPECT_THROW(list.Delete(-1), EPureError);

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_THROW(list.First(), EPureError);
    EXPECT_EQ(list.Add(TNamedValue()), 0);
}
