/*
 * Runs the triggers and the range procedure of the finished schema against real rows. The fixture
 * builds a new database with two committed subjects, and the tests then change rows through plain
 * SQL and look at the effects: counters read through the transaction's monitor, dependent rows
 * that disappear, rows returned around a separator, and values refused by a domain. Several tests
 * open more than one transaction, because what a change shows inside its own transaction and what
 * others see after the commit are checked separately.
 */
#include "DbaseScriptFixture.h"

#include "platform/IBError.h"

#include <array>

namespace {

// The order fixes the meaning of the positions in TCounters: the expected values of the cases
// follow it, and index 0 is read on its own as the count for the submissions table.
constexpr TDbaseTopic CountedTopics[] = {TDbaseTopic::SubmissionsTable, TDbaseTopic::FlowFilters,
                                         TDbaseTopic::TagFilters, TDbaseTopic::YearFilters};
using TCounters = std::array<int, std::size(CountedTopics)>;

TCounters ReadCounters(YDbaseTransaction* transaction)
{
    // The monitor is obtained from the given transaction, so the counters include that
    // transaction's own uncommitted changes.
    const PureRef<YDbaseMonitor> monitor = transaction->GetMonitor();
    TCounters counters{};
    for (std::size_t i = 0; i < counters.size(); ++i)
        counters[i] = monitor->GetState(CountedTopics[i])->GetCounter();
    return counters;
}

void Change(YDbaseTransaction* transaction, const QString& sql)
{
    transaction->NewCommandOfKind(TDbaseCommandKind::Change, sql);
}

// Takes string literals directly, so they choose this overload and are converted in one place.
void Change(YDbaseTransaction* transaction, const char* sql)
{
    Change(transaction, QString::fromLatin1(sql));
}

// A submission as "id subject storage flow tag year".
QString InsertSubmission(const QString& row)
{
    // The text must have six fields parted by single blanks. "10 1 2 1 1 2020" gives the values
    // 10, 1, 2, 1, 1 and the time 2020-05-01 12:00:00, so two rows differ in time only if their
    // years differ.
    const QStringList v = row.split(u' ');
    return QStringLiteral("INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, Description) "
                          "VALUES (%1, %2, %3, %4, %5, '%6-05-01 12:00:00', '')")
        .arg(v[0], v[1], v[2], v[3], v[4], v[5]);
}

// The carried script run on a new database with two subjects.
class DbaseSchemaTriggersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixture object is made for each test, so no rows or counters carry over from one test
        // to another.
        FDatabase.RunWholeScript();
        const PureRef<YDbaseTransactionControl> t = NewTransaction();
        Change(t.get(), "INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) VALUES (1, 'Firma 1', '', '')");
        Change(t.get(), "INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) VALUES (2, 'Firma 2', '', '')");
        // The subjects must be committed, as submissions refer to them by foreign key from other
        // transactions.
        t->Commit();
    }

    PureRef<YDbaseTransactionControl> NewTransaction() { return FDatabase.Connection->NewTransaction(); }
    int Count(YDbaseTransaction* transaction, const char* table)
    {
        return transaction->ExecuteSql(QStringLiteral("SELECT Count(*) FROM ") + QString::fromLatin1(table))->GetAsInteger();
    }

    TTestDatabase FDatabase;
};

} // namespace

TEST_F(DbaseSchemaTriggersTest, FilterCountersMoveOnlyWhenTheFilterValuesOutsideWorkInProgressChange)
{
    struct Case {
        const char* name;
        std::vector<const char*> rows;
        const char* change;
        TCounters raised; // SubmissionsTable, FlowFilters, TagFilters, YearFilters
    };
    // Storage 1 is work in progress and does not count for the filters. Elsewhere the filters are
    // nested: flow within subject and storage, tag within that flow, year within that tag. When a
    // combination appears or vanishes, its level and the ones below it are raised. Changing the
    // tag of one of two alike rows gives {1, 0, 1, 1}, because the flow remains but the tag and
    // the year beneath it are new. A row that empties one place and fills another still raises a
    // counter by just one.
    const Case cases[] = {
        {"only one of its subject and flow moved to an empty bin", {"10 1 2 1 1 2020"},
         "UPDATE Submissions SET Storage = 3 WHERE Id = 10", {1, 1, 1, 1}},
        {"only one of its subject and flow moved to a bin holding them", {"10 1 2 1 1 2020", "11 1 3 1 2 2021"},
         "UPDATE Submissions SET Storage = 3 WHERE Id = 10", {1, 1, 1, 1}},
        {"one of two alike moved beside an alike one", {"10 1 2 1 1 2020", "11 1 2 1 1 2020", "12 1 3 1 1 2020"},
         "UPDATE Submissions SET Storage = 3 WHERE Id = 10", {1, 0, 0, 0}},
        {"new in work in progress", {}, "INSERT 20 1 1 1 1 2020", {1, 0, 0, 0}},
        {"changed in work in progress", {"10 1 1 1 1 2020"}, "UPDATE Submissions SET Tag = 2, Flow = 2 WHERE Id = 10",
         {1, 0, 0, 0}},
        {"moved out of work in progress", {"10 1 1 1 1 2020"}, "UPDATE Submissions SET Storage = 2 WHERE Id = 10",
         {1, 1, 1, 1}},
        {"moved into work in progress", {"10 1 2 1 1 2020"}, "UPDATE Submissions SET Storage = 1 WHERE Id = 10",
         {1, 1, 1, 1}},
        {"first of its subject in the archive", {"10 2 2 1 1 2020"}, "INSERT 20 1 2 1 1 2020", {1, 1, 1, 1}},
        {"beside an alike one", {"10 1 2 1 1 2020"}, "INSERT 20 1 2 1 1 2020", {1, 0, 0, 0}},
        {"a new year beside its flow and tag", {"10 1 2 1 1 2020"}, "INSERT 20 1 2 1 1 2021", {1, 0, 0, 1}},
        {"a new tag beside its flow", {"10 1 2 1 1 2020", "11 1 2 1 1 2020"},
         "UPDATE Submissions SET Tag = 2 WHERE Id = 10", {1, 0, 1, 1}},
        {"the last of its kind deleted", {"10 1 2 1 1 2020", "11 1 2 2 1 2020"}, "DELETE FROM Submissions WHERE Id = 10",
         {1, 1, 1, 1}},
        {"one of two alike deleted", {"10 1 2 1 1 2020", "11 1 2 1 1 2020"}, "DELETE FROM Submissions WHERE Id = 10",
         {1, 0, 0, 0}},
        {"description changed", {"10 1 2 1 1 2020"}, "UPDATE Submissions SET Description = 'x' WHERE Id = 10",
         {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting rows are committed in a transaction of their own, so only the tested change
        // falls between the two readings.
        const PureRef<YDbaseTransactionControl> setup = NewTransaction();
        Change(setup.get(), "DELETE FROM Submissions");
        for (const char* row : c.rows)
            Change(setup.get(), InsertSubmission(row));
        setup->Commit();

        const PureRef<YDbaseTransactionControl> t = NewTransaction();
        // The counters keep growing from case to case, so only the difference between the readings
        // can be compared.
        const TCounters before = ReadCounters(t.get());
        const QString change = QString::fromLatin1(c.change);
        // The seven characters skipped are "INSERT " with its blank, which leaves the short row
        // form for InsertSubmission. Other changes are complete SQL statements.
        Change(t.get(), change.startsWith(QStringLiteral("INSERT ")) ? InsertSubmission(c.change + 7) : change);
        const TCounters after = ReadCounters(t.get());
        TCounters raised{};
        for (std::size_t i = 0; i < raised.size(); ++i)
            raised[i] = after[i] - before[i];
        EXPECT_EQ(raised, c.raised);
        // The next case deletes the rows in another transaction, which could not remove a row
        // still held by this one.
        t->Commit();
    }
}

TEST_F(DbaseSchemaTriggersTest, ChangesCountInTheirTransactionAndReachOthersAfterCommit)
{
    const PureRef<YDbaseTransactionControl> setup = NewTransaction();
    Change(setup.get(), InsertSubmission("10 1 2 1 1 2020"));
    setup->Commit();

    // Opened before the change and kept open past its commit, to show what a running transaction
    // goes on seeing.
    const PureRef<YDbaseTransactionControl> earlier = NewTransaction();
    const int committed = ReadCounters(earlier.get())[0];

    const PureRef<YDbaseTransactionControl> changing = NewTransaction();
    EXPECT_EQ(ReadCounters(changing.get())[0], committed);
    Change(changing.get(), "UPDATE Submissions SET Description = 'new' WHERE Id = 10");
    EXPECT_EQ(ReadCounters(changing.get())[0], committed + 1);

    // Asks the procedure directly each time instead of going through the monitor.
    const auto seenByEarlier = [&] {
        return earlier->ExecuteSql(QStringLiteral("SELECT SubmissionsTable FROM GetChanges"))->GetAsInteger();
    };
    EXPECT_EQ(seenByEarlier(), committed);
    changing->Commit();
    // The engine changes generators outside transaction control, so a total read live from one
    // could move here. The earlier transaction must keep the value it had before the commit.
    EXPECT_EQ(seenByEarlier(), committed);
    earlier->Commit();

    const PureRef<YDbaseTransactionControl> later = NewTransaction();
    EXPECT_EQ(ReadCounters(later.get())[0], committed + 1);

    // A rolled back change never reaches the totals.
    Change(later.get(), "UPDATE Submissions SET Description = 'lost' WHERE Id = 10");
    later->Rollback();
    // The count is read in a new transaction, since the one rolled back could not show what others
    // get to see.
    const PureRef<YDbaseTransactionControl> last = NewTransaction();
    EXPECT_EQ(ReadCounters(last.get())[0], committed + 1);
    last->Commit();
}

TEST_F(DbaseSchemaTriggersTest, DeletingASubmissionDeletesItsAttachmentsAndFiles)
{
    const PureRef<YDbaseTransactionControl> t = NewTransaction();
    for (const char* row : {"10 1 2 1 1 2020", "11 1 2 1 1 2020"})
        Change(t.get(), InsertSubmission(row));
    for (const char* sql : {
             "INSERT INTO Attachments (Id, SubmissionId, Name, Content) VALUES (20, 10, 'Document', 'a')",
             "INSERT INTO Attachments (Id, SubmissionId, Name, Content) VALUES (21, 10, 'Request', 'b')",
             "INSERT INTO Attachments (Id, SubmissionId, Name, Content) VALUES (22, 11, 'Document', 'c')",
             "INSERT INTO Files (Id, SubmissionId, Category, ClassName, SortOrder, MetaData, Data) "
             "VALUES (30, 10, 'Pdf', 'TFile', 1, '', 'd')",
             "INSERT INTO Files (Id, SubmissionId, Category, ClassName, SortOrder, MetaData, Data) "
             "VALUES (31, 11, 'Pdf', 'TFile', 1, '', 'e')",
         })
        Change(t.get(), sql);
    // The same transaction object is used again after the commit, for the delete and the queries
    // below.
    t->Commit();

    // Attachments and Files refer to this row by foreign key, so the delete can succeed only if
    // their rows go with it. Rows 22 and 31 belong to submission 11 and must stay.
    Change(t.get(), "DELETE FROM Submissions WHERE Id = 10");
    EXPECT_EQ(QueryRows(t.get(), QStringLiteral("SELECT Id FROM Attachments ORDER BY Id")), QList<QStringList>{{"22"}});
    EXPECT_EQ(QueryRows(t.get(), QStringLiteral("SELECT Id FROM Files")), QList<QStringList>{{"31"}});
    EXPECT_EQ(Count(t.get(), "Submissions"), 1);
    t->Commit();
}

TEST_F(DbaseSchemaTriggersTest, ConnectionsTakeTheirLocksAlong)
{
    const PureRef<YDbaseTransactionControl> t = NewTransaction();
    Change(t.get(), InsertSubmission("10 1 2 1 1 2020"));
    Change(t.get(), InsertSubmission("11 1 2 1 1 2020"));
    // Selecting from Users supplies a valid user id without knowing its number. It inserts one row
    // because a new database has a single user.
    Change(t.get(), "INSERT INTO Connections (Id, UserId, SessionId, ServerPID) "
                    "SELECT Current_Connection, Id, 5, 1 FROM Users");
    // Adding 1000 makes up a second connection that has no real attachment behind it, so its row
    // can be deleted by hand.
    Change(t.get(), "INSERT INTO Connections (Id, UserId, SessionId, ServerPID) "
                    "SELECT Current_Connection + 1000, Id, 6, 1 FROM Users");
    // Submission 10 is locked exclusively. Submission 11 is locked by both connections, which is
    // possible because ExclusiveRecordId stays NULL there.
    Change(t.get(), "INSERT INTO Submissions_Locks (ConnectionId, RecordId, ExclusiveRecordId) "
                    "VALUES (Current_Connection, 10, 10)");
    Change(t.get(), "INSERT INTO Submissions_Locks (ConnectionId, RecordId) VALUES (Current_Connection, 11)");
    Change(t.get(), "INSERT INTO Submissions_Locks (ConnectionId, RecordId) VALUES (Current_Connection + 1000, 11)");
    t->Commit();

    Change(t.get(), "DELETE FROM Connections WHERE Id = Current_Connection + 1000");
    // Of the three locks only the one of the deleted connection is gone.
    EXPECT_EQ(Count(t.get(), "Submissions_Locks"), 2);
    t->Commit();

    // The engine removes the attachment's own row when it disconnects.
    FDatabase.Connection->Disconnect();
    // Counting needs a new attachment. It has no row in Connections either, so zero means the old
    // row was removed and none was added by connecting.
    FDatabase.Connection->Reconnect();
    const PureRef<YDbaseTransactionControl> after = NewTransaction();
    EXPECT_EQ(Count(after.get(), "Connections"), 0);
    EXPECT_EQ(Count(after.get(), "Submissions_Locks"), 0);
    after->Commit();
}

TEST_F(DbaseSchemaTriggersTest, SubmissionsRangeReturnsRowsAroundASeparator)
{
    const PureRef<YDbaseTransactionControl> t = NewTransaction();
    for (int id = 101; id <= 110; ++id)
        Change(t.get(), InsertSubmission(QStringLiteral("%1 1 2 1 1 2020").arg(id)));
    // A different value in each text column makes any two exchanged outputs visible in the last
    // check.
    Change(t.get(), "UPDATE Submissions SET Annotation = 'note', ClassName = 'TKind', GeneralState = 'Success', "
                    "Channel = 'ISDS', SpecificData = 'specific', Description = 'described', BaseData = 'base' "
                    "WHERE Id = 106");
    t->Commit();

    // The order differs from that of the procedure's outputs, so a value assigned to the wrong
    // output would show.
    const QString fields = QStringLiteral("Id, SubjectId, Storage, Flow, Tag, Annotation, ClassName, GeneralState, "
                                          "Channel, MasterTime, SpecificData, Description, BaseData");
    // Both queries are pasted into single-quoted SQL text and therefore contain no quotes
    // themselves. This one runs downwards from 105 and the other upwards from 106.
    const QString down = QStringLiteral("SELECT %1 FROM Submissions WHERE Id <= 105 ORDER BY Id DESC").arg(fields);
    const QString up = QStringLiteral("SELECT %1 FROM Submissions WHERE Id > 105 ORDER BY Id").arg(fields);
    // Writes a row as id and row number, such as "106:1". The separator has no id and appears as
    // "<null>".
    const auto page = [&](int desiredCount, int downPart) {
        QStringList rows;
        for (const QStringList& row : QueryRows(t.get(), QStringLiteral(
                 "SELECT Id, RowNumber FROM SubmissionsRange('%1', '%2', %3, %4)")
                                                            .arg(down, up).arg(desiredCount).arg(downPart)))
            rows << row.join(u':');
        return Lines(rows);
    };
    // The downward rows come first, then the separator, then upward rows until the desired count
    // is reached. The separator is not counted and repeats the number of the row before it, or 0
    // if there is none.
    EXPECT_EQ(page(3, 0), Lines({"<null>:0", "106:1", "107:2", "108:3"}));
    // Two of the five rows are taken downwards, so three are left for the upward query.
    EXPECT_EQ(page(5, 2), Lines({"105:1", "104:2", "<null>:2", "106:3", "107:4", "108:5"}));
    // Asking for more than there is returns the five rows of each side, with no filling up.
    EXPECT_EQ(page(20, 8), Lines({"105:1", "104:2", "103:3", "102:4", "101:5", "<null>:5", "106:6", "107:7", "108:8",
                                  "109:9", "110:10"}));
    EXPECT_EQ(page(0, 0), Lines({"<null>:0"}));

    // Every column lands in the output of its own name.
    EXPECT_EQ(QueryRows(t.get(), QStringLiteral(
                  "SELECT Id, SubjectId, Storage, Flow, Tag, CAST(MasterTime AS VARCHAR(24)), Description, BaseData, "
                  "Annotation, Channel, GeneralState, ClassName, SpecificData "
                  "FROM SubmissionsRange('%1', '%2', 1, 0) WHERE Id IS NOT NULL")
                                        .arg(down, up)),
              (QList<QStringList>{{"106", "1", "2", "1", "1", "2020-05-01 12:00:00.0000", "described", "base", "note",
                                   "ISDS", "Success", "TKind", "specific"}}));
    t->Commit();
}

TEST_F(DbaseSchemaTriggersTest, IdentifiersStayWithinTheirDomain)
{
    const PureRef<YDbaseTransactionControl> t = NewTransaction();
    // The upper limit itself is a valid id, and one more is refused in the loop.
    Change(t.get(), "INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) VALUES (1000000000, 'Top', '', '')");
    for (const char* sql : {
             "INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) VALUES (1000000001, 'Above', '', '')",
             "INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) VALUES (0, 'Zero', '', '')",
             "UPDATE Submissions SET Storage = 4",
         }) {
        SCOPED_TRACE(sql);
        // The update needs a row to work on: on an empty table it would change nothing and raise
        // no error.
        Change(t.get(), InsertSubmission("10 1 2 1 1 2020"));
        EXPECT_THROW(Change(t.get(), sql), EIBError);
        // The failed statement leaves the transaction usable. Removing the row lets the next round
        // insert id 10 again without breaking the primary key.
        Change(t.get(), "DELETE FROM Submissions");
    }
    t->Commit();
}
