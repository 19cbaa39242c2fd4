#pragma once

#include "database/DbaseInterfaces.h"
#include "database/TDbaseNameCache.h"
#include "database/TDbaseVariable.h"

class TIBSQL;
class TIBXSQLVAR;

// One SQL statement of a transaction: a template preprocessed with the
// command's literals, prepared once and reused while its text stays the same,
// its statement pooled under the cache key when the command goes.
class TDbaseCommand : public TPureObject, public virtual YDbaseCommand
{
    PURE_CLASS(TDbaseCommand, TPureObject, YDbaseCommand)
public:
    // With a cache key, the statement comes from the connection's pool.
    TDbaseCommand(YDbaseTransaction* transaction, const QString& cacheKey);
    TDbaseCommand(YDbaseTransaction* transaction, const QString& sql, TDbaseCommandKind kind);
    ~TDbaseCommand() override;

    // existing bound to transaction, or a new command on it.
    static PureRef<YDbaseCommand> Reuse(YDbaseCommand* existing, YDbaseTransaction* transaction);

    PureRef<YDbaseVariable> FieldByName(const QString& name) override;
    PureRef<YDbaseTransaction> GetTransaction() override;
    void SetTransaction(YDbaseTransaction* transaction) override;
    void SetSql(TDbaseCommandKind kind, const QString& sql) override;
    void SetSqlChecked(TDbaseCommandKind kind, const QString& sql, bool noParamCheck) override;
    PureRef<YDbaseSqlLiteral> GetLiteral(const QString& name) override;
    PureRef<YDbaseVariable> ParamByName(const QString& name) override;
    PureRef<YImmutableDbaseVariableList> GetParams() override;
    void Execute() override;
    PureRef<YDbaseVariable> GetField(const QString& name) override { return FieldByName(name); }
    PureRef<YDbaseVariable> FieldByIndex(int index) override;
    PureRef<YImmutableDbaseVariableList> GetFields() override;
    bool Eof() override;
    void Next() override;
    void MarkSecret(const QString& name) override;

    // The SQL text between double quotes.
    QString ToString() override;

private:
    TIBSQL* Statement() const;
    PureRef<YDbaseTransaction> RequireTransaction();
    void LiteralsChanged(YPureObject* sender);
    void Prepare();
    // Prepared from the current text, its parameters loaded: nothing to do
    // before a parameter is set.
    bool IsPreparedAsSet() const;
    void LoadParams();
    void CloseCursor();
    void LogStatement(const QString& caption);
    void LogRecord();
    void LogWarning(const std::exception& error);

    PureRef<YDbaseCommandBase> FStatement;
    bool FPreparedNow = false;
    TDbaseCommandKind FKind = TDbaseCommandKind::Query;
    QString FSql;
    bool FNoParamCheck = false;
    PureRef<YDbaseSqlLiteralsByName> FLiterals;
    // The preprocessed Sql, valid until the text or a literal changes.
    QString FProcessedSql;
    bool FProcessedValid = false;
    const PureRef<TDbaseVariableList> FParams;
    // The preparation of the statement whose parameters FParams wraps.
    quint64 FParamsPrepareId = 0;
    // The parameters callers named since that preparation: a statement run
    // many times looks each name up once.
    TDbaseNameCache<TIBXSQLVAR*> FParamsByName;
    TDbaseNameCache<PureRef<YDbaseVariable>> FFieldsByName;
    const PureRef<TDbaseVariableList> FFields;
    int FRecordCount = 0;
    QStringList FSecretNames;
    QString FCacheKey;
    PureRef<YPureWeakReference> FTransaction;
    // Valid while FTransaction is alive.
    YDbaseTransaction* FTransactionObject = nullptr;
};
