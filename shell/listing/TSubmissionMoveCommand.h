#pragma once

#include "shell/listing/SubmissionItem.h"
#include "ui/commands/TCustomUserCommand.h"

// Moves listed submissions to another storage. Commands of marked items with
// the same target merge, so that one move applies to all of them.
class TSubmissionMoveCommand : public TCustomUserCommand
{
    PURE_CLASS(TSubmissionMoveCommand, TCustomUserCommand)
public:
    TSubmissionMoveCommand(PureRef<YImmutableSubmissionItemList> items, TSubmissionStorage target, QString group);

    static PureRef<TSubmissionMoveCommand> Create(YSubmissionItem* item, TSubmissionStorage target,
                                                  const QString& group);
    static PureRef<TSubmissionMoveCommand> CreateForList(PureRef<YImmutableSubmissionItemList> items,
                                                         TSubmissionStorage target, const QString& group);

    QString GetCaption() override;
    QString GetHint() override;
    // Changes only the Storage column of each row, in one transaction; the
    // submissions themselves are not loaded.
    void Execute() override;
    PureRef<YUserCommand> Merge(YUserCommand* other) override;
    QString GetDescription() override;

private:
    // The distinct subjects of the items, in item order; frozen.
    PureRef<YImmutableSubjectList> CollectMovedSubjects();

    const PureRef<YImmutableSubmissionItemList> FItems;
    const TSubmissionStorage FTarget;
};
