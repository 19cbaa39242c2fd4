#include "shell/TApp.h"

#include "channels/http/TrustedRoots.h"
#include "channels/inet/TInetConnection.h"
#include "channels/wapi/TProxyConfig.h"
#include "channels/wapi/TWapiWebCall.h"
#include "database/Dbase.h"
#include "database/TDbase.h"
#include "database/TDbaseConnectionSetup.h"
#include "database/TDbaseEnvironment.h"
#include "filing/editor/FilingDialogs.h"
#include "filing/editor/OpenDocumentFile.h"
#include "filing/editor/ShellServices.h"
#include "filing/kinds/TKind.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/TTerminationSignals.h"
#include "foundation/system/VexCommon.h"
#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaShellDialogs.h"
#include "platform/TAppInstance.h"
#include "shell/TDeferredActivityForm.h"
#include "shell/dialogs/TProxyLoginDlg.h"
#include "shell/dialogs/TSetupDlg.h"
#include "shell/dialogs/TUserDlg.h"
#include "shell/dialogs/TUserSetupCommand.h"
#include "shell/filetypes/FileTypes.h"
#include "shell/main/MainFormServices.h"
#include "shell/main/ProgramImages.h"
#include "shell/main/TMainForm.h"
#include "shell/setup/MachineSettingsLoad.h"
#include "shell/setup/TAppPaths.h"
#include "shell/setup/TAppSetup.h"
#include "shell/setup/TDataFault.h"
#include "shell/setup/TInternetSetupSection.h"
#include "shell/statistics/TApplicationStatistics.h"
#include "shell/upgrade/TRunningFileLock.h"
#include "shell/users/TLoggedUserView.h"
#include "shell/users/TUsersManager.h"
#include "store/AppSetup.h"
#include "store/ApplicationStatistics.h"
#include "store/tools/TDbaseTools.h"
#include "store/widgets/TDbaseBackupRestoreCommand.h"
#include "ui/dialogs/QtTranslation.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

const QString InstanceName = QStringLiteral("Orbo-Dokalis-MainApplication");
// How long a later start waits for the first instance to take its message.
constexpr int HandOverTimeoutMs = 10000;
const QString InstallErrorText = QStringLiteral("Chyba při instalaci programu.|<note>Kontaktujte výrobce programu.</note>");
const QString AdminRightsText = QStringLiteral(
    "<br>Pro registraci je nutné mít práva Správce počítače (Administrátora).<br>Na Windows Vista a novějších musíte "
    "program spustit volbou \"Spustit jako správce\".");

bool IsTestBuild()
{
    return ApplicationVersionInfo()->GetFlags().test(vfDebug);
}

QString LongVersionText()
{
    return ApplicationVersionInfo()->GetFileVersion()->FormatVersion(QStringLiteral("%d.%.2d.%.3d.%.4d"));
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

QString KindTitle(YKind* kind)
{
    return kind->IsInstanceOf<TKind>() ? kind->AsObject<TKind>()->GetFullTitle() : kind->GetShortTitle();
}

} // namespace

TApp::TApp(int& argc, char** argv, TRegisterServices registerServices)
    : FArgc(argc), FArgv(argv), FRegisterServices(std::move(registerServices)), FParams(ArgumentsOf(argc, argv))
{
}

TApp::~TApp()
{
    if (FDbaseEnvironment) {
        CloseDatabase();
        FDbaseEnvironment = nullptr;
    }
    ApplicationStatisticsService.Set(nullptr);
    FStatistics = nullptr;
    UserSetupService.Set(nullptr);
    ProgramSetupDialogService.Set(nullptr);
    UserDialogService.Set(nullptr);
    CheckSigningCertificateService.Set(nullptr);
    ProxyLoginDialogService.Set(nullptr);
    AppSetupRootElementService.Set(nullptr);
    OpenInitialFolderService.Set(nullptr);
    JehlaAskDeleteSourceFileService.Set(nullptr);
    LoggedUserService.Set(nullptr);
    FSetup.reset();
    FUsers = nullptr;
    InetConnectionService.Set(nullptr);
    FConnectionSection.reset();
    FConnection = nullptr;
    FInstances.reset();
    AppPathsService.Set(nullptr);
    FPaths.reset();
    FTerminationSignals.reset();
    FApplication.reset();
}

int TApp::Run()
{
    if (FParams.HasParam(QStringLiteral("/CheckBeforeInstall"), 1))
        return InstallerCheck();

    FRunningFile = std::make_unique<TRunningFileLock>(FParams.GetProgramName());
    FApplication = std::make_unique<QApplication>(FArgc, FArgv);
    QCoreApplication::setApplicationName(QStringLiteral("Dokalis"));
    InstallQtTranslation(*FApplication);
    InstallMessageDialogExceptionHandler();
    int exitCode = 0;
    try {
        FPaths = std::make_unique<TAppPaths>();
        AppPathsService.Set(FPaths.get());
        const QString dataFolder = FPaths->GetDataFolder();
        // The folder holds the database, the log and the settings: only its owner enters it.
        if (!ForceFolder(dataFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            throw EFCreateError(PureFormat(QStringLiteral("Cannot create the data folder \"%s\"."), dataFolder));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Dokalis"));
        if (FRegisterServices)
            FRegisterServices(dataFolder);
        LoadMachineSettings();
        RunRoad();
        DeleteSourceFile();
    } catch (...) {
        HandleException(QStringLiteral("TApp"), std::current_exception());
        exitCode = 1;
    }
    if (FPaths)
        QFile::remove(FPaths->GetKeyDictionariesFile());
    return exitCode;
}

int TApp::InstallerCheck() const
{
    try {
        const QString recorded = TAppPaths::GetInstalledVersionValue().ReadString(QString());
        const PureRef<YPureVersion> installed = TPureVersion::TryFromText(recorded, QStringLiteral("."));
        return installed && installed->IsNewerThan(ApplicationVersionInfo()->GetFileVersion().get(), 2) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

void TApp::RunRoad()
{
    if (FParams.HasParam(QStringLiteral("/Install"), 1)) {
        Install();
    } else if (FParams.HasParam(QStringLiteral("/Register"), 1)) {
        Register();
    } else if (FParams.FirstParamIsFile()) {
        if (QFileInfo(FParams.GetFileParam()).suffix().compare(QStringLiteral("dka"), Qt::CaseInsensitive) == 0)
            ShowBackupNotice();
        else if (FParams.HasParam(QStringLiteral("/InsertDocumentToSend"), 1))
            RunMainApplication();
        else
            RunDocumentEditor();
    } else {
        RunMainApplication();
    }
}

void TApp::Install()
{
    Register();
    try {
        TAppPaths::GetInstalledVersionValue().WriteString(LongVersionText());
    } catch (const std::exception& error) {
        ShowError(TAppVisage::ExpandMarkup(InstallErrorText), error);
    }
}

void TApp::Register()
{
    try {
        RegisterApplication();
        RegisterFileTypes(FParams.GetProgramName());
    } catch (const EDisplaingException& error) {
        error.Show();
    }
}

void TApp::RegisterApplication()
{
    const TRegistryPath value = TAppPaths::GetAppPathValue();
    try {
        value.WriteString(FParams.GetProgramName());
    } catch (const std::exception& error) {
        throw EDisplaingException::CreateFmtWithDetails(
            QStringLiteral("<b>Při registraci aplikace došlo k chybě.</b>") + AdminRightsText,
            QStringLiteral("Chyba při zápisu do registrového klíče %s.\r\n%s"),
            {value.FullKey(), ExceptionMessage(error)});
    }
}

void TApp::ShowBackupNotice()
{
    MessageDialog().ExecuteFmt(
        QStringLiteral("<b>Záloha dat programu %s.</b><br>Pro obnovení dat ze zálohy použijte menu %s.</font>"),
        {QStringLiteral("Dokalis"), InGreenFont(QStringLiteral("Údržba » Obnovit data ze zálohy"))},
        TMessageDialogKind::Information, mbOK);
}

void TApp::RunDocumentEditor()
{
    FMode = TAppMode::amDocumentEditor;
    // The filing window hands a kept document over to the main application.
    RunModeService.Set([] { return TRunMode::DocumentEditor; });
    StartLog(true);
    CreateVisage();
    const QString fileName = FParams.GetFileParam();
    QApplication::setWindowIcon(ProgramIcon());
    PureRef<YPureObject> jehlaError;
    if (IsJehlaFile(fileName, jehlaError)) {
        if (jehlaError)
            ShowJehlaOperationError(jehlaError.get());
        else
            CreateJehlaManager(fileName, TJehlaManagerMode::FilePreview)->ShowPreview();
        return;
    }
    const PureRef<YPvsSubmission> submission = OpenDocumentFile(fileName, true);
    if (!submission)
        return;
    QGuiApplication::setApplicationDisplayName(KindTitle(submission->GetKind().get()));
    ShowSubmissionDialog(submission.get(), 2);
}

void TApp::RunMainApplication()
{
    FMode = TAppMode::amMainApplication;
    FInstances = std::make_unique<TAppInstance>(InstanceName);
    FInstances->Claim();
    if (FInstances->IsFirst()) {
        StartMainApplication();
    } else if (FParams.FirstParamIsFile()) {
        HandOverDocument();
    } else if (!FInstances->SendActivate(HandOverTimeoutMs)) {
        AppLog()->Warning(QStringLiteral("The running main application did not answer."));
    }
}

void TApp::HandOverDocument()
{
    // Until the first instance took the copy, the file argument is the only one.
    FSourceFileDone = false;
    const QString copy = CopyToHandOverFolder(FParams.GetFileParam());
    if (!FInstances->SendPath(copy, HandOverTimeoutMs)) {
        QFile::remove(copy);
        throw EPureError(PureFormat(QStringLiteral("The running main application did not take the document \"%s\"."),
                                    FParams.GetFileParam()));
    }
    FSourceFileDone = true;
}

void TApp::StartMainApplication()
{
    TDatabaseAttach attach = StartAttachThread();
    try {
        StartLog(false);
    } catch (const std::exception& error) {
        TDataFault::Diagnose(FPaths->GetLogFile(), false, error).Show(error);
        throw EAbort(QStringLiteral("The log cannot be opened."));
    }
    StartAttachingDatabase(attach);
    // A later start waits until then, and hands its document over only to a
    // first instance that listens.
    FInstances->Listen();
    LoadImageFormats();
    CreateVisage();
    CreateUsersManager();
    CreateInternetConnection();
    LoadSettings();
    CreateStatistics();
    RegisterSetupDialogs();
    QApplication::setWindowIcon(ProgramIcon());
    const PureRef<TMainForm> mainForm =
        PureNew<TMainForm>(ReferenceCountedOwner(), *FSetup, *FUsers, *FPaths, FParams);
    mainForm->Place();
    OpenDatabase(attach);
    QObject::connect(FInstances.get(), &TAppInstance::ActivateRequested, mainForm.get(), &TMainForm::Activate);
    QObject::connect(FInstances.get(), &TAppInstance::PathHandedOver, mainForm.get(), &TMainForm::ReceiveHandOver);
    mainForm->ShowPlaced();
    // Queued after the window's first paint, which its showing posted.
    QMetaObject::invokeMethod(
        FApplication.get(), [writer = FLogWriter] { writer->TrimOldLog(); }, Qt::QueuedConnection);
    HandleTerminationSignals();
    QApplication::exec();
    FSourceFileDone = mainForm->ArgumentInserted() || !FParams.FirstParamIsFile();
    FStatistics->WriteToXml(FSetup->GetRootElement());
    SaveSettingsAtEnd();
}

// The user is told: a run whose settings were silently lost would greet them
// with the settings of an earlier one.
void TApp::SaveSettingsAtEnd()
{
    try {
        FSetup->SaveSetup();
    } catch (const EFCreateError& error) {
        throw EFCreateError(PureFormat(
            QStringLiteral("Nastavení programu se při jeho ukončení nepodařilo uložit. %s"), error.Message()));
    }
}

// After the database is open: the engine installs handlers of its own when it
// attaches, which would swallow the signals.
void TApp::HandleTerminationSignals()
{
    FTerminationSignals = std::make_unique<TTerminationSignals>();
    QObject::connect(FTerminationSignals.get(), &TTerminationSignals::TerminationRequested, [](int signalNumber) {
        AppLog()->NoticeFmt(QStringLiteral("Signal %d: the main window closes."), signalNumber);
        // The open dialogs close as cancelled, then the main window as if
        // the user closed it; the loops of the dialogs end with them.
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
}

void TApp::StartLog(bool editor)
{
    const QString fileName = editor ? FPaths->GetEditorLogFile() : FPaths->GetLogFile();
    // A test build starts every run with an empty log. The main application
    // cuts a full log once its window is painted: the copy of a megabyte
    // would otherwise stand before the attach.
    const auto writer = PureNew<TPureLogFileWriter>(
        fileName, IsTestBuild() ? 0 : 1048576,
        editor ? TPureLogFileWriter::TTrim::AtOpen : TPureLogFileWriter::TTrim::Later);
    FLogWriter = writer;
    const struct
    {
        const PureRef<YPureLog>& Log;
        TPureLogLevel Level;
    } modules[] = {{AppLog(), TPureLogLevel::Info}, {PureLog(), TPureLogLevel::Info},
                   {DbaseLog(), TPureLogLevel::Notice}, {WapiLog(), TPureLogLevel::Progress},
                   {ProxyLog(), TPureLogLevel::Progress}};
    for (const auto& module : modules) {
        module.Log->SetWriter(writer);
        module.Log->SetLevel(module.Level);
    }
    SetGlobalLogger(std::make_unique<TPureLogLogger>(writer));
    AppLog()->WriteSeparator(TPureLogLevel::Notice);
    AppLog()->NoticeFmt(QStringLiteral("Dokalis %s started"), LongVersionText());
    // A roots file changes whom the channels trust: the log says what it gave.
    if (!TrustedRootsFile().isEmpty())
        AppLog()->Notice(TrustedRootsInForce());
}

// The attach probes for the engine's Unicode library with hundreds of
// dlopen calls, one after another, each holding the loader's lock: whatever
// takes that lock on this thread meanwhile waits until the probing ends.
// The main window's first icon loads the image format plugins, so they are
// loaded now, while the engine still starts.
void TApp::LoadImageFormats()
{
    QImageReader::supportedImageFormats();
}

void TApp::CreateVisage()
{
    FVisage = PureNew<TAppVisage>();
    SetApplicationVisage(FVisage);
}

void TApp::CreateUsersManager()
{
    FUsers = PureNew<TUsersManager>();
    FUsers->LoginEvents().Add(TMethodOf<void(YPureObject*)>(this, &TApp::LoadUserAnswers));
    FUsers->LogoutEvents().Add(TMethodOf<void(YPureObject*)>(this, &TApp::SaveUserAnswers));
    LoggedUserService.Set([this]() -> PureRef<YLoggedUser> {
        const TUser* user = FUsers ? FUsers->GetLoggedUser() : nullptr;
        return user ? PureNew<TLoggedUserView>(PureRef<TStoredCertificate>(user->SigningCertificate())) : nullptr;
    });
}

void TApp::CreateInternetConnection()
{
    FConnection = PureNew<TInetConnection>();
    FConnection->SetLogger(GetLogger());
    FConnectionSection = std::make_unique<TInternetSetupSection>(FConnection);
    InetConnectionService.Set(FConnection);
}

void TApp::LoadSettings()
{
    FSetup = std::make_unique<TAppSetup>();
    FSetup->SetConnection(FConnectionSection.get());
    FSetup->SetUsers(FUsers.get());
    FSetup->SetFolder(FPaths->GetDataFolder());
    FSetup->SetEncipher(!IsTestBuild());
    FSetup->LoadSetup();
    AppSetupRootElementService.Set([this] { return FSetup->GetRootElement(); });
    OpenInitialFolderService.Set([this] { return FSetup->OpenSetup().GetInitialFolder(); });
    JehlaAskDeleteSourceFileService.Set(
        [this](const QString& fileName) { AskDeleteSourceFile(FSetup->OpenSetup(), fileName); });
}

void TApp::CreateStatistics()
{
    FStatistics = PureNew<TApplicationStatistics>(FSetup->GetRootElement(), FUsers.get(), FConnection.get());
    ApplicationStatisticsService.Set(FStatistics);
}

void TApp::RegisterSetupDialogs()
{
    UserSetupService.Set([this] { PureNew<TUserSetupCommand>(*FUsers, *FSetup)->Execute(); });
    ProgramSetupDialogService.Set([this] { return ShowSetupDialog(*FUsers, *FSetup, *FConnection); });
    // What the filing windows ask of the logged-in user before a send.
    UserDialogService.Set([this](bool mustBeValid) {
        return PureNew<TUserSetupCommand>(*FUsers, *FSetup)->Run(mustBeValid ? UserDlgValidCertificate : 0);
    });
    CheckSigningCertificateService.Set([this](bool mustBeValid, QStringList& errors) {
        const TUser* user = FUsers->GetLoggedUser();
        return user && user->CheckSigningCertificate(mustBeValid ? UserDlgValidCertificate : 0, errors);
    });
    ProxyLoginDialogService.Set([](QString& userName, QString& password, bool& remember) {
        return ExecuteProxyLogin(userName, password, remember) == mrOk;
    });
}

void TApp::LoadUserAnswers(YPureObject*)
{
    MessageDialog().LoadSetup(FUsers->GetLoggedUser()->GetElement());
}

void TApp::SaveUserAnswers(YPureObject*)
{
    MessageDialog().SaveSetup(FUsers->GetLoggedUser()->GetElement());
}

PureRef<YImmutableDbaseConnectionSetup> TApp::DatabaseSetup() const
{
    return PureNew<TDbaseConnectionSetup>(QString(), 0, FPaths->GetDatabaseFile(), QStringLiteral("SYSDBA"), QString());
}

PureRef<YDbaseTools> TApp::NewDatabaseTools() const
{
    const auto tools = PureNew<TDbaseTools>();
    tools->SetSetup(DatabaseSetup());
    // Only a new database or an upgrade shows the busy window.
    tools->SetActivity(PureNew<TDeferredActivityForm>());
    return tools;
}

// Attaching is most of the start: the engine does it on a thread of its own
// while the settings are read and the main window is built, none of which
// reads the database. A new thread may wait milliseconds for a processor, so
// it is started before the log and the engine's environment are made, and
// waits for its tools.
TApp::TDatabaseAttach TApp::StartAttachThread()
{
    TDatabaseAttach attach;
    attach.Connection = std::async(std::launch::async, [tools = attach.ToolsHandedOver.get_future()]() mutable {
        return tools.get()->AttachExisting();
    });
    return attach;
}

// An interrupted restore is repaired on the attach's thread before the attach.
void TApp::StartAttachingDatabase(TDatabaseAttach& attach)
{
    FDbaseEnvironment = PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
    ForceFolder(QFileInfo(FPaths->GetDatabaseFile()).absolutePath());
    attach.Tools = NewDatabaseTools();
    attach.ToolsHandedOver.set_value(attach.Tools.get());
}

void TApp::OpenDatabase(TDatabaseAttach& attach)
{
    const QString database = FPaths->GetDatabaseFile();
    // Each failure is told once, in the user's words; another try, or a
    // restore from a backup, is the way on, after which the database is
    // opened anew.
    for (;;) {
        try {
            // The version check that follows the attach needs the update
            // script: it is parsed while the engine still attaches.
            SupportedDbaseVersion();
            PureRef<YDbaseConnection> connection;
            if (attach.Connection.valid()) {
                connection = attach.Tools->CompleteConnect(FPaths->GetArchiveFolder(), attach.Connection.get());
            } else {
                ForceFolder(QFileInfo(database).absolutePath());
                connection = NewDatabaseTools()->InitialConnect(FPaths->GetArchiveFolder());
            }
            Dbase()->SetConnection(connection.get());
            return;
        } catch (const std::exception& error) {
            switch (TDataFault::Diagnose(database, true, error).Show(error)) {
            case TDataFaultAnswer::Quit:
                throw EAbort(QStringLiteral("The database cannot be opened."));
            case TDataFaultAnswer::TryAgain:
                continue;
            case TDataFaultAnswer::Restore:
                break;
            }
        }
        RestoreClosedDatabase(DatabaseSetup(), PureNew<TDeferredActivityForm>());
    }
}

void TApp::CloseDatabase()
{
    if (const PureRef<YDbaseConnection> connection = Dbase()->GetConnection()) {
        connection->Disconnect();
        Dbase()->SetConnection(nullptr);
    }
}

void TApp::DeleteSourceFile()
{
    if (FSourceFileDone && FParams.HasParam(QStringLiteral("/DeleteSourceFile"), 1) && FParams.FirstParamIsFile())
        RemoveFile(FParams.GetFileParam());
}
