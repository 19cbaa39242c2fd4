/*
 * Checks two helpers: a comparator that matches a text against a pattern word by word, and a list
 * that reorders XML nodes. In a pattern, *Name accepts one word and records it as a variable,
 * while other words must equal those of the text. Options are set on the comparator before
 * Matches, and the variables are read after it.
 */
#include "kinds/tax/common/TMeaningComparator.h"
#include "kinds/tax/common/TXmlNodeHolder.h"
#include "foundation/xml/MsXml.h"

#include <gtest/gtest.h>

TEST(TMeaningComparator, MatchesWordByWordAndCollectsTheVariables)
{
    struct TCase
    {
        const char* pattern;
        const char* text;
        bool longer;
        bool skipEmpty;
        bool matches;
        QStringList variables;
    };
    // Letter case is ignored by default, but accents count: "Stránka" is not "Strana". A bare *
    // accepts a word without recording it. Variables found before a mismatch remain. Two spaces
    // enclose an empty word, so Page becomes empty and 3 is left over, unless empty words are
    // skipped.
    const TCase cases[] = {
        {"Strana *Page řádek *Line", "Strana 3 řádek 5", false, false, true, {"Page=3", "Line=5"}},
        {"Strana *Page řádek *Line", "strana 3 ŘÁDEK 5", false, false, true, {"Page=3", "Line=5"}},
        {"Strana *Page", "Stránka 3", false, false, false, {}},
        {"Strana *Page řádek", "Strana 3", false, false, false, {"Page=3"}},
        {"Strana *Page", "Strana 3 navíc", false, false, false, {"Page=3"}},
        {"Strana *Page", "Strana 3 navíc", true, false, true, {"Page=3"}},
        {"Strana * řádek *Line", "Strana x řádek 7", false, false, true, {"Line=7"}},
        {"Strana *Page", "Strana  3", false, false, false, {"Page="}},
        {"Strana *Page", "Strana  3  ", false, true, true, {"Page=3"}},
    };
    // A new comparator for each case keeps options and variables from carrying over.
    for (const TCase& c : cases) {
        TMeaningComparator comparator;
        comparator.AcceptLongerText = c.longer;
        comparator.SkipEmptyWords = c.skipEmpty;
        EXPECT_EQ(comparator.Matches(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.matches)
            << c.pattern << " / " << c.text;
        EXPECT_EQ(comparator.Variables(), c.variables) << c.pattern << " / " << c.text;
    }
}

TEST(TMeaningComparator, QuotesKeepDelimitersAndAreStrippedFromValuesUnlessKept)
{
    TMeaningComparator comparator;
    // With a quote character set, the space inside "Kód země" no longer splits it, so *Name takes
    // both words.
    comparator.QuoteChars = QStringLiteral("\"");
    comparator.RecordWords = true;
    ASSERT_TRUE(comparator.Matches(QStringLiteral("Pole *Name chybí"), QStringLiteral("Pole \"Kód země\" chybí")));
    EXPECT_EQ(comparator.Value(QStringLiteral("Name")), "Kód země");
    // The recorded words keep their quotes even where Value strips them.
    EXPECT_EQ(comparator.TextWords(), QStringList({"Pole", "\"Kód země\"", "chybí"}));
    comparator.KeepQuotes = true;
    ASSERT_TRUE(comparator.Matches(QStringLiteral("Pole *Name chybí"), QStringLiteral("Pole \"Kód země\" chybí")));
    EXPECT_EQ(comparator.Value(QStringLiteral("Name")), "\"Kód země\"");
    // The earlier options still hold; now the small p of "pole" alone prevents the match.
    comparator.CaseSensitive = true;
    EXPECT_FALSE(comparator.Matches(QStringLiteral("pole *Name chybí"), QStringLiteral("Pole x chybí")));
}

TEST(TXmlNodeHolderList, SortsStablyAndAppendsTheNodesBackInThatOrder)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    ASSERT_TRUE(xml.LoadXml(QStringLiteral("<r><a k=\"2\" n=\"1\"/><b/><a k=\"1\" n=\"2\"/><a k=\"2\" n=\"3\"/></r>")));
    TXmlNode root = xml.DocumentElement();
    TXmlNodeHolderList holders;
    holders.Fill(root.SelectNodes(QStringLiteral("a")));
    holders.StableSortBy([](const TXmlNode& node) { return node.GetAttribute(QStringLiteral("k")); });
    // Appending a node that is already in the tree moves it to the end, so b, which is not in the
    // list, comes first. The keys 2, 1, 2 put a2 in front, and a1 stays before a3 because equal
    // keys keep their order.
    holders.AppendTo(root);
    QStringList order;
    for (TXmlNode child = root.FirstChild(); child; child = child.NextSibling())
        order << child.NodeName() + child.GetAttribute(QStringLiteral("n"));
    EXPECT_EQ(order, QStringList({"b", "a2", "a1", "a3"}));
}
