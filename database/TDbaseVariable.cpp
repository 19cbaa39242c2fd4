/*
 * Gives typed access to the engine's parameter and column variables. A wrapper stores no value of
 * its own: reads and writes go straight to the engine's variable, so it shows whatever that
 * variable holds at the moment. The list is filled from a statement's descriptor by LoadFromSqlda,
 * and CopyKeepingOwner makes a second set of wrappers that also keeps an owner alive. The same
 * values can be rendered as SQL literals or as text for display, with secrets hidden.
 */
#include "database/TDbaseVariable.h"

#include "foundation/xml/MsXml.h"
#include "platform/IBSQL.h"

#include <QLocale>
#include <cmath>

namespace {

// Inner quotes are doubled so that they do not end the literal: O'Neil becomes 'O''Neil'.
QString Quoted(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

QString FormatSqlFloat(double value)
{
    // Writes the fewest digits that still read back to the same double, so 0.1 stays "0.1". Large
    // or tiny values come out with an exponent, as in 1e+20.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The pointer is borrowed: it must stay valid as long as this wrapper is used. Without an owner,
// nothing here ensures that.
TDbaseVariable::TDbaseVariable(TIBXSQLVAR* variable, PureRef<YPureObject> owner)
    : FVariable(variable)
    , FOwner(std::move(owner))
{
}

bool TDbaseVariable::GetIsNull()
{
    return FVariable->IsNull();
}

void TDbaseVariable::SetIsNull(bool value)
{
    FVariable->SetIsNull(value);
}

int TDbaseVariable::GetAsInteger()
{
    return FVariable->AsInteger();
}

void TDbaseVariable::SetAsInteger(int value)
{
    FVariable->SetInteger(value);
}

QString TDbaseVariable::GetAsString()
{
    return FVariable->AsString();
}

void TDbaseVariable::SetAsString(const QString& value)
{
    FVariable->SetString(value);
}

TDateTime TDbaseVariable::GetAsDateTime()
{
    return FVariable->AsDateTime();
}

void TDbaseVariable::SetAsDateTime(TDateTime value)
{
    FVariable->SetDateTime(value);
}

bool TDbaseVariable::GetAsBoolean()
{
    // Any number other than 0 reads as true; the setter writes only 1 or 0.
    return FVariable->AsInteger() != 0;
}

void TDbaseVariable::SetAsBoolean(bool value)
{
    FVariable->SetInteger(value ? 1 : 0);
}

int TDbaseVariable::GetAsNullInteger()
{
    // NullInteger stands for NULL in both directions, so a column that really holds that number
    // cannot be told from NULL here.
    return FVariable->IsNull() ? NullInteger : FVariable->AsInteger();
}

void TDbaseVariable::SetAsNullInteger(int value)
{
    if (value == NullInteger)
        FVariable->SetNull();
    else
        FVariable->SetInteger(value);
}

QString TDbaseVariable::GetAsNullString()
{
    return FVariable->IsNull() ? NullString : FVariable->AsString();
}

void TDbaseVariable::SetAsNullString(const QString& value)
{
    // A text equal to NullString is stored as NULL; SetAsString writes it as a value.
    if (value == NullString)
        FVariable->SetNull();
    else
        FVariable->SetString(value);
}

TDateTime TDbaseVariable::GetAsNullDateTime()
{
    // The moment 0 stands for NULL, and the setter turns 0 back into NULL. A real value of 0 has
    // to go through SetAsDateTime.
    return FVariable->IsNull() ? 0 : FVariable->AsDateTime();
}

void TDbaseVariable::SetAsNullDateTime(TDateTime value)
{
    if (value == 0)
        FVariable->SetNull();
    else
        FVariable->SetDateTime(value);
}

PureRef<YPureData> TDbaseVariable::GetAsData()
{
    // NULL gives a null pointer, while an empty value gives a data object without bytes.
    if (FVariable->IsNull())
        return nullptr;
    return PureNew<TPureData>(FVariable->AsBytes());
}

void TDbaseVariable::SetAsData(YPureImmutableData* data)
{
    // The byte array takes its own copy of the buffer. Data of size 0 is written as bytes, not as
    // NULL.
    if (!data)
        FVariable->SetNull();
    else
        FVariable->SetBytes(QByteArray(data->GetBuffer(), data->GetSize()));
}

TXmlDocument TDbaseVariable::GetAsXml()
{
    // NULL gives an empty handle, which SetAsXml writes back as NULL.
    if (FVariable->IsNull())
        return TXmlDocument();
    // A BLOB holds the UTF-8 bytes; a text column holds the text itself.
    const QString text =
        FVariable->SqlType() == SqlBlob ? QString::fromUtf8(FVariable->AsBytes()) : FVariable->AsString();
    TXmlDocument document = TXmlDocument::Create();
    // An empty text is not well-formed XML and would fail to parse, so it yields a new document
    // with nothing loaded.
    if (!text.isEmpty() && !document.LoadXml(text))
        CheckXmlParseError(document.ParseError(), QStringLiteral("%s"));
    return document;
}

void TDbaseVariable::SetAsXml(const TXmlDocument& document)
{
    // The choice by column type mirrors GetAsXml, so that a document written here is read back
    // with the same encoding.
    if (!document)
        FVariable->SetNull();
    else if (FVariable->SqlType() == SqlBlob)
        FVariable->SetBytes(document.Xml().toUtf8());
    else
        FVariable->SetString(document.Xml());
}

QString TDbaseVariable::GetName()
{
    return FVariable->Name();
}

QString TDbaseVariable::GetSqlLiteral()
{
    // Tested before the type, so a NULL of any type, BLOB included, is written as NULL.
    if (FVariable->IsNull())
        return QStringLiteral("NULL");
    switch (FVariable->SqlType()) {
    case SqlText:
    case SqlVarying:
        return Quoted(FVariable->AsString());
    case SqlFloat:
    case SqlDouble:
    case SqlDFloat:
        return FormatSqlFloat(FVariable->AsDouble());
    case SqlShort:
    case SqlLong:
    case SqlInt64:
        // The scale is a power of ten: at scale -2 a stored 1234 means 12.34. With scale 0 the
        // value is read as a 64-bit integer, since a double would lose digits beyond 2^53.
        if (FVariable->SqlScale() == 0)
            return QString::number(FVariable->AsInt64());
        // Down to four decimals the value is read as a fixed-point number.
        if (FVariable->SqlScale() < -4)
            return FormatSqlFloat(FVariable->AsDouble());
        // Rounding to four decimals removes noise from the conversion to double: 12.339999999
        // becomes 123399.99999, rounds to 123400 and gives 12.34.
        return FormatSqlFloat(std::round(FVariable->AsDouble() * 10000) / 10000);
    case SqlTimestamp:
        // Fractions of a second are left out: 12:30:15.250 is written as 12:30:15.
        return u'\'' + DateOf(FVariable->AsDateTime()).toString(QStringLiteral("yyyy-MM-dd ")) +
               TimeOf(FVariable->AsDateTime()).toString(QStringLiteral("hh:mm:ss")) + u'\'';
    case SqlTime:
        return u'\'' + TimeOf(FVariable->AsDateTime()).toString(QStringLiteral("hh:mm:ss")) + u'\'';
    case SqlDate:
        return u'\'' + DateOf(FVariable->AsDateTime()).toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
    default:
        // Types without a literal form here, BLOB and array among them, give an empty string, so a
        // caller building SQL has to check for it.
        return QString();
    }
}

PureRef<YDbaseVariable> TDbaseVariable::CopyKeepingOwner(YPureObject* owner)
{
    // The copy wraps the same engine variable, not its present value: a later change shows through
    // both wrappers.
    return PureNew<TDbaseVariable>(FVariable, PureRef<YPureObject>(owner));
}

QString TDbaseVariable::ToString()
{
    return Printable(false);
}

QString TDbaseVariable::ToSecretString()
{
    return Printable(true);
}

QString TDbaseVariable::Printable(bool secret)
{
    QString value;
    // The order matters: NULL and BLOB are settled before the secret case, so a secret shows that
    // it is NULL but otherwise no more than its length, and the content of a BLOB is not read as
    // text.
    if (FVariable->IsNull())
        value = QStringLiteral("NULL");
    else if (FVariable->SqlType() == SqlBlob || FVariable->SqlType() == SqlArray)
        value = QStringLiteral("BLOB");
    else if (secret)
        value = PureFormat(QStringLiteral("<secret, %d characters>"), FVariable->AsString().size());
    else if (FVariable->SqlType() == SqlText || FVariable->SqlType() == SqlVarying)
        value = u'"' + FVariable->AsString() + u'"';
    else
        value = FVariable->AsString();
    return PureFormat(QStringLiteral("%s=%s"), FVariable->Name(), value);
}

PureRef<YDbaseVariable> TDbaseVariableList::GetItem(int index)
{
    const PureRef<YPureObject> item = TPureList::GetItem(index);
    return item ? item->As<YDbaseVariable>() : PureRef<YDbaseVariable>();
}

PureRef<YDbaseVariable> TDbaseVariableList::FindByName(const QString& name)
{
    const int count = GetCount();
    // A linear search that ignores letter case; when two columns share a name, the first one wins.
    // Null means no match.
    for (int i = 0; i < count; ++i) {
        PureRef<YDbaseVariable> variable = GetItem(i);
        if (variable && variable->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return variable;
    }
    return nullptr;
}

PureRef<YDbaseVariable> TDbaseVariableList::GetFirst()
{
    const PureRef<YPureObject> item = First();
    return item ? item->As<YDbaseVariable>() : PureRef<YDbaseVariable>();
}

void TDbaseVariableList::SetAllNull()
{
    const int count = GetCount();
    // Each entry must be a variable here; there is no test for an empty one as in FindByName.
    for (int i = 0; i < count; ++i)
        GetItem(i)->SetIsNull(true);
}

PureRef<YDbaseVariableList> TDbaseVariableList::CopyKeepingOwner(YPureObject* owner)
{
    const int count = GetCount();
    const PureRef<TDbaseVariableList> copy = PureNew<TDbaseVariableList>(count);
    // Each new wrapper holds the owner itself, so a single variable taken from the copy keeps it
    // alive even after the list is gone.
    for (int i = 0; i < count; ++i)
        copy->Add(GetItem(i)->CopyKeepingOwner(owner).get());
    return copy;
}

void TDbaseVariableList::LoadFromSqlda(const TIBXSQLDA& descriptor)
{
    const int count = descriptor.Count();
    // Earlier wrappers leave the list before the new ones come in, so it matches the descriptor in
    // number and order. The new ones point into the descriptor and have no owner, so they must not
    // be used after it is freed.
    Clear();
    EnsureCapacity(count);
    for (int i = 0; i < count; ++i)
        Add(PureNew<TDbaseVariable>(&descriptor[i]).get());
}

PureRef<YImmutableDbaseVariableList> TDbaseVariableList::AsImmutable()
{
    // This is the same list behind a narrower interface, not a snapshot; later changes to the list
    // are visible through it.
    return PureRef<YImmutableDbaseVariableList>(this);
}

QString TDbaseVariableList::ToString()
{
    return ToStringHiding({});
}

QString TDbaseVariableList::ToStringHiding(const QStringList& secretNames)
{
    QString text = QStringLiteral("{");
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        const PureRef<YDbaseVariable> variable = GetItem(i);
        // ToSecretString belongs to the class and not to the interface, hence the step back to the
        // object. Hiding "pin" in a list of two gives {a=1, pin=<secret, 4 characters>}.
        text += secretNames.contains(variable->GetName(), Qt::CaseInsensitive)
                    ? variable->AsObject<TDbaseVariable>()->ToSecretString()
                    : variable->ToString();
    }
    return text + u'}';
}

PureRef<TPureList> TDbaseVariableList::CreateSized(int capacity)
{
    return PureNew<TDbaseVariableList>(capacity);
}
