// Cold start of the main application, up to its main window shown with the
// default user logged in and the companies loaded, over a database of 50,000
// filings; beside it a bare Qt program showing an empty QMainWindow. Both run
// as fresh processes of this program (started again with a switch); compare
// the medians.
#include "bench/database/BenchDatabase.h"
#include "channels/RegisterChannels.h"
#include "channels/widgets/RegisterChannelWidgets.h"
#include "filing/FilingFramework.h"
#include "filing/editor/FilingWindows.h"
#include "shell/RegisterShell.h"
#include "shell/TApp.h"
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

namespace {

const char* const StartupSwitch = "--startup-child";
const char* const BareSwitch = "--bare-child";
constexpr int Filings = 50000;

// Closes the main window as soon as it shows its companies; the first start
// also confirms the notice that the release notes are missing.
void CloseWhenShown()
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                box->accept();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TMainForm*>(widget);
                form && form->isVisible() && form->Subjects()->GetCount() > 0)
                form->close();
    });
    timer->start(0);
}

void RegisterServices(const QString& dataFolder)
{
    RegisterPdfDocumentClass();
    RegisterPdfDocumentViewer();
    RegisterChannels(dataFolder);
    RegisterChannelWidgets();
    RegisterFilingFramework();
    RegisterFilingWindows();
    RegisterShell();
    CloseWhenShown();
}

int RunStartup(int argc, char** argv)
{
    TApp application(argc, argv, RegisterServices);
    App = &application;
    const int exitCode = application.Run();
    App = nullptr;
    return exitCode;
}

int RunBare(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}

// The user folders of the measured starts: a data folder whose database
// holds the filings.
class TStartupFolders
{
public:
    TStartupFolders()
    {
        Environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = FFolder.filePath(QString::fromLatin1(name));
            QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            Environment.insert(QString::fromLatin1(name), folder);
        }
        if (Environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
            Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The first start creates the database; then the filings go in.
        Start(StartupSwitch);
        static const PureRef<YDbaseEnvironment> environment =
            PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
        const PureRef<YDbaseConnection> connection = PureNew<TDbaseConnection>();
        connection->Connect(PureNew<TDbaseConnectionSetup>(
                                QString(), 0, FFolder.filePath(QStringLiteral("XDG_DATA_HOME/Orbo/Dokalis/Dbase/Dokalis.fdb")),
                                QStringLiteral("SYSDBA"), QString())
                                .get());
        const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
        // 250 x 200 rows of two counting sequences, in one statement.
        const PureRef<YDbaseCommand> insert = transaction->NewCachedCommand(QString());
        insert->SetSqlChecked(
            TDbaseCommandKind::Change,
            QStringLiteral("INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, Description, "
                           "BaseData) "
                           "WITH RECURSIVE A (I) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM A WHERE I < 249), "
                           "B (J) AS (SELECT 0 FROM RDB$DATABASE UNION ALL SELECT J + 1 FROM B WHERE J < %1) "
                           "SELECT Gen_Id(Relations, 1), S.Id, 1 + MOD(A.I, 3), 1 + MOD(B.J, 2), MOD(A.I, 5), "
                           "DATEADD(-(A.I * 200 + B.J) MINUTE TO CURRENT_TIMESTAMP), '', '' "
                           "FROM A CROSS JOIN B CROSS JOIN (SELECT FIRST 1 Id FROM Subjects) S")
                .arg(Filings / 250 - 1),
            true);
        insert->Execute();
        transaction->Commit();
        connection->Disconnect();
    }

    // The time of one start until its process ended, in seconds.
    double Start(const char* mode) const
    {
        QProcess process;
        process.setProcessEnvironment(Environment);
        QElapsedTimer timer;
        timer.start();
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            qFatal("The start %s failed: %s", mode, process.readAllStandardError().constData());
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }

    QProcessEnvironment Environment;

private:
    QTemporaryDir FTemporary;
    QDir FFolder{FTemporary.path()};
};

const TStartupFolders& Folders()
{
    static const TStartupFolders folders;
    return folders;
}

void BM_ProgramColdStart(benchmark::State& state)
{
    const TStartupFolders& folders = Folders();
    for (auto _ : state)
        state.SetIterationTime(folders.Start(StartupSwitch));
}
BENCHMARK(BM_ProgramColdStart)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_BareQtWindow(benchmark::State& state)
{
    const TStartupFolders& folders = Folders();
    for (auto _ : state)
        state.SetIterationTime(folders.Start(BareSwitch));
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], StartupSwitch) == 0)
        return RunStartup(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], BareSwitch) == 0)
        return RunBare(argc, argv);
    // The listing frame's benchmarks need widgets, without a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
