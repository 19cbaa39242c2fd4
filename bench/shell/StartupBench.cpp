// Cold start of the main application over databases of 1,000 and 50,000
// filings, a third of them in progress, beside a bare Qt program showing an
// empty QMainWindow, and in turn with one that first attaches the same
// database through the same engine. The program started is the dokalis
// executable itself; the bare windows are this benchmark started again with a
// switch. Two goals: the main window painted with the default user logged in
// and the companies loaded (one company), and the listing's first page
// painted (three companies, 50,000 filings). A Qt plugin that every child
// loads (bench/shell/paintwatch) prints the moment the child got there on
// the steady clock, which every process of the machine shares, so that its
// own shut-down is not counted; the whole process's time is a counter beside
// it. Compare the medians.
#include "bench/database/BenchDatabase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

namespace {

const char* const BareSwitch = "--bare-child";
const char* const BareAttachingSwitch = "--bare-attaching-child";
const char* const ReachedMark = "REACHED ";
constexpr int Filings = 50000;

qint64 SteadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A child to start: its executable, its arguments and what its paint watch
// waits for.
struct TChild
{
    QString Program;
    QStringList Arguments;
    QString Goal;
};

TChild ProgramChild(const char* goal)
{
    return {QStringLiteral(DOKALIS_PROGRAM), {}, QString::fromLatin1(goal)};
}

TChild BareChild(const char* mode)
{
    return {QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)}, QStringLiteral("window")};
}

QString StartupDatabase(const QString& dataHome)
{
    return QDir(dataHome).filePath(QStringLiteral("Orbo/Dokalis/Dbase/Dokalis.fdb"));
}

int RunBare(int argc, char** argv, bool attach)
{
    QApplication application(argc, argv);
    PureRef<YDbaseEnvironment> environment;
    const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
    if (attach) {
        environment = PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
        connection->Connect(PureNew<TDbaseConnectionSetup>(
                                QString(), 0, StartupDatabase(qEnvironmentVariable("XDG_DATA_HOME")),
                                QStringLiteral("SYSDBA"), QString())
                                .get());
    }
    QMainWindow window;
    window.show();
    return application.exec();
}

// The user folders of the measured starts: a data folder whose database
// holds the filings, spread over the given number of companies.
class TStartupFolders
{
public:
    TStartupFolders(int companies, int filings)
    {
        Environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = FFolder.filePath(QString::fromLatin1(name));
            QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            Environment.insert(QString::fromLatin1(name), folder);
        }
        if (Environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
            Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The first start creates the database with its one company; then the
        // other companies and the filings go in.
        Start(ProgramChild("mainwindow"));
        static const PureRef<YDbaseEnvironment> environment =
            PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
        const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
        connection->Connect(PureNew<TDbaseConnectionSetup>(
                                QString(), 0, StartupDatabase(FFolder.filePath(QStringLiteral("XDG_DATA_HOME"))),
                                QStringLiteral("SYSDBA"), QString())
                                .get());
        const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
        for (int company = 2; company <= companies; ++company) {
            const PureRef<YDbaseCommand> subject = transaction->NewCachedCommand(QString());
            subject->SetSqlChecked(TDbaseCommandKind::Change,
                                   QStringLiteral("INSERT INTO Subjects (Id, Name, Setup, IsdsLogin) "
                                                  "VALUES (Gen_Id(Relations, 1), 'Firma %1', '', '')")
                                       .arg(company),
                                   true);
            subject->Execute();
        }
        // 250 x 200 rows of two counting sequences, in one statement; the
        // companies take the rows in turn. Each row is a filing of one of
        // three of the program's kinds, ready to send, as the listing shows it.
        const PureRef<YDbaseCommand> insert = transaction->NewCachedCommand(QString());
        insert->SetSqlChecked(
            TDbaseCommandKind::Change,
            QStringLiteral("INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, Description, "
                           "BaseData) "
                           "WITH RECURSIVE A (I) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM A WHERE I < 249), "
                           "B (J) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT J + 1 FROM B WHERE J < %1), "
                           "S (Id, K) AS (SELECT Id, ROW_NUMBER() OVER (ORDER BY Id) - 1 FROM Subjects) "
                           "SELECT Gen_Id(Relations, 1), S.Id, 1 + MOD(A.I, 3), 1 + MOD(B.J, 2), MOD(A.I, 5), "
                           "DATEADD(-(A.I * 200 + B.J) MINUTE TO CURRENT_TIMESTAMP), '', "
                           "DECODE(MOD(A.I * 200 + B.J, 3), 0, 'MFDS_DPH_2026', 1, 'CSSZ_PVPOJ_2025', 'MFDS_DPH_2026B') "
                           "|| '|Podani ' || (A.I * 200 + B.J) || '|Financni urad|ReadyToSend' "
                           "FROM A CROSS JOIN B JOIN S ON S.K = MOD(A.I * 200 + B.J, %2)")
                .arg(filings / 250 - 1)
                .arg(companies),
            true);
        insert->Execute();
        transaction->Commit();
        connection->Disconnect();
    }

    struct TTimes
    {
        double Reached;
        double Process;
    };

    // From the start of a fresh process to the moment it reported, and to
    // its end, in seconds.
    TTimes Start(const TChild& child) const
    {
        QProcessEnvironment environment = Environment;
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(DOKALIS_BENCH_PLUGINS));
        environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("dokalispaintwatch:") + child.Goal);
        QProcess process;
        process.setProcessEnvironment(environment);
        QElapsedTimer timer;
        const qint64 started = SteadyNow();
        timer.start();
        process.start(child.Program, child.Arguments);
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            qFatal("The start of %s for %s failed: %s", qPrintable(child.Program), qPrintable(child.Goal),
                   process.readAllStandardError().constData());
        const double whole = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
            if (line.startsWith(ReachedMark))
                return {static_cast<double>(line.mid(qstrlen(ReachedMark)).toLongLong() - started) / 1e9, whole};
        qFatal("The start of %s for %s did not report.", qPrintable(child.Program), qPrintable(child.Goal));
    }

    QProcessEnvironment Environment;

private:
    QTemporaryDir FTemporary;
    QDir FFolder{FTemporary.path()};
};

const TStartupFolders& OneCompany(int filings)
{
    static std::map<int, std::unique_ptr<TStartupFolders>> folders;
    std::unique_ptr<TStartupFolders>& folder = folders[filings];
    if (!folder)
        folder = std::make_unique<TStartupFolders>(1, filings);
    return *folder;
}

const TStartupFolders& ThreeCompanies()
{
    static const TStartupFolders folders(3, Filings);
    return folders;
}

void MeasureStarts(benchmark::State& state, const TStartupFolders& folders, const TChild& child)
{
    double process = 0;
    for (auto _ : state) {
        const TStartupFolders::TTimes times = folders.Start(child);
        state.SetIterationTime(times.Reached);
        process += times.Process;
    }
    state.counters["process_ms"] = benchmark::Counter(process * 1000, benchmark::Counter::kAvgIterations);
}

void BM_ProgramColdStart(benchmark::State& state)
{
    MeasureStarts(state, OneCompany(int(state.range(0))), ProgramChild("mainwindow"));
}
BENCHMARK(BM_ProgramColdStart)->Arg(1000)->Arg(Filings)->UseManualTime()->Iterations(1)->Repetitions(9)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_BareQtWindow(benchmark::State& state)
{
    MeasureStarts(state, OneCompany(int(state.range(0))), BareChild(BareSwitch));
}
BENCHMARK(BM_BareQtWindow)->Arg(1000)->Arg(Filings)->UseManualTime()->Iterations(1)->Repetitions(9)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The program's start beside its baseline, a bare window that attaches the
// same database through the same engine first, the two started in turn so
// that a busy machine weighs on both alike: the time is the program's, the
// counters the baseline's and the ratio of the two.
void BM_ProgramColdStartBesideAttachingBareWindow(benchmark::State& state)
{
    const TStartupFolders& folders = OneCompany(int(state.range(0)));
    double program = 0;
    double bare = 0;
    for (auto _ : state) {
        const double reached = folders.Start(ProgramChild("mainwindow")).Reached;
        bare += folders.Start(BareChild(BareAttachingSwitch)).Reached;
        program += reached;
        state.SetIterationTime(reached);
    }
    state.counters["bare_attaching_ms"] = benchmark::Counter(bare * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = program / bare;
}
BENCHMARK(BM_ProgramColdStartBesideAttachingBareWindow)->Arg(1000)->Arg(Filings)->UseManualTime()->Iterations(1)
    ->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_ProgramColdStartToListing(benchmark::State& state)
{
    MeasureStarts(state, ThreeCompanies(), ProgramChild("listing"));
}
BENCHMARK(BM_ProgramColdStartToListing)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_BareQtWindowBesideListing(benchmark::State& state)
{
    MeasureStarts(state, ThreeCompanies(), BareChild(BareSwitch));
}
BENCHMARK(BM_BareQtWindowBesideListing)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], BareSwitch) == 0)
        return RunBare(argc, argv, false);
    if (argc > 1 && qstrcmp(argv[1], BareAttachingSwitch) == 0)
        return RunBare(argc, argv, true);
    // The listing frame's benchmarks need widgets, without a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
