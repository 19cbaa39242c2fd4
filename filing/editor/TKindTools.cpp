/*
 * Carries out the actions common to filing kinds: printing, saving to a file, sending, and
 * changing the lines of a table. The class does not know the editor; through callbacks it asks for
 * the page to be stored, the document to be checked or the view to move. The setters bring in the
 * filing, document, editable state and location, and refresh the actions after each change. Apart
 * from the form itself, what is printed is a page created by the kind: it gets its data,
 * WriteContent fills it, and only then is it previewed.
 */
#include "filing/editor/TKindTools.h"

#include "filing/document/DocumentSetup.h"
#include "filing/document/TDocument.h"
#include "filing/editor/ConfirmUncorrectedAction.h"
#include "filing/editor/ShellServices.h"
#include "filing/editor/TProgressDlg.h"
#include "filing/editor/TSendRoad.h"
#include "filing/editor/printing/PrintForm.h"
#include "filing/editor/printing/TPagePreviewDlg.h"
#include "filing/editor/printing/TPrinterCatalog.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/tables/TTableManager.h"
#include "store/AppPaths.h"
#include "store/ApplicationStatistics.h"
#include "ui/controls/WaitCursor.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStyle>

namespace {

void CountUsage(int event)
{
    if (const PureRef<YApplicationStatistics>& statistics = ApplicationStatisticsService.Find())
        statistics->Count(event);
}

QString DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The program's own (not the desktop's) dialog, so that it looks the same
// everywhere; empty when cancelled.
QString AskSaveFileName(const QString& folder, const QString& fileName, const QStringList& filters,
                        const QString& defaultSuffix)
{
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder, filters.join(QStringLiteral(";;")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QPixmap StandardPixmap(QStyle::StandardPixmap pixmap)
{
    return QApplication::style()->standardIcon(pixmap).pixmap(16, 16);
}

} // namespace

TKindTools::TKindTools()
    : FTools(std::make_unique<TTools>(nullptr, QStringLiteral("KindTools"), KindToolsMergeTag)),
      FLocation(PureNew<TLocation>())
{
    CreateActions();
}

void TKindTools::CreateActions()
{
    // KindImages: save, (none), print.
    FTools->Images().Images = {StandardPixmap(QStyle::SP_DialogSaveButton), StandardPixmap(QStyle::SP_FileIcon),
                               StandardPixmap(QStyle::SP_FileDialogDetailedView)};
    AddAction(QStringLiteral("empPrintDocument"), QStringLiteral("Tisk formuláře...\tCtrl+P"), EditorMenuPrint)->Run =
        [this] { PrintDocument(); };
    AddAction(QStringLiteral("cpmSeparator1"), QStringLiteral("-"), ContentPopupMenu);
    TToolAction* printSummary =
        AddAction(QStringLiteral("empPrintSummary"), QStringLiteral("Tisk seznamu formulářů..."), EditorMenuPrint);
    // Both summary entries, this one and cpmPrintSummary, start hidden, and UpdateActions here
    // does not show them; a kind that prints a summary has to make them visible itself.
    printSummary->setVisible(false);
    printSummary->Run = [this] { PrintSummary(); };
    AddAction(QStringLiteral("empPrintReceipt"), QStringLiteral("Tisk doručenky..."), EditorMenuPrint)->Run =
        [this] { PrintReceipt(); };
    AddAction(QStringLiteral("empSeparator1"), QStringLiteral("-"), EditorMenuPrint);
    AddAction(QStringLiteral("empPrintManual"), QStringLiteral("Tisk pokynů k vyplnění..."), EditorMenuPrint)->Run =
        [this] { PrintManual(); };
    AddAction(QStringLiteral("empPrintSentence"), QStringLiteral("Tisk datové věty..."), EditorMenuPrint)->Run =
        [this] { PrintSentence(); };
    AddAction(QStringLiteral("rtbSaveReceipt"), QStringLiteral("Uložit"), ReceiptToolBar,
              QStringLiteral("Uložit doručenku do souboru"), 0)
        ->Run = [this] { SaveReceipt(); };
    // The editor's menu passes true, so the page is stored and an editable document checked first.
    // The sentence tool bar below passes false and saves the document as it stands.
    AddAction(QStringLiteral("emsSaveSentence"), QStringLiteral("Uložit do XML souboru..."), EditorMenuSave)->Run =
        [this] { SaveSentence(true); };
    AddAction(QStringLiteral("stbSaveSentence"), QStringLiteral("Uložit"), SentenceToolBar,
              QStringLiteral("Uložit datovou větu do souboru"), 0)
        ->Run = [this] { SaveSentence(false); };
    AddAction(QStringLiteral("stbPrintSentence"), QStringLiteral("Tisknout"), SentenceToolBar,
              QStringLiteral("Vytisknout datovou větu"), 2)
        ->Run = [this] { PrintSentence(); };
    AddAction(QStringLiteral("rtbPrintReceipt"), QStringLiteral("Tisknout"), ReceiptToolBar,
              QStringLiteral("Vytisknout doručenku"), 2)
        ->Run = [this] { PrintReceipt(); };
    TToolAction* popupSummary = AddAction(QStringLiteral("cpmPrintSummary"), QStringLiteral("Tisk seznamu formulářů..."),
                                          ContentPopupMenu, QString(), 2);
    popupSummary->setVisible(false);
    popupSummary->Run = [this] { PrintSummary(); };
}

// image is an index into the list filled at the start of CreateActions, 0 for saving and 2 for
// printing, so reordering that list changes the icons.
TToolAction* TKindTools::AddAction(const QString& name, const QString& caption, const QString& category,
                                   const QString& hint, int image)
{
    TToolAction* action = FTools->AddToolAction(caption, category, name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->SetImageIndex(image);
    return action;
}

// Finds an action by the object name it got in CreateActions. An unknown name throws, so renaming
// an action there means changing it in UpdateActions too.
TToolAction& TKindTools::Action(const QString& name) const
{
    for (TToolAction* action : FTools->Actions())
        if (action->objectName() == name)
            return *action;
    throw EPureError(PureFormat(QStringLiteral("The kind tools have no action %s."), name));
}

void TKindTools::SendDocument(bool checkFirst)
{
    if (!FSubmission)
        throw EPureError(QStringLiteral("The kind tools send only a filing."));
    TSendRoad(FSubmission.get()).Run(checkFirst);
}

// The filing decides when both it and a document are set. With neither the result is null, so the
// methods that create pages need one of the two beforehand.
TKindFactory* TKindTools::Kind() const
{
    if (FSubmission)
        return FSubmission->GetKind()->AsObject<TKindFactory>();
    return FDocument ? FDocument->Kind() : nullptr;
}

void TKindTools::SaveSentence(bool fromEditorMenu)
{
    if (!FDocument)
        throw EPureError(QStringLiteral("The kind tools have no document to save."));
    if (fromEditorMenu) {
        DoSaveDocument();
        if (FEditable) {
            // A result below rkWarning goes straight on to the file dialog. From rkWarning up the
            // user is asked, and mrYes is the answer that gives up the save.
            const TReportKind severity = RequestVerify(rkWarning, true);
            if (severity >= rkWarning &&
                ConfirmUncorrectedAction(severity, TUncorrectedAction::Save, false, true) == mrYes)
                return;
        }
    }
    // The folder used last may have been deleted or lie on a drive that is gone; the documents
    // folder is then offered instead.
    QString folder = ReadLastDocumentFolder(AppPaths().GetDocumentSetupFile());
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = DocumentsFolder();
    const QString fileName = AskSaveFileName(
        folder, FDocument->GetFileName(),
        {QStringLiteral("Soubor XML (*.xml)"), QStringLiteral("Elektronické podání (*.dkp)"),
         QStringLiteral("Všechny soubory (*)")},
        QStringLiteral("xml"));
    if (fileName.isEmpty())
        return;
    // The wait cursor starts only once the dialog is closed. The folder is remembered after Save,
    // so a save that throws leaves the earlier one in place.
    TWaitCursor wait;
    FDocument->GetSentence().Save(fileName);
    WriteLastDocumentFolder(AppPaths().GetDocumentSetupFile(), QFileInfo(fileName).absolutePath());
    CountUsage(StatisticsEvent::DataSentenceSaved);
}

void TKindTools::SaveReceipt()
{
    if (!FSubmission)
        throw EPureError(QStringLiteral("The kind tools have no filing whose receipt to save."));
    ShowInformation(QStringLiteral("<b>Doručenka bude uložena do souboru ve formátu HTML.</b><br>Soubor HTML lze "
                                   "pomocí internetového prohlížeče otevřít a vytisknout na každém počítači."),
                    {}, QStringLiteral("ExportDataSentence"));
    TDocument* document = FSubmission->GetDocument()->AsObject<TDocument>();
    const QString fileName = AskSaveFileName(
        DocumentsFolder(), document->GetFileName() + QStringLiteral(" - dorucenka"),
        {QStringLiteral("Dokument HTML (*.htm *.html)"), QStringLiteral("Všechny soubory (*.*)")},
        QStringLiteral("htm"));
    if (fileName.isEmpty())
        return;
    TWaitCursor wait;
    const std::unique_ptr<TReceiptPage> page = Kind()->CreateReceiptPage();
    page->Mode = TReceiptMode::Export;
    page->Submission = FSubmission;
    page->WriteContent();
    page->SaveAs(fileName);
}

void TKindTools::ShowInformation(const QString& pattern, std::initializer_list<TPureFormatArg> args,
                                 const QString& answerKey)
{
    const QString text = PureFormat(pattern, args);
    if (IsDocumentEditorMode()) {
        MessageDialog().Execute(text, TMessageDialogKind::Information, mbOK);
        return;
    }
    MessageDialog().ExecuteWithCheckBox(text, TMessageDialogKind::Information, mbOK,
                                        InGrayFont(QStringLiteral("Tuto informaci už příště nezobrazovat.")),
                                        answerKey, mrOk);
}

TKindTools::~TKindTools() = default;

// UpdateActions is virtual: called from the constructor it would not reach a derived class, whose
// own actions would not exist yet either. By now the whole object is built.
void TKindTools::AfterConstruction()
{
    TPureObject::AfterConstruction();
    UpdateActions();
}

void TKindTools::SetSubmission(YPvsSubmission* submission)
{
    FSubmission = PureRef<YPvsSubmission>(submission);
    UpdateActions();
}

void TKindTools::SetDocument(TDocument* document)
{
    FDocument = document;
    UpdateActions();
}

void TKindTools::SetEditable(bool editable)
{
    FEditable = editable;
    UpdateActions();
}

// Copies the value and reports nothing, so the editor can hand a move to the tools without getting
// it back. Moves made by the tools themselves are reported through DoLocationChange.
void TKindTools::SetLocation(YLocation* location)
{
    FLocation->Assign(location);
    UpdateActions();
}

void TKindTools::UpdateActions()
{
    // Any phase but ReadyToSend counts as sent. Without a filing the value is false, so all three
    // receipt actions are disabled.
    const bool sent = FSubmission && FSubmission->GetPhase() != TSubmissionPhase::ReadyToSend;
    Action(QStringLiteral("rtbSaveReceipt")).setEnabled(sent);
    Action(QStringLiteral("rtbPrintReceipt")).setEnabled(sent);
    Action(QStringLiteral("empPrintReceipt")).setEnabled(sent);
}

// Tells the user the reason itself, so callers just stop on false. When the document is empty and
// there is no printer either, only the empty document is mentioned.
bool TKindTools::CheckCanPrint(bool nothingToPrint)
{
    QString warning;
    if (nothingToPrint)
        warning = QStringLiteral("<b>Není co tisknout</b><br>Dokument neobsahuje žádné formuláře.");
    else if (SystemPrinters().PrinterNames().isEmpty())
        warning = QStringLiteral("<b>Není na čem tisknout</b><br>V počítači není nainstalována žádná tiskárna.");
    if (warning.isEmpty())
        return true;
    MessageDialog().Execute(warning, TMessageDialogKind::Warning, mbOK);
    return false;
}

// In the editor this is the working copy, with edits the filing may not have yet; without one, the
// filing's own document is printed.
TDocument* TKindTools::PrintedDocument() const
{
    if (FDocument)
        return FDocument;
    if (!FSubmission)
        throw EPureError(QStringLiteral("The kind tools have no document to print."));
    return FSubmission->GetDocument()->AsObject<TDocument>();
}

void TKindTools::PrintDocument()
{
    TDocument* document = PrintedDocument();
    // The check goes through OnVerify, so an editable set used outside the editor throws here,
    // while one that is not editable goes on to print unchecked.
    if (FEditable) {
        const TReportKind severity = RequestVerify(rkWarning, true);
        if (severity >= rkWarning && ConfirmUncorrectedAction(severity, TUncorrectedAction::Print, false, true) == mrYes)
            return;
    }
    if (!CheckCanPrint(document->GetLocationList(lmPrinting, nullptr)->GetCount() == 0))
        return;
    const PureRef<YLocation> shownSheet = PureNew<TLocation>();
    // Without an editor the location is left empty, so PrintForm gets no shown sheet.
    DoGetItemLocation(shownSheet.get());
    // work is captured by reference, so this relies on RunWithProgress finishing it before it
    // returns.
    PrintForm(document, FLocation.get(), shownSheet.get(), [](const TWorkWithProgress& work) {
        RunWithProgress(true, [&work](YProgress* progress) { work(*progress); });
    });
}

void TKindTools::PrintSummary()
{
    // Has to come before the forms are counted and the page is written, as the values typed last
    // may still be only in the editor's page.
    DoSaveDocument();
    TDocument* document = PrintedDocument();
    if (!CheckCanPrint(document->GetLocationList(lmContents, nullptr)->GetCount() == 0))
        return;
    const std::unique_ptr<TSummaryPage> page = Kind()->CreateSummaryPage();
    page->Document = document;
    page->Submission = FSubmission;
    page->WriteContent();
    ShowPagePreview(*page);
}

void TKindTools::PrintSentence()
{
    if (!CheckCanPrint(false))
        return;
    DoSaveDocument();
    const std::unique_ptr<TSentencePage> page = Kind()->CreateSentencePage();
    page->Document = PrintedDocument();
    page->ForPrint = true;
    page->WriteContent();
    ShowPagePreview(*page);
}

void TKindTools::PrintReceipt()
{
    if (!CheckCanPrint(false))
        return;
    const std::unique_ptr<TReceiptPage> page = Kind()->CreateReceiptPage();
    page->Mode = TReceiptMode::Print;
    page->Submission = FSubmission;
    page->WriteContent();
    ShowPagePreview(*page);
    CountUsage(StatisticsEvent::ReceiptPrinted);
}

void TKindTools::PrintManual()
{
    if (!CheckCanPrint(false))
        return;
    const std::unique_ptr<TManualPage> page = Kind()->CreateManualPage();
    page->ForPrint = true;
    page->WriteContent();
    ShowPagePreview(*page);
}

void TKindTools::ExecuteCommand(int, YLocation*, TBlank*) {}

void TKindTools::DoLocationChange()
{
    UpdateActions();
    if (OnLocationChange)
        OnLocationChange(this);
}

// Command 1 adds, 2 inserts and any other number deletes, so callers must pass line commands only.
// Adding needs no location; the other two do nothing unless location is a line of this table.
void TKindTools::ExecuteLineCommand(YTableManager& table, int command, YLocation* location)
{
    constexpr int AddLine = 1;
    constexpr int InsertLine = 2;
    if (command != AddLine && (!location || table.IndexOfLocation(location) < 0))
        return;
    DoSavePage();
    PureRef<YLocation> next;
    if (command == AddLine)
        next = table.AddLine();
    else if (command == InsertLine)
        next = table.InsertLine(location);
    else
        next = table.DeleteLine(location);
    // The frame does not send a move back to the set that reported it, so the set takes the new
    // location itself before reporting. Focusing comes last, when the page has been told of the
    // new line.
    SetLocation(next.get());
    DoLocationChange();
    DoGoToPage(true);
}

void TKindTools::DoGoToPage(bool focusFirst)
{
    if (OnGoToPage)
        OnGoToPage(this, focusFirst);
}

// Outside the editor no page holds typed values, so a missing callback is simply skipped.
void TKindTools::DoSaveDocument()
{
    if (OnSaveDocument)
        OnSaveDocument(this);
}

void TKindTools::DoSavePage()
{
    if (OnSavePage)
        OnSavePage(this);
}

// This request cannot be skipped when its callback is unset: the caller needs a severity, and a
// made-up one would let an unchecked document pass as checked.
TReportKind TKindTools::RequestVerify(TReportKind minimum, bool focusFirst)
{
    if (!OnVerify)
        throw EPureError(QStringLiteral("The kind tools can check the document only inside the editor."));
    return OnVerify(this, minimum, focusFirst);
}

// Clearing replaces whatever location held before, so the caller gets an empty location and not a
// stale one.
void TKindTools::DoGetItemLocation(YLocation* location)
{
    if (OnGetItemLocation)
        OnGetItemLocation(this, location);
    else
        location->Clear();
}
