/*
 * Builds the submission object from its database row once, in the constructor, and wraps it in a
 * presenter that lives as long as the item. Command lists are not kept: GetCommands puts one
 * together from the presenter at each request. RegisterNewSubmissionItem installs the factory that
 * makes these items.
 */
#include "shell/listing/TNewSubmissionItem.h"

#include "ui/commands/TUserCommandList.h"

TNewSubmissionItem::TNewSubmissionItem(YDbaseCommand* row, YImmutableSubjectList* subjects,
                                       YDbaseTransaction* transaction)
    : TSubmissionItem(row, subjects, transaction)
    , FPresenter(PureNew<TSubmissionDumpPresenter>(TSubmission::CreateFromRow(row, transaction)))
{
}

PureRef<YImmutableUserCommandList> TNewSubmissionItem::GetCommands(std::uint8_t kind)
{
    // The two full kinds share one list, so grouping makes no difference here; an unlisted kind
    // gets an empty list, not an error.
    switch (kind) {
    case DefaultActionCommands:
        return TUserCommandList::CreateSingle(FPresenter->GetOpenCommand().get())->FreezeCommands();
    case PrimaryButtonCommands:
        return TUserCommandList::CreateSingle(FPresenter->GetDefaultCommand().get())->FreezeCommands();
    case OptionsMenuCommands:
        return TUserCommandList::CreateSingle(FPresenter->GetOptionsCommand().get())->FreezeCommands();
    case ContextMenuCommands:
    case GroupedCommands:
        return FPresenter->GetAllCommands();
    default:
        return EmptyUserCommandList();
    }
}

void RegisterNewSubmissionItem()
{
    NewSubmissionItemMakerService.Set(
        [](YDbaseCommand* row, YImmutableSubjectList* subjects, YDbaseTransaction* transaction) {
            return PureRef<YSubmissionItem>(PureNew<TNewSubmissionItem>(row, subjects, transaction));
        });
}
