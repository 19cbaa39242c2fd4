/*
 * Exercises transactions on a real connection: when they start and end, what they can see of each
 * other, and what they tell monitors and subscribers. Tests open several transactions side by side
 * and use the SUBMISSIONS table as the shared data. Since a transaction starts with its first
 * command, the order of the first queries decides which changes each one sees. The monitor tests
 * read a change counter through the transaction, so it follows the same visibility as the rows.
 */
#include "database/TDbase.h"
#include "database/TDbaseCommand.h"
#include "database/TDbaseMonitor.h"
#include "platform/IBError.h"
#include "tests/database/DbaseTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The test framework builds a new fixture object for each test, so FDatabase is set up anew and
// row counts and change counters can be expected to begin at 0.
class DbaseTransactionTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateCountersSchema(Connection()); }

    // Gives a plain pointer without ownership; it is good only as long as FDatabase lives.
    YDbaseConnection* Connection() { return FDatabase.Connection().get(); }

    // Prepares and executes one command, which is why the logs below show "Prepared: 1, Executed:
    // 1" after a single call.
    static void Insert(YDbaseTransaction* transaction, int id)
    {
        const PureRef<YDbaseCommand> insert = PureNew<TDbaseCommand>(
            transaction, QStringLiteral("INSERT INTO SUBMISSIONS (ID) VALUES (:Id)"), TDbaseCommandKind::Change);
        insert->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
        insert->Execute();
    }

    static int Rows(YDbaseTransaction* transaction)
    {
        return transaction->ExecuteSql(QStringLiteral("SELECT COUNT(*) FROM SUBMISSIONS"))->GetAsInteger();
    }

    // Asks for the monitor on each call and does not keep it, because a change in the transaction
    // replaces the monitor.
    static int Submissions(YDbaseTransaction* transaction)
    {
        return transaction->GetMonitor()->GetState(TDbaseTopic::SubmissionsTable)->GetCounter();
    }

    TTestConnection FDatabase;
};

TEST_F(DbaseTransactionTest, StartsWithItsFirstCommandAndLogsItsCounts)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    TDbaseLogRecorder log(TPureLogLevel::Notice);
    EXPECT_FALSE(transaction->InTransaction());
    // NewCommand executes as well as prepares: with the ExecuteSql call below it makes the two
    // prepared and two executed commands in the log.
    transaction->NewCommand(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    transaction->ExecuteSql(QStringLiteral("SELECT 2 FROM RDB$DATABASE"));
    EXPECT_TRUE(transaction->InTransaction());
    EXPECT_EQ(PureFormat(QStringLiteral("%o"), transaction), QStringLiteral("<TDbaseTransaction: Active=true>"));
    transaction->Commit();
    // The second Commit finds no running transaction and does nothing, so no second line is
    // logged.
    transaction->Commit();
    EXPECT_EQ(log.Lines(), (QStringList{QStringLiteral("Notice TDbaseTransaction: Start 1"),
                                        QStringLiteral("Notice TDbaseTransaction: Commit (Prepared: 2, Executed: 2)")}));
    log.Clear();
    // The same object starts again by itself. The start number goes on to 2, while the command
    // counts begin again at zero.
    transaction->ExecuteSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    transaction->Rollback();
    EXPECT_EQ(log.Lines(), (QStringList{QStringLiteral("Notice TDbaseTransaction: Start 2"),
                                        QStringLiteral("Notice TDbaseTransaction: Rollback (Prepared: 1, Executed: 1)")}));
}

TEST_F(DbaseTransactionTest, NonRestartableTransactionRunsOnce)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    // The first start is still allowed; only the command after Commit, which would need a second
    // start, raises.
    transaction->SetRestartable(false);
    transaction->ExecuteSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    transaction->Commit();
    try {
        transaction->ExecuteSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        FAIL() << "restarted";
    } catch (const EDbaseError& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Attempt to restart non restartable transaction <TDbaseTransaction: Active=false>."));
    }
}

TEST_F(DbaseTransactionTest, ChangesAreVisibleInTheirTransactionOnly)
{
    const PureRef<YDbaseTransactionControl> earlier = Connection()->NewTransaction();
    // Started by hand because a transaction otherwise waits for its first command, and this one
    // has to take its view of the data before the insert.
    earlier->Start();
    const PureRef<YDbaseTransactionControl> changing = Connection()->NewTransaction();
    Insert(changing.get(), 1);
    EXPECT_EQ(Rows(changing.get()), 1);
    EXPECT_EQ(Rows(earlier.get()), 0);
    changing->Commit();
    // Even committed rows stay hidden from a transaction that began before the commit; only one
    // started later sees them.
    EXPECT_EQ(Rows(earlier.get()), 0);
    const PureRef<YDbaseTransactionControl> later = Connection()->NewTransaction();
    EXPECT_EQ(Rows(later.get()), 1);
}

TEST_F(DbaseTransactionTest, LockConflictIsReportedAtOnce)
{
    const PureRef<YDbaseTransactionControl> first = Connection()->NewTransaction();
    Insert(first.get(), 1);
    first->Commit();
    const QString update = QStringLiteral("UPDATE SUBMISSIONS SET DESCRIPTION = 'x' WHERE ID = 1");
    // Executes at once and is left uncommitted, so first now holds the row against other writers.
    first->NewCommandOfKind(TDbaseCommandKind::Change, update);
    const PureRef<YDbaseTransactionControl> second = Connection()->NewTransaction();
    // The conflict has to raise immediately. A waiting update would block this thread, the only
    // one that could end first.
    EXPECT_THROW(second->NewCommandOfKind(TDbaseCommandKind::Change, update), EIBError);
}

TEST_F(DbaseTransactionTest, DestroyingAnActiveTransactionRollsItBack)
{
    TDbaseLogRecorder log(TPureLogLevel::Notice);
    {
        // The inner scope drops the only reference, so the transaction is destroyed with its
        // insert still pending.
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        Insert(transaction.get(), 1);
    }
    EXPECT_EQ(log.Lines().last(), QStringLiteral("Notice TDbaseTransaction: Rollback (Prepared: 1, Executed: 1)"));
    const PureRef<YDbaseTransactionControl> check = Connection()->NewTransaction();
    EXPECT_EQ(Rows(check.get()), 0);
}

TEST_F(DbaseTransactionTest, UndosRunNewestFirstWhenTheWorkIsNotCommitted)
{
    QStringList undone;
    // Each undo holds its own copy of the name but refers to undone, which is declared before the
    // transactions so that it outlives an undo run by their destruction.
    const auto record = [&undone](const QString& name) { return [&undone, name] { undone.append(name); }; };

    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    Insert(transaction.get(), 1);
    transaction->OnRollback(record(QStringLiteral("committed")));
    transaction->Commit();
    // Commit has thrown away the registered undo, so a later Rollback has nothing to run.
    transaction->Rollback();
    EXPECT_TRUE(undone.isEmpty());

    Insert(transaction.get(), 2);
    transaction->OnRollback(record(QStringLiteral("first")));
    transaction->OnRollback(record(QStringLiteral("second")));
    transaction->Rollback();
    EXPECT_EQ(undone, (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
    // Undos are used up by the rollback that runs them; a second one must not repeat them.
    transaction->Rollback();
    EXPECT_EQ(undone.size(), 2);

    undone.clear();
    {
        const PureRef<YDbaseTransactionControl> dropped = Connection()->NewTransaction();
        Insert(dropped.get(), 3);
        // Registered without an explicit Rollback: leaving the scope has to run the undo too.
        dropped->OnRollback(record(QStringLiteral("dropped")));
    }
    EXPECT_EQ(undone, QStringList{QStringLiteral("dropped")});
}

TEST_F(DbaseTransactionTest, MonitorCountsTheTransactionsOwnChangesBeforeCommit)
{
    const PureRef<YDbaseTransactionControl> earlier = Connection()->NewTransaction();
    // This query also starts the earlier transaction, so it must come before the insert to fix the
    // view in which the counter stays 0.
    EXPECT_EQ(Submissions(earlier.get()), 0);
    const PureRef<YDbaseTransactionControl> changing = Connection()->NewTransaction();
    const PureRef<YDbaseState> before = changing->GetMonitor()->GetState(TDbaseTopic::SubmissionsTable);
    // Held by reference so that the old monitor stays alive and its address cannot be taken by the
    // new one, which would spoil the comparison below.
    const PureRef<YDbaseMonitor> monitor = changing->GetMonitor();
    changing->ExecuteSql(QStringLiteral("SELECT COUNT(*) FROM SUBMISSIONS"));
    // A query leaves the monitor in place; only the insert that follows makes the transaction give
    // out a new one.
    EXPECT_EQ(changing->GetMonitor(), monitor);

    Insert(changing.get(), 1);
    EXPECT_NE(changing->GetMonitor(), monitor);
    // The counter goes from 0 to 1 inside the changing transaction at once, while the earlier one
    // still reads 0, before and after the commit.
    EXPECT_EQ(Submissions(changing.get()), before->GetCounter() + 1);
    EXPECT_TRUE(changing->GetMonitor()->HasChanged(before.get()));
    EXPECT_EQ(Submissions(earlier.get()), 0);
    changing->Commit();

    EXPECT_EQ(Submissions(earlier.get()), 0);
    const PureRef<YDbaseTransactionControl> later = Connection()->NewTransaction();
    EXPECT_EQ(Submissions(later.get()), 1);
    EXPECT_FALSE(later->GetMonitor()->HasChanged(later->GetMonitor()->GetState(TDbaseTopic::SubmissionsTable).get()));
    // The state taken at counter 0 is out of date against the committed counter 1, though it came
    // from another transaction.
    EXPECT_TRUE(later->GetMonitor()->HasChanged(before.get()));
}

TEST_F(DbaseTransactionTest, StatesOfAnEarlierOpeningHaveChanged)
{
    PureRef<YDbaseState> state;
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        state = transaction->GetMonitor()->GetState(TDbaseTopic::FlowFilters);
        EXPECT_FALSE(transaction->GetMonitor()->HasChanged(state.get()));
        // No state at all counts as changed, so a caller without an earlier state can use the same
        // check.
        EXPECT_TRUE(transaction->GetMonitor()->HasChanged(nullptr));
        EXPECT_EQ(state->ToString(), QStringLiteral("FlowFilters=0 ") + Connection()->GetConnectGuid());
    }
    // The scope above has ended its transaction before the connection is closed; state outlives
    // both.
    Connection()->Disconnect();
    Connection()->Reconnect();
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    // The counters are equal, so the counter alone would show no change. The state also carries
    // the GUID of its connection, and that is what tells the two openings apart.
    EXPECT_EQ(transaction->GetMonitor()->GetState(TDbaseTopic::FlowFilters)->GetCounter(), state->GetCounter());
    EXPECT_TRUE(transaction->GetMonitor()->HasChanged(state.get()));
}

// Records what the notifications and change emissions it receives carried.
class TChangeRecorder : public TPureObject
{
public:
    void DbaseChanged(YPureObject* sender, YDbaseTransaction* transaction)
    {
        Senders << sender;
        Transactions << transaction;
        // Queries through the transaction it was handed, which proves that the call comes while
        // that transaction still runs and can see its uncommitted rows.
        RowsSeen << transaction->ExecuteSql(QStringLiteral("SELECT COUNT(*) FROM SUBMISSIONS"))->GetAsInteger();
    }
    void StatementExecuted(YPureObject* sender) { Senders << sender; }

    // Senders and transactions are kept as plain pointers for comparison only, so the tests
    // compare them while the objects still exist.
    QList<YPureObject*> Senders;
    QList<YDbaseTransaction*> Transactions;
    QList<int> RowsSeen;
};

TEST_F(DbaseTransactionTest, EveryExecutedStatementIsAnnouncedByTheTransaction)
{
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    const PureRef<TChangeRecorder> recorder = PureNew<TChangeRecorder>();
    transaction->GetChangeEmitter()->Subscribe(TPureNotifyMethod(recorder.get(), &TChangeRecorder::StatementExecuted));
    Insert(transaction.get(), 1);
    Rows(transaction.get());
    // One announcement for the insert and one for the SELECT, so reading statements are announced
    // as well.
    ASSERT_EQ(recorder->Senders.size(), 2);
    EXPECT_TRUE(recorder->Senders[0]->IsSameObject(transaction.get()));
}

TEST_F(DbaseTransactionTest, NotifyChangesReachesSubscribersInsideTheTransaction)
{
    const PureRef<TChangeRecorder> recorder = PureNew<TChangeRecorder>();
    // Kept in a variable because Unsubscribe must be given the same handler that was subscribed.
    const TDbaseChangeEvent handler(recorder.get(), &TChangeRecorder::DbaseChanged);
    Dbase()->GetNotifier()->Subscribe(handler);

    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    Insert(transaction.get(), 1);
    Dbase()->NotifyChanges(transaction.get());
    transaction->Rollback();
    Dbase()->GetNotifier()->Unsubscribe(handler);
    // Sent after Unsubscribe and so must not arrive; the single recorded transaction below depends
    // on it.
    Dbase()->NotifyChanges(transaction.get());

    ASSERT_EQ(recorder->Transactions.size(), 1);
    EXPECT_EQ(recorder->Transactions[0], static_cast<YDbaseTransaction*>(transaction.get()));
    EXPECT_TRUE(recorder->Senders[0]->IsSameObject(Dbase().get()));
    // The row was counted during the notification, before the Rollback that removed it.
    EXPECT_EQ(recorder->RowsSeen[0], 1);
}

} // namespace
