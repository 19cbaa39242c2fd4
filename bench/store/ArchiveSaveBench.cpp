// Moving one filing of a company into its archive of 1,000 filings, once
// with those filings alone in the table and once beside filings of other
// companies, 200,000 in all. The filter counters' trigger looks for alike
// rows of the company on every save; what it costs must not grow with the
// filings of others. Aim: the save at 200,000 within 2x of the save at 1,000.

#include "bench/database/BenchDatabase.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

constexpr int ArchivedOfTheCompany = 1000;

// The program's database with the company's archive and the others'
// filings, over the same five years, flows and tags; the company's one
// filing in work in progress is the one moved.
class TArchiveDatabase : public TBenchDatabase
{
public:
    explicit TArchiveDatabase(int total) : TBenchDatabase(QStringLiteral("archive.fdb"))
    {
        const PureRef<YDbaseTransactionControl> t = Connection->NewTransaction();
        RunUpdateScript(t);
        Fill(t.get(), total);
        MovedId = t->ExecuteSql(QStringLiteral("SELECT Id FROM Submissions WHERE Storage = 1"))->GetAsInteger();
        t->Commit();
    }

    int MovedId = 0;

private:
    // The trigger is off while the rows are made, so that filling stays fast.
    static void Fill(YDbaseTransactionControl* t, int total)
    {
        const auto run = [t](const QString& sql) {
            const PureRef<YDbaseCommand> command = t->NewCachedCommand(QString());
            command->SetSqlChecked(TDbaseCommandKind::Change, sql, true);
            command->Execute();
        };
        run(QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD INACTIVE"));
        t->Commit();
        for (int subject = 1; subject <= 4; ++subject)
            run(QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                               "VALUES (%1, 'Firma %1', '', '')").arg(subject));
        // Subject 1 is the company; the others hold the rest, in their
        // archives and bins.
        run(QStringLiteral("EXECUTE BLOCK AS\n"
                           "DECLARE I INTEGER = 0;\n"
                           "BEGIN\n"
                           "  WHILE (I < %1) DO\n"
                           "  BEGIN\n"
                           "    INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, ClassName, GeneralState,\n"
                           "                             Channel, MasterTime, SpecificData, Description)\n"
                           "    VALUES (Gen_Id(Relations, 1), IIF(:I < %2, 1, 2 + MOD(:I, 3)),\n"
                           "            IIF(:I < %2, 2, 2 + MOD(:I / 3, 2)), 1 + MOD(:I, 2), 1 + MOD(:I / 2, 5),\n"
                           "            'TSubmission', 'Success', 'ISDS',\n"
                           "            DATEADD(MOD(:I * 7919, 5 * 365 * 24) HOUR TO TIMESTAMP '2021-01-01 08:00'),\n"
                           "            'specific data', 'Filing ' || :I);\n"
                           "    I = I + 1;\n"
                           "  END\n"
                           "END")
                .arg(total)
                .arg(ArchivedOfTheCompany));
        run(QStringLiteral("INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, ClassName, GeneralState, "
                           "Channel, MasterTime, SpecificData, Description) VALUES (Gen_Id(Relations, 1), 1, 1, "
                           "1, 1, 'TSubmission', 'Success', 'ISDS', TIMESTAMP '2025-03-01 10:00', 'specific data', "
                           "'Moved')"));
        t->Commit();
        run(QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD ACTIVE"));
        t->Commit();
    }
};

TArchiveDatabase& Database(int total)
{
    static std::map<int, std::unique_ptr<TArchiveDatabase>> databases;
    std::unique_ptr<TArchiveDatabase>& database = databases[total];
    if (!database)
        database = std::make_unique<TArchiveDatabase>(total);
    return *database;
}

// The move of the submission commands: one statement per filing, in a
// transaction of its own, rolled back untimed so that every round moves the
// same filing.
void BM_MoveIntoArchive(benchmark::State& state)
{
    TArchiveDatabase& database = Database(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const PureRef<YDbaseTransactionControl> t = database.Connection->NewTransaction();
        const PureRef<YDbaseCommand> move = t->NewCachedCommand(QStringLiteral("{5F0E7C2A-3B9D-4E61-A8C4-7D2B1E9F6A03}"));
        move->SetSql(TDbaseCommandKind::Change, QStringLiteral("UPDATE Submissions SET Storage=:Storage WHERE Id=:Id"));
        move->ParamByName(QStringLiteral("Storage"))->SetAsInteger(2);
        move->ParamByName(QStringLiteral("Id"))->SetAsInteger(database.MovedId);
        state.ResumeTiming();
        move->Execute();
        state.PauseTiming();
        t->Rollback();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_MoveIntoArchive)->Arg(ArchivedOfTheCompany)->Arg(200000)->Unit(benchmark::kMillisecond);
