/*
 * Moves one or more submissions to a target storage as a single user command in one transaction.
 * StorageCommandsFor builds the moves offered for one submission, and Merge joins two commands
 * with the same target so that one execution covers both lists. Execute sets and saves the
 * submissions, runs the callback, announces the changes, commits and then highlights the companies
 * concerned in the main window. If setting or saving throws, the objects get their former storages
 * back and the exception goes on to the caller.
 */
#include "shell/submission/TSubmissionStorageCommand.h"

#include "database/TDbase.h"
#include "foundation/text/PureFormat.h"
#include "store/StorageMoveNames.h"
#include "store/widgets/MainWindow.h"
#include "ui/commands/TUserCommandList.h"

#include <vector>

// The base receives an empty caption and hint because GetCaption and GetHint work them out from
// the target and the number of submissions.
TSubmissionStorageCommand::TSubmissionStorageCommand(PureRef<YSubmissionList> submissions,
                                                     TStorageMoveCallback onExecuted, QString group,
                                                     TSubmissionStorage target)
    : TCustomUserCommand(QString(), QString(), std::move(group), true, false)
    , FSubmissions(std::move(submissions))
    , FTargetStorage(target)
    , FOnExecuted(std::move(onExecuted))
{
}

// Wraps the submission in a list of one, so single and multiple moves share the same execution.
PureRef<YUserCommand> TSubmissionStorageCommand::Create(YSubmission* submission, TStorageMoveCallback onExecuted,
                                                        const QString& group, TSubmissionStorage target)
{
    const PureRef<TSubmissionList> submissions = PureNew<TSubmissionList>();
    submissions->Add(submission);
    return CreateForList(submissions, std::move(onExecuted), group, target);
}

PureRef<YUserCommand> TSubmissionStorageCommand::CreateForList(PureRef<YSubmissionList> submissions,
                                                               TStorageMoveCallback onExecuted, const QString& group,
                                                               TSubmissionStorage target)
{
    return PureNew<TSubmissionStorageCommand>(std::move(submissions), std::move(onExecuted), group, target);
}

QString TSubmissionStorageCommand::GetCaption()
{
    return StorageMoveCaption(FTargetStorage);
}

QString TSubmissionStorageCommand::GetHint()
{
    // The wording depends on the count at the time of the call: one submission is named plainly,
    // any other number as the marked ones.
    const QString pattern = FSubmissions->GetCount() == 1 ? QStringLiteral("Přesunout podání %s")
                                                          : QStringLiteral("Přesunout označené podání %s");
    return PureFormat(pattern, StorageMovePhrase(FTargetStorage));
}

void TSubmissionStorageCommand::Execute()
{
    const int count = FSubmissions->GetCount();
    // Filled before the first SetStorage, which overwrites the former value. Entries are matched
    // by position, so the list must keep its order during the move. If the second of three saves
    // fails, all three are reset, and the third simply receives the value it still has.
    std::vector<TSubmissionStorage> formerStorages;
    formerStorages.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        formerStorages.push_back(FSubmissions->GetItem(i)->GetStorage());
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    try {
        for (int i = 0; i < count; ++i) {
            const PureRef<YSubmission> submission = FSubmissions->GetItem(i);
            submission->SetStorage(FTargetStorage);
            submission->Save(transaction.get());
        }
    } catch (...) {
        // The objects outlive the failed move (an open window keeps its
        // submission): they must not claim a storage they never reached.
        for (int i = 0; i < count; ++i)
            FSubmissions->GetItem(i)->SetStorage(formerStorages[static_cast<std::size_t>(i)]);
        throw;
    }
    // The callback is optional; merged commands have none. It runs before the commit and gets the
    // open transaction, so its work can belong to the move.
    if (FOnExecuted)
        FOnExecuted(transaction.get());
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
    if (const PureRef<YMainWindow>& window = MainWindowService.Find())
        window->HighlightSummaryItems(FTargetStorage, CompaniesOf(FSubmissions.get()).get());
}

PureRef<YImmutableSubjectList> TSubmissionStorageCommand::CompaniesOf(YSubmissionList* submissions)
{
    const PureRef<TSubjectList> companies = PureNew<TSubjectList>();
    const int count = submissions->GetCount();
    for (int i = 0; i < count; ++i) {
        const PureRef<YImmutableSubject> company = submissions->GetItem(i)->GetSubject();
        // Submissions without a company are skipped, and a company already in the list is not
        // added again, so two submissions of the same company object need one highlight.
        if (company && !companies->Contains(company.get()))
            companies->Add(company.get());
    }
    return companies->ToImmutable();
}

PureRef<YUserCommand> TSubmissionStorageCommand::Merge(YUserCommand* other)
{
    TSubmissionStorageCommand* partner = nullptr;
    // The order of the tests matters: partner is read only after the cast has succeeded. Null
    // tells the caller that the two cannot be merged, as with a move to the archive and one to the
    // bin.
    if (!other || !other->TryAsObject(partner) || partner->FTargetStorage != FTargetStorage)
        return nullptr;
    // Both lists are copied into a new one, this command's submissions first, so the two original
    // commands keep their own lists unchanged.
    const PureRef<TSubmissionList> submissions = PureNew<TSubmissionList>();
    submissions->AddList(FSubmissions.get());
    submissions->AddList(partner->FSubmissions.get());
    // The callbacks of both commands are dropped and the group is taken from this one.
    return CreateForList(submissions, nullptr, GetGroup(), FTargetStorage);
}

QString TSubmissionStorageCommand::GetDescription()
{
    return PureFormat(QStringLiteral("%s, Submissions=%d"), TCustomUserCommand::GetDescription(),
                      FSubmissions->GetCount());
}

// Leaves out the storage the submission is in at the time of the call: one in the archive gets
// moves to work in progress and to the bin. A submission in none of the three listed storages gets
// all three moves. Every command receives its own copy of the callback.
PureRef<YImmutableUserCommandList> StorageCommandsFor(YSubmission* submission, const QString& group,
                                                      const TStorageMoveCallback& onExecuted)
{
    const PureRef<YUserCommandList> commands = PureNew<TUserCommandList>();
    for (const TSubmissionStorage target :
         {TSubmissionStorage::WorkInProgress, TSubmissionStorage::Archive, TSubmissionStorage::Bin})
        if (target != submission->GetStorage())
            commands->Add(TSubmissionStorageCommand::Create(submission, onExecuted, group, target).get());
    return commands->FreezeCommands();
}
