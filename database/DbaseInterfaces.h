#pragma once

#include "database/Dbase.h"
#include "foundation/collections/TPureDictionaryByString.h"
#include "foundation/collections/TPureList.h"
#include "foundation/data/TPureData.h"
#include "foundation/events/TPureEmitter.h"
#include "foundation/events/TPureMethod.h"
#include "foundation/events/TPureNotifyEmitter.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/TXmlDocument.h"

#include <functional>

// The interfaces through which every subsystem reads and writes the database.

class TIBDatabase;
class TIBSQL;
class TIBTransaction;
class TIBXSQLDA;
class YDbaseCommand;
class YDbaseCommandsCache;
class YDbaseConnection;
class YDbaseConnectionSetup;
class YDbaseMonitor;
class YDbaseTransaction;
class YDbaseTransactionControl;
class YDbaseVariableList;
class YImmutableDbaseVariableList;

class YImmutableDbaseConnectionSetup : public virtual YPureObject
{
    PURE_INTERFACE("{2BDFA25E-640C-4B57-AA1F-771B367EE8EC}")
public:
    virtual QString GetHost() = 0;
    virtual int GetPort() = 0;
    virtual QString GetDatabase() = 0;
    virtual QString GetUser() = 0;
    virtual QString GetPassword() = 0;
    // "host/port"; empty without a host.
    virtual QString GetServer() = 0;
    // "host/port:path", or the path alone without a host.
    virtual QString GetConnectionString() = 0;
    virtual PureRef<YDbaseConnectionSetup> CloneMutable() = 0;
};

class YDbaseConnectionSetup : public virtual YImmutableDbaseConnectionSetup
{
    PURE_INTERFACE("{2383B82D-7B9C-4499-9F90-A369F1F6822D}")
public:
    virtual void SetHost(const QString& value) = 0;
    virtual void SetPort(int value) = 0;
    virtual void SetDatabase(const QString& value) = 0;
    virtual void SetUser(const QString& value) = 0;
    virtual void SetPassword(const QString& value) = 0;
    virtual PureRef<YDbaseConnectionSetup> Clone() = 0;
};

class YDbaseEnvironment : public virtual YPureObject
{
    PURE_INTERFACE("{A9667895-5D15-45CA-8492-3603FF3960B3}")
};

class YDbaseSqlLiteral : public virtual YPureObject
{
    PURE_INTERFACE("{5E217178-9D6C-48AF-8AF4-9AD046D73A7F}")
public:
    virtual QString GetRaw() = 0;
    // Raw SQL put into the statement as it is. Never give it text that a user
    // typed or that came from outside: such values go in as parameters (or as
    // string literals, which are quoted).
    virtual void SetRaw(const QString& text) = 0;
    virtual QString GetString() = 0;
    virtual void SetString(const QString& text) = 0;
    virtual int GetInteger() = 0;
    virtual void SetInteger(int value) = 0;
    virtual TDateTime GetDateTime() = 0;
    virtual void SetDateTime(TDateTime value) = 0;
    // An empty raw text: an optional block holding the literal vanishes.
    virtual void Clear() = 0;
    virtual QString GetSqlText() = 0;
    virtual PureRef<YPureNotifyEmitter> GetChangeEmitter() = 0;
};

class YDbaseSqlLiteralsByName : public virtual YPureDictionaryByString
{
    PURE_INTERFACE("{4A614757-52AA-44D2-91DA-ED55C90BDA78}")
public:
    // A missing literal is created empty and added.
    virtual PureRef<YDbaseSqlLiteral> GetLiteral(const QString& name) = 0;
    virtual bool Contains(const QString& name) = 0;
    virtual PureRef<YPureNotifyEmitter> GetChangeEmitter() = 0;
};

class YDbaseSqlPreprocessor : public virtual YPureObject
{
    PURE_INTERFACE("{217BCCB5-BF55-4D18-82F6-E1B2FE3B517E}")
public:
    virtual QString GetText() = 0;
    virtual void SetText(const QString& text) = 0;
    virtual QChar GetPrefix() = 0;
    virtual void SetPrefix(QChar prefix) = 0;
    virtual PureRef<YDbaseSqlLiteral> GetLiteral(const QString& name) = 0;
    virtual QString Process() = 0;
};

// One parameter or result column of a statement.
class YDbaseVariable : public virtual YPureObject
{
    PURE_INTERFACE("{80B737F5-0613-4362-944B-45DBD2A75517}")
public:
    virtual bool GetIsNull() = 0;
    virtual void SetIsNull(bool value) = 0;
    // NULL reads as 0.
    virtual int GetAsInteger() = 0;
    virtual void SetAsInteger(int value) = 0;
    virtual QString GetAsString() = 0;
    virtual void SetAsString(const QString& value) = 0;
    virtual TDateTime GetAsDateTime() = 0;
    virtual void SetAsDateTime(TDateTime value) = 0;
    // Stored as the integer 1 or 0.
    virtual bool GetAsBoolean() = 0;
    virtual void SetAsBoolean(bool value) = 0;
    // NullInteger, NullString and the date 0 stand for NULL, both ways.
    virtual int GetAsNullInteger() = 0;
    virtual void SetAsNullInteger(int value) = 0;
    virtual QString GetAsNullString() = 0;
    virtual void SetAsNullString(const QString& value) = 0;
    virtual TDateTime GetAsNullDateTime() = 0;
    virtual void SetAsNullDateTime(TDateTime value) = 0;
    // A BLOB; nil for NULL, both ways.
    virtual PureRef<YPureData> GetAsData() = 0;
    virtual void SetAsData(YPureImmutableData* data) = 0;
    // A text column holding UTF-8 XML; a nil document for NULL, both ways.
    virtual TXmlDocument GetAsXml() = 0;
    virtual void SetAsXml(const TXmlDocument& document) = 0;
    virtual QString GetName() = 0;
    // The value as an SQL literal ("NULL", '...', a number, a quoted date).
    virtual QString GetSqlLiteral() = 0;
    // The same variable, holding owner alive while it is held.
    virtual PureRef<YDbaseVariable> CopyKeepingOwner(YPureObject* owner) = 0;
};

class YImmutableDbaseVariableList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{CB0A3D6A-6348-43D6-B5AA-4BEF1225123F}")
public:
    virtual PureRef<YDbaseVariable> GetItem(int index) = 0;
    // Letter case ignored; nil when missing.
    virtual PureRef<YDbaseVariable> FindByName(const QString& name) = 0;
    // Nil when empty.
    virtual PureRef<YDbaseVariable> GetFirst() = 0;
    virtual void SetAllNull() = 0;
    virtual PureRef<YDbaseVariableList> CopyKeepingOwner(YPureObject* owner) = 0;
};

class YDbaseVariableList : public virtual YPureList, public virtual YImmutableDbaseVariableList
{
    PURE_INTERFACE("{D7E0C434-DDD5-433B-ACE5-541D56B65AA6}")
public:
    // Clears the list and wraps every variable of the statement's parameters
    // or columns, in order.
    virtual void LoadFromSqlda(const TIBXSQLDA& descriptor) = 0;
    virtual PureRef<YImmutableDbaseVariableList> AsImmutable() = 0;
};

// The holder of one prepared statement; what the commands cache pools.
class YDbaseCommandBase : public virtual YPureObject
{
    PURE_INTERFACE("{9D711DEE-3ED9-48B2-8A2C-DC1C0D34EE16}")
public:
    virtual TIBSQL* GetStatement() = 0;
};

// Prepared statements of one connection by cache key.
class YDbaseCommandsCache : public virtual YPureObject
{
    PURE_INTERFACE("{053E11B0-385A-4219-8866-E004FD158A57}")
public:
    // The holder released last under the key, or a new one.
    virtual PureRef<YDbaseCommandBase> Acquire(const QString& key) = 0;
    // Pools the holder under the key and clears the caller's reference.
    virtual void Release(PureRef<YDbaseCommandBase>& holder, const QString& key) = 0;
    virtual int GetIdleCount() = 0;
};

class YDbaseCommand : public virtual YPureObject
{
    PURE_INTERFACE("{89ED9894-2DFB-44FF-A1D5-D05F3356F86A}")
public:
    // The column of the current record; the variable keeps the command alive.
    virtual PureRef<YDbaseVariable> FieldByName(const QString& name) = 0;
    // Nil when the transaction no longer exists.
    virtual PureRef<YDbaseTransaction> GetTransaction() = 0;
    virtual void SetTransaction(YDbaseTransaction* transaction) = 0;
    virtual void SetSql(TDbaseCommandKind kind, const QString& sql) = 0;
    // noParamCheck: ":name" in the text is left to the engine (procedure
    // bodies use it for their variables).
    virtual void SetSqlChecked(TDbaseCommandKind kind, const QString& sql, bool noParamCheck) = 0;
    virtual PureRef<YDbaseSqlLiteral> GetLiteral(const QString& name) = 0;
    // Prepares when needed.
    virtual PureRef<YDbaseVariable> ParamByName(const QString& name) = 0;
    virtual PureRef<YImmutableDbaseVariableList> GetParams() = 0;
    virtual void Execute() = 0;
    virtual PureRef<YDbaseVariable> GetField(const QString& name) = 0;
    virtual PureRef<YDbaseVariable> FieldByIndex(int index) = 0;
    virtual PureRef<YImmutableDbaseVariableList> GetFields() = 0;
    virtual bool Eof() = 0;
    virtual void Next() = 0;
    // The parameter and the field of that name (any letter case) hold a
    // secret: a login, password, key or certificate. The log shows only the
    // length of its value.
    virtual void MarkSecret(const QString& name) = 0;
};

// One counter of a change topic as a list or tree saw it.
class YDbaseState : public virtual YPureObject
{
    PURE_INTERFACE("{2F279940-DDA8-4118-8C7C-1E446DD15A65}")
public:
    virtual TDbaseTopic GetTopic() = 0;
    virtual int GetCounter() = 0;
    virtual QString GetSource() = 0;
};

// The change counters as one transaction sees them.
class YDbaseMonitor : public virtual YPureObject
{
    PURE_INTERFACE("{C0A9B2D0-A39A-478F-AC2C-1CB3618595B9}")
public:
    // True for nil, for a state of another connection and for a moved counter.
    virtual bool HasChanged(YDbaseState* state) = 0;
    virtual PureRef<YDbaseState> GetState(TDbaseTopic topic) = 0;
};

class YDbaseTransaction : public virtual YPureObject
{
    PURE_INTERFACE("{E8980B22-D172-4228-BDD8-E8F511251BF0}")
public:
    virtual bool InTransaction() = 0;
    // Nil when the connection no longer exists.
    virtual PureRef<YDbaseConnection> GetConnection() = 0;
    virtual PureRef<YDbaseMonitor> GetMonitor() = 0;
    // Query commands, run at once and positioned on their first record.
    virtual PureRef<YDbaseCommand> NewCommand(const QString& sql) = 0;
    // The first column of the first record.
    virtual PureRef<YDbaseVariable> ExecuteSql(const QString& sql) = 0;
    virtual PureRef<YDbaseCommand> NewCommandOfKind(TDbaseCommandKind kind, const QString& sql) = 0;
    // A command with a pooled statement, not yet given any SQL.
    virtual PureRef<YDbaseCommand> NewCachedCommand(const QString& cacheKey) = 0;
    // Emitted with the transaction after every executed statement.
    virtual PureRef<YPureNotifyEmitter> GetChangeEmitter() = 0;
    virtual TIBTransaction* GetTransactionComponent() = 0;
    // Called by the commands before they prepare (executed false) and before
    // they run (executed true).
    virtual void CommandExecuted(YDbaseCommand* command, bool executed, TDbaseCommandKind kind) = 0;
    // Runs undo should the work done so far not be committed: on a rollback,
    // also the one of a dropped transaction after a failed commit. A commit
    // forgets it. An object that kept what a statement answered (a new row's
    // Id) puts back its earlier state here, so that a retry writes it again.
    // The undos run newest first.
    virtual void OnRollback(std::function<void()> undo) = 0;
};

class YDbaseTransactionControl : public virtual YDbaseTransaction
{
    PURE_INTERFACE("{BF1E1197-9479-46E4-B78A-8B6891907D5E}")
public:
    virtual bool GetRestartable() = 0;
    virtual void SetRestartable(bool value) = 0;
    virtual void Start() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

class YDbaseConnection : public virtual YPureObject
{
    PURE_INTERFACE("{B243905A-6952-435E-98D9-74F01ED5D5E3}")
public:
    virtual int GetUserId() = 0;
    virtual int GetSessionId() = 0;
    // Every transaction can be committed and rolled back by its holder.
    virtual PureRef<YDbaseTransactionControl> NewTransaction() = 0;
    virtual bool IsConnected() = 0;
    virtual PureRef<YImmutableDbaseConnectionSetup> GetSetup() = 0;
    virtual QString GetConnectGuid() = 0;
    // True when the database file does not exist; the connection then stays
    // closed.
    virtual bool Connect(YImmutableDbaseConnectionSetup* setup) = 0;
    virtual bool Reconnect() = 0;
    virtual TDbaseEnrollResult Enroll(YDbaseTransaction* transaction, int sessionId) = 0;
    virtual void Disconnect() = 0;
    virtual TIBDatabase* GetDatabase() = 0;
    virtual PureRef<YDbaseCommandsCache> GetCommandsCache() = 0;
};

// The subscribers of the database's change notifier.
using TDbaseChangeEvent = TMethodOf<void(YPureObject* sender, YDbaseTransaction* transaction)>;

class YDbaseNotifier : public virtual YPureEmitter
{
    PURE_INTERFACE("{44BE85D6-1D06-42F2-990B-2697E9B89EBD}")
public:
    virtual void Subscribe(const TDbaseChangeEvent& method) = 0;
    virtual void Unsubscribe(const TDbaseChangeEvent& method) = 0;
    // Calls every subscriber within one emission.
    virtual void Notify(YPureObject* sender, YDbaseTransaction* transaction) = 0;
};

class YDbase : public virtual YPureObject
{
    PURE_INTERFACE("{E0B7A7AC-AB67-49BD-AAFA-93F4477F64D1}")
public:
    virtual PureRef<YDbaseConnection> GetConnection() = 0;
    virtual void SetConnection(YDbaseConnection* connection) = 0;
    // The subscribers reload inside transaction, so they see its changes
    // before they are committed.
    virtual void NotifyChanges(YDbaseTransaction* transaction) = 0;
    virtual PureRef<YDbaseNotifier> GetNotifier() = 0;
};
