#include "shell/listing/TPvsSubmissionSendCommand.h"

#include "database/TDbase.h"
#include "store/FilingServices.h"
#include "store/TPvsSubmission.h"

namespace {

bool IsInProgress(YPvsSubmissionHeader* header)
{
    return header->GetState().StateClass == TSubmissionStateClass::InProgress;
}

} // namespace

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
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const PureRef<YPvsSubmission> submission = TPvsSubmission::Load(FHeader.get(), transaction.get());
    transaction->Commit();
    // The sending step may ask the user how to send.
    const PureRef<YKindTools> tools = submission->GetKind()->CreateTools();
    tools->SetSubmission(submission.get());
    tools->SendDocument(true);
    submission->Save(transaction.get());
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}
