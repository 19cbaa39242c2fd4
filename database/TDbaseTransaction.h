#pragma once

#include "database/DbaseInterfaces.h"

#include <memory>
#include <vector>

// One snapshot transaction at a time on a connection: it starts when its
// first command needs it, counts the statements it prepared and ran, and
// offers the change monitor as this transaction sees the counters. Destroying
// an active one rolls it back.
class TDbaseTransaction : public TPureObject, public virtual YDbaseTransactionControl
{
    PURE_CLASS(TDbaseTransaction, TPureObject, YDbaseTransactionControl, YDbaseTransaction)
public:
    explicit TDbaseTransaction(YDbaseConnection* connection);
    ~TDbaseTransaction() override;

    bool InTransaction() override;
    PureRef<YDbaseConnection> GetConnection() override;
    PureRef<YDbaseMonitor> GetMonitor() override;
    PureRef<YDbaseCommand> NewCommand(const QString& sql) override;
    PureRef<YDbaseVariable> ExecuteSql(const QString& sql) override;
    PureRef<YDbaseCommand> NewCommandOfKind(TDbaseCommandKind kind, const QString& sql) override;
    PureRef<YDbaseCommand> NewCachedCommand(const QString& cacheKey) override;
    PureRef<YPureNotifyEmitter> GetChangeEmitter() override;
    TIBTransaction* GetTransactionComponent() override { return FTransaction.get(); }
    void CommandExecuted(YDbaseCommand* command, bool executed, TDbaseCommandKind kind) override;
    void OnRollback(std::function<void()> undo) override;

    bool GetRestartable() override { return FRestartable; }
    void SetRestartable(bool value) override { FRestartable = value; }
    // Raises EDbaseError for a transaction that ran before and may not restart.
    void Start() override;
    // Nothing happens (and nothing is logged) when the transaction is idle.
    void Commit() override;
    void Rollback() override;

    // "Active=true"
    QString GetDescription() override;

private:
    const std::unique_ptr<TIBTransaction> FTransaction;
    const PureRef<YPureWeakReference> FConnection;
    PureRef<YDbaseMonitor> FMonitor;
    int FStartCount = 0;
    int FPrepared = 0;
    int FExecuted = 0;
    PureRef<YPureNotifyEmitter> FChangeEmitter;
    bool FRestartable = true;
    std::vector<std::function<void()>> FUndos;
};
