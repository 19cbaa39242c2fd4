/*
 * Times a formatted message below the log's level, the same message at its level, and a ready text
 * at its level. The first shows what a dropped call costs, and the last two differ by the
 * formatting. Each benchmark sets up its own LogFixture before the timed loop.
 */
#include "foundation/log/TPureLog.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A module at level Notice with a file writer in a private folder.
struct LogFixture
{
    LogFixture()
    {
        writer = PureNew<TPureLogFileWriter>(dir.filePath(QStringLiteral("bench.log")), 1048576);
        log = PureNew<TPureLog>(QStringLiteral("Bench"));
        log->SetWriter(writer);
        log->SetLevel(TPureLogLevel::Notice);
    }
    // Declared first because the writer's path comes from it and members are destroyed in reverse:
    // the log and the writer let go before the folder is removed.
    QTemporaryDir dir;
    PureRef<TPureLogFileWriter> writer;
    PureRef<TPureLog> log;
};

void BM_LogBelowThreshold(benchmark::State& state)
{
    LogFixture f;
    const QString name = QStringLiteral("Submissions");
    for (auto _ : state)
        f.log->DebugFmt(QStringLiteral("Prepared statement %s in %d ms (%o)"), name, 12, f.log);
}
BENCHMARK(BM_LogBelowThreshold);

void BM_LogAboveThreshold(benchmark::State& state)
{
    LogFixture f;
    const QString name = QStringLiteral("Submissions");
    for (auto _ : state)
        f.log->NoticeFmt(QStringLiteral("Prepared statement %s in %d ms (%o)"), name, 12, f.log);
}
BENCHMARK(BM_LogAboveThreshold);

void BM_LogPlainTextAboveThreshold(benchmark::State& state)
{
    LogFixture f;
    const QString text = QStringLiteral("Prepared statement Submissions in 12 ms");
    for (auto _ : state)
        f.log->Notice(text);
}
BENCHMARK(BM_LogPlainTextAboveThreshold);

} // namespace

BENCHMARK_MAIN();
