/*
 * Carries out the permanent deletion of one or more listed forms. Execute() asks once through
 * Confirmed() and hands the statement to the inherited ChangeRows() only on a yes, so no
 * transaction is opened while the question is on screen. Commands made for single rows are joined
 * by Merge() into one command over all their items.
 */
#include "shell/listing/TSubmissionDeleteCommand.h"

#include "database/TDbase.h"
#include "foundation/system/VexCommon.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

// The list is copied to the base, not moved, because the hint reads its count in the same argument
// list and the order of evaluation is not fixed.
TSubmissionDeleteCommand::TSubmissionDeleteCommand(PureRef<YImmutableSubmissionItemList> items, QString group)
    : TSubmissionItemsCommand(items, QStringLiteral("Smazat navždy"),
                              items->GetCount() == 1 ? QStringLiteral("Trvale smazat formulář")
                                                     : QStringLiteral("Trvale smazat označené formuláře"),
                              std::move(group), false)
{
}

PureRef<YUserCommand> TSubmissionDeleteCommand::CreateWithItem(YSubmissionItem* item, const QString& group)
{
    return PureNew<TSubmissionDeleteCommand>(TSubmissionItemList::CreateWithItem(item)->ToImmutable(), group);
}

// The database deletes a row's files and attachments with it.
void TSubmissionDeleteCommand::Execute()
{
    if (!Confirmed())
        return;
    // Id is the statement's only parameter and ChangeRows() sets it itself, so the binder has
    // nothing to do.
    ChangeRows(QStringLiteral("{102EEE46-BD55-4BD6-8D4D-3F4030E0130A}"),
               QStringLiteral("DELETE FROM Submissions WHERE Id=:Id"), [](YDbaseCommand*) {});
}

// The title is the user's text: it goes into the question escaped, after the
// markup was expanded.
bool TSubmissionDeleteCommand::Confirmed()
{
    const PureRef<YImmutableSubmissionItemList>& items = GetItems();
    const QString question =
        items->GetCount() == 1
            ? PureFormat(TAppVisage::ExpandMarkup(
                             QStringLiteral("Opravdu chcete trvale smazat formulář <distinct>%s</distinct> ?")),
                         HtmlEscape(items->GetItem(0)->GetTitle()))
            : TAppVisage::ExpandMarkup(QStringLiteral("Opravdu chcete trvale smazat označené formuláře ?"));
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetMarkup(TMessageDialogText::Message, question);
    dialog.SetKind(TMessageDialogKind::Question);
    dialog.SetButtons(mbYes | mbCancel);
    dialog.SetButtonCaption(mbYes, QStringLiteral("S&mazat"));
    // Any result other than mrYes counts as a refusal and deletes nothing.
    return dialog.ShowModal() == mrYes;
}

PureRef<YUserCommand> TSubmissionDeleteCommand::Merge(YUserCommand* other)
{
    return MergeSame<TSubmissionDeleteCommand>(other);
}
