#pragma once

#include "shell/listing/TSubmissionItemsCommand.h"

// "Poznámka": sets the private note of the items, one note for all.
class TSubmissionDescriptionCommand : public TSubmissionItemsCommand
{
    PURE_CLASS(TSubmissionDescriptionCommand, TSubmissionItemsCommand)
public:
    TSubmissionDescriptionCommand(PureRef<YImmutableSubmissionItemList> items, QString group);

    static PureRef<YUserCommand> CreateWithItem(YSubmissionItem* item, const QString& group);

    // The note dialog starts with the items' note when they share it
    // (letter case aside), otherwise empty; Storno changes nothing.
    void Execute() override;
    PureRef<YUserCommand> Merge(YUserCommand* other) override;
};
