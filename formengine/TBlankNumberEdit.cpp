/*
 * Turns a field's Czech text into an exact decimal and back. The text is the only place the number
 * lives: the getters read and round it afresh on every call, and the setters write it through the
 * edit pattern. When the field is checked, TextToData reads the text, applies the rules to the
 * rounded value and writes the data form; DataToText goes the other way and makes the edit and
 * display texts from stored data. Getters throw on text that does not read or a value out of
 * range, while checking turns unreadable text and broken rules into messages.
 */
#include "formengine/TBlankNumberEdit.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <limits>

namespace {

// The edit and display texts use a decimal comma.
const QChar TextDecimalChar = u',';
const QChar ThousandChar = u' ';

// Drops blanks anywhere, not just at the ends, so grouped input such as "1 234,5" reads as
// "1234,5".
QString WithoutBlanks(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            result.append(c);
    return result;
}

// Goes by the written form: a value whose text has a decimal point is not whole.
bool IsWhole(const TDecimal& value)
{
    return !value.ToText().contains(u'.');
}

// Rounds to the nearest integer, then steps back by one if that moved away from zero: 2.7 rounds
// to 3 and gives 2, -2.7 rounds to -3 and gives -2. Throws when the nearest integer does not fit.
std::int64_t TruncatedToInt64(const TDecimal& value)
{
    const std::optional<std::int64_t> nearest = value.RoundedToInt64();
    if (!nearest)
        throw EInvalidOp(PureFormat(QStringLiteral("Číslo %s přesahuje rozsah celých čísel, se kterými program počítá."),
                                    value.ToText()));
    const TDecimal rounded(*nearest);
    if (!value.IsNegative() && rounded > value)
        return *nearest - 1;
    if (value.IsNegative() && rounded < value)
        return *nearest + 1;
    return *nearest;
}

} // namespace

TBlankNumberEdit::TBlankNumberEdit(QObject* parent) : TBlankCustomEdit(parent)
{
    SetAlignment(TAlignment::taRightJustify);
}

void TBlankNumberEdit::SetDisplayFormat(const QString& value)
{
    FDisplayFormat = value.trimmed();
    RefreshText();
}

void TBlankNumberEdit::SetEditFormat(const QString& value)
{
    FEditFormat = value.trimmed();
    RefreshText();
}

void TBlankNumberEdit::SetDataDecimalSeparators(const QString& value)
{
    // Never left empty, because TextToData takes the first character as the separator it writes.
    FDataDecimalSeparators = value.isEmpty() ? QStringLiteral(".,") : value;
}

void TBlankNumberEdit::SetRoundMethod(TDecimalRoundingCtrl value)
{
    FRoundMethod = value;
    RefreshText();
}

void TBlankNumberEdit::SetRoundDigit(int value)
{
    FRoundDigit = value;
    RefreshText();
}

TDecimal TBlankNumberEdit::Rounded(const TDecimal& value) const
{
    return FRoundMethod == drNone ? value : DecimalRoundExtended(value, FRoundDigit, FRoundMethod);
}

QString TBlankNumberEdit::WithPattern(const QString& pattern, const TDecimal& value) const
{
    return FloatToText(pattern, TextDecimalChar, ThousandChar, value);
}

// Values.

TDecimal TBlankNumberEdit::GetAsExtended() const
{
    return Rounded(TextToDecimal(WithoutBlanks(Text()), QString(TextDecimalChar)));
}

double TBlankNumberEdit::GetAsFloat() const
{
    return GetAsExtended().ToDouble();
}

std::int64_t TBlankNumberEdit::GetAsInteger() const
{
    return TruncatedToInt64(GetAsExtended());
}

std::int64_t TBlankNumberEdit::GetAsCurrency() const
{
    const TDecimal value = GetAsExtended();
    // Four decimal places become the integer's last four digits: 12.5 gives 125000, and 12.34565
    // gives 123456.5, which goes to the even 123456.
    const std::optional<std::int64_t> amount = value.ScaledByPowerOfTen(4).RoundedToInt64();
    if (!amount)
        throw EInvalidOp(
            PureFormat(QStringLiteral("Částka %s přesahuje rozsah, se kterým program počítá."), value.ToText()));
    return *amount;
}

// The default stands in for an unfilled field, not for a bad one: text that is filled but does not
// read still throws.
TDecimal TBlankNumberEdit::GetAsExtendedDef(const TDecimal& defaultValue) const
{
    return IsFilled() ? GetAsExtended() : defaultValue;
}

double TBlankNumberEdit::GetAsFloatDef(double defaultValue) const
{
    return IsFilled() ? GetAsFloat() : defaultValue;
}

std::int64_t TBlankNumberEdit::GetAsIntegerDef(std::int64_t defaultValue) const
{
    return IsFilled() ? GetAsInteger() : defaultValue;
}

void TBlankNumberEdit::SetAsExtended(const TDecimal& value)
{
    SetText(WithPattern(FEditFormat, value));
}

void TBlankNumberEdit::SetAsFloat(double value)
{
    SetAsExtended(TDecimal::FromDouble(value));
}

void TBlankNumberEdit::SetAsInteger(std::int64_t value)
{
    SetAsExtended(TDecimal(value));
}

void TBlankNumberEdit::SetAsCurrency(std::int64_t amount)
{
    SetAsExtended(TDecimal::FromScaled(amount, 4));
}

void TBlankNumberEdit::SetComputed(const PureRef<YBlankNumber>& number)
{
    if (Locking() && Locked())
        SetNumber(number);
}

void TBlankNumberEdit::SetNumber(const PureRef<YBlankNumber>& number)
{
    if (number && !number->IsNull() && !number->IsDefault())
        SetAsExtended(number->GetValue());
    else
        ClearData();
}

bool TBlankNumberEdit::FilterTypedChar(QChar& typed, Qt::KeyboardModifiers modifiers)
{
    if (typed != u',' && typed != u'.')
        return TBlankCustomEdit::FilterTypedChar(typed, modifiers);
    // True means the key is used up, so the character never reaches the text. The beep needs a
    // view; without one the key is refused silently.
    if (!FRealEnabled) {
        if (YBlankEditView* view = EditView())
            view->Beep();
        return true;
    }
    // The caller's character is changed in place and false lets it go on, so a point from the
    // numeric keypad lands as a comma.
    typed = TextDecimalChar;
    return false;
}

// Parse and format.

std::optional<TDecimal> TBlankNumberEdit::ReadText(const QString& text) const
{
    TDecimal value;
    if (!TryTextToDecimal(WithoutBlanks(text), QString(TextDecimalChar), value))
        return std::nullopt;
    try {
        return Rounded(value);
    } catch (const EMathError&) {
        return std::nullopt;
    }
}

// Returns the message of the first broken rule, or an empty string when all hold. The order is
// whole number, minimum, maximum, then the 32-bit range, so a field with its own limits names
// those first.
QString TBlankNumberEdit::CheckValue(const TDecimal& value) const
{
    // The field's name, and the limit written as the field shows numbers.
    const auto message = [this](const QString& format, const TDecimal& limit = TDecimal()) {
        return PureFormat(format, FriendlyName(), WithPattern(FDisplayFormat, limit));
    };
    const QString belowMinimum = QStringLiteral("Položka %s je menší než je minimální povolená hodnota (%s).");
    const QString aboveMaximum = QStringLiteral("Položka %s je větší než je maximální povolená hodnota (%s).");
    if (!FRealEnabled && !IsWhole(value))
        return message(QStringLiteral("Položka %s nesmí obsahovat desetinné číslo."));
    if (FMinChecked && value < FMinValue) {
        // Limits of 0 and 1 get a plain-language message instead of one quoting the number.
        if (FMinValue == TDecimal(0))
            return message(QStringLiteral("Položka %s nesmí být záporná."));
        if (FMinValue == TDecimal(1))
            return message(QStringLiteral("Položka %s nesmí být nulová ani záporná."));
        return message(belowMinimum, FMinValue);
    }
    if (FMaxChecked && value > FMaxValue)
        return message(aboveMaximum, FMaxValue);
    if (FIntegerRangeChecked) {
        // The bounds themselves pass: -2147483648 to 2147483647.
        const TDecimal lowest(std::numeric_limits<std::int32_t>::min());
        const TDecimal highest(std::numeric_limits<std::int32_t>::max());
        if (value < lowest)
            return message(belowMinimum, lowest);
        if (value > highest)
            return message(aboveMaximum, highest);
    }
    return {};
}

// data arrives filled in and is replaced by the number in the data pattern. Empty data means there
// is nothing to check, so no message is set.
void TBlankNumberEdit::TextToData(const QString& editText, QString& data, QString& errorMessage) const
{
    if (data.isEmpty())
        return;
    const std::optional<TDecimal> value = ReadText(editText);
    // Not-a-number and the infinities read, but no form takes them.
    if (!value || !value->IsFinite()) {
        // data keeps the text it came with, since there is no number to write.
        errorMessage = PureFormat(QStringLiteral("Položka %s je vyplněna chybně."), FriendlyName());
        return;
    }
    // A broken rule does not stop the conversion: data still gets the number, along with the
    // message. The value is already rounded here, so a fraction that rounding removes does not
    // count as a decimal.
    errorMessage = CheckValue(*value);
    data = FloatToText(FDataFormat, FDataDecimalSeparators.front(), ThousandChar, *value);
}

void TBlankNumberEdit::DataToText(const QString& data, QString& editText, QString& displayText) const
{
    const QString trimmed = data.trimmed();
    // Data that does not read as a number is shown as it stands, so the user can see and correct
    // it.
    editText = trimmed;
    displayText = trimmed;
    TDecimal value;
    if (trimmed.isEmpty() || !TryTextToDecimal(trimmed, FDataDecimalSeparators, value))
        return;
    editText = WithPattern(FEditFormat, value);
    displayText = WithPattern(FDisplayFormat, value);
}
