// Cold start of the main application over databases of 1,000 and 50,000
// filings, a third of them in progress, beside a bare Qt program showing an
// empty QMainWindow, and in turn with one that first attaches the same
// database through the same engine; all run as fresh processes of this program
// (started again with a switch). Two goals: the main window painted with the
// default user logged in and the companies loaded (one company), and the
// listing's first page painted (three companies, 50,000 filings). Each child prints the moment it got there on the steady clock,
// which every process of the machine shares, so that its own shut-down is
// not counted; the whole process's time is a counter beside it. Compare the
// medians.
#include "bench/database/BenchDatabase.h"
#include "channels/RegisterChannels.h"
#include "channels/widgets/RegisterChannelWidgets.h"
#include "filing/FilingFramework.h"
#include "filing/editor/FilingWindows.h"
#include "shell/RegisterShell.h"
#include "shell/TApp.h"
#include "shell/listing/TDumpFrame.h"
#include "shell/listing/TDumpListModel.h"
#include "shell/listing/TDumpListView.h"
#include "shell/main/TMainForm.h"
#include "shell/users/TUsersManager.h"
#include "store/TPdfDocument.h"
#include "store/widgets/TPdfDocumentFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

const char* const MainWindowSwitch = "--startup-child";
const char* const ListingSwitch = "--listing-child";
const char* const BareSwitch = "--bare-child";
const char* const BareAttachingSwitch = "--bare-attaching-child";
const char* const ReachedMark = "REACHED ";
constexpr int Filings = 50000;

qint64 SteadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Watches every paint of the child: once a widget that shows what the child
// waits for has been painted, prints the moment and ends the child the way
// its user would.
class TPaintWatch : public QObject
{
public:
    TPaintWatch(std::function<bool(QWidget*)> reached, std::function<void()> finish)
        : QObject(qApp), FReached(std::move(reached)), FFinish(std::move(finish))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!FDone && event->type() == QEvent::Paint && watched->isWidgetType() &&
            FReached(static_cast<QWidget*>(watched))) {
            FDone = true;
            // Queued, so that the paint itself is over.
            QTimer::singleShot(0, this, [this] {
                std::printf("%s%lld\n", ReachedMark, static_cast<long long>(SteadyNow()));
                std::fflush(stdout);
                FFinish();
            });
        }
        return false;
    }

private:
    const std::function<bool(QWidget*)> FReached;
    const std::function<void()> FFinish;
    bool FDone = false;
};

TMainForm* MainFormOf(QWidget* widget)
{
    return qobject_cast<TMainForm*>(widget->window());
}

bool MainWindowReady(QWidget* widget)
{
    TMainForm* form = MainFormOf(widget);
    return form && form->Subjects()->GetCount() > 0;
}

bool ListingPageReady(QWidget* widget)
{
    TMainForm* form = MainFormOf(widget);
    if (!form || !form->DumpFrame())
        return false;
    TDumpListView* listing = form->DumpFrame()->GetListing();
    return widget == listing->viewport() && form->DumpFrame()->GetModel()->rowCount() > 0;
}

void CloseMainForm()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TMainForm*>(widget); form && form->isVisible())
            form->close();
}

// The first start confirms the notice that the release notes are missing.
void ConfirmNotices()
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                box->accept();
    });
    timer->start(0);
}

// What the child of the program waits for; set before it starts.
std::function<bool(QWidget*)> ChildGoal;

void RegisterServices(const QString& dataFolder)
{
    RegisterPdfDocumentClass();
    RegisterPdfDocumentViewer();
    RegisterChannels(dataFolder);
    RegisterChannelWidgets();
    RegisterFilingFramework();
    RegisterFilingWindows();
    RegisterShell();
    ConfirmNotices();
    new TPaintWatch(ChildGoal, CloseMainForm);
}

int RunStartup(int argc, char** argv, std::function<bool(QWidget*)> goal)
{
    ChildGoal = std::move(goal);
    TApp application(argc, argv, RegisterServices);
    App = &application;
    const int exitCode = application.Run();
    App = nullptr;
    return exitCode;
}

// The database the program of the measured user folders opens.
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
    new TPaintWatch([&window](QWidget* widget) { return widget == &window; }, &QCoreApplication::quit);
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
        Start(MainWindowSwitch);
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
        // companies take the rows in turn. Each row is a filing of a kind
        // this program does not know, ready to send, as the listing shows it.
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
                           "'|Podani ' || (A.I * 200 + B.J) || '|Financni urad|ReadyToSend' "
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
    TTimes Start(const char* mode) const
    {
        QProcess process;
        process.setProcessEnvironment(Environment);
        QElapsedTimer timer;
        const qint64 started = SteadyNow();
        timer.start();
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            qFatal("The start %s failed: %s", mode, process.readAllStandardError().constData());
        const double whole = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
            if (line.startsWith(ReachedMark))
                return {static_cast<double>(line.mid(qstrlen(ReachedMark)).toLongLong() - started) / 1e9, whole};
        qFatal("The start %s did not report.", mode);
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

void MeasureStarts(benchmark::State& state, const TStartupFolders& folders, const char* mode)
{
    double process = 0;
    for (auto _ : state) {
        const TStartupFolders::TTimes times = folders.Start(mode);
        state.SetIterationTime(times.Reached);
        process += times.Process;
    }
    state.counters["process_ms"] = benchmark::Counter(process * 1000, benchmark::Counter::kAvgIterations);
}

void BM_ProgramColdStart(benchmark::State& state)
{
    MeasureStarts(state, OneCompany(int(state.range(0))), MainWindowSwitch);
}
BENCHMARK(BM_ProgramColdStart)->Arg(1000)->Arg(Filings)->UseManualTime()->Iterations(1)->Repetitions(9)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_BareQtWindow(benchmark::State& state)
{
    MeasureStarts(state, OneCompany(int(state.range(0))), BareSwitch);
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
        const double reached = folders.Start(MainWindowSwitch).Reached;
        bare += folders.Start(BareAttachingSwitch).Reached;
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
    MeasureStarts(state, ThreeCompanies(), ListingSwitch);
}
BENCHMARK(BM_ProgramColdStartToListing)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_BareQtWindowBesideListing(benchmark::State& state)
{
    MeasureStarts(state, ThreeCompanies(), BareSwitch);
}
BENCHMARK(BM_BareQtWindowBesideListing)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], MainWindowSwitch) == 0)
        return RunStartup(argc, argv, MainWindowReady);
    if (argc > 1 && qstrcmp(argv[1], ListingSwitch) == 0)
        return RunStartup(argc, argv, ListingPageReady);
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
