/*
 * Brackets the sending with two separate transactions, so that neither is open while the progress
 * window runs.
 */
#include "shell/general/TGeneralSendCommand.h"

#include "database/TDbase.h"

#include <exception>

TGeneralSendCommand::TGeneralSendCommand(PureRef<YGeneralSubmission> submission)
    : TCustomUserCommand(submission->GetSendCaption(), QString(), QString(), true, false)
    , FSubmission(std::move(submission))
{
}

void TGeneralSendCommand::Execute()
{
    const PureRef<YDbaseTransactionControl> opening = Dbase()->GetConnection()->NewTransaction();
    FSubmission->Open(opening.get());
    opening->Commit();

    std::exception_ptr failure;
    try {
        FSubmission->Send();
    } catch (...) {
        // The exception is only kept here, because the save, close and notification below must run
        // first; what the submitter reached would otherwise be lost.
        failure = std::current_exception();
    }

    const PureRef<YDbaseTransactionControl> saving = Dbase()->GetConnection()->NewTransaction();
    FSubmission->Save(saving.get());
    FSubmission->Close();
    Dbase()->NotifyChanges(saving.get());
    saving->Commit();
    if (failure)
        std::rethrow_exception(failure);
}
