/*
 * Runs one SQL statement: the template is preprocessed into final SQL, prepared on a statement
 * that may come from the connection's pool, given its parameters and executed, after which rows
 * are read through the field list. SetSql and literal changes only mark the processed text stale;
 * the work happens in Prepare, which Execute, GetParams and, when needed, ParamByName call.
 * Prepare closes the open cursor, so rows must be read before it runs again. The transaction is
 * held weakly and must still exist whenever Prepare runs.
 */
#include "database/TDbaseCommand.h"

#include "database/TDbaseCommandBase.h"
#include "database/TDbaseSqlLiteral.h"
#include "database/TDbaseSqlPreprocessor.h"
#include "database/TDbaseVariable.h"
#include "platform/IBSQL.h"

#include <exception>

TDbaseCommand::TDbaseCommand(YDbaseTransaction* transaction, const QString& cacheKey)
    : FParams(PureNew<TDbaseVariableList>())
    , FFields(PureNew<TDbaseVariableList>())
    , FCacheKey(cacheKey)
    , FTransaction(WeakReferenceOf(transaction))
    , FTransactionObject(transaction)
{
    const PureRef<YDbaseConnection> connection = transaction ? transaction->GetConnection() : nullptr;
    // Without a transaction or its connection, even a command with a cache key starts on a
    // statement of its own; the destructor can still pool it if a transaction was set later.
    if (!cacheKey.isEmpty() && connection)
        FStatement = connection->GetCommandsCache()->Acquire(cacheKey);
    else
        FStatement = PureNew<TDbaseCommandBase>();
}

// The empty key keeps this statement out of the pool. Setting the text does not prepare it: that
// waits for Execute, ParamByName or GetParams.
TDbaseCommand::TDbaseCommand(YDbaseTransaction* transaction, const QString& sql, TDbaseCommandKind kind)
    : TDbaseCommand(transaction, QString())
{
    SetSql(kind, sql);
}

TDbaseCommand::~TDbaseCommand()
{
    try {
        // Closed before pooling, so that the next command to acquire the statement finds no open
        // cursor. If the transaction is already gone, the pool cannot be reached and the statement
        // is dropped with the command.
        Statement()->Close();
        if (FCacheKey.isEmpty())
            return;
        const PureRef<YDbaseTransaction> transaction = GetTransaction();
        const PureRef<YDbaseConnection> connection = transaction ? transaction->GetConnection() : nullptr;
        if (connection)
            connection->GetCommandsCache()->Release(FStatement, FCacheKey);
    } catch (...) {
        HandleException(ClassName(), std::current_exception());
    }
}

PureRef<YDbaseCommand> TDbaseCommand::Reuse(YDbaseCommand* existing, YDbaseTransaction* transaction)
{
    if (!existing)
        return PureNew<TDbaseCommand>(transaction, QString());
    existing->SetTransaction(transaction);
    return PureRef<YDbaseCommand>(existing);
}

TIBSQL* TDbaseCommand::Statement() const
{
    return FStatement->GetStatement();
}

PureRef<YDbaseTransaction> TDbaseCommand::GetTransaction()
{
    return FTransaction && FTransaction->IsAlive() ? PureRef<YDbaseTransaction>(FTransactionObject) : nullptr;
}

PureRef<YDbaseTransaction> TDbaseCommand::RequireTransaction()
{
    PureRef<YDbaseTransaction> transaction = GetTransaction();
    if (!transaction)
        throw EDbaseError(PureFormat(QStringLiteral("The transaction of command %o no longer exists."), this));
    return transaction;
}

// Text, literals and the prepared statement carry over; the next Prepare moves the statement to
// the new transaction.
void TDbaseCommand::SetTransaction(YDbaseTransaction* transaction)
{
    FTransaction = WeakReferenceOf(transaction);
    FTransactionObject = transaction;
}

void TDbaseCommand::SetSql(TDbaseCommandKind kind, const QString& sql)
{
    SetSqlChecked(kind, sql, false);
}

void TDbaseCommand::SetSqlChecked(TDbaseCommandKind kind, const QString& sql, bool noParamCheck)
{
    FKind = kind;
    FSql = sql;
    FNoParamCheck = noParamCheck;
    // Forces preprocessing again but leaves the statement prepared, so setting an equal text costs
    // no new preparation.
    FProcessedValid = false;
    CloseCursor();
}

PureRef<YDbaseSqlLiteral> TDbaseCommand::GetLiteral(const QString& name)
{
    if (!FLiterals) {
        FLiterals = PureNew<TDbaseSqlLiteralsByName>();
        // Subscribed once, when the list is made, so that a literal changed between two runs makes
        // the next Prepare rebuild the text.
        FLiterals->GetChangeEmitter()->Subscribe(TPureNotifyMethod(this, &TDbaseCommand::LiteralsChanged), QString(),
                                                 false, TPureLogLevel::Info);
    }
    return FLiterals->GetLiteral(name);
}

void TDbaseCommand::LiteralsChanged(YPureObject*)
{
    FProcessedValid = false;
}

void TDbaseCommand::CloseCursor()
{
    Statement()->Close();
    FFields->Clear();
    FFieldsByName.Clear();
}

void TDbaseCommand::LogWarning(const std::exception& error)
{
    if (DbaseLog()->Accepts(TPureLogLevel::Warning))
        DbaseLog()->WarningFrom(this, FormatDbaseError(error));
}

void TDbaseCommand::Prepare()
{
    CloseCursor();
    const PureRef<YDbaseTransaction> transaction = RequireTransaction();
    TIBSQL* statement = Statement();
    // Set on every call, even for a statement that is reused as it stands, because a pooled one
    // may last have run in another transaction.
    statement->SetTransaction(transaction->GetTransactionComponent());
    if (!FProcessedValid) {
        FProcessedSql = PreprocessSql(FSql, FLiterals.get(), u'#');
        FProcessedValid = true;
    }
    // Texts are compared exactly: a quoted value differing only in letter case
    // is another statement. A text set from FProcessedSql shares its storage.
    const QString& preparedSql = statement->SQL();
    // Equal storage is the quick test; otherwise outer white space is ignored, so " SELECT 1 "
    // matches a statement prepared as "SELECT 1".
    const bool sameText = (preparedSql.constData() == FProcessedSql.constData() && preparedSql.size() == FProcessedSql.size())
        || QStringView(preparedSql).trimmed() == QStringView(FProcessedSql).trimmed();
    if (statement->Prepared() && sameText && statement->ParamCheck() == !FNoParamCheck) {
        // Still needed without a new preparation: a pooled statement was prepared for an earlier
        // command, and this command's FParams has not been loaded from it yet.
        LoadParams();
        return;
    }
    FPreparedNow = true;
    transaction->CommandExecuted(this, false, FKind);
    statement->SetSQL(FProcessedSql);
    statement->SetParamCheck(!FNoParamCheck);
    LogStatement(QStringLiteral("Prepare"));
    try {
        statement->Prepare();
    } catch (const std::exception& error) {
        LogWarning(error);
        throw;
    }
    LoadParams();
}

// Stricter than the test in Prepare, since it accepts only shared text storage. A false result for
// an equal text is harmless: ParamByName then calls Prepare, which compares the characters and can
// still reuse the statement.
bool TDbaseCommand::IsPreparedAsSet() const
{
    const TIBSQL* statement = Statement();
    return FProcessedValid && statement->Prepared() && statement->PrepareId() == FParamsPrepareId
           && statement->SQL().constData() == FProcessedSql.constData() && statement->SQL().size() == FProcessedSql.size()
           && statement->ParamCheck() == !FNoParamCheck;
}

// A statement reused as it was prepared keeps its parameters and their values.
void TDbaseCommand::LoadParams()
{
    TIBSQL* statement = Statement();
    if (statement->PrepareId() == FParamsPrepareId)
        return;
    FParams->LoadFromSqlda(statement->Params());
    // The cache holds raw pointers to the parameters of the previous preparation, so it must be
    // emptied whenever the preparation changes.
    FParamsByName.Clear();
    FParamsPrepareId = statement->PrepareId();
}

void TDbaseCommand::Execute()
{
    Prepare();
    try {
        // Reported before the query runs, so the transaction also hears of a statement that then
        // fails. Prepare makes the same call with false.
        RequireTransaction()->CommandExecuted(this, true, FKind);
        // The flag may come from an earlier ParamByName. Prepare has then logged the text already,
        // and this run skips the "Reuse" entry; the next run with the same text logs it.
        if (FPreparedNow)
            FPreparedNow = false;
        else
            LogStatement(QStringLiteral("Reuse"));
        if (DbaseLog()->Accepts(TPureLogLevel::Info))
            DbaseLog()->InfoFmt(QStringLiteral("Execute %s %s"), CommandKindName(FKind),
                                FParams->ToStringHiding(FSecretNames));
        TIBSQL* statement = Statement();
        statement->ExecQuery();
        // Plans and row counts only at the Debug level itself, not at Trace.
        if (DbaseLog()->Accepts(TPureLogLevel::Debug) && !DbaseLog()->Accepts(TPureLogLevel::Trace)) {
            DbaseLog()->DebugFmt(QStringLiteral("Plan: %s"), statement->Plan());
            DbaseLog()->DebugFmt(QStringLiteral("Rows affected: %d"), statement->RowsAffected());
        }
        FRecordCount = 0;
        // A procedure's single result is loaded even when Eof is already true; for other
        // statements Eof here means no row, and fields left from an earlier run must go.
        if (statement->Eof() && statement->SQLType() != TIBSQLTypes::ExecProcedure)
            FFields->Clear();
        else
            FFields->LoadFromSqlda(statement->Current());
        FFieldsByName.Clear();
        LogRecord();
    } catch (const std::exception& error) {
        LogWarning(error);
        throw;
    }
}

void TDbaseCommand::LogStatement(const QString& caption)
{
    if (!DbaseLog()->Accepts(TPureLogLevel::Info))
        return;
    QString text = Statement()->SQL().trimmed();
    if (text.contains(u'\n') || text.contains(u'\r'))
        text = QStringLiteral("\r\n\r\n") + text + QStringLiteral("\r\n");
    DbaseLog()->WriteSeparator(TPureLogLevel::Info);
    DbaseLog()->InfoFmt(QStringLiteral("%s %s"), caption, text);
}

// Counts the current record or, at the end, logs the total. For a query of three rows, Execute
// counts 1, two calls of Next count 2 and 3, and the third Next logs 3 as the total. A procedure's
// result counts once although Eof is true, because FRecordCount is still 0.
void TDbaseCommand::LogRecord()
{
    TIBSQL* statement = Statement();
    if (FFields->IsEmpty()
        || (statement->Eof() && (statement->SQLType() != TIBSQLTypes::ExecProcedure || FRecordCount != 0))) {
        if (!DbaseLog()->Accepts(TPureLogLevel::Info))
            return;
        if (FRecordCount < 1)
            DbaseLog()->Info(QStringLiteral("No records returned"));
        else
            DbaseLog()->InfoFmt(QStringLiteral("Readed all %d returned records"), FRecordCount);
        DbaseLog()->WriteSeparator(TPureLogLevel::Info);
        return;
    }
    ++FRecordCount;
    if (FRecordCount == 1 || DbaseLog()->Accepts(TPureLogLevel::Trace)) {
        if (DbaseLog()->Accepts(TPureLogLevel::Trace))
            DbaseLog()->TraceFmt(QStringLiteral("Record[%d]=%s"), FRecordCount, FFields->ToStringHiding(FSecretNames));
        DbaseLog()->WriteSeparator(TPureLogLevel::Trace);
    }
}

// Rows are read field by field by name, thousands of them for a listing, so
// a name is looked up once per result.
PureRef<YDbaseVariable> TDbaseCommand::FieldByName(const QString& name)
{
    if (const PureRef<YDbaseVariable>* field = FFieldsByName.Find(name))
        return (*field)->CopyKeepingOwner(this);
    const PureRef<YDbaseVariable> field = FFields->FindByName(name);
    if (!field)
        throw EDbaseError(PureFormat(QStringLiteral("Field \"%s\" not found in command %o."), name, this));
    FFieldsByName.Insert(name, field);
    return field->CopyKeepingOwner(this);
}

PureRef<YDbaseVariable> TDbaseCommand::ParamByName(const QString& name)
{
    // Skipping Prepare when nothing changed spares the cursor and the loaded fields, which Prepare
    // would close and clear.
    if (!IsPreparedAsSet())
        Prepare();
    TIBXSQLVAR* param = nullptr;
    if (TIBXSQLVAR* const* known = FParamsByName.Find(name)) {
        param = *known;
    } else {
        param = Statement()->Params().FindByName(name);
        if (!param)
            throw EDbaseError(PureFormat(QStringLiteral("Parameter \"%s\" not found in command %o."), name, this));
        FParamsByName.Insert(name, param);
    }
    return PureNew<TDbaseVariable>(param, PureRef<YPureObject>(this));
}

PureRef<YImmutableDbaseVariableList> TDbaseCommand::GetParams()
{
    // Runs unconditionally, so asking for the parameters after Execute closes the cursor and
    // clears the fields.
    Prepare();
    return FParams->CopyKeepingOwner(this)->AsImmutable();
}

PureRef<YDbaseVariable> TDbaseCommand::FieldByIndex(int index)
{
    return FFields->GetItem(index)->CopyKeepingOwner(this);
}

PureRef<YImmutableDbaseVariableList> TDbaseCommand::GetFields()
{
    return FFields->CopyKeepingOwner(this)->AsImmutable();
}

bool TDbaseCommand::Eof()
{
    return Statement()->Eof();
}

// The field list and its name cache are left alone here: what Execute loaded serves all rows of
// the result.
void TDbaseCommand::Next()
{
    Statement()->Next();
    LogRecord();
}

void TDbaseCommand::MarkSecret(const QString& name)
{
    // Letter case is ignored, so marking "Password" and then "PASSWORD" keeps one entry.
    if (!FSecretNames.contains(name, Qt::CaseInsensitive))
        FSecretNames << name;
}

QString TDbaseCommand::ToString()
{
    return u'"' + FSql + u'"';
}
