#pragma once

#include "foundation/log/TPureLog.h"
#include "foundation/system/TCommandLineParams.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>

class QCoreApplication;
class TAppInstance;
class TAppPaths;
class TAppSetup;
class TApplicationStatistics;
class TInetConnection;
class TInternetSetupSection;
class TPureLogFileWriter;
class TRunningFileLock;
class TTerminationSignals;
class TUsersManager;
class YAppVisage;
class YDbaseConnection;
class YDbaseEnvironment;
class YDbaseTools;
class YImmutableDbaseConnectionSetup;

enum class TAppMode : std::uint8_t { amNone = 0, amMainApplication = 1, amDocumentEditor = 2 };

// Registers the libraries' implementations with each other, given the data
// folder; called once the folder exists and before any road starts.
using TRegisterServices = std::function<void(const QString& dataFolder)>;

// The application object: reads the command line and takes one road (the
// installer's check, installation, registration, a backup file, the document
// editor, or the main application), holding what the road needs until the
// end. An exception leaving a road goes to the central handler.
class TApp
{
public:
    TApp(int& argc, char** argv, TRegisterServices registerServices);
    ~TApp();
    TApp(const TApp&) = delete;
    TApp& operator=(const TApp&) = delete;

    // The whole life of the process; answers its exit code.
    int Run();

    TAppMode Mode() const { return FMode; }
    const TCommandLineParams& Params() const { return FParams; }
    // Nil until a road needs them.
    TAppPaths* Paths() const { return FPaths.get(); }
    TAppSetup* Setup() const { return FSetup.get(); }
    TUsersManager* Users() const { return FUsers.get(); }
    TInetConnection* Connection() const { return FConnection.get(); }
    TLogger* GetLogger() const { return GlobalLogger(); }

    // The log of the main application, or of the document editor.
    void StartLog(bool editor);
    void CloseDatabase();

private:
    int InstallerCheck() const;
    void RunRoad();
    void Install();
    void Register();
    void RegisterApplication();
    void ShowBackupNotice();
    void RunDocumentEditor();
    void RunMainApplication();
    void HandOverDocument();
    void StartMainApplication();
    // The tools of the first opening of the database and their attach under
    // way on a thread of its own, which waits until it is handed the tools.
    // Destroyed in reverse order: a thread never handed its tools ends, and
    // the tools outlive the thread's use of them.
    struct TDatabaseAttach
    {
        PureRef<YDbaseTools> Tools;
        std::future<PureRef<YDbaseConnection>> Connection;
        std::promise<YDbaseTools*> ToolsHandedOver;
    };
    PureRef<YImmutableDbaseConnectionSetup> DatabaseSetup() const;
    PureRef<YDbaseTools> NewDatabaseTools() const;
    static TDatabaseAttach StartAttachThread();
    void StartAttachingDatabase(TDatabaseAttach& attach);
    void OpenDatabase(TDatabaseAttach& attach);
    void SaveSettingsAtEnd();
    static void LoadImageFormats();
    void CreateVisage();
    void CreateUsersManager();
    void CreateInternetConnection();
    void LoadSettings();
    void CreateStatistics();
    // The windows that change the settings of this run.
    void RegisterSetupDialogs();
    void LoadUserAnswers(YPureObject* sender);
    void SaveUserAnswers(YPureObject* sender);
    void DeleteSourceFile();
    // From the main window's showing to the end of the process: the end
    // signals close the main window.
    void HandleTerminationSignals();

    int& FArgc;
    char** FArgv;
    const TRegisterServices FRegisterServices;
    std::unique_ptr<QCoreApplication> FApplication;
    TAppMode FMode = TAppMode::amNone;
    std::unique_ptr<TAppPaths> FPaths;
    std::unique_ptr<TAppSetup> FSetup;
    TCommandLineParams FParams;
    PureRef<TUsersManager> FUsers;
    PureRef<TInetConnection> FConnection;
    std::unique_ptr<TInternetSetupSection> FConnectionSection;
    std::unique_ptr<TAppInstance> FInstances;
    PureRef<YDbaseEnvironment> FDbaseEnvironment;
    PureRef<YAppVisage> FVisage;
    PureRef<TApplicationStatistics> FStatistics;
    PureRef<TPureLogFileWriter> FLogWriter;
    // Tells the update agent that this program file runs.
    std::unique_ptr<TRunningFileLock> FRunningFile;
    std::unique_ptr<TTerminationSignals> FTerminationSignals;
    // Whether the road took care of the file argument, so that
    // "/DeleteSourceFile" may delete it.
    bool FSourceFileDone = true;
};

// The one application object, from the main block's start to its end.
inline TApp* App = nullptr;
