#pragma once

#include "store/TPvsSubmissionHeader.h"
#include "ui/commands/TCustomUserCommand.h"

// Sends an older submission, or asks the authority for its state while it is
// being processed, and saves what the exchange changed.
class TPvsSubmissionSendCommand : public TCustomUserCommand
{
    PURE_CLASS(TPvsSubmissionSendCommand, TCustomUserCommand)
public:
    TPvsSubmissionSendCommand(PureRef<YPvsSubmissionHeader> header, QString group);

    void Execute() override;

private:
    TPvsSubmissionSendCommand(const PureRef<YPvsSubmissionHeader>& header, QString group, bool inProgress);

    const PureRef<YPvsSubmissionHeader> FHeader;
};
