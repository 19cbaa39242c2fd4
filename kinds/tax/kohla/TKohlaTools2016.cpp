/*
 * Merges a second control statement from a file into the edited one, and passes the line commands
 * of section pages on to the shared tool code. The merge is a chain of steps that can each end it:
 * a file is chosen, it opens, it holds the same kind of form, and the user agrees when taxpayer or
 * period differ. Only after that is the shown page saved, the statement changed and the page
 * reloaded, in this order.
 */
#include "kinds/tax/kohla/TKohlaTools2016.h"

#include "filing/editor/OpenDocumentFile.h"
#include "filing/editor/ShellServices.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/tables/TTableManager.h"
#include "foundation/system/VexCommon.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"
#include "kinds/tax/kohla/TKohlaTableBlank2016.h"
#include "store/ApplicationStatistics.h"
#include "ui/controls/WaitCursor.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString EditorMenuDocument = QStringLiteral("EditorMenuDocument");

// The program's own dialog, as the editor's other file dialogs; empty when cancelled.
QString AskStatementFile()
{
    QFileDialog dialog(QApplication::activeWindow(), QString(), OpenInitialFolder(),
                       QStringLiteral("Formulář (*.xml *.dkp);;Všechny soubory (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // An empty result stands for "no file": actAppendExecute returns on it without a message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The filer's DIČ and the period, as a statement names them.
struct TStatementIdentity
{
    QString Dic;
    QString Year;
    QString Month;
    QString Quarter;

    // Trimming makes a value of blanks count as empty, so DiffersFrom leaves it out of the
    // comparison.
    explicit TStatementIdentity(TKohlaDocument2016& statement)
        : Dic(statement.ReadFormValue(QStringLiteral("VetaP/@dic")).trimmed()),
          Year(statement.ReadFormValue(QStringLiteral("VetaD/@rok")).trimmed()),
          Month(statement.ReadFormValue(QStringLiteral("VetaD/@mesic")).trimmed()),
          Quarter(statement.ReadFormValue(QStringLiteral("VetaD/@ctvrt")).trimmed())
    {
    }

    // Only values filled on both sides are compared.
    bool DiffersFrom(const TStatementIdentity& other) const
    {
        // The comparison is textual: month 3 against 4 differs, while 3 against an empty month
        // does not count as a difference.
        const auto differs = [](const QString& one, const QString& two) {
            return !one.isEmpty() && !two.isEmpty() && one != two;
        };
        return differs(Dic, other.Dic) || differs(Year, other.Year) || differs(Month, other.Month) ||
               differs(Quarter, other.Quarter);
    }
};

} // namespace

TKohlaTools2016::TKohlaTools2016()
{
    FAppend = Tools().AddToolAction(QStringLiteral("Připojit jiné Kontrolní hlášení z XML souboru..."),
                                    EditorMenuDocument, QStringLiteral("actAppend"));
    FAppend->Run = [this] { actAppendExecute(); };
}

// Nil when the edited document is of another class; callers test the result before use.
TKohlaDocument2016* TKohlaTools2016::Statement() const
{
    return dynamic_cast<TKohlaDocument2016*>(Document());
}

void TKohlaTools2016::UpdateActions()
{
    TKindTools::UpdateActions();
    FAppend->setEnabled(Editable() && Statement());
}

void TKohlaTools2016::ExecuteCommand(int command, YLocation* location, TBlank* page)
{
    auto* section = dynamic_cast<TKohlaTableBlank2016*>(page);
    // Both conditions matter: the numbers 1 to 3 have this meaning only when they come from a
    // section page, so the same number from another page goes to the base.
    if (!section || command < KohlaAddLineCommand || command > KohlaDeleteLineCommand) {
        TKindTools::ExecuteCommand(command, location, page);
        return;
    }
    ExecuteLineCommand(section->GetTableManager(), command, location);
}

// Asks only when a value filled in both statements differs; otherwise it returns true without
// showing the dialog.
bool TKohlaTools2016::ConfirmOtherStatement(TKohlaDocument2016& statement, TKohlaDocument2016& other,
                                            const QString& fileName)
{
    const TStatementIdentity edited(statement);
    const TStatementIdentity file(other);
    if (!edited.DiffersFrom(file))
        return true;
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    // The text is markup, so the file name and the values read from the statements are escaped
    // before they are put in.
    dialog.SetMarkup(TMessageDialogText::Message,
                     PureFormat(QStringLiteral("<b>Sloučit kontrolní hlášení jiného subjektu nebo období?</b><br>"
                                               "Soubor \"%s\": DIČ %s, období %s.<br>Editovaný formulář: DIČ %s, "
                                               "období %s."),
                                {HtmlEscape(fileName), HtmlEscape(file.Dic), HtmlEscape(other.GetFormSubtitle()),
                                 HtmlEscape(edited.Dic), HtmlEscape(statement.GetFormSubtitle())}));
    dialog.SetKind(TMessageDialogKind::Question);
    dialog.SetButtons(mbYes | mbNo);
    // No is the default button, and any result but mrYes ends the merge, closing the dialog
    // included.
    dialog.SetDefaultButton(mbNo);
    return dialog.ShowModal() == mrYes;
}

void TKohlaTools2016::actAppendExecute()
{
    // The method is public and can be called while the action is disabled, so it tests the
    // document itself.
    TKohlaDocument2016* statement = Statement();
    if (!statement)
        throw EPureError(QStringLiteral("The merge works on a control statement only."));
    const QString fileName = AskStatementFile();
    if (fileName.isEmpty())
        return;
    // This reference has to live until the merge is done, because fileKind and other below are
    // plain pointers taken from the filing.
    const PureRef<YPvsSubmission> filing = OpenDocumentFile(fileName, true);
    if (!filing)
        return;
    const QString shownName = QFileInfo(fileName).fileName();
    TKindFactory* kind = statement->Kind();
    auto* fileKind = dynamic_cast<TKind*>(filing->GetKind().get());
    auto* other = dynamic_cast<TKohlaDocument2016*>(filing->GetDocument().get());
    // The document class alone does not decide: the kind identifiers must match too, so a
    // statement of another kind is refused even when it has the same document class.
    if (!fileKind || !other || fileKind->Id() != kind->Id()) {
        MessageDialog().ExecuteFmt(
            QStringLiteral("<b>Vybraný soubor neobsahuje %s</b><br>Ve vybraném souboru \"%s\" je formulář %s který "
                           "nelze sloučit s<br>editovaným formulářem %0:s. Sloučit je možné pouze formuláře stejného "
                           "vzoru."),
            {HtmlEscape(kind->GetFullTitle()), HtmlEscape(shownName),
             HtmlEscape(fileKind ? fileKind->GetFullTitle() : filing->GetKind()->GetShortTitle())},
            TMessageDialogKind::Warning, mbOK);
        return;
    }
    if (!ConfirmOtherStatement(*statement, *other, shownName))
        return;
    // What the shown page holds goes into the statement before the merge
    // changes it, so that the page's reload loses nothing typed.
    DoSavePage();
    {
        // The inner block ends the wait cursor before the page is reloaded.
        const TWaitCursor hourglass;
        statement->Merge(*other);
    }
    // Has to follow the merge, so that the page is loaded from the changed statement.
    DoLocationChange();
    // Counting is optional: without a registered statistics service the merge is complete all the
    // same.
    if (const PureRef<YApplicationStatistics>& statistics = ApplicationStatisticsService.Find())
        statistics->Count(StatisticsEvent::KohlaMerged);
}
