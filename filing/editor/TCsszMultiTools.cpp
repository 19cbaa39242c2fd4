/*
 * Offers adding, duplicating and deleting a form in the contents menu, the editor's tool bar and
 * its edit menu. The actions are kept in two lists, which UpdateActions enables by different
 * conditions. Each handler saves the document first, then changes its forms and moves the location
 * to the form that results.
 */
#include "filing/editor/TCsszMultiTools.h"

#include "filing/cssz/TCsszMultiDocument.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <QKeySequence>

namespace {

const QString ContentPopupMenu = QStringLiteral("ContentPopupMenu");
const QString EditorToolBar = QStringLiteral("EditorToolBar");
const QString EditorMenuEdit = QStringLiteral("EditorMenuEdit");
const QString NewFormCaption = QStringLiteral("Přidat formulář");
const QString DuplicateFormCaption = QStringLiteral("Duplikovat formulář");
const QString DeleteFormCaption = QStringLiteral("Odstranit formulář...");

} // namespace

TCsszMultiTools::TCsszMultiTools()
{
    const auto newForm = &TCsszMultiTools::actNewFormExecute;
    const auto duplicateForm = &TCsszMultiTools::actDuplicateFormExecute;
    const auto deleteForm = &TCsszMultiTools::actDeleteFormExecute;
    FNewFormActions << AddAction(NewFormCaption, ContentPopupMenu, QStringLiteral("cpmNewForm"), {}, newForm);
    FFormActions << AddAction(DuplicateFormCaption, ContentPopupMenu, QStringLiteral("cpmDuplicateForm"), {},
                              duplicateForm);
    TToolAction* deleteInContents =
        AddAction(DeleteFormCaption, ContentPopupMenu, QStringLiteral("cpmDeleteForm"), {}, deleteForm);
    // Only this one of the three delete actions has the key, as Qt runs none of several active
    // actions sharing a shortcut.
    deleteInContents->setShortcut(QKeySequence(Qt::Key_Delete));
    FFormActions << deleteInContents;
    FNewFormActions << AddAction(NewFormCaption, EditorToolBar, QStringLiteral("etdNewForm"),
                                 QStringLiteral("Přidat nový formulář"), newForm)
                    << AddAction(NewFormCaption, EditorMenuEdit, QStringLiteral("emeNewForm"), {}, newForm);
    FFormActions << AddAction(DuplicateFormCaption, EditorToolBar, QStringLiteral("etdDuplicateForm"),
                              QStringLiteral("Duplikovat zobrazený formulář"), duplicateForm)
                 << AddAction(DuplicateFormCaption, EditorMenuEdit, QStringLiteral("emeDuplicateForm"), {}, duplicateForm)
                 << AddAction(DeleteFormCaption, EditorMenuEdit, QStringLiteral("emeDeleteForm"), {}, deleteForm)
                 << AddAction(QStringLiteral("Odstranit formulář"), EditorToolBar, QStringLiteral("etdDeleteForm"),
                              QStringLiteral("Odstranit zobrazený formulář"), deleteForm);
}

TToolAction* TCsszMultiTools::AddAction(const QString& caption, const QString& category, const QString& name,
                                        const QString& hint, void (TCsszMultiTools::*handler)())
{
    TToolAction* action = Tools().AddToolAction(caption, category, name);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    // The action calls back into this object, so it must not be run after the tools are destroyed.
    action->Run = [this, handler] { (this->*handler)(); };
    return action;
}

TCsszMultiDocument* TCsszMultiTools::MultiDocument() const
{
    // The handlers use the result without a test of their own, relying on UpdateActions to enable
    // the actions only when it is not null.
    return Document() ? Document()->AsObject<TCsszMultiDocument>() : nullptr;
}

void TCsszMultiTools::UpdateActions()
{
    TKindTools::UpdateActions();
    const bool editable = Editable() && MultiDocument();
    for (TToolAction* action : FNewFormActions)
        action->setEnabled(editable);
    // Duplicating and deleting work on the form at the current location, so they need one; adding
    // a form does not.
    for (TToolAction* action : FFormActions)
        action->setEnabled(editable && !Location()->IsEmpty());
}

void TCsszMultiTools::GoToNewForm(YLocation* location)
{
    // The location is set before the change is reported, so listeners that ask for it get the new
    // form.
    SetLocation(location);
    DoLocationChange();
    DoGoToPage(true);
}

void TCsszMultiTools::actNewFormExecute()
{
    DoSaveDocument();
    // The returned reference lives until the end of this statement, which keeps the location valid
    // throughout GoToNewForm.
    GoToNewForm(MultiDocument()->NewForm(Location()).get());
}

void TCsszMultiTools::actDuplicateFormExecute()
{
    DoSaveDocument();
    // Saving comes before the duplication, so the copy is made from the document as saved.
    GoToNewForm(MultiDocument()->DuplicateForm(Location()).get());
}

void TCsszMultiTools::actDeleteFormExecute()
{
    DoSaveDocument();
    TCsszMultiDocument* document = MultiDocument();
    // Searches the top level for the entry that is the current location or contains it: with a
    // section of the second form focused, the second form is found.
    const PureRef<YLocation> form = document->GetLocationList(lmContents, nullptr)->FindRelation(
        PathRelationBit(prEqual) | PathRelationBit(prAbove), Location());
    if (!form)
        return;
    // The caption is the form's data: markup in it stays text.
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetMarkup(TMessageDialogText::Message, QStringLiteral("Opravdu chcete odstranit formulář %1 ?")
                                                      .arg(InBlueFont(form->GetCaption().toHtmlEscaped())));
    dialog.SetKind(TMessageDialogKind::Question);
    dialog.SetButtons(mbYes | mbNo);
    // Closing the dialog without an answer also keeps the form.
    if (dialog.ShowModal() != mrYes)
        return;
    // DeleteForm returns the location to show next. Unlike after adding a form, the move is
    // reported without a request to go to the page.
    const PureRef<YLocation> next = document->DeleteForm(form.get());
    SetLocation(next.get());
    DoLocationChange();
}
