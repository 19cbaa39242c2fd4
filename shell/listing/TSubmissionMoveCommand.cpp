/*
 * Moves the command's items to the storage FTarget by updating their rows, then has the main
 * window highlight the subjects concerned. Caption and hint are worked out from the target when
 * asked for. Create() makes a command for a single item, and Merge() joins two commands of equal
 * target through CreateForList(), which leaves both originals unchanged.
 */
#include "shell/listing/TSubmissionMoveCommand.h"

#include "database/TDbase.h"
#include "store/StorageMoveNames.h"
#include "store/widgets/MainWindow.h"

namespace {

// The key under which the move statement is cached; the delete and note commands use other keys
// for their own SQL.
const QString MoveKey = QStringLiteral("{F84D9CAA-1259-47EF-9658-0E865CD24560}");

} // namespace

// Caption and hint go to the base empty because GetCaption() and GetHint() are overridden here.
TSubmissionMoveCommand::TSubmissionMoveCommand(PureRef<YImmutableSubmissionItemList> items, TSubmissionStorage target,
                                               QString group)
    : TCustomUserCommand(QString(), QString(), std::move(group), true, false)
    , FItems(std::move(items))
    , FTarget(target)
{
}

PureRef<TSubmissionMoveCommand> TSubmissionMoveCommand::Create(YSubmissionItem* item, TSubmissionStorage target,
                                                               const QString& group)
{
    return CreateForList(TSubmissionItemList::CreateWithItem(item)->ToImmutable(), target, group);
}

PureRef<TSubmissionMoveCommand> TSubmissionMoveCommand::CreateForList(PureRef<YImmutableSubmissionItemList> items,
                                                                      TSubmissionStorage target, const QString& group)
{
    return PureNew<TSubmissionMoveCommand>(std::move(items), target, group);
}

QString TSubmissionMoveCommand::GetCaption()
{
    return StorageMoveCaption(FTarget);
}

QString TSubmissionMoveCommand::GetHint()
{
    const QString pattern = FItems->GetCount() == 1 ? QStringLiteral("Přesunout formulář %s")
                                                    : QStringLiteral("Přesunout označené formuláře %s");
    return PureFormat(pattern, StorageMovePhrase(FTarget));
}

void TSubmissionMoveCommand::Execute()
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(MoveKey);
    command->SetSql(TDbaseCommandKind::Change, QStringLiteral("UPDATE Submissions SET Storage=:Storage WHERE Id=:Id"));
    // The enum's number is what the database stores, so renumbering TSubmissionStorage would
    // change the meaning of existing rows. It is bound once, as all items share the target.
    command->ParamByName(QStringLiteral("Storage"))->SetAsInteger(static_cast<int>(FTarget));
    const PureRef<YDbaseVariable> id = command->ParamByName(QStringLiteral("Id"));
    const int count = FItems->GetCount();
    for (int i = 0; i < count; ++i) {
        id->SetAsInteger(FItems->GetItem(i)->GetId());
        command->Execute();
    }
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
    // This follows the commit, so only a completed move is highlighted. With no main window the
    // step is left out and the move stands.
    if (const PureRef<YMainWindow>& window = MainWindowService.Find())
        window->HighlightSummaryItems(FTarget, CollectMovedSubjects().get());
}

PureRef<YImmutableSubjectList> TSubmissionMoveCommand::CollectMovedSubjects()
{
    const PureRef<TSubjectList> subjects = PureNew<TSubjectList>();
    const int count = FItems->GetCount();
    for (int i = 0; i < count; ++i) {
        const PureRef<YImmutableSubject> subject = FItems->GetItem(i)->GetSubject();
        // Several items may belong to one subject: items of subjects A, B, A give the list A, B.
        if (!subjects->Contains(subject.get()))
            subjects->Add(subject.get());
    }
    return subjects->ToImmutable();
}

PureRef<YUserCommand> TSubmissionMoveCommand::Merge(YUserCommand* other)
{
    TSubmissionMoveCommand* partner = nullptr;
    // Commands with different targets must not merge, since the result has a single FTarget. This
    // is the test that the MergeSame() of TSubmissionItemsCommand does not make.
    if (!other || !other->TryAsObject(partner) || partner->FTarget != FTarget)
        return nullptr;
    const PureRef<TSubmissionItemList> items = TSubmissionItemList::CreateFromList<TSubmissionItemList>(FItems.get());
    items->AddList(partner->FItems.get());
    return CreateForList(items->ToImmutable(), FTarget, GetGroup());
}

QString TSubmissionMoveCommand::GetDescription()
{
    return PureFormat(QStringLiteral("%s, Items=%d"), TCustomUserCommand::GetDescription(), FItems->GetCount());
}
