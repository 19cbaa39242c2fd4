/*
 * Loading and saving each run in a short transaction of their own, so none opened here is held
 * while the kind tools send, which may wait for the user.
 */
#include "filing/editor/StoredSubmissionSending.h"

#include "database/TDbase.h"

PureRef<YPvsSubmission> LoadStoredSubmission(YOldSubmissionHeader* header)
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    PureRef<YPvsSubmission> submission = TPvsSubmission::Load(header, transaction.get());
    transaction->Commit();
    return submission;
}

void SaveStoredSubmission(YPvsSubmission* submission)
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    submission->Save(transaction.get());
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}

void SendStoredSubmission(YPvsSubmission* submission, bool checkFirst)
{
    // The sending step may ask the user how to send.
    const PureRef<YKindTools> tools = submission->GetKind()->CreateTools();
    tools->SetSubmission(submission);
    tools->SendDocument(checkFirst);
    // Reached only when SendDocument returns; if it throws, the exception passes on and this
    // function writes nothing back.
    SaveStoredSubmission(submission);
}
