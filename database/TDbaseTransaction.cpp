/*
 * Wraps one engine transaction that starts on demand: CommandExecuted begins it when none is
 * active, then counts the statement. Start and the end of a transaction are logged with those
 * counters. Undo actions gathered by OnRollback run when the work is rolled back and are forgotten
 * once it is committed. The monitor is cached and dropped whenever its counters could be out of
 * date.
 */
#include "database/TDbaseTransaction.h"

#include "database/TDbaseCommand.h"
#include "database/TDbaseMonitor.h"
#include "platform/IBDatabase.h"

#include <exception>
#include <utility>

TDbaseTransaction::TDbaseTransaction(YDbaseConnection* connection)
    : FTransaction(std::make_unique<TIBTransaction>(connection->GetDatabase()))
    , FConnection(WeakReferenceOf(connection))
{
    // Snapshot isolation; a lock conflict is reported at once instead of waited for.
    FTransaction->Params() = {QStringLiteral("concurrency"), QStringLiteral("nowait")};
}

TDbaseTransaction::~TDbaseTransaction()
{
    // An exception leaving a destructor would end the program, so a failing rollback or undo
    // action is reported here instead.
    try {
        Rollback();
    } catch (...) {
        HandleException(ClassName(), std::current_exception());
    }
}

bool TDbaseTransaction::InTransaction()
{
    return FTransaction->InTransaction();
}

PureRef<YDbaseConnection> TDbaseTransaction::GetConnection()
{
    // The connection is held weakly, so this transaction does not keep it alive and callers must
    // expect null once it is gone.
    const PureRef<YPureObject> connection = WeakReferenceTarget(FConnection.get());
    return connection ? connection->As<YDbaseConnection>() : nullptr;
}

PureRef<YDbaseMonitor> TDbaseTransaction::GetMonitor()
{
    // Kept until a change command, a commit or a rollback clears it. When the connection is gone,
    // the monitor is made with an empty identifier.
    if (!FMonitor) {
        const PureRef<YDbaseConnection> connection = GetConnection();
        FMonitor = PureNew<TDbaseMonitor>(this, connection ? connection->GetConnectGuid() : QString());
    }
    return FMonitor;
}

PureRef<YDbaseCommand> TDbaseTransaction::NewCommand(const QString& sql)
{
    return NewCommandOfKind(TDbaseCommandKind::Query, sql);
}

PureRef<YDbaseVariable> TDbaseTransaction::ExecuteSql(const QString& sql)
{
    return NewCommand(sql)->GetFields()->GetFirst();
}

PureRef<YDbaseCommand> TDbaseTransaction::NewCommandOfKind(TDbaseCommandKind kind, const QString& sql)
{
    PureRef<YDbaseCommand> command = PureNew<TDbaseCommand>(this, sql, kind);
    // The command has already run when the caller gets it, unlike one from NewCachedCommand, which
    // is returned without being executed.
    command->Execute();
    return command;
}

PureRef<YDbaseCommand> TDbaseTransaction::NewCachedCommand(const QString& cacheKey)
{
    return PureNew<TDbaseCommand>(this, cacheKey);
}

PureRef<YPureNotifyEmitter> TDbaseTransaction::GetChangeEmitter()
{
    return GetNotifyEmitter(QStringLiteral("Changes"), FChangeEmitter);
}

void TDbaseTransaction::CommandExecuted(YDbaseCommand*, bool executed, TDbaseCommandKind kind)
{
    if (!InTransaction())
        Start();
    // A statement that was only prepared still starts the transaction, but it leaves the monitor
    // in place and notifies nobody.
    if (!executed) {
        ++FPrepared;
        return;
    }
    ++FExecuted;
    // The counters read before this change no longer include it.
    if (kind == TDbaseCommandKind::Change)
        FMonitor = nullptr;
    if (FChangeEmitter)
        FChangeEmitter->Emit(this);
}

void TDbaseTransaction::OnRollback(std::function<void()> undo)
{
    FUndos.push_back(std::move(undo));
}

void TDbaseTransaction::Start()
{
    // With FRestartable false, the first start finds a count of 0 and passes; the second finds 1
    // and raises.
    if (!FRestartable && FStartCount > 0)
        throw EDbaseError(PureFormat(QStringLiteral("Attempt to restart non restartable transaction %o."), this));
    ++FStartCount;
    DbaseLog()->WriteSeparator(TPureLogLevel::Info);
    DbaseLog()->NoticeFromFmt(this, QStringLiteral("Start %d"), FStartCount);
    FPrepared = 0;
    FExecuted = 0;
    FTransaction->StartTransaction();
}

void TDbaseTransaction::Commit()
{
    if (!InTransaction())
        return;
    DbaseLog()->WriteSeparator(TPureLogLevel::Info);
    DbaseLog()->NoticeFromFmt(this, QStringLiteral("Commit (Prepared: %d, Executed: %d)"), FPrepared, FExecuted);
    FMonitor = nullptr;
    FTransaction->Commit();
    // Cleared only after the engine has committed: if Commit raises, the undo actions are still
    // there for a later Rollback.
    FUndos.clear();
}

void TDbaseTransaction::Rollback()
{
    // Before the engine's rollback, which may fail itself: the work is gone
    // either way.
    const std::vector<std::function<void()>> undos = std::exchange(FUndos, {});
    // The newest action runs first, so each one meets the state its own work left behind. The list
    // was emptied beforehand, so a nested or repeated Rollback cannot run an action twice. This
    // happens even when no transaction is active.
    for (auto undo = undos.rbegin(); undo != undos.rend(); ++undo)
        (*undo)();
    if (!InTransaction())
        return;
    DbaseLog()->WriteSeparator(TPureLogLevel::Info);
    DbaseLog()->NoticeFromFmt(this, QStringLiteral("Rollback (Prepared: %d, Executed: %d)"), FPrepared, FExecuted);
    FMonitor = nullptr;
    FTransaction->Rollback();
}

QString TDbaseTransaction::GetDescription()
{
    return PureFormat(QStringLiteral("Active=%s"), FTransaction->InTransaction() ? "true" : "false");
}
