/*
 * Checks TXmlDictionary, which answers lookups by key, value or position within a group of entries
 * read from XML. A group is given as "name", as "name|key" for the entries with that foreign key,
 * or as "name|" for those without one, and counting, searching and reading accept the same text.
 * The tests share one dictionary loaded by Fixture, apart from the loading test, which replaces
 * the contents and so uses its own.
 */
#include "filing/dictionaries/TXmlDictionary.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"

#include <gtest/gtest.h>

namespace {

TXmlDictionary& Fixture()
{
    // Loaded on the first call and kept for the whole run, so a test must not load anything else
    // into it.
    static TXmlDictionary dictionary = [] {
        TXmlDictionary loaded;
        loaded.LoadFromResource(QStringLiteral("DictionaryFixture"), QStringLiteral("tests"));
        return loaded;
    }();
    return dictionary;
}

QStringList Keys(const TDictionary& dictionary, const QString& group)
{
    QStringList keys;
    for (int i = 0; i < dictionary.GetCount(group); ++i)
        keys.append(dictionary.GetEntryAt(group, i).Key);
    return keys;
}

} // namespace

TEST(TXmlDictionary, GroupSpecificationsSelectTheirLists)
{
    // The lists are not sorted by key: 451 stands before 13, and 2999 before 2998. These last two
    // have no foreign key, so "pracUfo2013|" finds just them. An unknown group or foreign key
    // gives an empty list and no error.
    const struct
    {
        const char* Group;
        QStringList Keys;
    } cases[] = {
        {"ufo2013", {"451", "13", "461"}},
        {"pracUfo2013", {"2001", "2002", "2101", "2999", "2998"}},
        {"pracUfo2013|451", {"2001", "2002"}},
        {"pracUfo2013|461", {"2101"}},
        {"pracUfo2013|", {"2999", "2998"}},
        {"pracUfo2013|999", {}},
        {"missing", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Keys(Fixture(), QString::fromLatin1(c.Group)), c.Keys) << c.Group;
}

TEST(TXmlDictionary, LookupsInARestrictedList)
{
    const TXmlDictionary& dictionary = Fixture();
    // Positions count within the restricted list. 2101 exists in the group but belongs to 461, so
    // under 451 it gives -1.
    EXPECT_EQ(dictionary.IndexOfKey(QStringLiteral("pracUfo2013|451"), QStringLiteral("2002")), 1);
    EXPECT_EQ(dictionary.IndexOfKey(QStringLiteral("pracUfo2013|451"), QStringLiteral("2101")), -1);
    EXPECT_EQ(dictionary.IndexOfKey(QStringLiteral("pracUfo2013|"), QStringLiteral("2001")), -1);
    EXPECT_FALSE(dictionary.HasKey(QStringLiteral("pracUfo2013|"), QStringLiteral("2002")));
    EXPECT_TRUE(dictionary.HasKey(QStringLiteral("pracUfo2013"), QStringLiteral("2002")));
    EXPECT_EQ(dictionary.IndexOfKey(QStringLiteral("ufo2013"), QStringLiteral("451 ")), -1);
}

TEST(TXmlDictionary, EntriesAndTheirTexts)
{
    const TXmlDictionary& dictionary = Fixture();
    const TEntry prague = dictionary.GetEntry(QStringLiteral("ufo2013"), QStringLiteral("451"));
    EXPECT_EQ(prague.Value, QStringLiteral("Prahu"));
    EXPECT_EQ(prague.Value2, QStringLiteral("pndaab6"));
    EXPECT_EQ(prague.ForeignKey, QString());
    EXPECT_FALSE(prague.Canceled);
    EXPECT_EQ(dictionary.GetEntry(QStringLiteral("pracUfo2013"), QStringLiteral("2001")).ForeignKey,
              QStringLiteral("451"));
    EXPECT_TRUE(dictionary.GetEntry(QStringLiteral("AnoNe"), QStringLiteral("X")).Canceled);
    EXPECT_FALSE(dictionary.GetEntry(QStringLiteral("AnoNe"), QStringLiteral("N")).Canceled);
    EXPECT_EQ(dictionary.GetEntry(QStringLiteral("AnoNe"), QStringLiteral("A")).Value, QStringLiteral("ano"));
    // Written out with try, because the message is compared too and EXPECT_THROW checks just the
    // type.
    try {
        dictionary.GetEntry(QStringLiteral("ufo2013"), QStringLiteral("999"));
        FAIL() << "no exception";
    } catch (const EKeyNotFound& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("The key \"999\" does not exist in the group \"ufo2013\"."));
    }
    EXPECT_THROW(dictionary.GetEntryAt(QStringLiteral("ufo2013"), 3), EPureError);
    EXPECT_THROW(dictionary.GetEntryAt(QStringLiteral("ufo2013"), -1), EPureError);
}

TEST(TXmlDictionary, FormatEntryAndValues)
{
    const TXmlDictionary& dictionary = Fixture();
    const QString ufo = QStringLiteral("ufo2013");
    EXPECT_EQ(dictionary.FormatEntry(ufo, QStringLiteral("451"), QString(), QStringLiteral("FÚ pro %1:s")),
              QStringLiteral("FÚ pro Prahu"));
    EXPECT_EQ(dictionary.FormatEntry(ufo, QStringLiteral("999"), QString(), QStringLiteral("FÚ pro %1:s")), QString());
    EXPECT_EQ(dictionary.FormatEntry(ufo, QStringLiteral("999"), QStringLiteral("?? %s"), QStringLiteral("%1:s")),
              QStringLiteral("?? 999"));
    // The last argument makes the search ignore case, which has to work for Czech letters such as
    // Ř and Ý as well.
    EXPECT_EQ(dictionary.IndexOfValue(ufo, QStringLiteral("PRAHU"), true), 0);
    EXPECT_EQ(dictionary.IndexOfValue(ufo, QStringLiteral("PRAHU"), false), -1);
    EXPECT_EQ(dictionary.IndexOfValue(ufo, QStringLiteral("STŘEDOČESKÝ KRAJ"), true), 2);
}

// Keys and group names come from documents: they are compared, never made
// part of a query.
TEST(TXmlDictionary, KeysThatLookLikeQueriesFindOnlyThemselves)
{
    const TXmlDictionary& dictionary = Fixture();
    // Pasted between the quotes of an XPath predicate, this text would end it and add a search
    // over other entries.
    const QString injected = QStringLiteral("\"] | //Entry[@key=\"");
    const QString groups[] = {QStringLiteral("ufo2013"), QStringLiteral("ufo2013|") + injected,
                              QStringLiteral("ufo2013\"] | //Group[@name=\"AnoNe")};
    for (const QString& group : groups) {
        EXPECT_EQ(dictionary.IndexOfKey(group, injected), -1) << group.toStdString();
        // A is a key of AnoNe, so it would turn up if the third group text were run as a query.
        EXPECT_EQ(dictionary.IndexOfKey(group, QStringLiteral("A")), -1) << group.toStdString();
    }
    EXPECT_EQ(dictionary.GetCount(QStringLiteral("ufo2013|") + injected), 0);
    EXPECT_EQ(dictionary.IndexOfKey(QStringLiteral("Quotes"), QStringLiteral("a\"b")), 0);
    EXPECT_EQ(dictionary.IndexOfKey(QStringLiteral("Quotes"), QStringLiteral("a'b")), 1);
    EXPECT_EQ(Keys(dictionary, QStringLiteral("Quotes|x\"] | //Entry[@key=\"")), QStringList{QStringLiteral("a\"b")});
}

TEST(TXmlDictionary, SwitchingGroupsKeepsAnswersRight)
{
    const TXmlDictionary& dictionary = Fixture();
    // The second round comes back to groups asked before, so an answer left over from another
    // group would show: 2101 is at 0 under 461 but at 2 in the full group.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(dictionary.IndexOfKey(QStringLiteral("ufo2013"), QStringLiteral("461")), 2);
        EXPECT_EQ(dictionary.IndexOfKey(QStringLiteral("pracUfo2013|461"), QStringLiteral("2101")), 0);
        EXPECT_EQ(dictionary.GetCount(QStringLiteral("AnoNe")), 4);
    }
}

TEST(TXmlDictionary, LoadingText)
{
    TXmlDictionary dictionary;
    EXPECT_EQ(dictionary.GetCount(QStringLiteral("a")), 0);
    // A byte order mark before the first tag must not stop the parser.
    dictionary.LoadFromText(QChar(0xFEFF) + QStringLiteral("<Dictionary version=\"1.0\"><Group name=\"a\">"
                                                           "<Entry key=\"1\" value=\"jedna\"/></Group></Dictionary>"));
    EXPECT_EQ(dictionary.GetCount(QStringLiteral("a")), 1);
    EXPECT_THROW(dictionary.LoadFromText(QStringLiteral("<Dictionary><Group>")), EXmlParseError);
    // The failed load has dropped the earlier contents too, so group a is gone.
    EXPECT_EQ(dictionary.GetCount(QStringLiteral("a")), 0);
    dictionary.LoadFromText(QStringLiteral("<Dictionary><Group name=\"a\"><Entry key=\"1\" canceled=\"maybe\"/>"
                                           "</Group></Dictionary>"));
    // The wrong canceled value gets through loading and fails when the entry is read.
    EXPECT_THROW(dictionary.GetEntryAt(QStringLiteral("a"), 0), EConvertError);
    EXPECT_THROW(dictionary.LoadFromResource(QStringLiteral("NoSuchDictionary"), QStringLiteral("FILE")), EResNotFound);
}

TEST(TXmlDictionary, PlaceholderGroupsAreKnownByTheirComment)
{
    // The part behind | does not matter, and a group that does not exist is no placeholder.
    const struct
    {
        const char* Group;
        bool Placeholder;
    } cases[] = {{"NotCarried", true}, {"NotCarried|Q", true}, {"ufo2013", false}, {"AnoNe", false}, {"missing", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Fixture().IsPlaceholder(QString::fromLatin1(c.Group)), c.Placeholder) << c.Group;
}
