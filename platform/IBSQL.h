#pragma once

#include "foundation/text/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace Firebird {
class IMessageMetadata;
class IResultSet;
class IStatement;
} // namespace Firebird

class TIBDatabase;
class TIBSQL;
class TIBStatus;
class TIBTransaction;

// The engine's SQL type codes, without the nullable bit.
enum TIBSqlType : unsigned {
    SqlVarying = 448,
    SqlText = 452,
    SqlDouble = 480,
    SqlFloat = 482,
    SqlLong = 496,
    SqlShort = 500,
    SqlTimestamp = 510,
    SqlBlob = 520,
    SqlDFloat = 530,
    SqlArray = 540,
    SqlTime = 560,
    SqlDate = 570,
    SqlInt64 = 580,
    SqlBoolean = 32764,
    SqlNull = 32766,
};

enum class TIBSQLTypes {
    Unknown,
    Select,
    Insert,
    Update,
    Delete,
    DDL,
    GetSegment,
    PutSegment,
    ExecProcedure,
    StartTransaction,
    Commit,
    Rollback,
    SelectForUpdate,
    SetGenerator,
    SavePoint,
};

// How one parameter or column travels in the engine's messages.
struct TIBSqlSlot
{
    unsigned Type = SqlNull;
    int SubType = 0;
    int Scale = 0;
    unsigned Length = 0;
    unsigned CharSet = 0;

    friend bool operator==(const TIBSqlSlot&, const TIBSqlSlot&) = default;
};

// One parameter of a statement, or one column of its current record. A
// parameter keeps its value until it is set again or the statement is
// prepared anew; setting a value of another type changes the parameter's
// type and the engine converts it to the declared one. Columns are read-only
// views of the record last fetched.
class TIBXSQLVAR
{
public:
    const QString& Name() const { return FName; }
    unsigned SqlType() const { return FSlot.Type; }
    int SqlScale() const { return FSlot.Scale; }
    int SqlSubType() const { return FSlot.SubType; }

    bool IsNull() const;
    int AsInteger() const;
    qint64 AsInt64() const;
    double AsDouble() const;
    QString AsString() const;
    TDateTime AsDateTime() const;
    // The content of a BLOB, the bytes of a text.
    QByteArray AsBytes() const;

    void SetNull();
    // false gives a NULL parameter the empty value of its type.
    void SetIsNull(bool value);
    void SetInteger(int value) { SetInt64(value); }
    void SetInt64(qint64 value);
    void SetString(const QString& value);
    void SetDateTime(TDateTime value);
    // Stores the bytes as a BLOB.
    void SetBytes(const QByteArray& value);

private:
    friend class TIBSQL;

    TIBXSQLVAR(TIBSQL* owner, QString name, const TIBSqlSlot& slot, bool isParameter);

    const char* Data() const;
    qsizetype DataSize() const;
    QByteArray ReadBlob() const;
    void CheckParameter() const;
    [[noreturn]] void RaiseConversion(const char* target) const;

    TIBSQL* FOwner;
    QString FName;
    TIBSqlSlot FSlot;
    bool FIsParameter;
    // Columns: where the value lies in the owner's record buffer.
    unsigned FOffset = 0;
    unsigned FNullOffset = 0;
    // Parameters: the value in the message format of FSlot (a BLOB's and a
    // text's bytes without length).
    bool FNull = true;
    QByteArray FValue;
};

// The parameters or the columns of a statement.
class TIBXSQLDA
{
public:
    int Count() const { return static_cast<int>(FVars.size()); }
    TIBXSQLVAR& operator[](int index) const { return *FVars[static_cast<std::size_t>(index)]; }
    // Names compare without regard to letter case; nil when missing.
    TIBXSQLVAR* FindByName(QStringView name) const;

private:
    friend class TIBSQL;

    std::vector<std::unique_ptr<TIBXSQLVAR>> FVars;
};

// One SQL statement, prepared on the database of its transaction and kept
// prepared across transactions until its text or parameter parsing changes.
// With ParamCheck (the default) ":Name" in the text is a named parameter; the
// same name twice is one parameter.
class TIBSQL
{
public:
    TIBSQL();
    ~TIBSQL();
    TIBSQL(const TIBSQL&) = delete;
    TIBSQL& operator=(const TIBSQL&) = delete;

    TIBTransaction* Transaction() const { return FTransaction; }
    void SetTransaction(TIBTransaction* transaction);
    TIBDatabase* Database() const;

    const QString& SQL() const { return FSQL; }
    // A different text unprepares the statement.
    void SetSQL(const QString& sql);
    bool ParamCheck() const { return FParamCheck; }
    void SetParamCheck(bool value);
    const QString& CursorName() const { return FCursorName; }
    void SetCursorName(const QString& name);

    bool Prepared() const { return FStatement != nullptr; }
    // Different for every preparation of any statement in the process; 0 when
    // unprepared. Whoever keeps views of the parameters or columns knows from
    // it whether they are still the statement's.
    quint64 PrepareId() const { return FPrepareId; }
    // Needs an active transaction; nothing happens when already prepared.
    void Prepare();
    void FreeHandle();
    TIBSQLTypes SQLType() const { return FSQLType; }

    // Prepares when needed and runs the statement: a SELECT opens its cursor on
    // the first record; an EXECUTE PROCEDURE (or a change with RETURNING)
    // delivers its output as the current record and is at its end at once.
    void ExecQuery();
    bool Open() const { return FResultSet != nullptr; }
    bool Eof() const { return FEof; }
    void Next();
    void Close();

    TIBXSQLDA& Params() { return FParams; }
    const TIBXSQLDA& Current() const { return FFields; }
    QString Plan();
    qint64 RowsAffected();

private:
    friend class TIBDatabase;
    friend class TIBTransaction;
    friend class TIBXSQLVAR;

    void CheckTransaction() const;
    void WriteParameters();
    void BuildParameterMetadata(const std::vector<TIBSqlSlot>& slots);
    void LoadColumns();
    void TransactionGone();

    std::unique_ptr<TIBStatus> FStatus;
    TIBTransaction* FTransaction = nullptr;
    QString FSQL;
    bool FParamCheck = true;
    QString FCursorName;

    Firebird::IStatement* FStatement = nullptr;
    TIBDatabase* FPreparedOn = nullptr;
    TIBSQLTypes FSQLType = TIBSQLTypes::Unknown;
    quint64 FPrepareId = 0;
    Firebird::IResultSet* FResultSet = nullptr;
    bool FEof = true;

    TIBXSQLDA FParams;
    // Parameter index of every "?" of the prepared text, in order.
    std::vector<int> FParamPositions;
    std::vector<TIBSqlSlot> FParamSlots;
    std::vector<std::pair<unsigned, unsigned>> FParamOffsets;
    Firebird::IMessageMetadata* FParamMetadata = nullptr;
    std::vector<char> FParamBuffer;

    TIBXSQLDA FFields;
    Firebird::IMessageMetadata* FRecordMetadata = nullptr;
    std::vector<char> FRecordBuffer;
};
