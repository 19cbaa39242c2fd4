/*
 * Runs the program's main window from layout through log-in to log-out. DoCreate builds the
 * frames, then the menus, then the tool bar, and the first show event starts LogIn. A successful
 * log-in subscribes DbaseChanged and raises a first change notice, and that notice is what fills
 * the company list, the navigation tree and the prompt band. Filing goes through
 * InsertDocumentToSend or FileNewSubmission, which write in a transaction and refresh the window
 * inside it before committing. Closing undoes the log-in steps and stores the placement. Optional
 * features come from services, and a missing service disables its menu item or skips its step.
 */
#include "shell/main/TMainForm.h"

#include "database/TDbase.h"
#include "filing/document/TDocument.h"
#include "filing/editor/ApplicationUpgrade.h"
#include "filing/editor/FilingDialogs.h"
#include "filing/editor/OpenDocumentFile.h"
#include "filing/kinds/NewFormCaption.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/TCommandLineParams.h"
#include "foundation/system/VexCommon.h"
#include "jmhz/JehlaCreator.h"
#include "shell/dialogs/TAboutDlg.h"
#include "shell/general/TGeneralKind.h"
#include "shell/general/TGeneralSubmission.h"
#include "shell/listing/TDumpFrame.h"
#include "shell/main/HelpLinks.h"
#include "shell/main/MainFormPlacement.h"
#include "shell/main/MainFormServices.h"
#include "shell/main/ProgramImages.h"
#include "shell/main/TPromptsFrame.h"
#include "shell/navigation/TSummaryFrame.h"
#include "shell/setup/TAppPaths.h"
#include "shell/setup/TAppSetup.h"
#include "shell/subjects/SelectSubject.h"
#include "shell/subjects/SubjectCommands.h"
#include "shell/subjects/TSubjectsManager.h"
#include "shell/submission/TSubmissionForm.h"
#include "shell/users/TUsersManager.h"
#include "store/ApplicationStatistics.h"
#include "store/widgets/TDbaseBackupRestoreCommand.h"
#include "ui/commands/TMenuMapper.h"
#include "ui/commands/TOpenUrlCommand.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/windows/TActivityFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

namespace {

// Height shared by the menu bar and the tool bar under it, and the top edge of the frames below.
// With a menu bar 22 pixels high, the tool bar gets the remaining 88.
constexpr int BandHeight = 110;
constexpr int SummaryMinWidth = 160;
constexpr int SummaryMaxWidth = 200;
const QColor WindowColor(0x60, 0x90, 0xBA);
const QString LoadFilter = QStringLiteral("Formulář (*.xml *.dkp);;Všechny soubory (*)");
constexpr int StatisticInserted = StatisticsEvent::DocumentInserted;
constexpr int StatisticLoaded = StatisticsEvent::FormLoaded;
constexpr int StatisticNew = StatisticsEvent::NewFormFiled;

// Does nothing when no statistics service is registered, so callers need no check of their own.
void CountUsage(int event)
{
    if (const PureRef<YApplicationStatistics>& statistics = ApplicationStatisticsService.Find())
        statistics->Count(event);
}

// Yields false for a submission without a document and for a document that is not a TDocument. The
// type test has to come before AsObject, because only a TDocument can answer IsEdited.
bool IsEditedDocument(YPvsSubmission* submission)
{
    const PureRef<YDocument> document = submission->GetDocument();
    return document && document->IsInstanceOf<TDocument>() && document->AsObject<TDocument>()->IsEdited();
}

QString SupportMailto(const QString& mailbox)
{
    // The precisions in the format pad the later parts with zeros: parts 3, 4 and 12 read
    // 3.04.012.
    const QString subject =
        QStringLiteral("Dotazy a připomínky k programu Dokalis (%1)")
            .arg(ApplicationVersionInfo()->GetFileVersion()->FormatVersion(QStringLiteral("%d.%.2d.%.3d")));
    // Percent-encoding works on the UTF-8 bytes and leaves only ASCII, so fromLatin1 loses
    // nothing: a space becomes %20 and "í" becomes %C3%AD. The mailbox itself is inserted as it
    // is.
    return QStringLiteral("mailto:") + mailbox + QStringLiteral("?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

// A link command, disabled while its address is not set.
PureRef<YUserCommand> LinkCommand(const QString& caption, const QString& url, const QString& group)
{
    if (url.isEmpty())
        return PureNew<TCustomUserCommand>(caption, QString(), group, false, false);
    return PureNew<TOpenUrlCommand>(caption, url, group);
}

} // namespace

TMainForm::TMainForm(QObject* owner, TAppSetup& setup, TUsersManager& users, TAppPaths& paths,
                     const TCommandLineParams& params)
    : TBaseForm(owner), FSetup(setup), FUsers(users), FPaths(paths), FParams(params)
{
}

TMainForm::~TMainForm() = default;

void TMainForm::DoCreate()
{
    TBaseForm::DoCreate();
    // An empty list stands in until the first change notice, so CompaniesCommands can count and
    // walk FSubjects without a null check.
    FSubjects = PureNew<TSubjectList>()->ToImmutable();
    FMenuMapper = new TMenuMapper(this);
    FMenuMapper->OnCommand = [this](QObject* sender, YUserCommand* command) { ExecuteCommand(sender, command); };

    QPalette colours = palette();
    colours.setColor(QPalette::Window, WindowColor);
    setPalette(colours);
    setAutoFillBackground(true);
    setMinimumSize(750, 550);
    resize(1008, 664);
    setWindowIcon(ProgramIcon());

    FSummaryFrame = PureNew<TSummaryFrame>(this).get();
    // The tree's preferred width depends on its content, so a change of its layout moves the
    // listing beside it as well.
    FSummaryFrame->OnLayoutChanged = [this](QObject*) { ArrangeFrames(); };
    FSummaryFrame->OnItemSelected = [this](TSummaryFrame*, YSummaryItem* item, YDbaseTransaction* transaction) {
        ShowListing(item, transaction);
    };
    FDumpFrame = PureNew<TDumpFrame>(this).get();
    FPromptsFrame = PureNew<TPromptsFrame>(this, FUsers).get();
    FActivityFrame = PureNew<TActivityFrame>(this).get();
    FActivityFrame->SetShadowVisible(true);
    FActivityFrame->OnVisibleChanged = [this](TActivityFrame*) { BusyStateChanged(); };
    // The order matters: CreateToolBar copies the enabled state of miNew and miLoad, which
    // CreateMenus sets up.
    CreateMenus();
    CreateToolBar();

    QString caption = QStringLiteral("Dokalis");
    if (ApplicationVersionInfo()->GetFlags().test(vfDebug))
        caption += QStringLiteral(" - debug");
    setWindowTitle(caption);
}

void TMainForm::CreateMenus()
{
    FMainMenu = new QMenuBar(this);
    // ArrangeFrames places the bar by its own geometry and measures the band from it, so it must
    // stay a widget inside the window and not move to the system's menu bar.
    FMainMenu->setNativeMenuBar(false);
    FMainMenu->setStyleSheet(QStringLiteral("QMenuBar { background: transparent; color: #C5D3E2; }"));

    QMenu* forms = FMainMenu->addMenu(QStringLiteral(" Formuláře "));
    miNew = forms->addAction(QStringLiteral("Vyplnit ručně..."), this, &TMainForm::NewSubmission);
    // Services are looked up once, while the menu is built. One registered later would not enable
    // its item, so registration has to come before DoCreate.
    miNew->setEnabled(static_cast<bool>(NewFormDialogService.Find()));
    miLoad = forms->addAction(QStringLiteral("Načíst ze souboru..."), this, &TMainForm::LoadSubmission);
    miLoad->setEnabled(static_cast<bool>(SubmissionDialogService.Find()));
    forms->addSeparator();
    forms->addAction(QStringLiteral("Konec"), this, &QWidget::close);

    QMenu* companies = FMainMenu->addMenu(QStringLiteral(" Firmy "));
    // This menu and the help menu are filled when they open, so the company commands follow the
    // latest FSubjects without any rebuilding in DbaseChanged.
    FMenuMapper->MapOnShow(companies, [this] { return CompaniesCommands(); });

    QMenu* maintenance = FMainMenu->addMenu(QStringLiteral(" Údržba "));
    QAction* userSetup = maintenance->addAction(QStringLiteral("Nastavit certifikát..."), this,
                                                [] { UserSetupService.Get()(); });
    userSetup->setEnabled(static_cast<bool>(UserSetupService.Find()));
    QAction* update = maintenance->addAction(QStringLiteral("Aktualizovat program..."), this,
                                             [] { ApplicationUpgradeService.Get()->StartWizard(); });
    update->setEnabled(static_cast<bool>(ApplicationUpgradeService.Find()));
    maintenance->addSeparator();
    maintenance->addAction(QStringLiteral("Zálohovat data..."), this, [this] {
        ExecuteCommand(this, PureNew<TDbaseBackupRestoreCommand>(TDbaseBackupRestoreMode::Backup).get());
    });
    maintenance->addAction(QStringLiteral("Obnovit data ze zálohy..."), this, [this] {
        ExecuteCommand(this, PureNew<TDbaseBackupRestoreCommand>(TDbaseBackupRestoreMode::Restore).get());
    });
    maintenance->addSeparator();
    QAction* programSetup =
        maintenance->addAction(QStringLiteral("Technické nastavení..."), this, &TMainForm::ShowProgramSetup);
    programSetup->setEnabled(static_cast<bool>(ProgramSetupDialogService.Find()));

    QMenu* help = FMainMenu->addMenu(QStringLiteral(" Nápověda "));
    FMenuMapper->MapOnShow(help, [this] { return HelpCommands(); });
}

void TMainForm::CreateToolBar()
{
    FToolBar = new QToolBar(this);
    FToolBar->setIconSize(QSize(48, 48));
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    FToolBar->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; }"
                                           "QToolButton { color: white; }"));
    QAction* fill = FToolBar->addAction(QIcon(ToolBarImage(1)), NewFormButtonCaption, this,
                                        &TMainForm::NewSubmission);
    fill->setToolTip(QStringLiteral("Vyplnit formulář ručně"));
    fill->setEnabled(miNew->isEnabled());
    QAction* load = FToolBar->addAction(QIcon(ToolBarImage(0)), QStringLiteral("Načíst"), this,
                                        &TMainForm::LoadSubmission);
    load->setToolTip(QStringLiteral("Načíst formulář ze souboru"));
    load->setEnabled(miLoad->isEnabled());
}

void TMainForm::ArrangeFrames()
{
    // DoCreate calls resize() before the menus exist, and a resize event or a layout callback
    // arriving that early has nothing to place yet.
    if (!FMainMenu)
        return;
    const QSize menuSize = FMainMenu->sizeHint();
    FMainMenu->setGeometry(0, 0, menuSize.width(), menuSize.height());
    FToolBar->setGeometry(0, menuSize.height(), FToolBar->sizeHint().width(), BandHeight - menuSize.height());
    // The prompt band starts right of the wider of the two bars, so it covers neither. With a menu
    // bar of 300 pixels and a tool bar of 180 in a window 1008 wide, it starts at 300 and is 708
    // wide.
    const int bandLeft = std::max(menuSize.width(), FToolBar->sizeHint().width());
    FPromptsFrame->setGeometry(bandLeft, 0, std::max(0, width() - bandLeft), BandHeight);
    // Clamped at zero so that a window lower than the band gives no negative height. A window 664
    // high leaves 554 for the tree and the listing.
    const int frameHeight = std::max(0, height() - BandHeight);
    // The tree's height decides whether it needs a scroll bar, which the
    // width it asks for includes.
    FSummaryFrame->setGeometry(0, BandHeight, FSummaryFrame->width(), frameHeight);
    // Asked only after the tree has its final height. If it answers 180 in a window 1008 wide, the
    // listing starts at 180 and gets 828.
    const int summaryWidth = FSummaryFrame->GetPreferredWidth(SummaryMinWidth, SummaryMaxWidth);
    FSummaryFrame->setGeometry(0, BandHeight, summaryWidth, frameHeight);
    FDumpFrame->setGeometry(summaryWidth, BandHeight, std::max(0, width() - summaryWidth), frameHeight);
    FActivityFrame->move((width() - FActivityFrame->width()) / 2, (height() - FActivityFrame->height()) / 2);
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    TBaseForm::resizeEvent(event);
    ArrangeFrames();
}

// Follows the activity frame's visibility: while it shows, the rest of the window takes no input
// and the border's close button is off; when it hides, both come back.
void TMainForm::BusyStateChanged()
{
    const bool busy = FActivityFrame->isVisible();
    // Direct children are enough, because Qt disables a widget's descendants together with it. The
    // activity frame is left out so that it stays usable while everything around it is disabled.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != FActivityFrame)
            child->setEnabled(!busy);
    SetBorderCloseEnabled(!busy);
}

void TMainForm::StartActivity(const QString& title)
{
    FActivityFrame->Start(title);
}

void TMainForm::ProcessActivityMessages(YPureObject*)
{
    FActivityFrame->ProcessMessages();
}

void TMainForm::StopActivity()
{
    FActivityFrame->Stop();
}

void TMainForm::ReloadSummary(YDbaseTransaction* transaction)
{
    FSummaryFrame->SelectFirst(transaction);
}

void TMainForm::HighlightSummaryItems(TSubmissionStorage storage, YImmutableSubjectList* subjects)
{
    FSummaryFrame->HighlightSubmissions(storage, subjects);
}

void TMainForm::HighlightSubject(YImmutableSubject* subject)
{
    FSummaryFrame->HighlightSubject(subject);
}

void TMainForm::ShowListing(YSummaryItem* item, YDbaseTransaction* transaction)
{
    FDumpFrame->ShowDump(item->GetDump().get(), transaction);
}

void TMainForm::PlaceOnFirstShow()
{
    // The placement is applied before showing (ShowPlaced).
}

// Polishing the widgets and arranging the frames is most of what showing
// costs before the first paint; none of it needs the database, so the start
// does it while the engine attaches.
void TMainForm::Place()
{
    // The geometry is set before ArrangeFrames runs, since every frame's size is computed from the
    // window's width and height.
    const TFormPlacement placement =
        RestorePlacement(FSetup.GetRootElement(), FSetup.FirstRunOfVersion(), DesktopMonitors());
    setGeometry(placement.Bounds);
    FPlacedMaximized = placement.Maximized;
    ensurePolished();
    ArrangeFrames();
}

void TMainForm::ShowPlaced()
{
    // An empty FPlacedMaximized means that Place has not run, which is different from a stored
    // false, meaning placed but not maximised. The dereference below relies on Place having filled
    // it.
    if (!FPlacedMaximized)
        Place();
    if (*FPlacedMaximized)
        showMaximized();
    else
        show();
}

void TMainForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    ArrangeFrames();
    if (!FLoginDone) {
        // Set before the call, because the log-in dialog can run its own event loop, and another
        // show event arriving meanwhile must not start a second log-in.
        FLoginDone = true;
        LogIn();
    }
}

// Tries the automatic log-in first and the dialog only when that fails. Without a log-in the
// window is neither registered nor subscribed, and closeEvent copes with that through FSubscribed
// and its check of the service.
void TMainForm::LogIn()
{
    bool loggedIn = FUsers.AutoLogin();
    if (!loggedIn)
        if (const TLoginDialog& dialog = LoginDialogService.Find())
            loggedIn = dialog(FUsers);
    if (!loggedIn) {
        // LogIn runs inside showEvent, so the close is queued for the event loop and happens once
        // showing has finished.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    MainWindowService.Set(PureRef<YMainWindow>(this));
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    // Subscribing comes before NotifyChanges, so this window receives the notice too and
    // DbaseChanged loads it for the first time. The other way round, it would stay empty until the
    // next change.
    Dbase()->GetNotifier()->Subscribe(TDbaseChangeEvent(this, &TMainForm::DbaseChanged));
    FSubscribed = true;
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}

void TMainForm::DbaseChanged(YPureObject*, YDbaseTransaction* transaction)
{
    // The list is taken in the notifier's transaction, so the companies and the tree reloaded
    // below come from the same state of the data.
    FSubjects = SubjectsManager().GetSubjects(transaction);
    FSummaryFrame->Reload(transaction);
    FPromptsFrame->Rebuild();
}

void TMainForm::AfterShow()
{
    TBaseForm::AfterShow();
    // The steps of a start run once, whatever showings follow.
    if (FAfterShowDone || !FUsers.IsLoggedIn())
        return;
    // Set only past the log-in check, so a showing without a logged-in user does not use up the
    // start steps.
    FAfterShowDone = true;
    // A document named on the command line takes precedence over the release notes, which are then
    // not shown in this start. The parameter without a file falls through to the release notes
    // check.
    if (FParams.HasParam(QStringLiteral("/InsertDocumentToSend"), 1) && FParams.FirstParamIsFile()) {
        // An error while filing is kept inside the guarded call, so the start is still reported
        // and a damaged setup still announced. FArgumentInserted then stays false.
        GuardedCall(QStringLiteral("TMainForm"), [&] {
            FArgumentInserted = InsertDocumentToSend(FParams.GetFileParam(), true);
        });
    } else if (FSetup.FirstRunOfVersion())
        if (const auto& releaseNotes = ReleaseNotesService.Find())
            releaseNotes(FPaths.GetHistoryFile());
    ReportStart();
    TellDamagedSetup();
}

void TMainForm::ReportStart()
{
    const PureRef<YApplicationStatistics>& statistics = ApplicationStatisticsService.Find();
    if (!statistics)
        return;
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    // The check comes before the count, so the statistics it is handed do not yet include this
    // start.
    if (const PureRef<YApplicationUpgrade>& upgrade = ApplicationUpgradeService.Find())
        upgrade->SilentCheck(statistics.get(), transaction.get());
    statistics->Count(StatisticsEvent::MainWindowStarted);
    transaction->Commit();
}

void TMainForm::TellDamagedSetup()
{
    if (FSetup.DamagedFile().isEmpty())
        return;
    // The message is HTML, so the file name is escaped; an "&" or "<" in it would otherwise be
    // read as markup.
    MessageDialog().ExecuteFmt(
        QStringLiteral("<b>Nastavení programu se nepodařilo načíst.</b><br>Program proto začal s výchozím "
                       "nastavením. Původní soubor nastavení je uschován jako <b>%s</b>."),
        {HtmlEscape(FSetup.DamagedFile())}, TMessageDialogKind::Warning, mbOK);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    TBaseForm::closeEvent(event);
    // The base class may refuse the close. The window then lives on and must keep its
    // subscription, its registration and its logged-in user.
    if (!event->isAccepted())
        return;
    if (FSubscribed) {
        // The event is built anew from the same object and method as in LogIn, and that pair
        // identifies the subscription to remove.
        Dbase()->GetNotifier()->Unsubscribe(TDbaseChangeEvent(this, &TMainForm::DbaseChanged));
        FSubscribed = false;
    }
    // Cleared only while the service still names this window, so that another window's
    // registration is left alone. The cast makes both sides pointers to the same base.
    if (MainWindowService.Find().get() == static_cast<YMainWindow*>(this))
        MainWindowService.Set(nullptr);
    const bool maximized = isMaximized();
    // For a maximised window the bounds saved are those it returns to. One maximised from 1008 x
    // 664 stores that size together with wsMaximized, not the size of the screen.
    SavePlacement(FSetup.GetRootElement(), maximized ? normalGeometry() : geometry(),
                  maximized ? wsMaximized : (isMinimized() ? wsMinimized : wsNormal));
    FUsers.Logout();
}

bool TMainForm::InsertDocumentToSend(const QString& fileName, bool countEdited)
{
    PureRef<YPureObject> jehlaError;
    // A file can be recognised and still carry an error; it is then reported and nothing is
    // stored. This route stores through its own manager, asks for no company and reloads the tree
    // itself, while other files go through FileNewSubmission.
    if (IsJehlaFile(fileName, jehlaError)) {
        if (jehlaError) {
            ShowJehlaOperationError(jehlaError.get());
            return false;
        }
        CreateJehlaManager(fileName, TJehlaManagerMode::StoredSubmission)->Store();
        const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
        ReloadSummary(transaction.get());
        transaction->Commit();
        CountUsage(StatisticInserted);
        CountUsage(StatisticsEvent::JmhzFiled);
        return true;
    }
    const PureRef<YPvsSubmission> submission = OpenDocumentFile(fileName, false);
    return submission && FileNewSubmission(submission.get(), StatisticInserted, countEdited);
}

bool TMainForm::FileNewSubmission(YPvsSubmission* submission, int statistic, bool countEdited)
{
    // Cancelling the choice of a company leaves before anything is counted or saved, and the false
    // result tells callers to keep the source file.
    const PureRef<YImmutableSubject> subject = SelectSubject();
    if (!subject)
        return false;
    submission->SetSubject(subject.get());
    CountUsage(statistic);
    // A family code of 0 counts nothing extra. A kind with code 7 would count event 7 beside the
    // caller's own statistic.
    if (const int family = submission->GetKind()->GetKindFamilyCode(); family != 0)
        CountUsage(family);
    if (countEdited && IsEditedDocument(submission))
        CountUsage(StatisticsEvent::EditedCopyKept);
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    // Saving, the notice and the reload share one transaction, so the frames can read the new
    // filing before it is committed. The reload comes last because the notice reloads the tree as
    // well, and SelectFirst then sets the selection.
    submission->Save(transaction.get());
    Dbase()->NotifyChanges(transaction.get());
    ReloadSummary(transaction.get());
    transaction->Commit();
    return true;
}

void TMainForm::ReceiveHandOver(const QString& fileName)
{
    // A missing file or a folder is ignored without a log entry and without bringing the window
    // forward.
    if (!QFileInfo(fileName).isFile())
        return;
    AppLog()->InfoFmt(QStringLiteral("A later start handed over \"%s\"."), fileName);
    Activate();
    GuardedCall(QStringLiteral("TMainForm"), [&] {
        // The file goes only after a true result. A cancelled company choice, a reported error or
        // an exception leaves it where it is.
        if (InsertDocumentToSend(fileName, true))
            RemoveFile(fileName);
    });
}

void TMainForm::Activate()
{
    AppLog()->Info(QStringLiteral("A later start asked for the main window."));
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TMainForm::NewSubmission()
{
    const PureRef<YKind> kind = NewFormDialogService.Get()();
    if (!kind)
        return;
    // The general kind is recognised by identity, as the one shared instance, and goes to its own
    // window instead of the dialog. Both pointers are taken as YKind so that they compare equal.
    if (kind.get() == static_cast<YKind*>(GeneralKindInstance().get())) {
        NewGeneralSubmission();
        return;
    }
    const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(kind.get());
    if (TDocument* document = nullptr; submission->GetDocument()->TryAsObject(document))
        document->InitNew();
    // The submission exists only in memory up to here; any answer other than SubmissionDialogKeep
    // drops it without touching the database.
    if (ShowSubmissionDialog(submission.get(), 1) == SubmissionDialogKeep)
        FileNewSubmission(submission.get(), StatisticNew, false);
}

void TMainForm::NewGeneralSubmission()
{
    ShowSubmissionForm(PureNew<TGeneralSubmission>().get());
}

void TMainForm::LoadSubmission()
{
    TOpenSetup& openSetup = FSetup.OpenSetup();
    const QString fileName = QFileDialog::getOpenFileName(this, QString(), openSetup.GetInitialFolder(), LoadFilter);
    if (fileName.isEmpty())
        return;
    // Remembered before the file is opened, so the next dialog starts in this folder even when the
    // file is then rejected.
    openSetup.LastDocumentFolder = IncludeBackslash(QFileInfo(fileName).absolutePath());
    // Paints at once instead of waiting for the event loop, which does not run again until the
    // file has been opened.
    repaint();
    PureRef<YPureObject> jehlaError;
    if (IsJehlaFile(fileName, jehlaError)) {
        if (jehlaError)
            ShowJehlaOperationError(jehlaError.get());
        else
            CreateJehlaManager(fileName, TJehlaManagerMode::StoredSubmission)->ShowPreview();
        return;
    }
    const PureRef<YPvsSubmission> submission = OpenDocumentFile(fileName, true);
    // The order of the conditions protects the source file: deleting it is offered only after the
    // user kept the form and FileNewSubmission stored it.
    if (submission && ShowSubmissionDialog(submission.get(), 2) == SubmissionDialogKeep &&
        FileNewSubmission(submission.get(), StatisticLoaded, false))
        AskDeleteSourceFile(openSetup, fileName);
}

void TMainForm::ShowProgramSetup()
{
    if (!ProgramSetupDialogService.Get()())
        return;
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    // Sent although no record was written here, so that DbaseChanged reloads the window under the
    // new settings.
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}

PureRef<YImmutableUserCommandList> TMainForm::CompaniesCommands()
{
    const PureRef<YUserCommandList> commands = PureNew<TUserCommandList>();
    const QString group = QStringLiteral("CommonCommands");
    commands->Add(PureNew<TSubjectNewCommand>(group).get());
    // Joining needs two companies. With none the menu holds one command, with one it holds two,
    // and with three it holds five: new, join and three companies.
    if (FSubjects->GetCount() > 1)
        commands->Add(PureNew<TSubjectsJoinCommand>(group).get());
    for (int i = 0; i < FSubjects->GetCount(); ++i)
        commands->Add(PureNew<TSubjectOptionsCommand>(FSubjects->GetItem(i)).get());
    return commands->FreezeCommands();
}

PureRef<YImmutableUserCommandList> TMainForm::HelpCommands()
{
    const THelpLinks& links = HelpLinks();
    const QString middle = QStringLiteral("MiddleGroup");
    const PureRef<YUserCommandList> commands = PureNew<TUserCommandList>();
    commands->Add(LinkCommand(QStringLiteral("Jak rychle začít podávat..."), links.FaqUrl, QString()).get());
    commands->Add(LinkCommand(QStringLiteral("Telefonická podpora..."), links.SupportUrl, middle).get());
    commands->Add(LinkCommand(QStringLiteral("Napište nám dotazy a připomínky..."),
                              links.SupportMailbox.isEmpty() ? QString() : SupportMailto(links.SupportMailbox), middle)
                      .get());
    commands->Add(LinkCommand(QStringLiteral("Internetové stránky programu..."), links.ProductUrl, middle).get());
    commands->Add(PureNew<TShowAboutDialogCommand>(QStringLiteral("AboutGroup")).get());
    return commands->FreezeCommands();
}

bool TMainForm::InsertNewSubmission(YPvsSubmission* submission, int statisticsEvent)
{
    if (!FileNewSubmission(submission, statisticsEvent, false))
        return false;
    if (const PureRef<YApplicationStatistics>& statistics = ApplicationStatisticsService.Find())
        statistics->Count(statisticsEvent);
    return true;
}
