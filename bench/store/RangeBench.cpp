/*
 * Times one page of submissions around a fixed moment, read through the SubmissionsRange procedure
 * from a table of 50,000. The database is built on first use and kept for the whole process. Its
 * constructor runs the update script and then Fill, which makes the rows in SQL with the trigger
 * switched off. Each timed iteration executes the prepared query again and reads it to the end;
 * the row count is checked after the loop.
 */
#include "bench/database/BenchDatabase.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int SubmissionCount = 50000;

// The program's database with 50,000 submissions of one subject over seven
// years, in a private folder.
class TRangeDatabase : public TBenchDatabase
{
public:
    TRangeDatabase() : TBenchDatabase(QStringLiteral("Dokalis.fdb"))
    {
        const PureRef<YDbaseTransactionControl> t = Connection->NewTransaction();
        RunUpdateScript(t);
        Fill(t.get());
        t->Commit();
    }

private:
    // The filter counters' trigger looks for alike rows on every insert; it is
    // switched off while the rows are made, so that filling stays fast.
    static void Fill(YDbaseTransactionControl* t)
    {
        const auto run = [t](const QString& sql) {
            const PureRef<YDbaseCommand> command = t->NewCachedCommand(QString());
            command->SetSqlChecked(TDbaseCommandKind::Change, sql, true);
            command->Execute();
        };
        run(QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD INACTIVE"));
        // The trigger's new state takes effect with the commit, so it has to come before the
        // inserts.
        t->Commit();
        // The subject goes in first, because the block below looks up its generated Id for all the
        // submissions.
        run(QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) VALUES (Gen_Id(Relations, 1), 'Firma 1', '', '')"));
        // Values follow from the counter: row 7 gets Storage 3, Flow 2 and Tag 3. Times step by 75
        // minutes, so no two rows share one, and the last row, 49,999, falls on 2025-02-17 10:45.
        run(QStringLiteral("EXECUTE BLOCK AS\n"
            "DECLARE I INTEGER = 0;\n"
            "DECLARE SUBJECT INTEGER;\n"
            "BEGIN\n"
            "  SELECT FIRST 1 Id FROM Subjects INTO :SUBJECT;\n"
            "  WHILE (I < %1) DO\n"
            "  BEGIN\n"
            "    INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, ClassName, GeneralState, Channel,\n"
            "                             MasterTime, SpecificData, Description)\n"
            "    VALUES (Gen_Id(Relations, 1), :SUBJECT, 2 + MOD(:I, 2), 1 + MOD(:I, 2), 1 + MOD(:I, 5),\n"
            "            'TSubmission', 'Success', 'ISDS', DATEADD(:I * 75 MINUTE TO TIMESTAMP '2018-01-01 08:00'),\n"
            "            'specific data of the submission', 'Submission ' || :I);\n"
            "    I = I + 1;\n"
            "  END\n"
            "END").arg(SubmissionCount));
        t->Commit();
        run(QStringLiteral("ALTER TRIGGER SUBMISSIONS_AIUD ACTIVE"));
        t->Commit();
    }
};

// One page of the main window's listing: 50 rows before the position, the
// separator and 50 after it, from keyset queries in time order.
void BM_SubmissionsRangePage(benchmark::State& state)
{
    // Static, because the library may call this function several times while it looks for an
    // iteration count, and each call would otherwise build the database again.
    static TRangeDatabase database;
    const QString fields = QStringLiteral("Id, SubjectId, Storage, Flow, Tag, Annotation, ClassName, GeneralState, "
                                          "Channel, MasterTime, SpecificData, Description, BaseData");
    // Rows 0 to 31,222 lie at or before this moment and 18,777 rows after it, so both sides can
    // fill their 50.
    const QString position = QStringLiteral("'2022-06-15 12:00:00'");
    // Both queries travel as string literals inside the outer statement, so the quotes around the
    // position must be doubled. With <= on one side and > on the other, a row at the exact
    // position would appear once.
    const QString sql = QStringLiteral(
        "SELECT * FROM SubmissionsRange(\n"
        "'SELECT %1 FROM Submissions WHERE MasterTime <= %2 ORDER BY MasterTime DESC, Id DESC',\n"
        "'SELECT %1 FROM Submissions WHERE MasterTime > %2 ORDER BY MasterTime, Id',\n"
        "100, 50)")
                            .arg(fields, QString(position).replace(u'\'', QStringLiteral("''")));
    const PureRef<YDbaseTransactionControl> t = database.Connection->NewTransaction();
    const PureRef<YDbaseCommand> command = t->NewCachedCommand(QStringLiteral("{6C1D0F3A-8E43-4C1B-9B7E-2F5A0D9C4E21}"));
    command->SetSql(TDbaseCommandKind::Query, sql);
    int rows = 0;
    for (auto _ : state) {
        command->Execute();
        // Counted anew in each iteration, so the check below sees the rows of the last page and
        // not a running total.
        rows = 0;
        for (; !command->Eof(); command->Next())
            ++rows;
    }
    t->Commit();
    // 50 rows before, the separator and 50 after make 101.
    if (rows != 101)
        state.SkipWithError("the page does not hold 100 rows and the separator");
    state.counters["rows"] = rows;
    state.counters["submissions"] = SubmissionCount;
}
BENCHMARK(BM_SubmissionsRangePage)->Unit(benchmark::kMillisecond);

} // namespace
