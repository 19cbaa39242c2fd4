/*
 * Prepares and runs one SQL statement at a time on the Firebird client interface and converts
 * values between engine buffers and Qt types. Prepare turns the text into an engine statement,
 * then fills the parameter list and column list that callers work with. ExecQuery packs the
 * parameter values into one input message and either opens a cursor, whose rows Next fetches into
 * a shared record buffer, or executes directly. Columns own no data: they read that buffer through
 * offsets, so their values change with every fetch. FreeHandle undoes Prepare and discards
 * parameters, columns and buffers together.
 */
#include "platform/IBSQL.h"

#include "foundation/object/Pure.h"
#include "platform/IBClientLibrary.h"
#include "platform/IBDatabase.h"
#include "platform/IBError.h"
#include "platform/IBStatus.h"

#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>

namespace {

constexpr unsigned CharSetOctets = 1;
constexpr unsigned CharSetUnicodeFss = 3;
constexpr unsigned CharSetUtf8 = 4;
constexpr unsigned CharSetWin1250 = 51;
// The longest text the engine takes as a VARCHAR parameter.
constexpr qsizetype MaxVaryingLength = 32765;
constexpr qsizetype BlobSegmentSize = 32768;
// ISC_DATE counts days from 17 November 1858, TDateTime from 30 December 1899;
// ISC_TIME counts tenths of milliseconds.
constexpr int DateOffset = 15018;
constexpr double TimeUnitsPerDay = 864000000.0;
constexpr qint64 MSecsPerDayInt = 86400000;

// Letters and digits are limited to ASCII, so an accented letter ends a parameter name. A digit
// may also come first, which makes ":1" a parameter named "1".
bool IsNameChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$';
}

// Where the quoted text or comment starting at i ends (the index past it);
// i itself when nothing starts there.
qsizetype SkipQuoteOrComment(const QString& sql, qsizetype i)
{
    const QChar c = sql[i];
    const qsizetype n = sql.size();
    qsizetype end = -1;
    // A doubled quote needs no special case: 'it''s' is skipped as two quoted texts that touch,
    // 'it' and 's'. An unterminated quote or comment runs to the end of the text.
    if (c == u'\'' || c == u'"') {
        end = sql.indexOf(c, i + 1);
        end = end < 0 ? n : end + 1;
    } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        end = sql.indexOf(u'\n', i + 2);
        end = end < 0 ? n : end + 1;
    } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        end = sql.indexOf(u"*/", i + 2);
        end = end < 0 ? n : end + 2;
    }
    return end < 0 ? i : end;
}

// The text the engine prepares: every ":Name" outside quotes and comments
// becomes "?". names receives the parameter of every "?" in order, empty for
// a "?" written in the text itself.
QString ReplaceParameterNames(const QString& sql, QStringList& names)
{
    // For "A = :ID AND B = ':X' AND C = ?" the result is "A = ? AND B = ':X' AND C = ?", and names
    // holds "ID" and an empty string.
    QString result;
    result.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        // Quoted texts and comments are copied whole before any other test, so a colon or question
        // mark inside them neither becomes a parameter nor shifts the positions in names.
        const qsizetype skipped = SkipQuoteOrComment(sql, i);
        if (skipped != i) {
            result += QStringView(sql).sliced(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        // The question mark itself is appended by the common path below; only the empty name is
        // recorded here, to keep names aligned with the engine's parameter order.
        if (c == u'?') {
            names.append(QString());
        } else if (c == u':' && i + 1 < n && IsNameChar(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < n && IsNameChar(sql[end]))
                ++end;
            names.append(sql.sliced(i + 1, end - i - 1));
            result += u'?';
            i = end;
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}

// OCTETS bytes go through Latin-1, which maps each byte to the character with the same number, so
// no byte value is lost. Every character set without a case of its own is read as UTF-8.
QString DecodeText(const char* data, qsizetype size, unsigned charSet)
{
    switch (charSet) {
    case CharSetWin1250: {
        QStringDecoder decoder("windows-1250");
        return decoder.decode(QByteArrayView(data, size));
    }
    case CharSetOctets:
        return QString::fromLatin1(data, size);
    default:
        return QString::fromUtf8(data, size);
    }
}

// The largest number of bytes one character can take, by which a CHAR column's byte length is
// divided to get its length in characters. Sets not listed count as one byte per character, which
// leaves their texts uncut.
int BytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case CharSetUtf8:
        return 4;
    case CharSetUnicodeFss:
        return 3;
    default:
        return 1;
    }
}

// A CHAR column in a multi-byte character set comes padded to its length in
// bytes; the value has only as many characters as the column.
void CutToCharCount(QString& text, qsizetype charCount)
{
    qsizetype codePoints = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The second half of a surrogate pair belongs to the character already counted, so a pair
        // counts once and the cut never falls inside it. A CHAR(3) in UTF-8 arrives as 12 bytes;
        // "ab" with ten spaces is cut to "ab" with one.
        if (text[i].isLowSurrogate())
            continue;
        if (codePoints == charCount) {
            text.truncate(i);
            return;
        }
        ++codePoints;
    }
}

// Holds for exponents from 0 to 18; 10 to the 19th no longer fits in 64 bits.
qint64 PowerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// Builds the decimal text from the digits alone, without floating point, so that large NUMERIC
// values keep every digit. With scale -2, 12345 gives "123.45".
QString ScaledIntegerText(qint64 raw, int scale)
{
    if (scale == 0)
        return QString::number(raw);
    if (scale > 0)
        return QString::number(raw) + QString(scale, u'0');
    const bool negative = raw < 0;
    // The sign is removed from the text rather than by negating the number, because the smallest
    // 64-bit integer has no positive counterpart.
    QString digits = QString::number(raw).remove(u'-');
    const int decimals = -scale;
    // Pads with zeros until one digit stands before the point: 5 with scale -2 becomes "005" and
    // then "0.05".
    if (digits.size() <= decimals)
        digits = QString(decimals - digits.size() + 1, u'0') + digits;
    digits.insert(digits.size() - decimals, u'.');
    return negative ? u'-' + digits : digits;
}

// Day 15017 at 06:00 is -1 day and a fraction of 0.25, which gives -1.25 and not -0.75.
// ToEngineDate relies on the same convention.
TDateTime FromEngineDate(ISC_DATE date, ISC_TIME time)
{
    const double days = static_cast<double>(date) - DateOffset;
    const double fraction = static_cast<double>(time) / TimeUnitsPerDay;
    // Before 30 December 1899 the fraction still counts forwards in the day.
    return days >= 0 ? days + fraction : days - fraction;
}

void ToEngineDate(TDateTime value, ISC_DATE& date, ISC_TIME& time)
{
    const double whole = std::trunc(value);
    qint64 day = static_cast<qint64>(whole);
    // The distance from the whole day is taken without its sign, since the time counts forwards on
    // both sides of day 0: -1.25 gives day -1 and 21600000 ms, stored as date 15017 and time
    // 216000000. Rounding to whole milliseconds absorbs the inexactness of the double.
    qint64 msecs = std::llround(std::abs(value - whole) * MSecsPerDay);
    if (msecs >= MSecsPerDayInt) {
        msecs -= MSecsPerDayInt;
        day += value < 0 ? -1 : 1;
    }
    date = static_cast<ISC_DATE>(day + DateOffset);
    time = static_cast<ISC_TIME>(msecs * 10);
}

// Copies the bytes instead of casting the pointer, because a value in a message buffer need not be
// aligned for its type.
template <class T>
T ReadValue(const char* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// Sizes the target to exactly the value's width; WriteParameters later copies as many bytes as the
// target holds, so the type stored must match the slot.
template <class T>
void StoreValue(QByteArray& target, T value)
{
    target.resize(sizeof value);
    std::memcpy(target.data(), &value, sizeof value);
}

// ExecQuery opens a cursor just for Select and SelectForUpdate. Everything else, including codes
// that end up as Unknown, is executed directly.
TIBSQLTypes StatementType(unsigned type)
{
    switch (type) {
    case isc_info_sql_stmt_select:
        return TIBSQLTypes::Select;
    case isc_info_sql_stmt_insert:
        return TIBSQLTypes::Insert;
    case isc_info_sql_stmt_update:
        return TIBSQLTypes::Update;
    case isc_info_sql_stmt_delete:
        return TIBSQLTypes::Delete;
    case isc_info_sql_stmt_ddl:
        return TIBSQLTypes::DDL;
    case isc_info_sql_stmt_get_segment:
        return TIBSQLTypes::GetSegment;
    case isc_info_sql_stmt_put_segment:
        return TIBSQLTypes::PutSegment;
    case isc_info_sql_stmt_exec_procedure:
        return TIBSQLTypes::ExecProcedure;
    case isc_info_sql_stmt_start_trans:
        return TIBSQLTypes::StartTransaction;
    case isc_info_sql_stmt_commit:
        return TIBSQLTypes::Commit;
    case isc_info_sql_stmt_rollback:
        return TIBSQLTypes::Rollback;
    case isc_info_sql_stmt_select_for_upd:
        return TIBSQLTypes::SelectForUpdate;
    case isc_info_sql_stmt_set_generator:
        return TIBSQLTypes::SetGenerator;
    case isc_info_sql_stmt_savepoint:
        return TIBSQLTypes::SavePoint;
    default:
        return TIBSQLTypes::Unknown;
    }
}

TIBSqlSlot ReadSlot(TIBStatus& status, Firebird::IMessageMetadata* metadata, unsigned index)
{
    TIBSqlSlot slot;
    // The lowest bit of an engine type only says that the value may be null. It is cleared so that
    // types compare equal to the plain constants, and BuildParameterMetadata sets it again.
    slot.Type = metadata->getType(&status, index) & ~1u;
    slot.SubType = metadata->getSubType(&status, index);
    slot.Scale = metadata->getScale(&status, index);
    slot.Length = metadata->getLength(&status, index);
    slot.CharSet = metadata->getCharSet(&status, index);
    status.Check();
    return slot;
}

} // namespace

TIBXSQLVAR::TIBXSQLVAR(TIBSQL* owner, QString name, const TIBSqlSlot& slot, bool isParameter)
    : FOwner(owner)
    , FName(std::move(name))
    , FSlot(slot)
    , FIsParameter(isParameter)
{
}

// Points into the parameter's own value or into the statement's record buffer. For a column the
// contents are overwritten by the next fetch, and the pointer dies with the buffer in FreeHandle.
const char* TIBXSQLVAR::Data() const
{
    return FIsParameter ? FValue.constData() : FOwner->FRecordBuffer.data() + FOffset;
}

qsizetype TIBXSQLVAR::DataSize() const
{
    // A parameter's value is kept without a length prefix, even when its type is VARYING. A
    // VARYING column starts with a two-byte length in the record, and its text follows at offset
    // 2.
    if (FIsParameter)
        return FValue.size();
    if (FSlot.Type == SqlVarying)
        return ReadValue<quint16>(Data());
    return FSlot.Length;
}

bool TIBXSQLVAR::IsNull() const
{
    if (FIsParameter)
        return FNull;
    // The record holds a separate 16-bit null flag for each column; anything but 0 means null, and
    // the data bytes then carry no value.
    return ReadValue<short>(FOwner->FRecordBuffer.data() + FNullOffset) != 0;
}

// Always throws, which is why the conversions that end in a call to it have no return value there.
void TIBXSQLVAR::RaiseConversion(const char* target) const
{
    throw EIBClientError(PureFormat(QStringLiteral("Cannot read %s of SQL type %d as %s."), FName,
                                    static_cast<int>(FSlot.Type), target));
}

// Null reads as 0, so a caller who must tell the two apart has to ask IsNull. Decimals are cut
// towards zero: 1999 with scale -2 gives 19, and -1999 gives -19.
qint64 TIBXSQLVAR::AsInt64() const
{
    if (IsNull())
        return 0;
    const char* data = Data();
    qint64 raw = 0;
    switch (FSlot.Type) {
    case SqlShort:
        raw = ReadValue<qint16>(data);
        break;
    case SqlLong:
        raw = ReadValue<qint32>(data);
        break;
    case SqlInt64:
        raw = ReadValue<qint64>(data);
        break;
    case SqlBoolean:
        return ReadValue<quint8>(data) != 0 ? 1 : 0;
    case SqlFloat:
    case SqlDouble:
    case SqlDFloat: {
        const double value = AsDouble();
        // Written as a negated comparison so that NaN is refused too, since every comparison with
        // NaN is false. The limit lies just under 2 to the 63rd, about 9.22e18, beyond which the
        // cast would be undefined.
        if (!(std::abs(value) < 9.2e18))
            RaiseConversion("a 64-bit integer");
        return static_cast<qint64>(std::trunc(value));
    }
    case SqlText:
    case SqlVarying: {
        bool ok = false;
        // Trimming removes the blanks that pad a CHAR value. The text must be a whole number: "12"
        // converts, while "12.5" raises an error instead of losing its decimals.
        const qint64 value = AsString().trimmed().toLongLong(&ok);
        if (!ok)
            RaiseConversion("a 64-bit integer");
        return value;
    }
    default:
        RaiseConversion("a 64-bit integer");
    }
    if (FSlot.Scale < 0)
        return raw / PowerOfTen(-FSlot.Scale);
    return raw * PowerOfTen(FSlot.Scale);
}

int TIBXSQLVAR::AsInteger() const
{
    const qint64 value = AsInt64();
    // Values outside the range of int raise an error instead of wrapping around.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        RaiseConversion("an integer");
    return static_cast<int>(value);
}

double TIBXSQLVAR::AsDouble() const
{
    if (IsNull())
        return 0;
    const char* data = Data();
    switch (FSlot.Type) {
    case SqlFloat:
        return ReadValue<float>(data);
    case SqlDouble:
    case SqlDFloat:
        return ReadValue<double>(data);
    case SqlShort:
    case SqlLong:
    case SqlInt64: {
        const double raw = static_cast<double>(FSlot.Type == SqlShort  ? ReadValue<qint16>(data)
                                               : FSlot.Type == SqlLong ? ReadValue<qint32>(data)
                                                                       : ReadValue<qint64>(data));
        // The engine stores a NUMERIC as an integer with a negative scale: 12345 with scale -2
        // reads as 123.45.
        return FSlot.Scale < 0 ? raw / std::pow(10.0, -FSlot.Scale) : raw * std::pow(10.0, FSlot.Scale);
    }
    case SqlBoolean:
        return ReadValue<quint8>(data) != 0 ? 1 : 0;
    case SqlText:
    case SqlVarying: {
        bool ok = false;
        const double value = AsString().trimmed().toDouble(&ok);
        if (!ok)
            RaiseConversion("a number");
        return value;
    }
    default:
        RaiseConversion("a number");
    }
}

QString TIBXSQLVAR::AsString() const
{
    if (IsNull())
        return QString();
    const char* data = Data();
    switch (FSlot.Type) {
    // A parameter's text was stored as UTF-8 by SetString, whatever set the engine described, so
    // the character set of the slot applies to columns only.
    case SqlVarying:
        return FIsParameter ? DecodeText(data, FValue.size(), CharSetUtf8)
                            : DecodeText(data + 2, ReadValue<quint16>(data), FSlot.CharSet);
    case SqlText: {
        if (FIsParameter)
            return DecodeText(data, FValue.size(), CharSetUtf8);
        QString text = DecodeText(data, FSlot.Length, FSlot.CharSet);
        CutToCharCount(text, FSlot.Length / BytesPerChar(FSlot.CharSet));
        return text;
    }
    case SqlShort:
    case SqlLong:
    case SqlInt64:
        return ScaledIntegerText(FSlot.Type == SqlShort  ? ReadValue<qint16>(data)
                                 : FSlot.Type == SqlLong ? ReadValue<qint32>(data)
                                                         : ReadValue<qint64>(data),
                                 FSlot.Scale);
    case SqlFloat:
    case SqlDouble:
    case SqlDFloat:
        return QString::number(AsDouble(), 'g', QLocale::FloatingPointShortest);
    // The texts of times stop at whole seconds; smaller parts are dropped, so converting such a
    // text back may not give the same value.
    case SqlTimestamp:
        return DateOf(AsDateTime()).toString(QStringLiteral("yyyy-MM-dd ")) + TimeOf(AsDateTime()).toString(QStringLiteral("hh:mm:ss"));
    case SqlDate:
        return DateOf(AsDateTime()).toString(QStringLiteral("yyyy-MM-dd"));
    case SqlTime:
        return TimeOf(AsDateTime()).toString(QStringLiteral("hh:mm:ss"));
    case SqlBoolean:
        return ReadValue<quint8>(data) != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case SqlBlob: {
        const QByteArray bytes = AsBytes();
        return DecodeText(bytes.constData(), bytes.size(), FIsParameter ? CharSetUtf8 : FSlot.CharSet);
    }
    default:
        RaiseConversion("a text");
    }
}

TDateTime TIBXSQLVAR::AsDateTime() const
{
    if (IsNull())
        return 0;
    const char* data = Data();
    switch (FSlot.Type) {
    case SqlTimestamp:
        // A timestamp is the date followed directly by the time, the same layout that SetDateTime
        // writes.
        return FromEngineDate(ReadValue<ISC_DATE>(data), ReadValue<ISC_TIME>(data + sizeof(ISC_DATE)));
    case SqlDate:
        return FromEngineDate(ReadValue<ISC_DATE>(data), 0);
    case SqlTime:
        // Passing the offset itself as the date makes the day part 0, so only the fraction
        // remains: 432000000 units, which is noon, give 0.5.
        return FromEngineDate(DateOffset, ReadValue<ISC_TIME>(data));
    default:
        RaiseConversion("a date and time");
    }
}

QByteArray TIBXSQLVAR::AsBytes() const
{
    if (IsNull())
        return QByteArray();
    switch (FSlot.Type) {
    case SqlBlob:
        return FIsParameter ? FValue : ReadBlob();
    case SqlText:
    case SqlVarying:
        // A CHAR column returns its full declared length here, padding included, unlike in
        // AsString.
        return FIsParameter ? FValue
                            : QByteArray(FSlot.Type == SqlVarying ? Data() + 2 : Data(), DataSize());
    default:
        RaiseConversion("bytes");
    }
}

QByteArray TIBXSQLVAR::ReadBlob() const
{
    // The record holds only the BLOB's identifier, and its content is fetched now through the
    // statement's transaction. A column read after that transaction has ended therefore fails,
    // even though the row is still in the buffer.
    TIBTransaction* transaction = FOwner->FTransaction;
    if (!transaction || !transaction->InTransaction())
        throw EIBClientError(PureFormat(QStringLiteral("Cannot read BLOB %s outside its transaction."), FName));
    TIBStatus& status = *FOwner->FStatus;
    ISC_QUAD id = ReadValue<ISC_QUAD>(Data());
    Firebird::IBlob* blob =
        transaction->DefaultDatabase()->Handle()->openBlob(&status, transaction->Handle(), &id, 0, nullptr);
    status.Check();
    QByteArray result;
    char segment[BlobSegmentSize];
    for (;;) {
        unsigned length = 0;
        const int state = blob->getSegment(&status, sizeof segment, segment, &length);
        // RESULT_SEGMENT means that the stored segment is longer than the buffer and the next call
        // continues it. Both results deliver bytes, so both are appended.
        if (state == Firebird::IStatus::RESULT_OK || state == Firebird::IStatus::RESULT_SEGMENT) {
            result.append(segment, length);
            continue;
        }
        if (state == Firebird::IStatus::RESULT_NO_DATA)
            break;
        blob->release();
        status.Raise();
    }
    blob->close(&status);
    status.Check();
    return result;
}

void TIBXSQLVAR::CheckParameter() const
{
    if (!FIsParameter)
        throw EIBClientError(PureFormat(QStringLiteral("Column %s is read-only."), FName));
}

void TIBXSQLVAR::SetNull()
{
    CheckParameter();
    FNull = true;
    FValue.clear();
}

void TIBXSQLVAR::SetIsNull(bool value)
{
    CheckParameter();
    if (value) {
        SetNull();
    } else if (FNull) {
        // Leaving the null state needs some value: an empty text, an empty BLOB, or as many zero
        // bytes as the type is long. A parameter that already has a value is left untouched.
        switch (FSlot.Type) {
        case SqlText:
        case SqlVarying:
            SetString(QString());
            break;
        case SqlBlob:
            SetBytes(QByteArray());
            break;
        default:
            FValue = QByteArray(static_cast<qsizetype>(FSlot.Length), '\0');
            FNull = false;
        }
    }
}

void TIBXSQLVAR::SetInt64(qint64 value)
{
    CheckParameter();
    // The described type is kept only if the value fits and the scale is 0. With scale -2 a stored
    // 5 would mean 0.05, so such a parameter becomes a plain 64-bit integer, as does a SMALLINT
    // given 40000, and the engine converts it. The changed slot stays for later calls.
    const bool keepsType = FSlot.Scale == 0
        && ((FSlot.Type == SqlShort && value >= std::numeric_limits<qint16>::min()
             && value <= std::numeric_limits<qint16>::max())
            || (FSlot.Type == SqlLong && value >= std::numeric_limits<qint32>::min()
                && value <= std::numeric_limits<qint32>::max())
            || FSlot.Type == SqlInt64);
    if (!keepsType)
        FSlot = TIBSqlSlot{SqlInt64, 0, 0, sizeof(qint64), 0};
    if (FSlot.Type == SqlShort)
        StoreValue(FValue, static_cast<qint16>(value));
    else if (FSlot.Type == SqlLong)
        StoreValue(FValue, static_cast<qint32>(value));
    else
        StoreValue(FValue, value);
    FNull = false;
}

void TIBXSQLVAR::SetString(const QString& value)
{
    CheckParameter();
    QByteArray bytes = value.toUtf8();
    // A BLOB parameter takes the text as its content.
    if (FSlot.Type != SqlBlob) {
        if (bytes.size() > MaxVaryingLength)
            throw EIBClientError(PureFormat(QStringLiteral("The text of parameter %s is too long (%d bytes)."), FName,
                                            bytes.size()));
        const auto length = static_cast<unsigned>(bytes.size());
        // An existing UTF-8 VARYING slot that is long enough is kept, because a changed slot makes
        // WriteParameters build new metadata.
        if (FSlot.Type != SqlVarying || FSlot.CharSet != CharSetUtf8 || FSlot.Length < length) {
            // Room for texts of similar length, so that the next one keeps the layout.
            const unsigned declared = FSlot.Type == SqlVarying || FSlot.Type == SqlText ? FSlot.Length : 0u;
            // A 10-byte text for a VARCHAR(20) gets room for 64 bytes, so a following text of 50
            // bytes reuses the layout; one of 100 bytes makes the slot grow to 100.
            const unsigned capacity = std::max({length, 64u, declared});
            FSlot = TIBSqlSlot{SqlVarying, 0, 0, std::min(capacity, static_cast<unsigned>(MaxVaryingLength)), CharSetUtf8};
        }
    }
    FValue = std::move(bytes);
    FNull = false;
}

void TIBXSQLVAR::SetDateTime(TDateTime value)
{
    CheckParameter();
    ISC_DATE date = 0;
    ISC_TIME time = 0;
    ToEngineDate(value, date, time);
    // DATE and TIME parameters keep their type and take just their half of the value. Every other
    // type is turned into a timestamp.
    if (FSlot.Type == SqlDate) {
        StoreValue(FValue, date);
    } else if (FSlot.Type == SqlTime) {
        StoreValue(FValue, time);
    } else {
        FSlot = TIBSqlSlot{SqlTimestamp, 0, 0, sizeof(ISC_TIMESTAMP), 0};
        FValue.resize(sizeof(ISC_TIMESTAMP));
        std::memcpy(FValue.data(), &date, sizeof date);
        std::memcpy(FValue.data() + sizeof date, &time, sizeof time);
    }
    FNull = false;
}

void TIBXSQLVAR::SetBytes(const QByteArray& value)
{
    CheckParameter();
    // Any other parameter type becomes a BLOB, even for a few bytes. The slot describes the 8-byte
    // identifier, while the value holds the content until WriteParameters stores it in the engine.
    if (FSlot.Type != SqlBlob)
        FSlot = TIBSqlSlot{SqlBlob, 0, 0, sizeof(ISC_QUAD), 0};
    FValue = value;
    FNull = false;
}

// Names compare without regard to case. If several columns share a name the first one is found,
// and an unknown name gives a null pointer that the caller must test.
TIBXSQLVAR* TIBXSQLDA::FindByName(QStringView name) const
{
    for (const auto& var : FVars) {
        if (var->Name().compare(name, Qt::CaseInsensitive) == 0)
            return var.get();
    }
    return nullptr;
}

TIBSQL::TIBSQL()
    : FStatus(std::make_unique<TIBStatus>())
{
}

// The engine statement goes first, which also takes this object off the database's list; then it
// leaves the transaction's list, so that neither keeps a pointer to a destroyed statement.
TIBSQL::~TIBSQL()
{
    FreeHandle();
    SetTransaction(nullptr);
}

TIBDatabase* TIBSQL::Database() const
{
    return FTransaction ? FTransaction->DefaultDatabase() : nullptr;
}

void TIBSQL::SetTransaction(TIBTransaction* transaction)
{
    if (transaction == FTransaction)
        return;
    // An open cursor belongs to the old transaction, so it is closed before the switch.
    Close();
    if (FTransaction)
        std::erase(FTransaction->FStatements, this);
    FTransaction = transaction;
    if (FTransaction)
        FTransaction->FStatements.push_back(this);
    // A prepared statement survives a change between transactions of the same database, parameters
    // included. With another database, or with no transaction at all, it must be prepared again.
    if (FStatement && Database() != FPreparedOn)
        FreeHandle();
}

// Unlike SetTransaction, this neither touches the transaction's list of statements nor unprepares
// the statement.
void TIBSQL::TransactionGone()
{
    Close();
    FTransaction = nullptr;
}

void TIBSQL::SetSQL(const QString& sql)
{
    // Setting the same text again keeps the prepared statement and its parameter values; a
    // different text discards both, along with every pointer to a parameter or column.
    if (sql == FSQL)
        return;
    FreeHandle();
    FSQL = sql;
}

void TIBSQL::SetParamCheck(bool value)
{
    if (value == FParamCheck)
        return;
    FreeHandle();
    FParamCheck = value;
}

void TIBSQL::SetCursorName(const QString& name)
{
    if (name == FCursorName)
        return;
    FreeHandle();
    FCursorName = name;
}

void TIBSQL::CheckTransaction() const
{
    if (!FTransaction)
        throw EIBClientError(QStringLiteral("The statement has no transaction."));
    if (!FTransaction->InTransaction())
        throw EIBClientError(QStringLiteral("Transaction is not active."));
}

// Does nothing when already prepared, so ExecQuery can call it each time. An active transaction is
// required, because the engine prepares within one.
void TIBSQL::Prepare()
{
    if (FStatement)
        return;
    CheckTransaction();
    TIBDatabase* database = Database();
    QStringList names;
    const QByteArray text = database->EncodeSql(FParamCheck ? ReplaceParameterNames(FSQL, names) : FSQL);
    FStatement = database->Handle()->prepare(&*FStatus, FTransaction->Handle(), static_cast<unsigned>(text.size()),
                                             text.constData(), SQL_DIALECT_V6,
                                             Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    FStatus->Check();
    // FreeHandle uses this pointer to find the list to leave, even after the transaction has been
    // changed.
    FPreparedOn = database;
    database->FStatements.push_back(this);
    static quint64 lastPrepareId = 0;
    // The counter is shared by all statements and starts at 1, so each preparation has a number of
    // its own, and 0 marks an unprepared statement.
    FPrepareId = ++lastPrepareId;
    // From here on the statement is registered and partly filled, so a failure has to undo
    // everything through FreeHandle before the error goes on.
    try {
        FSQLType = StatementType(FStatement->getType(&*FStatus));
        FStatus->Check();
        if (!FCursorName.isEmpty() && (FSQLType == TIBSQLTypes::Select || FSQLType == TIBSQLTypes::SelectForUpdate)) {
            FStatement->setCursorName(&*FStatus, FCursorName.toUtf8().constData());
            FStatus->Check();
        }
        std::unique_ptr<Firebird::IMessageMetadata, void (*)(Firebird::IMessageMetadata*)> input(
            FStatement->getInputMetadata(&*FStatus), [](Firebird::IMessageMetadata* m) { m->release(); });
        FStatus->Check();
        const unsigned count = input->getCount(&*FStatus);
        for (unsigned i = 0; i < count; ++i) {
            // With parameter checking off names is empty, and every parameter stays unnamed.
            const QString name = i < static_cast<unsigned>(names.size()) ? names[static_cast<qsizetype>(i)] : QString();
            int index = -1;
            // A name used more than once shares one parameter: ":A, :B, :a" gives two parameters
            // and the positions 0, 1, 0. The first use decides the type. Unnamed parameters are
            // never merged.
            for (int known = 0; !name.isEmpty() && known < FParams.Count() && index < 0; ++known) {
                if (FParams[known].Name().compare(name, Qt::CaseInsensitive) == 0)
                    index = known;
            }
            if (index < 0) {
                index = FParams.Count();
                FParams.FVars.push_back(
                    std::unique_ptr<TIBXSQLVAR>(new TIBXSQLVAR(this, name, ReadSlot(*FStatus, input.get(), i), true)));
            }
            FParamPositions.push_back(index);
        }
        LoadColumns();
    } catch (...) {
        FreeHandle();
        throw;
    }
}

void TIBSQL::LoadColumns()
{
    FRecordMetadata = FStatement->getOutputMetadata(&*FStatus);
    FStatus->Check();
    const unsigned count = FRecordMetadata->getCount(&*FStatus);
    FStatus->Check();
    // A statement that returns nothing keeps null metadata, which ExecQuery passes on to say that
    // there is no output record.
    if (count == 0) {
        FRecordMetadata->release();
        FRecordMetadata = nullptr;
        return;
    }
    // One buffer, sized by the engine's own message layout, serves every row; the offsets read
    // below place each column's data and null flag in it.
    FRecordBuffer.assign(FRecordMetadata->getMessageLength(&*FStatus), 0);
    for (unsigned i = 0; i < count; ++i) {
        QString name = QString::fromUtf8(FRecordMetadata->getAlias(&*FStatus, i));
        auto var = std::unique_ptr<TIBXSQLVAR>(new TIBXSQLVAR(this, std::move(name), ReadSlot(*FStatus, FRecordMetadata, i), false));
        var->FOffset = FRecordMetadata->getOffset(&*FStatus, i);
        var->FNullOffset = FRecordMetadata->getNullOffset(&*FStatus, i);
        FStatus->Check();
        FFields.FVars.push_back(std::move(var));
    }
}

void TIBSQL::FreeHandle()
{
    Close();
    if (FStatement) {
        FStatement->free(&*FStatus);
        // A successful free also gives up the interface, so the extra release is needed only after
        // a failure and would otherwise be one too many.
        if (FStatus->Failed())
            FStatement->release();
        FStatement = nullptr;
    }
    if (FPreparedOn) {
        std::erase(FPreparedOn->FStatements, this);
        FPreparedOn = nullptr;
    }
    for (Firebird::IMessageMetadata** metadata : {&FParamMetadata, &FRecordMetadata}) {
        if (*metadata)
            (*metadata)->release();
        *metadata = nullptr;
    }
    FSQLType = TIBSQLTypes::Unknown;
    FPrepareId = 0;
    FParams.FVars.clear();
    FParamPositions.clear();
    FParamSlots.clear();
    FParamOffsets.clear();
    FParamBuffer.clear();
    FFields.FVars.clear();
    FRecordBuffer.clear();
}

void TIBSQL::BuildParameterMetadata(const std::vector<TIBSqlSlot>& slots)
{
    TIBStatus& status = *FStatus;
    const auto count = static_cast<unsigned>(slots.size());
    Firebird::IMetadataBuilder* builder = TIBClientLibrary::Instance().Master()->getMetadataBuilder(&status, count);
    status.Check();
    for (unsigned i = 0; i < count; ++i) {
        const TIBSqlSlot& slot = slots[i];
        // Marks every parameter as nullable, whatever the engine described, so that SetNull works
        // on each of them.
        builder->setType(&status, i, slot.Type | 1u);
        builder->setSubType(&status, i, slot.SubType);
        builder->setLength(&status, i, slot.Length);
        builder->setScale(&status, i, slot.Scale);
        builder->setCharSet(&status, i, slot.CharSet);
    }
    // The builder is released before the status is checked, because the check throws. The previous
    // metadata is replaced only after the new one exists.
    Firebird::IMessageMetadata* metadata = status.Failed() ? nullptr : builder->getMetadata(&status);
    builder->release();
    status.Check();
    if (FParamMetadata)
        FParamMetadata->release();
    FParamMetadata = metadata;
    // Remembered so that WriteParameters can tell whether the buffer layout still fits the current
    // parameters.
    FParamSlots = slots;
    FParamOffsets.resize(count);
    for (unsigned i = 0; i < count; ++i)
        FParamOffsets[i] = {metadata->getOffset(&status, i), metadata->getNullOffset(&status, i)};
    FParamBuffer.assign(metadata->getMessageLength(&status), 0);
    status.Check();
}

void TIBSQL::WriteParameters()
{
    const std::size_t count = FParamPositions.size();
    if (count == 0)
        return;
    // Setters may have changed a parameter's type or length since the last run. As long as all
    // slots are equal, the metadata and buffer are reused and only the values are written again.
    bool sameLayout = FParamMetadata != nullptr;
    for (std::size_t i = 0; sameLayout && i < count; ++i)
        sameLayout = FParamSlots[i] == FParams[FParamPositions[i]].FSlot;
    if (!sameLayout) {
        std::vector<TIBSqlSlot> slots(count);
        for (std::size_t i = 0; i < count; ++i)
            slots[i] = FParams[FParamPositions[i]].FSlot;
        BuildParameterMetadata(slots);
    }
    char* buffer = FParamBuffer.data();
    // Runs over the question marks of the text, not over the distinct parameters, so a shared
    // parameter is written at each of its positions.
    for (std::size_t i = 0; i < count; ++i) {
        const TIBXSQLVAR& var = FParams[FParamPositions[i]];
        const auto [offset, nullOffset] = FParamOffsets[i];
        const short nullFlag = var.FNull ? -1 : 0;
        std::memcpy(buffer + nullOffset, &nullFlag, sizeof nullFlag);
        // Only the flag counts for a null; the data bytes may still hold the value of an earlier
        // run.
        if (var.FNull)
            continue;
        if (var.FSlot.Type == SqlVarying) {
            const auto length = static_cast<quint16>(var.FValue.size());
            std::memcpy(buffer + offset, &length, sizeof length);
            std::memcpy(buffer + offset + sizeof length, var.FValue.constData(), length);
        } else if (var.FSlot.Type == SqlBlob) {
            ISC_QUAD id{};
            // The content is stored first, because the message carries only the identifier. This
            // happens on every execution and at every position, and an empty value still creates
            // an empty BLOB rather than a null.
            Firebird::IBlob* blob =
                Database()->Handle()->createBlob(&*FStatus, FTransaction->Handle(), &id, 0, nullptr);
            FStatus->Check();
            for (qsizetype done = 0; done < var.FValue.size(); done += BlobSegmentSize) {
                // A value of 70000 bytes is sent as 32768, 32768 and 4464 bytes.
                const qsizetype length = std::min(BlobSegmentSize, var.FValue.size() - done);
                blob->putSegment(&*FStatus, static_cast<unsigned>(length), var.FValue.constData() + done);
                if (FStatus->Failed()) {
                    blob->release();
                    FStatus->Raise();
                }
            }
            blob->close(&*FStatus);
            FStatus->Check();
            std::memcpy(buffer + offset, &id, sizeof id);
        } else {
            std::memcpy(buffer + offset, var.FValue.constData(), static_cast<std::size_t>(var.FValue.size()));
        }
    }
}

void TIBSQL::ExecQuery()
{
    CheckTransaction();
    // The cursor of the previous run must be closed before the statement is run again. Prepare has
    // to come before WriteParameters, since it creates the parameters and their positions.
    Close();
    Prepare();
    WriteParameters();
    Firebird::ITransaction* transaction = FTransaction->Handle();
    char* input = FParamBuffer.empty() ? nullptr : FParamBuffer.data();
    char* record = FRecordMetadata ? FRecordBuffer.data() : nullptr;
    if (FSQLType == TIBSQLTypes::Select || FSQLType == TIBSQLTypes::SelectForUpdate) {
        FResultSet = FStatement->openCursor(&*FStatus, transaction, FParamMetadata, input, FRecordMetadata, 0);
        FStatus->Check();
        FEof = false;
        // Fetches the first row at once, so after ExecQuery the columns can be read directly and
        // FEof already tells whether the result is empty.
        Next();
        return;
    }
    FStatement->execute(&*FStatus, transaction, FParamMetadata, input, FRecordMetadata, record);
    FStatus->Check();
    // There is no cursor to step through, but a single returned row, such as a procedure's output,
    // is in the record buffer and can be read although FEof is true.
    FEof = true;
}

void TIBSQL::Next()
{
    // Without a cursor, or past the last row, the call has no effect, so the engine is not asked
    // to fetch beyond the end.
    if (!FResultSet || FEof)
        return;
    const int state = FResultSet->fetchNext(&*FStatus, FRecordBuffer.data());
    FStatus->Check();
    FEof = state != Firebird::IStatus::RESULT_OK;
}

// Can be called at any time, and repeatedly. The statement stays prepared and its parameters keep
// their values; only FreeHandle drops those.
void TIBSQL::Close()
{
    FEof = true;
    if (!FResultSet)
        return;
    // A cursor whose transaction has already ended cannot be closed on the
    // engine any more; dropping it is all that is left to do.
    FResultSet->close(&*FStatus);
    // As with free, a successful close already gives up the interface, so it is released by hand
    // only after a failure.
    if (FStatus->Failed())
        FResultSet->release();
    FResultSet = nullptr;
}

// An unprepared statement gives a null string instead of an error, and the call does not prepare
// it.
QString TIBSQL::Plan()
{
    if (!FStatement)
        return QString();
    const char* plan = FStatement->getPlan(&*FStatus, false);
    FStatus->Check();
    return QString::fromUtf8(plan).trimmed();
}

// Reports on the engine statement's latest run; before Prepare and after FreeHandle the answer is
// 0.
qint64 TIBSQL::RowsAffected()
{
    if (!FStatement)
        return 0;
    const auto rows = FStatement->getAffectedRecords(&*FStatus);
    FStatus->Check();
    return static_cast<qint64>(rows);
}
