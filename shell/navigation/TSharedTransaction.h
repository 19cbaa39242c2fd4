#pragma once

#include "foundation/object/Pure.h"

class YDbaseTransaction;
class YDbaseTransactionControl;

// One transaction shared by nested pieces of work. The outermost piece takes
// the caller's transaction or, without one, opens its own on the current
// connection; only a transaction opened here is committed, and only when the
// outermost piece completes. A borrowed transaction is left to its owner.
class TSharedTransaction
{
public:
    TSharedTransaction();
    ~TSharedTransaction();
    TSharedTransaction(const TSharedTransaction&) = delete;
    TSharedTransaction& operator=(const TSharedTransaction&) = delete;

    void BeginWork(YDbaseTransaction* transaction);
    void CommitWork();
    void EndWork();

    // Nil outside work.
    YDbaseTransaction* Get() const { return FTransaction.get(); }

private:
    PureRef<YDbaseTransaction> FTransaction;
    PureRef<YDbaseTransactionControl> FOwn;
    int FCommitCount = 0;
    int FUseCount = 0;
};

// A piece of work from BeginWork to EndWork: Commit completes it; leaving
// without Commit (an exception) ends it uncommitted.
class TSharedWork
{
public:
    TSharedWork(TSharedTransaction& shared, YDbaseTransaction* transaction);
    ~TSharedWork();
    TSharedWork(const TSharedWork&) = delete;
    TSharedWork& operator=(const TSharedWork&) = delete;

    YDbaseTransaction* Transaction() const { return FShared.Get(); }
    void Commit();

private:
    TSharedTransaction& FShared;
};
