/*
 * Times BackupTo on a database of about 200 MB, once with an empty password and once with a set
 * one, both through RunBackup. LargeDatabase builds the database when no finished one is on disk
 * and leaves a marker file beside it, by which later runs know they can reuse it. The backups
 * themselves go to a temporary folder that is removed after each benchmark.
 */
#include "bench/database/BenchDatabase.h"
#include "store/tools/TDbaseTools.h"

#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

// 25,000 rows of 8,192 bytes make 204,800,000 bytes of content, before the engine's own overhead.
constexpr int FilledRows = 25000;
// A power of two times the 16 bytes of a GUID.
constexpr int RowBytes = 8192;

// A database of about 200 MB with the program's schema, built on the first
// run and kept in the system's temporary folder for later runs.
QString LargeDatabase()
{
    static const QString path = [] {
        const QString folder = QDir::temp().filePath(QStringLiteral("dokalis-backup-bench"));
        const QString file = folder + QStringLiteral("/large.fdb");
        // The marker is created last, so a build that was interrupted leaves none and the next run
        // starts over instead of using half a database.
        const QString done = file + QStringLiteral(".complete");
        // Created before the early return, so that it exists also when a finished file is reused,
        // and static, so that it outlives this lambda.
        static const PureRef<YDbaseEnvironment> environment =
            PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
        if (QFileInfo::exists(done))
            return file;
        // Clears what an interrupted build may have left; a folder that does not exist yet is no
        // error.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        CreateDbaseFile(file);
        const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
        connection->Connect(
            PureNew<TDbaseConnectionSetup>(QString(), 0, file, QStringLiteral("SYSDBA"), QString()).get());
        TBenchDatabase::RunUpdateScript(connection->NewTransaction());
        const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
        command->SetSqlChecked(TDbaseCommandKind::Unmonitored,
                               QStringLiteral("CREATE TABLE BenchData (Id INTEGER NOT NULL PRIMARY KEY, "
                                              "Content VARCHAR(%1) CHARACTER SET OCTETS)")
                                   .arg(RowBytes),
                               true);
        command->Execute();
        // The table must be committed before the next statement, which names it, can be prepared.
        transaction->Commit();
        // A random GUID repeated: the engine's record compression packs only
        // runs of one byte, so the file keeps the size it stands for.
        command->SetSqlChecked(TDbaseCommandKind::Unmonitored,
                               QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C VARCHAR(%1) "
                                              "CHARACTER SET OCTETS; BEGIN WHILE (I < %2) DO BEGIN C = GEN_UUID(); "
                                              "WHILE (OCTET_LENGTH(C) < %1) DO C = C || C; "
                                              "INSERT INTO BenchData VALUES (:I, :C); I = I + 1; END END")
                                   .arg(RowBytes)
                                   .arg(FilledRows),
                               true);
        // Each value starts as 16 bytes and doubles nine times to exactly 8,192. With a RowBytes
        // of 10,000 the last doubling would reach 16,384 and overflow the variable.
        command->Execute();
        transaction->Commit();
        connection->Disconnect();
        // Opening for writing creates an empty file; only its existence is checked. This comes
        // after the disconnect, when the database is complete.
        QFile(done).open(QIODevice::WriteOnly);
        return file;
    }();
    return path;
}

void RunBackup(benchmark::State& state, const QString& password)
{
    // Fetched before the loop, so a first build of the database is not timed.
    const QString database = LargeDatabase();
    const QTemporaryDir folder;
    const QString backup = folder.filePath(QStringLiteral("backup.dka"));
    const PureRef<YDbaseTools> tools = PureNew<TDbaseTools>();
    tools->SetSetup(PureNew<TDbaseConnectionSetup>(QString(), 0, database, QStringLiteral("SYSDBA"), QString()));
    for (auto _ : state)
        tools->BackupTo(backup, password);
    // Throughput is counted from the size of the database, not of the backup, so the plain and
    // encrypted figures rest on the same amount of input.
    state.SetBytesProcessed(state.iterations() * QFileInfo(database).size());
    state.counters["BackupMB"] = static_cast<double>(QFileInfo(backup).size()) / (1024.0 * 1024.0);
}

void BM_PlainBackup(benchmark::State& state)
{
    RunBackup(state, QString());
}
BENCHMARK(BM_PlainBackup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_EncryptedBackup(benchmark::State& state)
{
    RunBackup(state, QStringLiteral("heslo"));
}
BENCHMARK(BM_EncryptedBackup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
