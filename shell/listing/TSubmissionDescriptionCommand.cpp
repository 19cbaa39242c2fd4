/*
 * Lets the user write one note and stores it in every item of the command. Execute() picks the
 * dialog's starting text from the items, and the confirmed text goes through the inherited
 * ChangeRows() to each row.
 */
#include "shell/listing/TSubmissionDescriptionCommand.h"

#include "database/TDbase.h"
#include "shell/submission/TSubmissionDescriptionDlg.h"

namespace {

// The wording depends on the count and on whether there is a note yet: two items of which one has
// a note give "Změnit poznámku u označených formulářů".
QString DescriptionHint(YImmutableSubmissionItemList* items)
{
    const bool empty = items->AllNotesEmpty();
    if (items->GetCount() == 1)
        return empty ? QStringLiteral("Přidat poznámku k formuláři") : QStringLiteral("Změnit poznámku u formuláře");
    return empty ? QStringLiteral("Přidat poznámku k označeným formulářům")
                 : QStringLiteral("Změnit poznámku u označených formulářů");
}

} // namespace

TSubmissionDescriptionCommand::TSubmissionDescriptionCommand(PureRef<YImmutableSubmissionItemList> items,
                                                             QString group)
    : TSubmissionItemsCommand(items, QStringLiteral("Poznámka"), DescriptionHint(items.get()), std::move(group), false)
{
}

PureRef<YUserCommand> TSubmissionDescriptionCommand::CreateWithItem(YSubmissionItem* item, const QString& group)
{
    return PureNew<TSubmissionDescriptionCommand>(TSubmissionItemList::CreateWithItem(item)->ToImmutable(), group);
}

void TSubmissionDescriptionCommand::Execute()
{
    const PureRef<YImmutableSubmissionItemList>& items = GetItems();
    const QString caption =
        items->AllNotesEmpty() ? QStringLiteral("Přidat poznámku") : QStringLiteral("Změnit poznámku");
    // When the notes differ the dialog starts empty, and confirming it replaces each of them with
    // the one text entered.
    QString note = items->AllNotesSame() ? items->GetItem(0)->GetDescription() : QString();
    if (!TSubmissionDescriptionDlg::Execute(caption, note))
        return;
    // The binder may capture the local note by reference because ChangeRows() calls it before
    // returning.
    ChangeRows(QStringLiteral("{DEE6D2D4-25B8-4D04-BE3A-640414393E0D}"),
               QStringLiteral("UPDATE Submissions SET Description=:Description WHERE Id=:Id"),
               [&note](YDbaseCommand* command) {
                   command->ParamByName(QStringLiteral("Description"))->SetAsString(note);
               });
}

PureRef<YUserCommand> TSubmissionDescriptionCommand::Merge(YUserCommand* other)
{
    return MergeSame<TSubmissionDescriptionCommand>(other);
}
