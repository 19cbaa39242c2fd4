#pragma once

#include "store/TPvsSubmission.h"
#include "store/widgets/MainWindow.h"
#include "ui/commands/UserCommands.h"
#include "ui/windows/TBaseForm.h"

#include <optional>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QToolBar;
class TActivityFrame;
class TAppPaths;
class TAppSetup;
class TDumpFrame;
class TCommandLineParams;
class TMenuMapper;
class TPromptsFrame;
class TSummaryFrame;
class TUsersManager;
class YDbaseTransaction;
class YSummaryItem;

// The main window of the main application: menus and tool bar, the busy
// indicator, the companies of the last database change, the log-in when it
// is first shown and the log-out when it closes, and the filing of documents
// (loaded from a file, handed over by a later start, or named on the command
// line). The prompt band, the navigation tree and the listing are placed
// here and filled by their own frames.
class TMainForm : public TBaseForm, public virtual YMainWindow
{
    Q_OBJECT
    PURE_CLASS(TMainForm, TBaseForm, YMainWindow, YActivityDisplay)
public:
    TMainForm(QObject* owner, TAppSetup& setup, TUsersManager& users, TAppPaths& paths,
              const TCommandLineParams& params);
    ~TMainForm() override;

    // Takes the stored placement and lays the window out without showing it;
    // reads nothing from the database.
    void Place();
    // Shows the window where its placement says, maximised or not, placing
    // it first unless that was done.
    void ShowPlaced();

    void StartActivity(const QString& title) override;
    void ProcessActivityMessages(YPureObject* sender) override;
    void StopActivity() override;
    void ReloadSummary(YDbaseTransaction* transaction) override;
    void HighlightSummaryItems(TSubmissionStorage storage, YImmutableSubjectList* subjects) override;
    void HighlightSubject(YImmutableSubject* subject) override;

    // Files a document file as a new filing; false when nothing was stored.
    bool InsertDocumentToSend(const QString& fileName, bool countEdited);
    // Asks for the company and stores the filing; false without a company.
    bool FileNewSubmission(YPvsSubmission* submission, int statistic, bool countEdited);
    // A document a later start handed over: filed, then deleted when filing
    // did not fail. Errors go to the central handler.
    void ReceiveHandOver(const QString& fileName);
    // Brings the window to the front at a later start's request.
    void Activate();

    // The companies of the last database change.
    const PureRef<YImmutableSubjectList>& Subjects() const { return FSubjects; }
    TPromptsFrame* PromptsFrame() const { return FPromptsFrame; }
    TSummaryFrame* SummaryFrame() const { return FSummaryFrame; }
    // Whether the document named with "/InsertDocumentToSend" was filed.
    bool ArgumentInserted() const { return FArgumentInserted; }

    // "Vyplnit ručně...": the kind chosen in the new-form dialog as a new
    // filing in the filing window, stored when the window asks; the general
    // kind as a new free-form filing.
    void NewSubmission();
    // A new free-form filing in its window.
    void NewGeneralSubmission();
    void LoadSubmission();
    // The commands of the " Firmy " and " Nápověda " menus, built afresh.
    PureRef<YImmutableUserCommandList> CompaniesCommands();
    PureRef<YImmutableUserCommandList> HelpCommands();

    // The menus, for those who drive the window.
    QMenuBar* MainMenu() const { return FMainMenu; }
    TDumpFrame* DumpFrame() const { return FDumpFrame; }
    QAction* NewAction() const { return miNew; }
    QAction* LoadAction() const { return miLoad; }

    // YMainWindow: files the filing and counts the event once it is stored.
    bool InsertNewSubmission(YPvsSubmission* submission, int statisticsEvent) override;

protected:
    void DoCreate() override;
    void AfterShow() override;
    void PlaceOnFirstShow() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    void ArrangeFrames();
    void BusyStateChanged();
    void LogIn();
    void DbaseChanged(YPureObject* sender, YDbaseTransaction* transaction);
    // The listing of the item selected in the tree, read in the transaction.
    void ShowListing(YSummaryItem* item, YDbaseTransaction* transaction);
    void ShowProgramSetup();
    void TellDamagedSetup();
    // Hands the statistics to the update agent's silent check and counts the start.
    void ReportStart();

    TAppSetup& FSetup;
    TUsersManager& FUsers;
    TAppPaths& FPaths;
    const TCommandLineParams& FParams;
    PureRef<YImmutableSubjectList> FSubjects;
    TMenuMapper* FMenuMapper = nullptr;
    TActivityFrame* FActivityFrame = nullptr;
    TSummaryFrame* FSummaryFrame = nullptr;
    TDumpFrame* FDumpFrame = nullptr;
    TPromptsFrame* FPromptsFrame = nullptr;
    QMenuBar* FMainMenu = nullptr;
    QToolBar* FToolBar = nullptr;
    // Whether the placement shows the window maximised, once it is placed.
    std::optional<bool> FPlacedMaximized;
    QAction* miNew = nullptr;
    QAction* miLoad = nullptr;
    bool FLoginDone = false;
    bool FAfterShowDone = false;
    bool FSubscribed = false;
    bool FArgumentInserted = false;
};
