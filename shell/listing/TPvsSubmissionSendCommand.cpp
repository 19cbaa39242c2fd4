/*
 * Chooses its texts once, from the header's state at construction, and loads the submission afresh
 * at each run. The texts do not steer the run: Execute makes the same call whether it is labelled
 * as sending or as asking for the state.
 */
#include "shell/listing/TPvsSubmissionSendCommand.h"

#include "filing/editor/StoredSubmissionSending.h"

namespace {

bool IsInProgress(YPvsSubmissionHeader* header)
{
    return header->GetState().StateClass == TSubmissionStateClass::InProgress;
}

} // namespace

// The state is read once here so that caption and hint agree. The header is not moved, because the
// same call also reads it and the order of evaluating arguments is unspecified.
TPvsSubmissionSendCommand::TPvsSubmissionSendCommand(PureRef<YPvsSubmissionHeader> header, QString group)
    : TPvsSubmissionSendCommand(header, std::move(group), IsInProgress(header.get()))
{
}

// While the authority is processing the submission, sending means asking for
// its state.
TPvsSubmissionSendCommand::TPvsSubmissionSendCommand(const PureRef<YPvsSubmissionHeader>& header, QString group,
                                                     bool inProgress)
    : TCustomUserCommand(inProgress ? QStringLiteral("Zjistit stav") : QStringLiteral("Odeslat"),
                         inProgress ? QStringLiteral("Zjistit stav zpracování formuláře na úřadu")
                                    : QStringLiteral("Odeslat formulář úřadu"),
                         std::move(group), true, false)
    , FHeader(header)
{
}

void TPvsSubmissionSendCommand::Execute()
{
    SendStoredSubmission(LoadStoredSubmission(FHeader.get()).get(), true);
}
