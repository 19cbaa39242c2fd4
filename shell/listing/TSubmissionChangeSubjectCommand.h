#pragma once

#include "shell/listing/TSubmissionItemsCommand.h"

// "Změnit firmu": files the items under another company. Hidden: offered
// only while Ctrl is held.
class TSubmissionChangeSubjectCommand : public TSubmissionItemsCommand
{
    PURE_CLASS(TSubmissionChangeSubjectCommand, TSubmissionItemsCommand)
public:
    TSubmissionChangeSubjectCommand(PureRef<YImmutableSubmissionItemList> items, QString group);

    static PureRef<YUserCommand> CreateWithItem(YSubmissionItem* item, const QString& group);

    // Asks for the company; nothing changes when none is chosen.
    void Execute() override;
    PureRef<YUserCommand> Merge(YUserCommand* other) override;
};
