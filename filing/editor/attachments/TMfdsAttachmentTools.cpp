/*
 * Carries out the attachment commands of a tax filing, whether a page posts them or a menu action
 * starts them. ExecuteCommand stores the shown page, lets Run pick the handler, moves to the
 * location it returns and refreshes the view. An empty location means stay, which is what the
 * handlers return when the user cancels or a file cannot be read. The text attachment is changed
 * on the document itself, files through its attachment manager. The handlers use the document
 * unchecked, because ExecuteCommand has already refused any other kind.
 */
#include "filing/editor/attachments/TMfdsAttachmentTools.h"

#include "filing/attachments/AttachmentFileName.h"
#include "filing/attachments/TMfdsFileAttachmentManager.h"
#include "filing/editor/attachments/AttachmentFiles.h"
#include "filing/mfds/TMfdsDocument.h"
#include "foundation/system/TSafeSave.h"
#include "foundation/system/VexCommon.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString EditorMenuEdit = QStringLiteral("EditorMenuEdit");
const QString DetailsTitle = QStringLiteral("Podrobnosti pro odborníky:");

void ShowWarning(const QString& message)
{
    MessageDialog().Execute(message, TMessageDialogKind::Warning, mbOK);
}

// A file that could not be read or written: the name in the message, the
// system's reason under the details.
void ShowFileWarning(const QString& pattern, const QString& fileName, const QString& reason)
{
    // Reset comes before the new texts, since the dialog is obtained by reference and may have
    // been filled for another message. The file name goes in through SetText, not SetMarkup, and
    // so is not escaped.
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetText(TMessageDialogText::Message, pattern.arg(fileName));
    dialog.SetText(TMessageDialogText::DetailsTitle, DetailsTitle);
    dialog.SetText(TMessageDialogText::Details, reason);
    dialog.SetKind(TMessageDialogKind::Warning);
    dialog.SetButtons(mbOK);
    dialog.ShowModal();
}

// The text is markup, so a caller escapes whatever it inserts. Any result but Yes counts as a
// refusal.
bool Ask(const QString& markup)
{
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetMarkup(TMessageDialogText::Message, markup);
    dialog.SetKind(TMessageDialogKind::Question);
    dialog.SetButtons(mbYes | mbNo);
    return dialog.ShowModal() == mrYes;
}

QStringList AttachmentFilters()
{
    QStringList patterns;
    // Two types "abc" and "xyz" give "*.abc *.xyz" within the first filter's parentheses.
    for (const QString& type : AttachmentFileTypes())
        patterns << QStringLiteral("*.") + type;
    return {QStringLiteral("Soubory příloh (%1)").arg(patterns.join(u' ')), QStringLiteral("Všechny soubory (*)")};
}

// The whole file; false with the reason when it cannot be read.
bool ReadWholeFile(const QString& fileName, QByteArray& data, QString& reason)
{
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        // readAll() returns what it got even when reading breaks off, so the error state decides,
        // not the size. An empty file is therefore read successfully.
        data = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    reason = file.errorString();
    return false;
}

} // namespace

TMfdsAttachmentTools::TMfdsAttachmentTools()
{
    FAddFileAttachment =
        Tools().AddToolAction(QStringLiteral("Přidat přílohu ze souboru..."), EditorMenuEdit,
                              QStringLiteral("emeAddFileAttachment"));
    FAddFileAttachment->Run = [this] { actAddFileAttachmentExecute(); };
    FAddGeneralAttachment = Tools().AddToolAction(QStringLiteral("Přidat textovou přílohu"), EditorMenuEdit,
                                                  QStringLiteral("emeAddGeneralAttachment"));
    FAddGeneralAttachment->Run = [this] { actAddGeneralAttachmentExecute(); };
}

void TMfdsAttachmentTools::UpdateActions()
{
    TKindTools::UpdateActions();
    // A document of another kind disables both actions, so the menu does not lead to the exception
    // in ExecuteCommand.
    const bool editable = Editable() && MfdsDocument();
    FAddFileAttachment->setEnabled(editable);
    FAddGeneralAttachment->setEnabled(editable);
}

void TMfdsAttachmentTools::actAddFileAttachmentExecute()
{
    ExecuteCommand(AddFileAttachmentCommand, nullptr, nullptr);
}

void TMfdsAttachmentTools::actAddGeneralAttachmentExecute()
{
    ExecuteCommand(AddTextAttachmentCommand, nullptr, nullptr);
}

// Null when the document is of another kind or there is none; UpdateActions and ExecuteCommand
// test for that.
TMfdsDocument* TMfdsAttachmentTools::MfdsDocument() const
{
    return dynamic_cast<TMfdsDocument*>(Document());
}

// Needs a tax document, as it does not test for null. A missing manager raises an error, so the
// callers need no check of their own.
PureRef<YMfdsFileAttachmentManager> TMfdsAttachmentTools::FileAttachments() const
{
    PureRef<YMfdsFileAttachmentManager> manager = MfdsDocument()->GetFileAttachmentManager();
    if (!manager)
        throw EPureError(QStringLiteral("The tax document has no file attachments."));
    return manager;
}

void TMfdsAttachmentTools::ExecuteCommand(int command, YLocation* location, TBlank*)
{
    if (!MfdsDocument())
        throw EPureError(QStringLiteral("The attachment tools work on a tax document only."));
    // What the user has just typed must be in the document before the command reads it. Otherwise
    // RemoveTextAttachment could see an empty text and drop fresh typing without asking.
    DoSavePage();
    // Held in a local so that the raw pointer given to Run stays valid for the whole call.
    const PureRef<YLocation> none = EmptyLocation();
    if (const PureRef<YLocation> next = Run(command, location ? location : none.get()))
        SetLocation(next.get());
    // The refresh and the move of focus happen even if the command returned no location, for
    // instance after a cancelled dialog.
    DoLocationChange();
    DoGoToPage(true);
}

// Showing and exporting leave the filing as it is and so return nothing. An unknown command also
// does nothing here, though the page has been stored by then.
PureRef<YLocation> TMfdsAttachmentTools::Run(int command, YLocation* location)
{
    switch (command) {
    case AddTextAttachmentCommand:
        return AddTextAttachment();
    case RemoveTextAttachmentCommand:
        return RemoveTextAttachment();
    case ShowFileAttachmentCommand:
        ShowFileAttachment(location);
        return {};
    case ExportFileAttachmentCommand:
        ExportFileAttachment(location);
        return {};
    case DeleteFileAttachmentCommand:
        return DeleteFileAttachment(location);
    case InsertFileAttachmentCommand:
        return AddFileAttachment(location);
    case AddFileAttachmentCommand:
        return AddFileAttachment(nullptr);
    default:
        return {};
    }
}

PureRef<YLocation> TMfdsAttachmentTools::AddTextAttachment()
{
    TMfdsDocument* document = MfdsDocument();
    // Without this test the empty text set below would wipe out an existing attachment.
    if (document->HasTextAttachment()) {
        ShowWarning(QStringLiteral("<b>Textová příloha je již vložena.</b><br>Podání může obsahovat jen jednu "
                                   "textovou přílohu."));
        return {};
    }
    // False with an empty text creates the attachment; RemoveTextAttachment passes the same text
    // with true to take it away.
    document->SetTextAttachment(QString(), false);
    document->Changed(0);
    return document->GetTextAttachmentLocation();
}

PureRef<YLocation> TMfdsAttachmentTools::RemoveTextAttachment()
{
    TMfdsDocument* document = MfdsDocument();
    // An attachment of nothing but spaces or line breaks trims to empty and goes without a
    // question.
    if (!document->GetTextAttachment().trimmed().isEmpty() &&
        !Ask(QStringLiteral("Opravdu chcete odstranit přílohu ?")))
        return {};
    document->SetTextAttachment(QString(), true);
    document->Changed(0);
    // The attachment's own page is gone, so the editor moves to the first location.
    return document->GetFirstLocation();
}

// Inserts in front of the given location, or appends when it is null.
PureRef<YLocation> TMfdsAttachmentTools::AddFileAttachment(YLocation* before)
{
    const PureRef<YMfdsFileAttachmentManager> attachments = FileAttachments();
    // Tested before the dialog opens, so the user does not pick a file in vain. With a limit of
    // 10, a ninth attachment may be followed by a tenth, but not the tenth by another.
    if (attachments->GetCount() >= MaxFileAttachments) {
        MessageDialog().ExecuteFmt(QStringLiteral("<b>Další přílohu již nelze přidat.</b><br>Podání může obsahovat "
                                                  "maximálně %d příloh."),
                                   {MaxFileAttachments}, TMessageDialogKind::Warning, mbOK);
        return {};
    }
    const QString fileName = AskAttachmentFileName(QStringLiteral("Načtení přílohy ze souboru"),
                                                   QFileDialog::AcceptOpen, QString(), AttachmentFilters());
    if (fileName.isEmpty())
        return {};
    QByteArray data;
    QString reason;
    if (!ReadWholeFile(fileName, data, reason)) {
        ShowFileWarning(QStringLiteral("Soubor \"%1\" nelze načíst."), fileName, reason);
        return {};
    }
    // The stored name leaves out the folder: "/home/a/plan.txt" becomes "plan.txt".
    const QString name = QFileInfo(fileName).fileName();
    // The insert command arrives with a non-null location even if none was selected, because
    // ExecuteCommand substitutes the empty one. Null comes from the add command alone.
    return before ? attachments->Insert(before, name, data) : attachments->Add(name, data);
}

PureRef<YLocation> TMfdsAttachmentTools::DeleteFileAttachment(YLocation* location)
{
    const PureRef<YMfdsFileAttachmentManager> attachments = FileAttachments();
    const TMfdsFileAttachment attachment = attachments->GetAttachment(location);
    // An attachment without a file name is shown by its number, so the question still tells which
    // one is meant.
    const QString shown = attachment.FileName.isEmpty() ? QString::number(attachment.Number) : attachment.FileName;
    // Escaped because Ask takes markup: a name containing "&" or "<" would otherwise be misread.
    if (!Ask(QStringLiteral("Opravdu chcete z podání odstranit přílohu \"%1\" ?").arg(shown.toHtmlEscaped())))
        return {};
    return attachments->Delete(location);
}

void TMfdsAttachmentTools::ShowFileAttachment(YLocation* location)
{
    const TMfdsFileAttachment attachment = FileAttachments()->GetAttachment(location);
    // The same cleaned name is tested for its type and given to the copy, so the desktop chooses
    // its program by the very name that passed the test.
    const QString name = SafeAttachmentFileName(attachment.FileName, attachment.Number);
    if (!IsViewableAttachment(name)) {
        MessageDialog().Execute(
            QStringLiteral("<b>Přílohu %1 nelze zobrazit.</b><br><br>Program otevírá jen přílohy typů, které lze "
                           "přidat (%2); jiný soubor by se mohl spustit. Uložte přílohu příkazem %3 a otevřete ji "
                           "sami.")
                .arg(InBlueFont(name.toHtmlEscaped()), AttachmentFileTypes().join(QStringLiteral(", ")),
                     InGreenFont(QStringLiteral("Exportovat přílohu"))),
            TMessageDialogKind::Warning, mbOK);
        return;
    }
    QString path;
    QString reason;
    // On failure path already holds the intended file, which the warning names.
    if (!OpenAttachmentCopy(name, attachment.Data->Bytes(), path, reason))
        ShowFileWarning(QStringLiteral("Soubor \"%1\" nelze uložit."), path, reason);
}

void TMfdsAttachmentTools::ExportFileAttachment(YLocation* location)
{
    const TMfdsFileAttachment attachment = FileAttachments()->GetAttachment(location);
    // The cleaned name is a suggestion that the user may change; the dialog's answer decides where
    // the bytes go.
    const QString fileName =
        AskAttachmentFileName(QStringLiteral("Export přílohy do souboru"), QFileDialog::AcceptSave,
                              SafeAttachmentFileName(attachment.FileName, attachment.Number),
                              {QStringLiteral("Všechny soubory (*)")});
    if (fileName.isEmpty())
        return;
    // A file that cannot be created becomes a warning with the system's reason. Exceptions of
    // other types pass on to the caller.
    try {
        SaveFileSafely(fileName, attachment.Data->Bytes());
    } catch (const EFCreateError& error) {
        ShowFileWarning(QStringLiteral("Soubor \"%1\" nelze uložit."), fileName, error.Message());
    }
}
