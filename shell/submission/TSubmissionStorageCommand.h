#pragma once

#include "shell/submission/TSubmissionList.h"
#include "ui/commands/TCustomUserCommand.h"

#include <functional>

// Runs after the moved submissions were saved, in their transaction, before
// it is committed.
using TStorageMoveCallback = std::function<void(YDbaseTransaction* transaction)>;

// Moves submissions into one storage by changing and saving the submission
// objects. Commands of marked rows with the same target merge into one move.
class TSubmissionStorageCommand : public TCustomUserCommand
{
    PURE_CLASS(TSubmissionStorageCommand, TCustomUserCommand)
public:
    TSubmissionStorageCommand(PureRef<YSubmissionList> submissions, TStorageMoveCallback onExecuted, QString group,
                              TSubmissionStorage target);

    static PureRef<YUserCommand> Create(YSubmission* submission, TStorageMoveCallback onExecuted,
                                        const QString& group, TSubmissionStorage target);
    static PureRef<YUserCommand> CreateForList(PureRef<YSubmissionList> submissions,
                                               TStorageMoveCallback onExecuted, const QString& group,
                                               TSubmissionStorage target);

    QString GetCaption() override;
    QString GetHint() override;
    // One transaction for every submission; a failed save commits nothing and
    // puts each submission back into the storage it was in.
    void Execute() override;
    PureRef<YUserCommand> Merge(YUserCommand* other) override;
    QString GetDescription() override;

    // Each company once, in the order of first appearance; frozen.
    static PureRef<YImmutableSubjectList> CompaniesOf(YSubmissionList* submissions);

    TSubmissionStorage GetTargetStorage() const { return FTargetStorage; }
    const PureRef<YSubmissionList>& GetSubmissions() const { return FSubmissions; }

private:
    const PureRef<YSubmissionList> FSubmissions;
    const TSubmissionStorage FTargetStorage;
    const TStorageMoveCallback FOnExecuted;
};

// A move for each storage other than the submission's own, in storage order;
// frozen.
PureRef<YImmutableUserCommandList> StorageCommandsFor(YSubmission* submission, const QString& group,
                                                      const TStorageMoveCallback& onExecuted);
