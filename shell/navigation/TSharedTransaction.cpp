/*
 * Counts nested pieces of work on one transaction: Commit lowers one count and EndWork another, so
 * a piece that ends without Commit keeps the outermost one from committing.
 */
#include "shell/navigation/TSharedTransaction.h"

#include "database/TDbase.h"

TSharedTransaction::TSharedTransaction() = default;

TSharedTransaction::~TSharedTransaction() = default;

void TSharedTransaction::BeginWork(YDbaseTransaction* transaction)
{
    if (!FTransaction) {
        if (transaction) {
            FTransaction = PureRef<YDbaseTransaction>(transaction);
            // With the outermost piece counted a borrowed transaction stands at 2, so balanced
            // commits stop at 1 and do not reach 0.
            FCommitCount = 1;
        } else {
            FOwn = Dbase()->GetConnection()->NewTransaction();
            FTransaction = FOwn;
            FCommitCount = 0;
        }
        FUseCount = 0;
    }
    ++FCommitCount;
    ++FUseCount;
}

void TSharedTransaction::CommitWork()
{
    if (--FCommitCount == 0 && FOwn)
        FOwn->Commit();
}

void TSharedTransaction::EndWork()
{
    if (--FUseCount > 0)
        return;
    FTransaction = nullptr;
    FOwn = nullptr;
    FCommitCount = 0;
}

TSharedWork::TSharedWork(TSharedTransaction& shared, YDbaseTransaction* transaction) : FShared(shared)
{
    FShared.BeginWork(transaction);
}

TSharedWork::~TSharedWork()
{
    FShared.EndWork();
}

void TSharedWork::Commit()
{
    FShared.CommitWork();
}
