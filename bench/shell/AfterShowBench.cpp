// The main window's step after showing over 50,000 filings: the update
// agent's silent check with the usage statistics, the count of the start and
// the commit, beside the same step without the check; and the statistical
// record alone (three counts over the filings), which the silent check
// builds only when the agent would take it.
#include "bench/database/BenchDatabase.h"
#include "channels/inet/TInetConnection.h"
#include "database/TDbase.h"
#include "shell/statistics/TApplicationStatistics.h"
#include "shell/subjects/TSubjectsManager.h"
#include "shell/upgrade/TApplicationUpgrade.h"
#include "shell/users/TUsersManager.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Filings = 50000;

// Filings of one company, spread over the three storages.
class TAfterShowDatabase : public TBenchDatabase
{
public:
    TAfterShowDatabase() : TBenchDatabase(QStringLiteral("AfterShow.fdb"))
    {
        const PureRef<YDbaseTransactionControl> t = Connection->NewTransaction();
        RunUpdateScript(t);
        const auto run = [&t](const QString& sql) {
            const PureRef<YDbaseCommand> command = t->NewCachedCommand(QString());
            command->SetSqlChecked(TDbaseCommandKind::Change, sql, true);
            command->Execute();
        };
        // Counting filter changes row by row would keep 50,000 updates of one
        // counter row in the statement's undo log; the filling needs none.
        run(QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD INACTIVE"));
        t->Commit();
        run(QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) VALUES (Gen_Id(Relations, 1), 'Firma', '', '')"));
        run(QStringLiteral("EXECUTE BLOCK AS\n"
                           "DECLARE I INTEGER = 0;\n"
                           "DECLARE SUBJECT INTEGER;\n"
                           "BEGIN\n"
                           "  SELECT MIN(Id) FROM Subjects INTO :SUBJECT;\n"
                           "  WHILE (I < %1) DO\n"
                           "  BEGIN\n"
                           "    INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, Description, BaseData)\n"
                           "    VALUES (Gen_Id(Relations, 1), :SUBJECT, 1 + MOD(:I, 3), 1, 0,\n"
                           "            DATEADD(:I MINUTE TO TIMESTAMP '2023-01-01 08:00'), '', '');\n"
                           "    I = I + 1;\n"
                           "  END\n"
                           "END")
                .arg(Filings));
        t->Commit();
        run(QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD ACTIVE"));
        t->Commit();
        Dbase()->SetConnection(Connection.get());
        RegisterSubjectsManager();
        Users->CreateDefaultUser();
        Users->Login(0);
        for (const int event : {1, 9, 10, 501, 503})
            Statistics->Count(event);
    }

    // One after-show step: a transaction, optionally the silent check, the
    // count of the start, the commit.
    void AfterShow(bool silentCheck)
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection->NewTransaction();
        if (silentCheck)
            Upgrade->SilentCheck(Statistics.get(), transaction.get());
        Statistics->Count(StatisticsEvent::MainWindowStarted);
        transaction->Commit();
    }

    const PureRef<TUsersManager> Users = PureNew<TUsersManager>();
    const PureRef<TInetConnection> Internet = PureNew<TInetConnection>();
    const PureRef<TApplicationStatistics> Statistics =
        PureNew<TApplicationStatistics>(TXmlNode(), Users.get(), Internet.get());
    const PureRef<TApplicationUpgrade> Upgrade = PureNew<TApplicationUpgrade>();
};

TAfterShowDatabase& Database()
{
    static TAfterShowDatabase database;
    return database;
}

void BM_AfterShowWithSilentCheck(benchmark::State& state)
{
    TAfterShowDatabase& database = Database();
    for (auto _ : state)
        database.AfterShow(true);
}
BENCHMARK(BM_AfterShowWithSilentCheck)->Unit(benchmark::kMillisecond);

void BM_AfterShowWithoutCheck(benchmark::State& state)
{
    TAfterShowDatabase& database = Database();
    for (auto _ : state)
        database.AfterShow(false);
}
BENCHMARK(BM_AfterShowWithoutCheck)->Unit(benchmark::kMillisecond);

void BM_StatisticalRecordOfTheFilings(benchmark::State& state)
{
    TAfterShowDatabase& database = Database();
    for (auto _ : state) {
        const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
        benchmark::DoNotOptimize(database.Statistics->BuildStatisticalRecord(transaction.get()));
        transaction->Commit();
    }
}
BENCHMARK(BM_StatisticalRecordOfTheFilings)->Unit(benchmark::kMillisecond);

} // namespace
