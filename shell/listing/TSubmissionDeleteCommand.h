#pragma once

#include "shell/listing/TSubmissionItemsCommand.h"

// "Smazat navždy": deletes the items' rows, with their files, after one
// question for all of them.
class TSubmissionDeleteCommand : public TSubmissionItemsCommand
{
    PURE_CLASS(TSubmissionDeleteCommand, TSubmissionItemsCommand)
public:
    TSubmissionDeleteCommand(PureRef<YImmutableSubmissionItemList> items, QString group);

    static PureRef<YUserCommand> CreateWithItem(YSubmissionItem* item, const QString& group);

    void Execute() override;
    PureRef<YUserCommand> Merge(YUserCommand* other) override;

private:
    bool Confirmed();
};
