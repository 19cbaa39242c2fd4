/*
 * Turns a free-form filing into what its window shows: commands, tabs and viewers. These are
 * worked out from the filing's status and documents at each call and no copy is kept here, so
 * asking again after a change gives the new picture. Inserting and removing go to the submission,
 * which announces the change. Sending is checked and saved here, then handed to
 * TGeneralSendCommand.
 */
#include "shell/general/TGeneralMessagePresenter.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "shell/TDocumentTab.h"
#include "shell/general/TGeneralSendCommand.h"
#include "shell/submission/TMessageFrame.h"
#include "store/TPdfDocument.h"
#include "store/widgets/DocumentViewers.h"
#include "store/widgets/TDocumentMethodUserCommand.h"
#include "store/widgets/TMessageDocumentFrame.h"
#include "ui/commands/TMethodUserCommand.h"
#include "ui/commands/TUserCommandExecutor.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <QFileInfo>

namespace {

const QString InsertCaption = QStringLiteral("Vložit dokument");

} // namespace

TInsertDocumentDialog::TInsertDocumentDialog(QWidget* parent)
    : QFileDialog(parent, InsertCaption, DocumentsFolder(), QStringLiteral("Dokumenty PDF (*.pdf)"))
{
    // Only the program's own dialog lets accept() keep it open.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
}

void TInsertDocumentDialog::accept()
{
    const QStringList files = selectedFiles();
    const QString fileName = files.isEmpty() ? QString() : files.first();
    // Only an existing file with another ending is refused, so "notes.txt" gets the warning while
    // "REPORT.PDF" passes, case being ignored. A folder or a name that does not exist goes on to
    // the base, which opens the folder or reports the name itself.
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile()
        && !fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        // The file name goes into markup, so it is escaped first; a "<" or "&" in it would
        // otherwise be read as part of a tag or an entity.
        MessageDialog().Execute(
            TAppVisage::ExpandMarkup(PureFormat(QStringLiteral("Soubor <distinct>%s</distinct> nelze vložit do podání."
                                                               "<br><note>Do obecného podání můžete vkládat pouze PDF "
                                                               "dokumenty.</note>"),
                                                HtmlEscape(QFileInfo(fileName).fileName()))),
            TMessageDialogKind::Warning, mbOK);
        // Leaving without the base accept() keeps the dialog open for another choice.
        return;
    }
    QFileDialog::accept();
}

TGeneralMessagePresenter::TGeneralMessagePresenter(PureRef<YGeneralSubmission> submission)
    : TSubmissionMessagePresenter(submission), FSubmission(std::move(submission))
{
}

PureRef<YImmutableUserCommandList> TGeneralMessagePresenter::GetLeftCommands()
{
    // The caption decides whether there is a command at all: state 0 gives "Odeslat", state 1
    // "Zjistit stav", and a later state an empty caption and so an empty list.
    const QString caption = FSubmission->GetSendCaption();
    if (caption.isEmpty())
        return EmptyUserCommandList();
    return TUserCommandList::CreateSingle(
               PureNew<TMethodUserCommand>(PureRef<YPureObject>(this),
                                           TUserCommandMethod(this, &TGeneralMessagePresenter::SendCommand), caption,
                                           QString(), QString(), true, false)
                   .get())
        ->FreezeCommands();
}

PureRef<YUserCommand> TGeneralMessagePresenter::GetPrimaryCommand()
{
    // Without this command a filing that has left state 0 gets no further documents from the
    // window.
    if (!NotSent())
        return nullptr;
    return PureNew<TMethodUserCommand>(PureRef<YPureObject>(this),
                                       TUserCommandMethod(this, &TGeneralMessagePresenter::InsertDocument),
                                       InsertCaption, QStringLiteral("Vloží do podání PDF dokument ze souboru"),
                                       QString(), true, false);
}

PureRef<YImmutableMessageTabList> TGeneralMessagePresenter::GetTabs()
{
    const PureRef<TMessageTabList> tabs = PureNew<TMessageTabList>();
    const PureRef<YImmutableGeneralDocumentList> documents = FSubmission->GetDocuments();
    // Tabs follow the order of the documents, and the receipt, when there is one, comes last.
    for (int i = 0; i < documents->GetCount(); ++i)
        tabs->Add(PureNew<TDocumentTab>(documents->GetItem(i)).get());
    if (const PureRef<YMessageTab> delivery = FSubmission->GetDeliveryTab())
        tabs->Add(delivery.get());
    return tabs->ToImmutable();
}

TTabsEmptyInfo TGeneralMessagePresenter::GetEmptyInfo()
{
    // The %s is left unfilled here; it marks the place of the button in the sentence.
    return {QStringLiteral("Podání je zatím prázdné"),
            QStringLiteral("Pro přidání PDF dokumentu ze souboru klikněte na tlačítko %s.")};
}

TMessageDocumentFrame* TGeneralMessagePresenter::CreateTabFrame(YMessageTab* tab, QWidget* owner)
{
    const PureRef<YDocumentTab> documentTab = tab->TryAs<YDocumentTab>();
    // GetTabs adds only document tabs and the receipt, so a tab that is no document tab must be
    // the receipt.
    if (!documentTab)
        return dynamic_cast<TMessageDocumentFrame*>(FSubmission->CreateDeliveryFrame(owner));
    const PureRef<YGeneralDocument> document = documentTab->GetDocument();
    auto* frame = dynamic_cast<TMessageDocumentFrame*>(CreateDocumentViewer(document.get(), owner));
    // The frame is nil when the viewer is not a TMessageDocumentFrame. Removal is offered under
    // the same condition as insertion, state 0.
    if (frame && NotSent())
        frame->SetRemoveCommand(TDocumentMethodUserCommand::CreateForDocument(
            document, TUserDocumentMethod(this, &TGeneralMessagePresenter::RemoveDocument), PureRef<YPureObject>(this),
            QStringLiteral("Odstranit dokument"), QStringLiteral("Odstraní dokument z podání"), QString(), true,
            false));
    return frame;
}

// Serves both captions, so asking for the state passes the same checks as the first sending.
void TGeneralMessagePresenter::SendCommand()
{
    QString message;
    if (!FSubmission->Validate(message)) {
        MessageDialog().Execute(TAppVisage::ExpandMarkup(message), TMessageDialogKind::Warning, mbOK);
        return;
    }
    // The send command opens the filing from the database again, so the user's edits must be
    // stored before it is queued.
    SaveToWorkInProgress();
    UserCommandExecutor()->Execute(PureNew<TGeneralSendCommand>(FSubmission).get());
}

void TGeneralMessagePresenter::InsertDocument()
{
    TMessageFrame* frame = GetFrame();
    TInsertDocumentDialog dialog(frame);
    // The list is checked even after acceptance, because first() must not be called on an empty
    // list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const PureRef<YGeneralDocument> document = PureNew<TPdfDocument>(dialog.selectedFiles().first());
    FSubmission->AddDocument(document.get(), nullptr);
    // The frame is asked for again, since the dialog ran its own event loop and AddDocument fired
    // the change event; the earlier pointer may no longer hold, and there may be no frame at all.
    if ((frame = GetFrame()))
        frame->SelectTab(PureNew<TDocumentTab>(document).get());
}

void TGeneralMessagePresenter::RemoveDocument(YGeneralDocument* document)
{
    TMessageDialog& dialog = MessageDialog();
    // MessageDialog() returns a reference to a dialog that other code uses too, so settings left
    // from an earlier question are cleared before the new ones are made.
    dialog.Reset();
    dialog.SetMarkup(TMessageDialogText::Message,
                     TAppVisage::ExpandMarkup(PureFormat(QStringLiteral("Chcete z podání odstranit dokument "
                                                                        "<distinct>%s</distinct> ?"),
                                                         HtmlEscape(document->GetName()))));
    dialog.SetKind(TMessageDialogKind::Question);
    dialog.SetButtons(mbYes | mbNo);
    dialog.SetButtonCaption(mbYes, QStringLiteral("&Odstranit"));
    dialog.SetButtonCaption(mbNo, QStringLiteral("&Neodstraňovat"));
    // Any other result, such as closing the dialog, leaves the document in place.
    if (dialog.ShowModal() == mrYes)
        FSubmission->RemoveDocument(document);
}

bool TGeneralMessagePresenter::NotSent()
{
    TSubmissionStatus status;
    FSubmission->GetStatus(status);
    return status.Status == 0;
}
