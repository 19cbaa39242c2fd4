/*
 * Runs the archive and work-in-progress listings against a database and compares their rows with
 * what was filed. A test adds filings, loads a dump inside a transaction and reads it back as Ids
 * and headings, then often changes the table with plain SQL and loads again. The Boolean answers
 * of Load, LoadMore and ReloadAround are checked as closely as the rows, because they tell whether
 * the listing changed. The dumps keep their rows and open ends between calls, so the order of the
 * calls within a test matters.
 */
#include "database/TDbaseSqlLiteral.h"
#include "foundation/collections/PureBoxes.h"
#include "foundation/object/NullValues.h"
#include "jmhz/JehlaCreator.h"
#include "shell/listing/TGeneralDump.h"
#include "shell/listing/TProcessingDump.h"
#include "shell/listing/TPvsSubmissionItem.h"
#include "tests/shell/ListingFixture.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using TFiling = ListingFixture::TFiling;

// Gives each test one subject, Alfa, to file under, and helpers that reduce a dump to Ids and
// heading texts, which compare and print easily.
class ListingTest : public ListingFixture
{
protected:
    void SetUp() override
    {
        ListingFixture::SetUp();
        Alfa = AddSubject(QStringLiteral("Alfa"));
    }

    // Lists Alfa's filings in storage 2. The zeros leave flow and tag unfiltered, and the default
    // NullInteger does the same for the year.
    PureRef<TGeneralDump> Archive(int year = NullInteger)
    {
        return PureNew<TGeneralDump>(QStringLiteral("Archiv"),
                                     PureNew<TDumpEmptyInfo>(QStringLiteral("Prázdno"), TDumpEmptyInfo::Plain, QString()),
                                     Alfa, 2, 0, 0, year);
    }

    // Each row: an item's Id, or a heading as "#caption" or "##caption" by
    // its level.
    static QStringList RowsOf(YDump* dump)
    {
        QStringList rows;
        for (int i = 0; i < dump->GetCount(); ++i) {
            const PureRef<YPureObject> row = dump->GetItem(i);
            // An item is tried first; whatever is not an item must be a heading. A heading of
            // level 0 gets one "#" and one of level 1 gets two.
            if (const PureRef<YSubmissionItem> item = row->TryAs<YSubmissionItem>())
                rows << QString::number(item->GetId());
            else {
                const PureRef<YDumpTitle> title = row->As<YDumpTitle>();
                rows << QString(title->GetLevel() + 1, u'#') + title->GetCaption();
            }
        }
        return rows;
    }

    // Headings are left out, so an index into this list is not a row number: with one heading on
    // top, item 500 is row 501.
    static QList<int> ItemIds(YDump* dump)
    {
        QList<int> ids;
        for (int i = 0; i < dump->GetCount(); ++i)
            if (const PureRef<YSubmissionItem> item = dump->GetItem(i)->TryAs<YSubmissionItem>())
                ids << item->GetId();
        return ids;
    }

    // The action's result is stored before the commit and returned after it, so the action must
    // return a value. Each call gets a transaction of its own and so sees what earlier calls and
    // updates have committed.
    template <class F>
    auto InTransaction(F action)
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        auto result = action(transaction.get());
        transaction->Commit();
        return result;
    }

    // Loads pages towards an end until none is fetched; answers the pages
    // fetched, at most a bound so that a stalled paging fails instead of
    // running on.
    int LoadAllTowards(YDump* dump, TDumpDirection direction)
    {
        int pages = 0;
        // The bound is tested before the call, so there are at most 50 loads. The final load that
        // answers false is not counted.
        while (pages < 50 && InTransaction([&](YDbaseTransaction* t) { return dump->LoadMore(direction, t); }))
            ++pages;
        return pages;
    }

    // The Ids in the listing's order: newest MasterTime first, then the
    // higher Id.
    QList<int> ArchiveIdsInOrder()
    {
        // Plain SQL gives the expected order independently of the paging under test. It filters by
        // storage alone, so it matches Archive() only while Alfa is the one subject with such
        // filings.
        QList<int> ids;
        for (const QStringList& row :
             Rows(QStringLiteral("SELECT Id FROM Submissions WHERE Storage=2 ORDER BY MasterTime DESC, Id DESC")))
            ids << row[0].toInt();
        return ids;
    }

    int Alfa = 0;
};

TEST_F(ListingTest, PagesOfEqualTimesComeWithoutLossOrRepetitionBothWays)
{
    // A thousand filings share ten days, a hundred to each, so the time alone can't order them and
    // the Id has to break the ties.
    QList<TFiling> filings;
    for (int i = 0; i < 1000; ++i)
        filings << TFiling{2, 1, 1, QStringLiteral("2025-01-%1 10:00:00").arg(1 + i % 10, 2, 10, QChar(u'0'))};
    AddFilings(Alfa, filings);
    const QList<int> expected = ArchiveIdsInOrder();

    // The first load takes 100 rows and four further pages bring the other 900. The full
    // comparison with the SQL order would show a row lost or repeated where two pages meet.
    const PureRef<TGeneralDump> down = Archive();
    EXPECT_TRUE(InTransaction([&](YDbaseTransaction* t) { return down->Load(100, t); }));
    EXPECT_EQ(LoadAllTowards(down.get(), TDumpDirection::Older), 4);
    EXPECT_EQ(ItemIds(down.get()), expected);
    EXPECT_EQ(RowsOf(down.get()).first(), QStringLiteral("#Archiv"));

    // After a change, the window around a row in the middle, then pages up
    // and down.
    const PureRef<TGeneralDump> around = down;
    // Row 0 is the only heading, since the filings are all of one year, so row 501 is the item
    // with index 500.
    const PureRef<YPureObject> middle = down->GetItem(501);
    // Only the description changes, so the expected order still holds afterwards.
    Run(QStringLiteral("UPDATE Submissions SET Description='změna' WHERE Id=%1").arg(expected[0]));
    // Of the 60 rows asked for, 30 come before the middle one, which puts it at index 30. The
    // window thus covers items 470 to 529, and both its ends fall inside runs of equal times.
    EXPECT_TRUE(InTransaction([&](YDbaseTransaction* t) { return around->ReloadAround(middle.get(), 60, t, 30); }));
    EXPECT_EQ(ItemIds(around.get()).mid(30, 1), QList<int>{middle->As<YSubmissionItem>()->GetId()});
    EXPECT_EQ(ItemIds(around.get()).size(), 60);
    EXPECT_FALSE(around->IsEndLoaded(TDumpDirection::Newer));
    EXPECT_FALSE(around->IsEndLoaded(TDumpDirection::Older));
    // The top heading belongs to the newest end. It is missing while newer rows remain unread and
    // comes back once paging reaches that end.
    EXPECT_NE(RowsOf(around.get()).first(), QStringLiteral("#Archiv"));
    EXPECT_EQ(LoadAllTowards(around.get(), TDumpDirection::Newer), 2);
    EXPECT_EQ(LoadAllTowards(around.get(), TDumpDirection::Older), 2);
    EXPECT_EQ(ItemIds(around.get()), expected);
    EXPECT_EQ(RowsOf(around.get()).first(), QStringLiteral("#Archiv"));
}

// Five rows out of five asked for don't tell whether more follow, so the older end stays open.
// Loading the same again answers false because nothing differs. The next page is empty but still
// answers true, since it closes the end; after that both directions answer false.
TEST_F(ListingTest, AFullFirstPageLeavesTheOlderEndOpenUntilAnEmptyPage)
{
    AddFilings(Alfa, QList<TFiling>(5, TFiling{}));
    const PureRef<TGeneralDump> dump = Archive();
    EXPECT_TRUE(InTransaction([&](YDbaseTransaction* t) { return dump->Load(5, t); }));
    EXPECT_FALSE(dump->IsEndLoaded(TDumpDirection::Older));
    EXPECT_FALSE(InTransaction([&](YDbaseTransaction* t) { return dump->Load(5, t); }));
    EXPECT_TRUE(InTransaction([&](YDbaseTransaction* t) { return dump->LoadMore(TDumpDirection::Older, t); }));
    EXPECT_TRUE(dump->IsEndLoaded(TDumpDirection::Older));
    EXPECT_EQ(ItemIds(dump.get()).size(), 5);
    EXPECT_FALSE(InTransaction([&](YDbaseTransaction* t) { return dump->LoadMore(TDumpDirection::Older, t); }));
    EXPECT_FALSE(InTransaction([&](YDbaseTransaction* t) { return dump->LoadMore(TDumpDirection::Newer, t); }));

    // A larger page asked for reloads while the older end is open only.
    const PureRef<TGeneralDump> partial = Archive();
    // Three of the five rows leave the end open, so asking for 10 reads again and gets all five.
    // That page came back short and closed the end, so asking for 20 changes nothing.
    InTransaction([&](YDbaseTransaction* t) { return partial->Load(3, t); });
    EXPECT_TRUE(InTransaction([&](YDbaseTransaction* t) { return partial->Load(10, t); }));
    EXPECT_EQ(ItemIds(partial.get()).size(), 5);
    EXPECT_FALSE(InTransaction([&](YDbaseTransaction* t) { return partial->Load(20, t); }));
}

// The newest year has no heading of its own and stands directly under "#Archiv"; each older year
// brings one before its first row. A listing without rows has no heading at all.
TEST_F(ListingTest, HeadingsMarkTheOlderYearsAndTheNewestEnd)
{
    struct TCase
    {
        const char* Name;
        QStringList Times;
        QStringList Expected; // with the Ids numbered from 1 in insertion order
    };
    const TCase cases[] = {
        {"one year", {"2025-01-01 10:00:00", "2025-12-31 23:59:59"}, {"#Archiv", "2", "1"}},
        {"three years",
         {"2023-06-01 10:00:00", "2025-02-01 10:00:00", "2024-05-01 10:00:00", "2025-01-01 10:00:00"},
         {"#Archiv", "2", "4", "##2024", "3", "##2023", "1"}},
        {"none", {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from an empty table, or the rows of the case before would be listed
        // too.
        Run(QStringLiteral("DELETE FROM Submissions"));
        QList<TFiling> filings;
        for (const QString& time : c.Times)
            filings << TFiling{2, 1, 1, time};
        const QList<int> ids = AddFilings(Alfa, filings);
        const PureRef<TGeneralDump> dump = Archive();
        InTransaction([&](YDbaseTransaction* t) { return dump->Load(100, t); });
        // The database chooses the Ids, so they are turned into insertion numbers before
        // comparing. An Id that was not inserted here would become "0", which no case expects.
        QStringList rows = RowsOf(dump.get());
        for (QString& row : rows)
            if (!row.startsWith(u'#'))
                row = QString::number(ids.indexOf(row.toInt()) + 1);
        EXPECT_EQ(rows, c.Expected);
    }
}

// Each filter that is set adds one condition, joined by "and" in a fixed order. Zero for storage,
// flow or tag and NullInteger for subject or year add none, so a dump without filters has an empty
// expression.
TEST_F(ListingTest, FiltersBecomeTheWhereClause)
{
    struct TCase
    {
        int SubjectId;
        int Storage, Flow, Tag;
        int Year;
        QString Expected;
    };
    const TCase cases[] = {
        {NullInteger, 0, 0, 0, NullInteger, QString()},
        {5, 2, 0, 0, NullInteger, QStringLiteral("SubjectId=5 and Storage=2")},
        {5, 2, 1, 3, 2024,
         QStringLiteral("SubjectId=5 and Storage=2 and Flow=1 and Tag=3 and Extract(Year from MasterTime)=2024")},
        {NullInteger, 0, 2, 0, 2020, QStringLiteral("Flow=2 and Extract(Year from MasterTime)=2020")},
    };
    for (const TCase& c : cases) {
        const PureRef<TGeneralDump> dump =
            PureNew<TGeneralDump>(QString(), nullptr, c.SubjectId, std::uint8_t(c.Storage), std::uint8_t(c.Flow),
                                  std::uint8_t(c.Tag), c.Year);
        EXPECT_EQ(dump->FilterExpression(), c.Expected);
    }

    // One filing has the default storage and the other storage 1, so finding both shows that no
    // storage is filtered.
    AddFilings(Alfa, {{}, {1}});
    const PureRef<TGeneralDump> all = PureNew<TGeneralDump>(QStringLiteral("Vše"), nullptr, NullInteger, std::uint8_t(0),
                                                            std::uint8_t(0), std::uint8_t(0), NullInteger);
    // The recorder has to exist before the load whose statements it is to catch.
    TDbaseLogRecorder log;
    InTransaction([&](YDbaseTransaction* t) { return all->Load(10, t); });
    EXPECT_EQ(ItemIds(all.get()).size(), 2);
    // Exactly one statement may read the submissions, and an empty filter must drop the word WHERE
    // as well, since WHERE with nothing after it is not valid SQL.
    const QStringList statements = log.Lines().filter(QStringLiteral("FROM Submissions"));
    ASSERT_EQ(statements.size(), 1) << log.Lines().join(u'\n').toStdString();
    EXPECT_FALSE(statements[0].contains(QStringLiteral("WHERE"))) << statements[0].toStdString();
}

TEST_F(ListingTest, TheKeysetQueryTravelsAsAQuotedLiteral)
{
    // The 89 milliseconds must come out as ".0890": without the leading zero they would read as
    // 890. With Id 42 as the start, a row of the same time and Id 42 or 41 is taken, Id 43 is not,
    // and any earlier time is taken whatever its Id.
    const TSubmissionRowKey start{EncodeDateTime(2025, 3, 4, 5, 6, 7, 89), 42};
    const QString query =
        TGeneralDump::KeysetQuery(QStringLiteral("SubjectId=5"), start, TDumpDirection::Older, false, std::nullopt);
    // Without a row count no FIRST is written, which leaves two spaces after SELECT. The filter
    // has its own parentheses, so it stays one operand of the "and" whatever it contains.
    EXPECT_EQ(query, QStringLiteral("SELECT  Id, SubjectId, Storage, Flow, Tag, Annotation, ClassName, GeneralState, "
                                    "Channel, MasterTime, SpecificData, Description, BaseData\r\n"
                                    "FROM Submissions\r\nWHERE\r\n(SubjectId=5) and\r\n"
                                    "((MasterTime = '2025-03-04 05:06:07.0890' and Id <= 42) or "
                                    "(MasterTime < '2025-03-04 05:06:07.0890'))\r\n"
                                    "ORDER BY MasterTime DESC, Id DESC"));
    EXPECT_TRUE(TGeneralDump::KeysetQuery(QString(), start, TDumpDirection::Newer, true, 300)
                    .startsWith(QStringLiteral("SELECT FIRST 300 Id,")));

    // Each quote inside the text is doubled, so the times quoted in a query don't end the literal
    // that carries it.
    const PureRef<TDbaseSqlLiteral> literal = PureNew<TDbaseSqlLiteral>();
    literal->SetString(QStringLiteral("MasterTime < '2025-03-04 05:06:07.0890'"));
    EXPECT_EQ(literal->GetSqlText(), QStringLiteral("'MasterTime < ''2025-03-04 05:06:07.0890'''"));

    // The engine runs it, milliseconds and all.
    const QList<int> ids = AddFilings(Alfa, {{2, 1, 1, QStringLiteral("2025-03-04 05:06:07.089")},
                                             {2, 1, 1, QStringLiteral("2025-03-04 05:06:07.090")},
                                             {2, 1, 1, QStringLiteral("2025-03-04 05:06:07.088")}});
    const PureRef<TGeneralDump> dump = Archive();
    InTransaction([&](YDbaseTransaction* t) { return dump->Load(10, t); });
    // Row 0 is the heading and row 1 the newest filing, so row 2 is the middle one, with a
    // neighbour on each side for the reload around it.
    const PureRef<YPureObject> row = dump->GetItem(2);
    ASSERT_EQ(row->As<YSubmissionItem>()->GetId(), ids[0]);
    Run(QStringLiteral("UPDATE Submissions SET Description='změna'"));
    EXPECT_TRUE(InTransaction([&](YDbaseTransaction* t) { return dump->ReloadAround(row.get(), 10, t, 5); }));
    EXPECT_EQ(ItemIds(dump.get()), (QList<int>{ids[1], ids[0], ids[2]}));
}

// A row kept from an earlier load is looked up by its place in the order, so it need not exist any
// more. The answer is the first row below that place, or the last row when nothing is below.
TEST_F(ListingTest, ARemovedRowIsFoundAtTheRowBelowIt)
{
    const QList<int> ids = AddFilings(Alfa, {{2, 1, 1, QStringLiteral("2025-01-04 10:00:00")},
                                             {2, 1, 1, QStringLiteral("2025-01-03 10:00:00")},
                                             {2, 1, 1, QStringLiteral("2025-01-02 10:00:00")},
                                             {2, 1, 1, QStringLiteral("2025-01-01 10:00:00")}});
    const PureRef<TGeneralDump> dump = Archive();
    InTransaction([&](YDbaseTransaction* t) { return dump->Load(10, t); });
    ASSERT_EQ(RowsOf(dump.get()).size(), 5);
    // These references keep the row objects alive over the reloads that replace the dump's rows.
    const PureRef<YPureObject> heading = dump->GetItem(0);
    const PureRef<YPureObject> second = dump->GetItem(2);
    const PureRef<YPureObject> last = dump->GetItem(4);
    // With false a heading is no valid answer and the item row after it is given; with true the
    // heading itself is.
    EXPECT_EQ(dump->IndexOfPosition(false, heading.get()), 1);
    EXPECT_EQ(dump->IndexOfPosition(true, heading.get()), 0);

    // The second and fourth items go, leaving the heading, ids[0] and ids[2]. The place of the
    // second now leads to ids[2] in row 2, and the fourth, with nothing below it, falls back to
    // the same row.
    Run(QStringLiteral("DELETE FROM Submissions WHERE Id IN (%1, %2)").arg(ids[1]).arg(ids[3]));
    EXPECT_TRUE(InTransaction([&](YDbaseTransaction* t) { return dump->Load(10, t); }));
    EXPECT_EQ(RowsOf(dump.get()), (QStringList{"#Archiv", QString::number(ids[0]), QString::number(ids[2])}));
    EXPECT_EQ(dump->IndexOfPosition(false, second.get()), 2);
    EXPECT_EQ(dump->IndexOfPosition(false, last.get()), 2);
    EXPECT_EQ(dump->IndexOfPosition(true, last.get()), 2);

    Run(QStringLiteral("DELETE FROM Submissions"));
    InTransaction([&](YDbaseTransaction* t) { return dump->Load(10, t); });
    EXPECT_EQ(dump->GetCount(), 0);
    // An empty listing has no row to fall back to, so the answer is -1.
    EXPECT_EQ(dump->IndexOfPosition(true, second.get()), -1);
}

TEST_F(ListingTest, AListingIsTheSameWhateverItsYear)
{
    // Separate objects count as the same listing when their class and settings agree. The year is
    // left out of the comparison, while another tag, another empty-list title or another dump
    // class makes a difference.
    const PureRef<TGeneralDump> archive = Archive();
    EXPECT_TRUE(archive->IsSameAs(Archive(2024).get()));
    EXPECT_FALSE(archive->IsSameAs(PureNew<TGeneralDump>(QStringLiteral("Archiv"),
                                                         PureNew<TDumpEmptyInfo>(QStringLiteral("Prázdno"),
                                                                                 TDumpEmptyInfo::Plain, QString()),
                                                         Alfa, 2, 0, 3, NullInteger)
                                       .get()));
    EXPECT_FALSE(archive->IsSameAs(PureNew<TGeneralDump>(QStringLiteral("Archiv"),
                                                         PureNew<TDumpEmptyInfo>(QStringLiteral("Jinak"),
                                                                                 TDumpEmptyInfo::Plain, QString()),
                                                         Alfa, 2, 0, 0, NullInteger)
                                       .get()));
    EXPECT_FALSE(archive->IsSameAs(PureNew<TProcessingDump>().get()));
    EXPECT_TRUE(PureNew<TProcessingDump>()->IsSameAs(PureNew<TProcessingDump>().get()));
}

TEST_F(ListingTest, UnknownClassesAreSkippedWithoutEndingOrStallingThePaging)
{
    // From the newest down there is one known row, then two more unknown rows than a page holds,
    // then three known ones. The unknown block therefore fills one page and runs over into the
    // next.
    QList<TFiling> filings;
    for (int i = 0; i < 3; ++i)
        filings << TFiling{2, 1, 1, QStringLiteral("2025-01-01 10:00:00")};
    for (int i = 0; i < TGeneralDump::PageSize + 2; ++i)
        filings << TFiling{2, 1, 1, QStringLiteral("2025-01-02 10:00:00"), 0, QStringLiteral("TNoSuchClass")};
    filings << TFiling{2, 1, 1, QStringLiteral("2025-01-03 10:00:00")};
    const QList<int> ids = AddFilings(Alfa, filings);

    TDbaseLogRecorder log(TPureLogLevel::Warning);
    const PureRef<TGeneralDump> dump = Archive();
    InTransaction([&](YDbaseTransaction* t) { return dump->Load(1, t); });
    EXPECT_EQ(ItemIds(dump.get()), QList<int>{ids.last()});
    // A page of unknown rows alone.
    EXPECT_TRUE(InTransaction([&](YDbaseTransaction* t) { return dump->LoadMore(TDumpDirection::Older, t); }));
    EXPECT_EQ(ItemIds(dump.get()), QList<int>{ids.last()});
    EXPECT_FALSE(dump->IsEndLoaded(TDumpDirection::Older));
    // The next page holds the two remaining unknown rows and the three known ones, and being short
    // it also closes the end. One page is therefore counted.
    EXPECT_EQ(LoadAllTowards(dump.get(), TDumpDirection::Older), 1);
    EXPECT_EQ(ItemIds(dump.get()), (QList<int>{ids.last(), ids[2], ids[1], ids[0]}));
    const QStringList warnings = log.Lines().filter(QStringLiteral("TNoSuchClass"));
    // One warning per unknown row also shows that no page was read twice. The first names the
    // unknown row with the highest Id, because their times are equal.
    EXPECT_EQ(warnings.size(), TGeneralDump::PageSize + 2);
    EXPECT_TRUE(warnings.first().contains(QString::number(ids[ids.size() - 2]))) << warnings.first().toStdString();

    // A first page of unknown rows alone keeps the older end open.
    const PureRef<TGeneralDump> unknownFirst = Archive();
    // Without the only known row at the top, the five newest rows are all unknown. The listing is
    // empty, without even a heading, yet a full page was read and more may follow.
    Run(QStringLiteral("DELETE FROM Submissions WHERE Id=%1").arg(ids.last()));
    InTransaction([&](YDbaseTransaction* t) { return unknownFirst->Load(5, t); });
    EXPECT_EQ(unknownFirst->GetCount(), 0);
    EXPECT_FALSE(unknownFirst->IsEndLoaded(TDumpDirection::Older));
}

TEST_F(ListingTest, TheLoaderMakesTheItemOfEachStoredClass)
{
    // A filing without a class name becomes a TPvsSubmissionItem, one whose name the service
    // recognises is built by RestoreManager, and the third keeps the fixture's default class. The
    // times fall from one to the next, so the rows keep the insertion order.
    const QList<int> ids = AddFilings(Alfa, {{2, 1, 1, QStringLiteral("2025-01-03 10:00:00"), 0, NullString},
                                             {2, 1, 1, QStringLiteral("2025-01-02 10:00:00"), 0, QStringLiteral("TJmhzManager")},
                                             {2, 1, 1, QStringLiteral("2025-01-01 10:00:00")}});
    TJehlaListing creator;
    creator.IsManagerClassName = [](const QString& name) { return name == QStringLiteral("TJmhzManager"); };
    creator.RestoreManager = [](YDbaseCommand* row, YImmutableSubjectList* subjects,
                                YDbaseTransaction* transaction) -> PureRef<YPureObject> {
        return PureNew<TTestListingItem>(row, subjects, transaction);
    };
    JehlaListingService.Set(creator);
    const PureRef<TGeneralDump> dump = Archive();
    InTransaction([&](YDbaseTransaction* t) { return dump->Load(10, t); });
    JehlaListingService.Set(TJehlaListing());
    ASSERT_EQ(ItemIds(dump.get()), (QList<int>{ids[0], ids[1], ids[2]}));
    EXPECT_TRUE(dump->GetItem(1)->IsInstanceOf<TPvsSubmissionItem>());
    EXPECT_TRUE(dump->GetItem(2)->IsInstanceOf<TTestListingItem>());
    EXPECT_EQ(dump->GetItem(1)->As<YSubmissionItem>()->GetSubject()->GetId(), Alfa);
}

TEST_F(ListingTest, ItemListsAnswerForAllTheirItems)
{
    AddFilings(Alfa, {{2, 1}, {2, 2}, {2, 1}});
    Run(QStringLiteral("UPDATE Submissions SET Description='Poznámka'"));
    const PureRef<TGeneralDump> dump = Archive();
    InTransaction([&](YDbaseTransaction* t) { return dump->Load(10, t); });
    const PureRef<TSubmissionItemList> items = PureNew<TSubmissionItemList>();
    // An empty list answers true for both questions about all notes, having no item to contradict
    // them, and false for the question whether a flow occurs.
    EXPECT_TRUE(items->AllNotesEmpty());
    EXPECT_TRUE(items->AllNotesSame());
    EXPECT_FALSE(items->HasFlow(TSubmissionFlow::Outgoing));
    // The heading is passed over, so four rows give three items.
    for (int i = 0; i < dump->GetCount(); ++i)
        if (IsDumpItem(dump->GetItem(i).get()))
            items->Add(dump->GetItem(i).get());
    EXPECT_TRUE(items->HasFlow(TSubmissionFlow::Incoming));
    EXPECT_FALSE(items->AllNotesEmpty());
    EXPECT_TRUE(items->AllNotesSame());
    EXPECT_EQ(items->As<YDumpSelection>()->GetCount(), 3);
}

// Keeps one dump for the whole test, since what a load answers depends on what the same dump
// showed before.
class ProcessingDumpTest : public ListingTest
{
protected:
    // The default of 50 is more than any of these tests files, so the page size matters only where
    // a count is passed.
    bool Load(int count = 50) { return InTransaction([&](YDbaseTransaction* t) { return Dump->Load(count, t); }); }
    std::uint8_t EmptyKind() { return Dump->GetEmptyInfo()->GetKind(); }

    const PureRef<TProcessingDump> Dump = PureNew<TProcessingDump>();
};

TEST_F(ProcessingDumpTest, FlowsComeInTheWorkOrderWithTheCompanyColumnFromTwoCompanies)
{
    // Outgoing filings come before incoming ones and the higher Id comes first within a flow. The
    // fourth filing is in storage 2 and must not appear.
    const QList<int> ids = AddFilings(Alfa, {{1, 2}, {1, 1}, {1, 1}, {2, 1}, {1, 2}});
    EXPECT_TRUE(Load());
    EXPECT_EQ(RowsOf(Dump.get()), (QStringList{"#Rozpracované", QString::number(ids[2]), QString::number(ids[1]),
                                              "#Příchozí", QString::number(ids[4]), QString::number(ids[0])}));
    EXPECT_EQ(Dump->GetColumns(), dcDefaultButton);
    EXPECT_FALSE(Load());

    // A second subject is enough to show the company column, even without a filing of its own, and
    // the load answers true although the rows are the same.
    AddSubject(QStringLiteral("Beta"));
    EXPECT_TRUE(Load());
    EXPECT_EQ(Dump->GetColumns(), dcDefaultButton | dcSubject);
    // Row 3 is the heading of the second flow, so the position moves on to its first item in row
    // 4.
    EXPECT_EQ(Dump->IndexOfPosition(false, Dump->GetItem(3).get()), 4);
    // Everything has been read already, so the answer is false and a null transaction will do.
    EXPECT_FALSE(Dump->LoadMore(TDumpDirection::Older, nullptr));
}

// A work in progress longer than a page reads as much as asked from the top
// and the rest towards the older end, the flows' headings coming with their
// first rows; a reload after a change reads again as far as the position.
TEST_F(ProcessingDumpTest, ALongWorkInProgressIsReadFromTheTopAPageAtATime)
{
    const QList<int> ids = AddFilings(Alfa, {{1, 2}, {1, 1}, {1, 2}, {1, 1}, {1, 1}, {1, 2}, {1, 1}});
    const QStringList whole{"#Rozpracované", QString::number(ids[6]), QString::number(ids[4]), QString::number(ids[3]),
                            QString::number(ids[1]), "#Příchozí", QString::number(ids[5]), QString::number(ids[2]),
                            QString::number(ids[0])};
    // The count is of items and headings come on top: two items make three rows, and five items
    // reach into the second flow and make seven.
    EXPECT_TRUE(Load(2));
    EXPECT_EQ(RowsOf(Dump.get()), whole.mid(0, 3));
    EXPECT_FALSE(Load(2));
    EXPECT_TRUE(Load(5));
    EXPECT_EQ(RowsOf(Dump.get()), whole.mid(0, 7));
    EXPECT_FALSE(InTransaction([&](YDbaseTransaction* t) { return Dump->LoadMore(TDumpDirection::Newer, t); }));
    EXPECT_TRUE(InTransaction([&](YDbaseTransaction* t) { return Dump->LoadMore(TDumpDirection::Older, t); }));
    EXPECT_EQ(RowsOf(Dump.get()), whole);
    EXPECT_FALSE(Dump->LoadMore(TDumpDirection::Older, nullptr));

    const QList<int> added = AddFilings(Alfa, {{1, 1}});
    // Row 6 is ids[5], the first incoming filing. After the new filing is put on top it is the
    // sixth item, and the reload reads from the top through it and one item further, seven in all,
    // although only 2 were asked for.
    const PureRef<YPureObject> position = Dump->GetItem(6);
    EXPECT_TRUE(InTransaction([&](YDbaseTransaction* t) { return Dump->ReloadAround(position.get(), 2, t, 1); }));
    // The first eight rows leave out ids[0], which the next page brings. The new filing goes right
    // below the first heading, at index 1.
    QStringList reloaded = whole.mid(0, 8);
    reloaded.insert(1, QString::number(added[0]));
    EXPECT_EQ(RowsOf(Dump.get()), reloaded);
    EXPECT_TRUE(InTransaction([&](YDbaseTransaction* t) { return Dump->LoadMore(TDumpDirection::Older, t); }));
    reloaded << QString::number(ids[0]);
    EXPECT_EQ(RowsOf(Dump.get()), reloaded);
}

TEST_F(ProcessingDumpTest, EmptyingAfterEveryFilingWasAcceptedSmilesOnce)
{
    struct TCase
    {
        const char* Name;
        QList<int> States;
        std::uint8_t Kind;
    };
    const TCase cases[] = {
        {"all accepted", {3, 3}, TDumpEmptyInfo::Finished},
        {"one rejected", {3, 2}, TDumpEmptyInfo::Plain},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QList<TFiling> filings;
        for (const int state : c.States)
            filings << TFiling{1, 1, 1, QStringLiteral("2025-01-01 10:00:00"), state};
        AddFilings(Alfa, filings);
        Load();
        EXPECT_EQ(EmptyKind(), TDumpEmptyInfo::Plain);
        // Moving the filings to another storage empties the work in progress without deleting
        // them.
        Run(QStringLiteral("UPDATE Submissions SET Storage=2"));
        EXPECT_TRUE(Load());
        EXPECT_EQ(Dump->GetCount(), 0);
        EXPECT_EQ(EmptyKind(), c.Kind);
        // The Finished message lasts for one load. The following load returns to Plain, and that
        // change alone makes it answer true; when the message was Plain all along, it answers
        // false.
        EXPECT_EQ(Load(), c.Kind == TDumpEmptyInfo::Finished);
        EXPECT_EQ(EmptyKind(), TDumpEmptyInfo::Plain);
        EXPECT_FALSE(Load());
        // The dump serves the next case too, so it is loaded once more on an empty table to start
        // that case with nothing shown.
        Run(QStringLiteral("DELETE FROM Submissions"));
        Load();
    }
    EXPECT_EQ(Dump->GetEmptyInfo()->GetTitle(), QStringLiteral("Nemáte žádné rozpracované formuláře"));
}

TEST(SubmissionNames, NamesAndEmptyInfos)
{
    EXPECT_EQ(StorageName(TSubmissionStorage::WorkInProgress), QStringLiteral("Rozpracované"));
    EXPECT_EQ(FlowName(TSubmissionFlow::Outgoing), QStringLiteral("Rozpracované"));
    EXPECT_EQ(StorageName(TSubmissionStorage::Bin), QStringLiteral("Koš"));
    EXPECT_EQ(FlowName(TSubmissionFlow::Incoming), QStringLiteral("Příchozí"));
    EXPECT_EQ(TagName(TSubmissionTag::Private), QStringLiteral("Privátní"));
    // Values without a name fall back to their number as text, so an unexpected code from the
    // database still shows something.
    EXPECT_EQ(TagName(TSubmissionTag(0)), QStringLiteral("0"));
    EXPECT_EQ(TagName(TSubmissionTag(6)), QStringLiteral("6"));
    EXPECT_EQ(StorageName(TSubmissionStorage(4)), QStringLiteral("4"));
    EXPECT_EQ(SubmissionStateClassName(TSubmissionStateClass::Accepted), QStringLiteral("Success"));
    EXPECT_EQ(SubmissionStateClassName(TSubmissionStateClass::Rejected), QStringLiteral("Error"));

    const auto info = [](const char* title, std::uint8_t kind, const char* text) {
        return PureNew<TDumpEmptyInfo>(QString::fromUtf8(title), kind, QString::fromUtf8(text));
    };
    // Title, kind and text must all agree, with upper and lower case kept apart. An object of
    // another class or null is unequal rather than an error.
    EXPECT_TRUE(info("A", 0, "t")->Equals(info("A", 0, "t").get()));
    EXPECT_FALSE(info("A", 0, "t")->Equals(info("A", 1, "t").get()));
    EXPECT_FALSE(info("A", 0, "t")->Equals(info("a", 0, "t").get()));
    EXPECT_FALSE(info("A", 0, "t")->Equals(info("A", 0, "T").get()));
    EXPECT_FALSE(info("A", 0, "t")->Equals(PureNew<TDumpTitle>(QStringLiteral("A"), 0).get()));
    EXPECT_FALSE(info("A", 0, "t")->Equals(nullptr));
}

} // namespace
