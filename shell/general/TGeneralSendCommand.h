#pragma once

#include "shell/general/TGeneralSubmission.h"
#include "ui/commands/TCustomUserCommand.h"

// Sends a stored free-form filing, or asks for its state, after its window
// has gone: opens it in a transaction of its own, runs the progress window,
// then saves what the submitter reached, whatever happened, and tells the
// windows. A failure of the sending is raised again after the save.
class TGeneralSendCommand : public TCustomUserCommand
{
    PURE_CLASS(TGeneralSendCommand, TCustomUserCommand)
public:
    explicit TGeneralSendCommand(PureRef<YGeneralSubmission> submission);

    void Execute() override;

private:
    const PureRef<YGeneralSubmission> FSubmission;
};
