// The navigation tree built afresh, every level queried as at the start or
// after every counter moved, over data folders of 1,000, 50,000 and 200,000
// filings in three companies written by the tool tools/sampledata; beside
// it, in the same run, the plain grouping statements of the same levels
// through the bare engine layer, which grow with the table. The first
// argument is the number of filings; the second 0 for filings half an hour
// apart (the larger folder spans more years, so its tree has more nodes),
// or the years all folders span alike, so that their trees are the same and
// differ only in the filings behind them. The tree at 200,000 filings is to
// stay within twice the same tree at 1,000.
#include "bench/database/BenchDatabase.h"
#include "bench/shell/BareStatement.h"
#include "database/TDbase.h"
#include "shell/listing/TDump.h"
#include "shell/navigation/SummaryItems.h"
#include "shell/subjects/TSubjectsManager.h"

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

// A data folder's database written by the sample-data tool, connected.
class TSampleFolder
{
public:
    TSampleFolder(int filings, int years)
    {
        const QString path = FFolder.filePath(QStringLiteral("Dokalis.fdb"));
        QProcess tool;
        tool.start(QStringLiteral(DOKALIS_SAMPLEDATA),
                   {QStringLiteral("--filings"), QString::number(filings), QStringLiteral("--years"),
                    QString::number(years), path});
        if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
            qFatal("The sample data tool failed: %s", tool.readAllStandardError().constData());
        static const PureRef<YDbaseEnvironment> environment =
            PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
        Connection->Connect(
            PureNew<TDbaseConnectionSetup>(QString(), 0, path, QStringLiteral("SYSDBA"), QString()).get());
    }

    QTemporaryDir FFolder;
    const PureRef<YDbaseConnection> Connection = PureNew<TDbaseConnection>();
};

TSampleFolder& Folder(const benchmark::State& state)
{
    static std::map<std::pair<int, int>, std::unique_ptr<TSampleFolder>> folders;
    const int filings = int(state.range(0));
    const int years = int(state.range(1));
    std::unique_ptr<TSampleFolder>& folder = folders[{filings, years}];
    if (!folder)
        folder = std::make_unique<TSampleFolder>(filings, years);
    Dbase()->SetConnection(folder->Connection.get());
    RegisterSubjectsManager();
    return *folder;
}

int Rebuild(YSummaryItem* item, YDbaseTransaction* transaction)
{
    item->ReloadChildren(transaction);
    const PureRef<YImmutableSummaryItemList> children = item->GetChildren();
    int nodes = children->GetCount();
    for (int i = 0; i < children->GetCount(); ++i)
        nodes += Rebuild(children->GetItem(i).get(), transaction);
    return nodes;
}

void BM_TreeBuiltAfresh(benchmark::State& state)
{
    const TSampleFolder& folder = Folder(state);
    int nodes = 0;
    for (auto _ : state) {
        const PureRef<YDbaseTransactionControl> t = folder.Connection->NewTransaction();
        nodes = Rebuild(PureNew<TRootItem>().get(), t.get());
        t->Commit();
    }
    state.counters["nodes"] = nodes;
}

// Filings half an hour apart, then spread over ten years.
void Sizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int years : {0, 10})
        for (const int filings : {1000, 50000, 200000})
            benchmark->Args({filings, years});
}

BENCHMARK(BM_TreeBuiltAfresh)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The first column's values of a statement run by the engine layer alone.
QList<int> BareValues(YDbaseTransactionControl* transaction, const QString& sql)
{
    QList<int> values;
    ForEachBareRow(transaction, sql, [&values](const TIBXSQLDA& row) { values << row[0].AsInteger(); });
    return values;
}

// Every flow, tag and year of every company's archive by grouping its
// filings: what the tree's levels cost when each reads the rows it groups.
void BM_PlainGroupingOfTheSameLevels(benchmark::State& state)
{
    const TSampleFolder& folder = Folder(state);
    const PureRef<YDbaseTransactionControl> t = folder.Connection->NewTransaction();
    const QList<int> companies = BareValues(t.get(), QStringLiteral("SELECT Id FROM Subjects"));
    int statements = 0;
    for (auto _ : state) {
        statements = 0;
        for (int company : companies) {
            const QString archive = QStringLiteral("SubjectId=%1 and Storage=2").arg(company);
            ++statements;
            for (int flow : BareValues(t.get(), QStringLiteral("SELECT Flow FROM Submissions WHERE %1 GROUP BY Flow")
                                                    .arg(archive))) {
                const QString ofFlow = QStringLiteral("%1 and Flow=%2").arg(archive).arg(flow);
                ++statements;
                for (int tag : BareValues(t.get(), QStringLiteral("SELECT Tag FROM Submissions WHERE %1 GROUP BY Tag")
                                                       .arg(ofFlow))) {
                    ++statements;
                    benchmark::DoNotOptimize(BareValues(
                        t.get(), QStringLiteral("SELECT EXTRACT(YEAR FROM MasterTime) FROM Submissions WHERE %1 "
                                                "and Tag=%2 GROUP BY 1 ORDER BY 1 DESC")
                                     .arg(ofFlow)
                                     .arg(tag)));
                }
            }
        }
    }
    t->Commit();
    state.counters["statements"] = statements;
}
BENCHMARK(BM_PlainGroupingOfTheSameLevels)->Apply(Sizes)->Unit(benchmark::kMillisecond);

} // namespace
