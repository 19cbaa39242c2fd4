/*
 * Drives the report preview without touching widgets: it supplies pages, captions and commands,
 * and tells its view when to fetch them again. The state of FValidation decides most of what is
 * offered; the check reports back through ValidationStarted, ValidationCompleted and
 * ValidationFailed. Filing goes through Queue, either directly or after a successful check
 * remembered in FQueueAfterCheck. Queue stores a file preview on the spot, and otherwise closes
 * the view and posts SaveToDbase. FView may be null at any callback, so each use is guarded.
 */
#include "jmhz/widgets/JehlaPreviewPresenter.h"

#include "database/TDbase.h"
#include "foundation/data/TPureData.h"
#include "foundation/events/TPureAsyncExecutor.h"
#include "foundation/object/Exception.h"
#include "foundation/object/Pure.h"
#include "jmhz/JehlaDocumentPresenter.h"
#include "jmhz/JehlaPagePresenters.h"
#include "jmhz/JehlaReceiptPresenter.h"
#include "jmhz/JehlaShellDialogs.h"
#include "jmhz/JehlaShipmentProtocol.h"
#include "jmhz/widgets/JehlaListingCommands.h"
#include "store/ApplicationStatistics.h"
#include "store/SubjectNames.h"
#include "store/widgets/MainWindow.h"
#include "ui/commands/TMethodUserCommand.h"

#include <QFileDialog>
#include <QStandardPaths>

// The parts that can be exchanged through the constructor: where the validation comes from and how
// a file name is asked for.
TJehlaPreviewSeams TJehlaPreviewSeams::Standard()
{
    TJehlaPreviewSeams seams;
    seams.NewValidation = [] { return PureRef<YJehlaValidation>(PureNew<TJehlaValidation>()); };
    seams.AskSaveFileName = AskJehlaSaveFileName;
    return seams;
}

// An empty result means the user cancelled, and SaveText relies on that.
QString AskJehlaSaveFileName(const QString& defaultName)
{
    QFileDialog dialog(nullptr, QStringLiteral("Uložit jako"),
                       QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("Soubory XML (*.xml)"), QStringLiteral("Všechny soubory (*)")});
    // Added by Qt when the typed name has no suffix.
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// FValidation is made from the member FSeams, as the parameter has been moved from; FSeams must
// therefore be declared before it.
TJehlaPreviewPresenter::TJehlaPreviewPresenter(TJehlaPreviewSource source, TJehlaPreviewSeams seams)
    : FSource(std::move(source)), FSeams(std::move(seams)), FValidation(FSeams.NewValidation())
{
}

void TJehlaPreviewPresenter::AfterConstruction()
{
    TPureObject::AfterConstruction();
    FValidation->SetObserver(this);
}

void TJehlaPreviewPresenter::SetView(YJehlaPreviewView* view)
{
    // A check started for the former view is dropped together with its wish to file the report, so
    // that it cannot file anything after the window has gone.
    FValidation->Cancel();
    FQueueAfterCheck = false;
    FView = view;
    if (!FView)
        return;
    // Fills the whole window once. The view answers each call by reading this presenter, so FView
    // and the source must be ready.
    FView->UpdateButtons();
    FView->UpdateProgress();
    FView->UpdateDocumentPage();
    FView->UpdateDataSentencePage();
    FView->UpdateValidationProtocolPage(false);
    FView->UpdateSubmissionReportPage();
    FView->UpdateProtocolPages();
    FView->UpdateProcessingStatusPage();
}

// The variable symbol stands in for a missing employer name, so that the caption still tells
// reports apart.
QString TJehlaPreviewPresenter::EmployerOrSymbol()
{
    const QString name = FSource.Document->GetEmployerName();
    return name.isEmpty() ? FSource.Document->GetVariableSymbol() : name;
}

QString TJehlaPreviewPresenter::GetCaption()
{
    return PureFormat(QStringLiteral("Jednotné hlášení %s - %s"),
                      {FSource.Document->GetSeason()->GetText(), EmployerOrSymbol()});
}

// Like the other page getters, builds a new presenter at each call; nothing is cached, so an
// update of the tab shows the present data.
PureRef<YJehlaBrowserPresenter> TJehlaPreviewPresenter::GetDocumentPage()
{
    return PureNew<TJehlaDocumentPresenter>(FSource.Document);
}

PureRef<YJehlaBrowserPresenter> TJehlaPreviewPresenter::GetDataSentencePage()
{
    return PureNew<TJehlaDataSentencePresenter>(FSource.Document);
}

// A protocol is offered only for a check that found errors; a passed, running or missing check has
// no tab.
bool TJehlaPreviewPresenter::HasValidationProtocol()
{
    return FValidation->GetState() == TJehlaValidationState::Invalid;
}

PureRef<YJehlaBrowserPresenter> TJehlaPreviewPresenter::GetValidationProtocolPage()
{
    return PureNew<TJehlaValidationProtocolPresenter>(FValidation->GetProtocol(), FSource.Document);
}

// The source's function is optional and is called anew each time, so callers must expect null and
// should keep the result while they work with it.
PureRef<YJehlaSubmission> TJehlaPreviewPresenter::Submission()
{
    return FSource.Submission ? FSource.Submission() : PureRef<YJehlaSubmission>();
}

bool TJehlaPreviewPresenter::HasSubmission()
{
    return static_cast<bool>(Submission());
}

// Needs HasSubmission to be true, since the submission is used unchecked. The view keeps to this
// by asking for the page only when the tab is shown.
PureRef<YJehlaBrowserPresenter> TJehlaPreviewPresenter::GetSubmissionReportPage()
{
    return PureNew<TJehlaSubmissionReportPresenter>(Submission()->GetSubmissionReport(), FSource.Document);
}

// Null without a submission, which GetShipmentProtocolCount turns into 0.
PureRef<YJehlaShipmentReportList> TJehlaPreviewPresenter::ProtocolReports()
{
    const PureRef<YJehlaSubmission> submission = Submission();
    return submission ? submission->GetShipmentReports()->GetReportsWithProtocol() : PureRef<YJehlaShipmentReportList>();
}

int TJehlaPreviewPresenter::GetShipmentProtocolCount()
{
    const PureRef<YJehlaShipmentReportList> reports = ProtocolReports();
    return reports ? reports->GetCount() : 0;
}

// The index counts within ProtocolReports, not among all shipment reports, and must lie below
// GetShipmentProtocolCount.
PureRef<YJehlaBrowserPresenter> TJehlaPreviewPresenter::GetShipmentProtocolPage(int index)
{
    return PureNew<TJehlaShipmentProtocolPresenter>(ProtocolReports()->GetReport(index));
}

PureRef<YJehlaProcessingStatus> TJehlaPreviewPresenter::ProcessingStatus()
{
    const PureRef<YJehlaSubmission> submission = Submission();
    if (!submission)
        return nullptr;
    // The current query comes first. If it is missing or has brought no status, the previous one
    // is used, so an earlier protocol stays available during a new query.
    for (const PureRef<YJehlaQueryReport>& report :
         {submission->GetCurrentQueryReport(), submission->GetPreviousQueryReport()})
        if (report)
            if (PureRef<YJehlaProcessingStatus> status = report->GetStatus())
                return status;
    return nullptr;
}

bool TJehlaPreviewPresenter::HasProcessingStatus()
{
    return static_cast<bool>(ProcessingStatus());
}

PureRef<YJehlaBrowserPresenter> TJehlaPreviewPresenter::GetProcessingStatusPage()
{
    return PureNew<TJehlaProcessingStatusPresenter>(ProcessingStatus(), QStringLiteral("Protokol zpracování"));
}

// The kind selects the label's colour in the window, and 0, for a report not yet checked, hides
// the label. Found errors give no text here, as their protocol has its own tab.
TJehlaPreviewProgress TJehlaPreviewPresenter::GetProgress()
{
    switch (FValidation->GetState()) {
    case TJehlaValidationState::NotValidated:
        break;
    case TJehlaValidationState::Validating:
        return {1, QStringLiteral("Probíhá kontrola...")};
    case TJehlaValidationState::Valid:
        return {2, QStringLiteral("Nebyly nalezeny chyby")};
    case TJehlaValidationState::Invalid:
        return {3, QString()};
    }
    return {0, QString()};
}

// The mode alone is not enough: a report opened for storing counts only once its header is stored.
// A true result also guarantees that FSource.Header is set.
bool TJehlaPreviewPresenter::IsStoredSubmission()
{
    return FSource.Mode == TJehlaManagerMode::StoredSubmission && FSource.Header && FSource.Header->IsStored();
}

// Null hides the button, so the check is offered just for an unstored report that has not been
// checked yet.
PureRef<YUserCommand> TJehlaPreviewPresenter::GetValidateCommand()
{
    if (IsStoredSubmission() || FValidation->GetState() != TJehlaValidationState::NotValidated)
        return nullptr;
    return PureNew<TMethodUserCommand>(PureRef<YPureObject>(this),
                                       TUserCommandMethod(this, &TJehlaPreviewPresenter::Validate),
                                       QStringLiteral("Zkontrolovat"), QString(), QString(), true, false);
}

// Two kinds of command share this button. An unstored report is queued, with the button disabled
// while a check runs or after it found errors. A stored one gets the registered send command, but
// only when it is ready to submit or still being processed; in other states the button is hidden.
PureRef<YUserCommand> TJehlaPreviewPresenter::GetDefaultCommand()
{
    if (!IsStoredSubmission()) {
        const TJehlaValidationState state = FValidation->GetState();
        return PureNew<TMethodUserCommand>(
            PureRef<YPureObject>(this), TUserCommandMethod(this, &TJehlaPreviewPresenter::QueueOrValidate),
            QStringLiteral("Zařadit k odeslání"), QString(), QString(),
            state == TJehlaValidationState::NotValidated || state == TJehlaValidationState::Valid, false);
    }
    const TJehlaSubmissionState state = FSource.Header->GetSubmissionState();
    if (state != TJehlaSubmissionState::ReadyToSubmit && state != TJehlaSubmissionState::ProcessingOngoing)
        return nullptr;
    // The lambda holds a reference, so the presenter lives until the command is done with it.
    // Queue runs before the sending is posted, so the view closes and the save is posted ahead of
    // it.
    const PureRef<TJehlaPreviewPresenter> self(this);
    return JehlaSendCommandService.Get()(FSource.Header.get(), FSource.Manager.get(), QString(),
                                         [self] { self->Queue(); });
}

PureRef<YUserCommand> TJehlaPreviewPresenter::GetSaveDocumentCommand()
{
    return PureNew<TMethodUserCommand>(QStringLiteral("Uložit podání do XML souboru..."),
                                       TUserCommandMethod(this, &TJehlaPreviewPresenter::SaveDocument), QString(),
                                       QString(), true, false);
}

// Disabled without a protocol, which SaveShipmentProtocol depends on: it reads report 0 without
// checking.
PureRef<YUserCommand> TJehlaPreviewPresenter::GetSaveShipmentProtocolCommand()
{
    return PureNew<TMethodUserCommand>(QStringLiteral("Uložit protokol podání..."),
                                       TUserCommandMethod(this, &TJehlaPreviewPresenter::SaveShipmentProtocol),
                                       QString(), QString(), GetShipmentProtocolCount() > 0, false);
}

PureRef<YUserCommand> TJehlaPreviewPresenter::GetSaveProcessingProtocolCommand()
{
    return PureNew<TMethodUserCommand>(QStringLiteral("Uložit protokol zpracování..."),
                                       TUserCommandMethod(this, &TJehlaPreviewPresenter::SaveProcessingProtocol),
                                       QString(), QString(), HasProcessingStatus(), false);
}

// Bound straight to Queue, past QueueOrValidate, so it works in any state of the check, even after
// errors were found.
PureRef<YUserCommand> TJehlaPreviewPresenter::GetQueueWithoutCheckCommand()
{
    return PureNew<TMethodUserCommand>(PureRef<YPureObject>(this),
                                       TUserCommandMethod(this, &TJehlaPreviewPresenter::Queue),
                                       QStringLiteral("Zařadit k odeslání bez kontroly"), QString(), QString(),
                                       !IsStoredSubmission(), false);
}

void TJehlaPreviewPresenter::ValidationStarted()
{
    if (!FView)
        return;
    FView->UpdateProgress();
    FView->UpdateButtons();
}

// The wish to queue is read and cleared first, so that it serves this one check and is not carried
// over to a later one.
void TJehlaPreviewPresenter::ValidationCompleted()
{
    const bool queue = FQueueAfterCheck;
    FQueueAfterCheck = false;
    const TJehlaValidationState state = FValidation->GetState();
    if (state == TJehlaValidationState::Valid) {
        if (FView)
            FView->UpdateProgress();
        // Queue closes the view, so the buttons are refreshed only when nothing is queued.
        if (queue)
            Queue();
        else if (FView)
            FView->UpdateButtons();
    } else if (state == TJehlaValidationState::Invalid && FView) {
        FView->UpdateProgress();
        FView->UpdateButtons();
    }
    // Done for a passed check too: HasValidationProtocol is then false and the tab is hidden. With
    // errors it is shown and brought to the front.
    if (FView)
        FView->UpdateValidationProtocolPage(true);
}

// A check that could not be carried out must not file the report, so the wish is dropped. The
// window is brought up to date before the error appears.
void TJehlaPreviewPresenter::ValidationFailed(YJehlaOperationError* error)
{
    FQueueAfterCheck = false;
    if (FView) {
        FView->UpdateProgress();
        FView->UpdateButtons();
    }
    ShowJehlaOperationError(error);
}

void TJehlaPreviewPresenter::Validate()
{
    FValidation->Start(FSource.Document.get());
}

void TJehlaPreviewPresenter::QueueOrValidate()
{
    switch (FValidation->GetState()) {
    case TJehlaValidationState::Valid:
        Queue();
        break;
    case TJehlaValidationState::NotValidated:
        // Set before the start, so that ValidationCompleted finds it however soon it is called.
        FQueueAfterCheck = true;
        Validate();
        break;
    // While a check runs or after it found errors, the call does nothing, in line with the
    // disabled button.
    default:
        break;
    }
}

void TJehlaPreviewPresenter::Queue()
{
    // A file preview is stored while its window is still open, and closed afterwards.
    if (FSource.Mode == TJehlaManagerMode::FilePreview) {
        FSource.Manager->Store();
        if (FView)
            FView->CloseView();
        return;
    }
    if (FView)
        FView->CloseView();
    // The task gets a reference to this presenter, because the window gives up its own after
    // closing.
    PostTask(ClassName() + QStringLiteral(".SaveToDbase"), TPureTaskMethod(this, &TJehlaPreviewPresenter::SaveToDbase),
             PureRef<YPureObject>(this));
}

void TJehlaPreviewPresenter::SaveToDbase(YPureObject*)
{
    // Read before Store, which may change the answer. False before and true after means the report
    // was stored just now, and only then do the steps below run.
    const bool storedBefore = IsStoredSubmission();
    FSource.Manager->Store();
    // Nothing more for a report stored before, nor for one the user gave no
    // company: its imported file must not be offered for deletion.
    if (storedBefore || !IsStoredSubmission())
        return;
    // The summary is reloaded in a transaction of its own; without a main window this step is
    // skipped and the rest goes on.
    if (const PureRef<YMainWindow>& window = MainWindowService.Find()) {
        const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
        window->ReloadSummary(transaction.get());
        transaction->Commit();
    }
    if (!FSource.FileName.isEmpty())
        JehlaAskDeleteSourceFileService.Get()(FSource.FileName);
    if (const PureRef<YApplicationStatistics>& statistics = ApplicationStatisticsService.Find()) {
        statistics->Count(StatisticsEvent::FormLoaded);
        statistics->Count(StatisticsEvent::JmhzFiled);
    }
}

// Tests for emptiness after normalizing, unlike EmployerOrSymbol, so a name of which nothing
// remains gives way to the variable symbol too. The season fills the %s of titleFormat.
QString TJehlaPreviewPresenter::DefaultFileName(const QString& titleFormat)
{
    QString name = NormalizeSubjectName(FSource.Document->GetEmployerName());
    if (name.isEmpty())
        name = FSource.Document->GetVariableSymbol();
    return SafeFileNameText(
        AppendFormatted(name, QStringLiteral(" - "), titleFormat, {FSource.Document->GetSeason()->GetText()}));
}

void TJehlaPreviewPresenter::SaveDocument()
{
    SaveText(QStringLiteral("Jednotné hlášení %s"), FSource.Document->GetXmlText());
}

// Saves the first report of ProtocolReports, even when there are several.
void TJehlaPreviewPresenter::SaveShipmentProtocol()
{
    SaveText(QStringLiteral("Protokol podání %s"), ProtocolReports()->GetReport(0)->GetProtocol()->GetXmlText());
}

void TJehlaPreviewPresenter::SaveProcessingProtocol()
{
    SaveText(QStringLiteral("Protokol zpracování %s"), ProcessingStatus()->GetXmlText());
}

// Shared by the three save commands. An empty file name ends it silently; a failed write is shown
// to the user and goes no further, so callers learn of neither.
void TJehlaPreviewPresenter::SaveText(const QString& titleFormat, const QString& text)
{
    const QString fileName = FSeams.AskSaveFileName(DefaultFileName(titleFormat));
    if (fileName.isEmpty())
        return;
    try {
        // Through a temporary file, so that a failed save leaves an older
        // file of that name whole.
        DataOfByteArray(text.toUtf8())->WriteToFile(fileName, wfoAtomic);
    } catch (const std::exception& error) {
        ShowJehlaOperationError(TJehlaOperationError::Create(
                                    QStringLiteral("Při ukládání do souboru došlo k chybě"),
                                    QStringLiteral("Soubor pravděpodobně nelze uložit do vybraného umístění."),
                                    PureFormat(QStringLiteral("%s: %s"), ExceptionClassName(error), ExceptionMessage(error)))
                                    .get());
    }
}
