/*
 * Shared helpers that turn booleans, numbers and words into text and back, convert HTML, and
 * handle files, folders and temporary names. Number formatting runs through one chain for double
 * and TDecimal alike: a section of the pattern is chosen, its digit places are counted, the digits
 * are rounded to those places, and the pattern is walked a second time to write them. Separators
 * come from the default QLocale at the moment of each call, so changing that locale changes the
 * results. Text that cannot be converted raises EConvertError, while the Try, Def and Null
 * variants answer with false, a default or a null value.
 */
#include "foundation/system/VexCommon.h"

#include "foundation/numbers/TDecimal.h"
#include "foundation/object/Pure.h"
#include "foundation/system/TSafeSave.h"
#include "foundation/text/NumberText.h"
#include "foundation/text/PureFormat.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QUuid>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsAsciiHexDigit(QChar c)
{
    return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

std::optional<bool> ReadYesNo(const QString& trimmed)
{
    if (trimmed.compare(QLatin1StringView("yes"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1StringView("no"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

} // namespace

QString BoolToText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool TextToBool(const QString& text)
{
    const QString upper = TrimText(text).toUpper();
    if (upper == QLatin1StringView("TRUE"))
        return true;
    if (upper == QLatin1StringView("FALSE"))
        return false;
    // The number is parsed and not compared as text, so "01" also gives true, while "2" and "-1"
    // fall through to the error.
    bool ok = false;
    const int number = upper.toInt(&ok);
    if (ok && (number == 0 || number == 1))
        return number == 1;
    throw EConvertError(PureFormat(QStringLiteral("\"%s\" is not valid boolean value."), upper));
}

QString PickBoolText(bool value, const QString& pair)
{
    // The text for true stands first: with "yes|no" the value false picks section 1, "no". A pair
    // without a bar gives an empty text for false.
    const int part = value ? 0 : 1;
    return pair.section(u'|', part, part);
}

QString BoolToYesNo(bool value)
{
    return PickBoolText(value, QStringLiteral("yes|no"));
}

bool YesNoToBool(const QString& text)
{
    const QString trimmed = TrimText(text);
    if (const std::optional<bool> value = ReadYesNo(trimmed))
        return *value;
    throw EConvertError(PureFormat(QStringLiteral("Value \"%s\" is not \"yes\" or \"no\" text."), trimmed));
}

// Reads like YesNoToBool but never raises for an unknown word: an empty text, "true" or "1" all
// give defaultValue.
bool YesNoToBoolDef(const QString& text, bool defaultValue)
{
    return ReadYesNo(TrimText(text)).value_or(defaultValue);
}

// Unlike TextToBool this neither trims nor accepts 0 and 1, so " true" and "1" both come out as
// nbNull.
TNullBoolean TextToNullBoolean(const QString& text)
{
    if (text.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0)
        return nbTrue;
    if (text.compare(QLatin1StringView("false"), Qt::CaseInsensitive) == 0)
        return nbFalse;
    return nbNull;
}

QString NullBooleanToText(TNullBoolean value, const QString& nullText)
{
    switch (value) {
    case nbTrue:
        return QStringLiteral("true");
    case nbFalse:
        return QStringLiteral("false");
    default:
        return nullText;
    }
}

bool NullBooleanToBoolean(TNullBoolean value)
{
    if (value == nbNull)
        throw EConvertError(QStringLiteral("Cannot convert NULLboolean to boolean."));
    return value == nbTrue;
}

TNullBoolean BooleanToNullBoolean(bool value)
{
    return value ? nbTrue : nbFalse;
}

// NullInteger is an ordinary int set apart as the null, so a text that spells exactly that number
// cannot be told from an unreadable one.
int TextToNullInteger(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : NullInteger;
}

QString NullIntegerToText(int value, const QString& nullText)
{
    return value == NullInteger ? nullText : QString::number(value);
}

TLocaleSeparators LocaleSeparators()
{
    const QLocale locale;
    return {locale.decimalPoint(), locale.groupSeparator()};
}

namespace {

// The text as the locale's number reader wants it: every character of
// decimalChars turned into the locale's decimal separator.
QString WithLocaleDecimalPoint(const QString& text, const QString& decimalChars, const QString& point)
{
    // The result is built anew because the locale's separator is a string and may be longer than
    // the character it replaces. With decimalChars ".," and a decimal comma, "1.5" becomes "1,5";
    // "1.2,3" becomes "1,2,3", which the locale's reader then refuses.
    QString number;
    number.reserve(text.size());
    for (QChar c : text) {
        if (decimalChars.contains(c))
            number += point;
        else
            number += c;
    }
    return number;
}

} // namespace

// Writes to value only on success, so a caller may preset it with a default and ignore the result.
// NaN and the infinities are recognized before the locale's reader sees the text.
bool TryTextToFloat(const QString& text, const QString& decimalChars, double& value)
{
    switch (ReadSpecialNumber(text)) {
    case TSpecialNumber::Nan:
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    case TSpecialNumber::PlusInfinity:
        value = std::numeric_limits<double>::infinity();
        return true;
    case TSpecialNumber::MinusInfinity:
        value = -std::numeric_limits<double>::infinity();
        return true;
    case TSpecialNumber::None:
        break;
    }
    // Without this option an English locale would read "1,234" as 1234. When the comma is not
    // among decimalChars, such a text is refused instead of being taken for a number a thousand
    // times larger.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double read = locale.toDouble(WithLocaleDecimalPoint(text, decimalChars, locale.decimalPoint()), &ok);
    if (ok)
        value = read;
    return ok;
}

double TextToFloat(const QString& text, const QString& decimalChars)
{
    double value = 0;
    if (!TryTextToFloat(text, decimalChars, value))
        throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid floating point value"), text));
    return value;
}

// Keeps the same contract as TryTextToFloat, value untouched on failure, but has no separate step
// for NaN and infinity.
bool TryTextToDecimal(const QString& text, const QString& decimalChars, TDecimal& value)
{
    const QString point = QLocale().decimalPoint();
    const std::optional<TDecimal> read = TDecimal::Parse(WithLocaleDecimalPoint(text, decimalChars, point), point);
    if (read)
        value = *read;
    return read.has_value();
}

TDecimal TextToDecimal(const QString& text, const QString& decimalChars)
{
    TDecimal value;
    if (!TryTextToDecimal(text, decimalChars, value))
        throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid floating point value"), text));
    return value;
}

namespace {

// The index of the quote that closes the one at i (the end when none does).
qsizetype QuoteClose(QStringView pattern, qsizetype i)
{
    // Only the same kind of quote closes, so an apostrophe inside double quotes is plain text.
    const qsizetype close = pattern.indexOf(pattern[i], i + 1);
    return close < 0 ? pattern.size() : close;
}

qsizetype SkipQuoted(QStringView pattern, qsizetype i)
{
    // For an unclosed quote QuoteClose already gives the end of the pattern, and one more would
    // step past it; the minimum keeps the index within bounds.
    return std::min(QuoteClose(pattern, i) + 1, pattern.size());
}

bool IsQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

bool IsExponentAt(QStringView pattern, qsizetype i)
{
    // An E counts as an exponent only with a sign right after it, so the E of a literal such as "0
    // EUR" stays ordinary text.
    return (pattern[i] == u'E' || pattern[i] == u'e') && i + 1 < pattern.size()
        && (pattern[i + 1] == u'+' || pattern[i + 1] == u'-');
}

// The sections "positive;negative;zero" of a number pattern.
struct TNumberSections
{
    // The items are views into the pattern, not copies, so the pattern has to outlive this object
    // and the layout built from it.
    std::array<QStringView, 3> Items;
    int Count = 0;

    explicit TNumberSections(QStringView pattern)
    {
        qsizetype start = 0;
        // The loop runs one step past the last character so that the end closes the last section
        // just as a semicolon does. A semicolon inside quotes does not split, and whatever follows
        // the third section is ignored, which also keeps Count within the array.
        for (qsizetype i = 0; i <= pattern.size();) {
            if (i == pattern.size() || pattern[i] == u';') {
                Items[Count++] = pattern.mid(start, i - start);
                if (Count == 3 || i == pattern.size())
                    break;
                start = ++i;
            } else {
                i = IsQuote(pattern[i]) ? SkipQuoted(pattern, i) : i + 1;
            }
        }
    }

    // An absent or empty section falls back to the first.
    QStringView Section(int index) const { return index < Count && !Items[index].isEmpty() ? Items[index] : Items[0]; }
    // A negative section of its own shows the sign in its own way: "0.00;(0.00)" prints -1.5 as
    // (1.50), and a minus added to that would be one sign too many.
    bool HasOwnNegative() const { return Count > 1 && !Items[1].isEmpty(); }
};

// The digit places of one section.
struct TNumberLayout
{
    QStringView Text;
    int IntegerPlaces = 0;
    int IntegerZeros = 0; // places from the first "0" to the decimal point
    int FractionPlaces = 0;
    int FractionZeros = 0; // places up to the last "0" after the point
    bool Thousands = false;
    bool Scientific = false;

    // Counts the places without writing anything. For "#,##0.0#" it finds 4 integer places with 1
    // zero, 2 fraction places with 1 zero, and Thousands set. A "#" after the first "0" counts as
    // a zero too, so "0#0" always shows at least three integer digits.
    explicit TNumberLayout(QStringView text) : Text(text)
    {
        bool afterPoint = false;
        int firstZero = -1;
        for (qsizetype i = 0; i < text.size();) {
            const QChar c = text[i];
            if (IsQuote(c)) {
                i = SkipQuoted(text, i);
                continue;
            }
            if (IsExponentAt(text, i)) {
                Scientific = true;
                // The zeros behind the exponent mark give the width of the exponent. Counting them
                // here would add places to the number itself.
                break;
            }
            if (c == u'0' || c == u'#') {
                if (afterPoint) {
                    ++FractionPlaces;
                    if (c == u'0')
                        FractionZeros = FractionPlaces;
                } else {
                    if (c == u'0' && firstZero < 0)
                        firstZero = IntegerPlaces;
                    ++IntegerPlaces;
                }
            } else if (c == u'.') {
                afterPoint = true;
            } else if (c == u',') {
                // The position of the comma does not matter: one anywhere in the section, outside
                // quotes, turns grouping on for all integer digits.
                Thousands = true;
            }
            ++i;
        }
        IntegerZeros = firstZero < 0 ? 0 : IntegerPlaces - firstZero;
    }
};

// The digits of a magnitude rounded to the places of a layout.
struct TNumberDigits
{
    QString Integer;
    QString Fraction;
    int Exponent = 0;

    TNumberDigits(const TNumberLayout& layout, const TNumberDigitSource& number)
    {
        if (layout.Scientific)
            SplitScientific(layout, number);
        else
            SplitFixed(layout, number);
        // The source has already rounded, so from here on zeros are only removed or added. Leading
        // ones go down to IntegerZeros: with "#.##" the value 0.5 keeps no integer digit and
        // prints as .5, while "000" pads 7 to 007.
        qsizetype leadingZeros = 0;
        while (leadingZeros < Integer.size() - layout.IntegerZeros && Integer[leadingZeros] == u'0')
            ++leadingZeros;
        Integer.remove(0, leadingZeros);
        if (Integer.size() < layout.IntegerZeros)
            Integer = Integer.rightJustified(layout.IntegerZeros, u'0');
        // Trailing zeros go down to FractionZeros: with "0.0#" the fraction "50" of 1.5 shrinks to
        // "5", and the "00" of 2 shrinks to "0", giving 2.0.
        while (Fraction.size() > layout.FractionZeros && Fraction.endsWith(u'0'))
            Fraction.chop(1);
    }

    // Looks at the rounded digits, not at the number, which is how FormatNumber notices that 0.004
    // has become nothing under "0.00". Empty parts count as zero.
    bool IsZero() const
    {
        const auto zero = [](QChar c) { return c == u'0'; };
        return std::all_of(Integer.cbegin(), Integer.cend(), zero) && std::all_of(Fraction.cbegin(), Fraction.cend(), zero);
    }

private:
    void SplitFixed(const TNumberLayout& layout, const TNumberDigitSource& number)
    {
        TFixedDigits fixed = number.Fixed(layout.FractionPlaces);
        Integer = std::move(fixed.Integer);
        Fraction = std::move(fixed.Fraction);
    }

    void SplitScientific(const TNumberLayout& layout, const TNumberDigitSource& number)
    {
        // At least one digit is asked for even when the section has no places before the exponent
        // mark, and never more than 18.
        const int places = std::clamp(layout.IntegerPlaces + layout.FractionPlaces, 1, 18);
        const TSignificantDigits significant = number.Significant(places);
        Integer = significant.Digits.left(layout.IntegerPlaces);
        Fraction = significant.Digits.mid(layout.IntegerPlaces);
        // Each digit placed before the decimal point lowers the exponent by one: a source exponent
        // of 4 with two integer places leaves 2. Zero has no meaningful exponent and always shows
        // 0.
        Exponent = number.IsZero() ? 0 : significant.Exponent - layout.IntegerPlaces;
    }
};

// Walks the section once more and replaces each place by its digit; other characters are copied.
// The minus waits for the first digit place or the decimal point, so literal text stays in front
// of it: "x 0" prints -5 as "x -5".
QString RenderNumber(const TNumberLayout& layout, const TNumberDigits& digits, bool minus)
{
    const QLocale locale;
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const QStringView text = layout.Text;
    QString out;
    out.reserve(text.size() + digits.Integer.size() + digits.Fraction.size() + 8);
    bool signPending = minus;
    bool afterPoint = false;
    bool digitsEnded = false;
    int integerPlace = 0;
    int fractionPlace = 0;
    // Integer digits beyond the places are all written at the first place.
    const qsizetype extra = digits.Integer.size() - layout.IntegerPlaces;
    const auto writeSign = [&] {
        if (signPending)
            out += u'-';
        signPending = false;
    };
    const auto writeIntegerDigits = [&](qsizetype from, qsizetype to) {
        for (qsizetype j = std::max<qsizetype>(from, 0); j <= to; ++j) {
            out += digits.Integer[j];
            // Groups are counted by the digits still to come, not by the places in the pattern. In
            // 1234567 six digits follow the 1 and three follow the 4, so a separator goes after
            // each of these.
            const qsizetype following = digits.Integer.size() - 1 - j;
            if (layout.Thousands && following > 0 && following % 3 == 0)
                out += group;
        }
    };
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (IsQuote(c)) {
            const qsizetype close = QuoteClose(text, i);
            out += text.mid(i + 1, close - i - 1);
            i = std::min(close + 1, text.size());
            continue;
        }
        if (!digitsEnded && layout.Scientific && IsExponentAt(text, i)) {
            const bool alwaysSign = text[i + 1] == u'+';
            out += c;
            // Steps over the E and its sign; the zeros that follow give the least width of the
            // exponent, at most 4. An exponent of 3 prints as E+03 with "E+00" and as E03 with
            // "E-00", since only the plus form marks a positive exponent.
            i += 2;
            int width = 0;
            while (i < text.size() && text[i] == u'0') {
                ++width;
                ++i;
            }
            if (digits.Exponent < 0)
                out += u'-';
            else if (alwaysSign)
                out += u'+';
            out += QString::number(std::abs(digits.Exponent)).rightJustified(std::min(width, 4), u'0');
            // After the exponent the characters 0, #, point and comma lose their meaning and are
            // copied as text.
            digitsEnded = true;
            continue;
        }
        if (!digitsEnded && (c == u'0' || c == u'#')) {
            writeSign();
            if (afterPoint) {
                if (fractionPlace < digits.Fraction.size())
                    out += digits.Fraction[fractionPlace];
                ++fractionPlace;
            } else {
                // Aligns the digits to the right end of the places. For 123 with "0" extra is 2,
                // so the single place writes indexes 0 to 2. For 5 with "###" extra is -2: the
                // first two places get negative indexes and write nothing, the third writes the 5.
                const qsizetype index = integerPlace + extra;
                writeIntegerDigits(integerPlace == 0 ? 0 : index, index);
                ++integerPlace;
            }
        } else if (!digitsEnded && c == u'.') {
            if (!afterPoint) {
                writeSign();
                // A section such as ".00" has no place that could write the integer digits, so
                // they go out just before the point: 12.5 prints as 12.50.
                if (layout.IntegerPlaces == 0)
                    writeIntegerDigits(0, digits.Integer.size() - 1);
                // The point appears only when a fraction digit is left after trimming, so "0.##"
                // prints 3 as 3 without a dangling point.
                if (!digits.Fraction.isEmpty())
                    out += point;
                afterPoint = true;
            }
        } else if (digitsEnded || c != u',') {
            out += c;
        }
        ++i;
    }
    return out;
}

// The number pattern of FormatFloat for any kind of number.
QString FormatNumber(const QString& pattern, const TNumberDigitSource& number)
{
    // These cases bypass the pattern completely: NaN and infinity have no digits to lay out, and
    // an empty pattern asks for the general form.
    if (pattern.isEmpty() || number.IsNan() || number.IsInfinite())
        return GeneralNumberText(number, 15);
    const TNumberSections sections(pattern);
    const bool negative = number.IsNegative();
    const TNumberLayout layout(sections.Section(negative ? 1 : (number.IsZero() ? 2 : 0)));
    const TNumberDigits digits(layout, number);
    // The section was chosen by the sign before rounding, so the choice is made again when nothing
    // is left. With "0.00;(0.00);none" the value -0.004 prints as none, not as (0.00).
    if (!number.IsZero() && digits.IsZero()) {
        // A value that rounds to nothing is written as zero, without a sign.
        const TNumberLayout zeroLayout(sections.Section(2));
        return RenderNumber(zeroLayout, TNumberDigits(zeroLayout, TExactDigits(false, QStringLiteral("0"), 0)), false);
    }
    return RenderNumber(layout, digits, negative && !sections.HasOwnNegative());
}

// The pattern of FloatToText for any kind of number.
QString NumberToText(const QString& pattern, QChar decimalChar, QChar thousandChar, const TNumberDigitSource& number)
{
    // The plus is a flag wherever it stands and is removed before the pattern is read. A pattern
    // for this function can therefore ask for an exponent only with "E-".
    const bool plusSign = pattern.contains(u'+');
    QString numberPattern = pattern;
    numberPattern.remove(u'+');
    // A comma alone, with or without the plus, is a pattern of its own: the general form of the
    // number with its thousands grouped.
    const QString text = numberPattern == QLatin1StringView(",") ? GroupThousands(GeneralNumberText(number, 15))
                                                                 : FormatNumber(numberPattern, number);
    // One pass, so that a chosen thousand character equal to the locale's
    // decimal separator is not turned into a decimal character again.
    const QLocale locale;
    const QString thousand = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    QString out;
    out.reserve(text.size() + 1);
    // The plus goes in front of the whole text, ahead of any literal text the pattern begins with.
    if (plusSign && number.IsPositive())
        out += u'+';
    const QStringView view(text);
    // Works on the finished text, so a locale separator that came from literal text in the pattern
    // is exchanged as well.
    for (qsizetype i = 0; i < view.size();) {
        if (view.mid(i).startsWith(thousand)) {
            out += thousandChar;
            i += thousand.size();
        } else if (view.mid(i).startsWith(decimal)) {
            out += decimalChar;
            i += decimal.size();
        } else {
            out += view[i++];
        }
    }
    return out;
}

} // namespace

QString FormatFloat(const QString& pattern, double value)
{
    return FormatNumber(pattern, TDoubleDigits(value));
}

QString FloatToText(const QString& pattern, QChar decimalChar, QChar thousandChar, double value)
{
    return NumberToText(pattern, decimalChar, thousandChar, TDoubleDigits(value));
}

QString FormatFloat(const QString& pattern, const TDecimal& value)
{
    return FormatNumber(pattern, value.Digits());
}

QString FloatToText(const QString& pattern, QChar decimalChar, QChar thousandChar, const TDecimal& value)
{
    return NumberToText(pattern, decimalChar, thousandChar, value.Digits());
}

// Groups only the run of digits at the start, after an optional minus. With comma groups
// "-1234567.89" becomes "-1,234,567.89"; the fraction or exponent behind the run is copied, and a
// text that begins with anything else comes back unchanged.
QString GroupThousands(const QString& numberText)
{
    const QString group = QLocale().groupSeparator();
    const qsizetype sign = numberText.startsWith(u'-') ? 1 : 0;
    qsizetype end = sign;
    while (end < numberText.size() && IsAsciiDigit(numberText[end]))
        ++end;
    const qsizetype count = end - sign;
    QString out;
    out.reserve(numberText.size() + count / 3 * group.size());
    out += QStringView(numberText).left(sign);
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0)
            out += group;
        out += numberText[sign + i];
    }
    out += QStringView(numberText).mid(end);
    return out;
}

int HexToInt(const QString& text)
{
    const QString hex = text.startsWith(u'$') ? text : u'$' + text;
    const QStringView digits = QStringView(hex).mid(1);
    // The digits are checked first because toULongLong in base 16 would also accept an "0x"
    // prefix.
    bool ok = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), IsAsciiHexDigit);
    const qulonglong value = ok ? digits.toULongLong(&ok, 16) : 0;
    if (!ok || value > std::numeric_limits<quint32>::max())
        throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid integer value"), hex));
    // Values from 80000000 up use the sign bit, so "FFFFFFFF" gives -1. More than 32 bits has
    // raised the error above.
    return static_cast<int>(static_cast<quint32>(value));
}

// Accepts 0 to 255 in plain digits. The digit check keeps out signs and spaces that toUInt would
// take; leading zeros pass, so "007" is a byte, and a number too long for uint fails through ok.
bool IsByteText(const QString& text)
{
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), IsAsciiDigit))
        return false;
    bool ok = false;
    const uint value = text.toUInt(&ok);
    return ok && value <= 255;
}

// The forms stand in the order one, two to four, many, and optionally zero: 1 takes the first, 3
// the second, 5 the third. Zero uses the third as well unless exactly four forms are given.
QString CzechPlural(int number, const QString& forms, int mode)
{
    // Widened before abs, since the lowest int has no positive counterpart in 32 bits.
    const qint64 n = std::abs(static_cast<qint64>(number));
    int form = 3;
    if (n == 1)
        form = 1;
    else if (n >= 2 && n <= 4)
        form = 2;
    else if (n == 0 && WordCount(forms, QStringLiteral("|")) == 4)
        form = 4;
    const QString text = ExtractWord(forms, QStringLiteral("|"), form);
    // In mode 1 the chosen form is itself a format and receives the number without its sign;
    // otherwise the number goes in front with its sign, as in "-3 ".
    if (mode == 1)
        return PureFormat(text, n);
    return QString::number(n) + u' ' + text;
}

// Words are numbered from 1, and neighbouring delimiters enclose an empty word: in "a,,b" word 2
// is empty and word 3 is "b". Delimiters between quotes do not split.
QString ExtractWord(const QString& text, const QString& delimiters, int n, bool keepQuotes, const QString& quotes)
{
    const qsizetype size = text.size();
    bool quoted = false;
    qsizetype start = 0;
    for (int passed = 0; passed < n - 1; ++start) {
        // Fewer than n words gives an empty text, which looks the same as an empty word; WordCount
        // tells the two apart.
        if (start >= size)
            return QString();
        const QChar c = text[start];
        if (quotes.contains(c))
            quoted = !quoted;
        else if (!quoted && delimiters.contains(c))
            ++passed;
    }
    qsizetype end = start;
    bool hasQuotes = false;
    for (; end < size; ++end) {
        const QChar c = text[end];
        if (quotes.contains(c)) {
            quoted = !quoted;
            hasQuotes = true;
        } else if (!quoted && delimiters.contains(c)) {
            break;
        }
    }
    QString word = text.mid(start, end - start);
    // Drops all the quote characters of the word, those in its middle included, not just an
    // enclosing pair.
    if (hasQuotes && !keepQuotes)
        word.removeIf([&quotes](QChar c) { return quotes.contains(c); });
    return word;
}

// Follows the splitting rules of ExtractWord, so the numbers 1 to the result are its valid words.
// "a||b" counts 3 and "|" counts 2; only an empty text has none.
int WordCount(const QString& text, const QString& delimiters, const QString& quotes)
{
    if (text.isEmpty())
        return 0;
    int count = 1;
    bool quoted = false;
    for (QChar c : text) {
        if (quotes.contains(c))
            quoted = !quoted;
        else if (!quoted && delimiters.contains(c))
            ++count;
    }
    return count;
}

// Whether a separator is needed is judged by the text so far, so empty items added at the
// beginning leave no trace, while an empty item added later still brings its separator.
void AppendDelimited(QString& text, const QString& separator, const QString& item)
{
    if (!text.isEmpty())
        text += separator;
    text += item;
}

// chars is a set, not a prefix: characters are dropped in whatever order they come, up to the
// first one outside the set.
QString TrimLeftChars(const QString& text, const QString& chars)
{
    qsizetype from = 0;
    while (from < text.size() && chars.contains(text[from]))
        ++from;
    return text.mid(from);
}

QString TrimRightChars(const QString& text, const QString& chars)
{
    qsizetype to = text.size();
    while (to > 0 && chars.contains(text[to - 1]))
        --to;
    return text.left(to);
}

QString CapitalizeFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    return QLocale().toUpper(text.left(1)) + QStringView(text).mid(1);
}

// The strict form of TranslateChars: tables of unequal length raise an error here, whereas
// TranslateChars leaves a character without a counterpart as it is.
QString ReplaceChars(const QString& text, const QString& originalChars, const QString& newChars)
{
    if (originalChars.size() != newChars.size())
        throw EConvertError(QStringLiteral("ReplaceChars: different length OriginalChars and NewChars table"));
    return TranslateChars(text, originalChars, newChars);
}

QString TranslateChars(const QString& text, const QString& fromChars, const QString& toChars)
{
    QString result = text;
    // Each character is looked up once and its replacement is not looked up again, so the tables
    // "ab" and "ba" swap the two letters. When a character occurs twice in fromChars, its first
    // position counts.
    for (QChar& c : result) {
        const qsizetype at = fromChars.indexOf(c);
        if (at >= 0 && at < toChars.size())
            c = toChars[at];
    }
    return result;
}

QString RemoveChars(const QString& text, const QString& chars)
{
    QString result = text;
    result.removeIf([&chars](QChar c) { return chars.contains(c); });
    return result;
}

// Positions count from 1: CopyFrom("abcd", 3) gives "cd". A position below 1 gives the whole text,
// one past the end an empty text.
QString CopyFrom(const QString& text, int from)
{
    return from <= 1 ? text : text.mid(from - 1);
}

// Keeps everything up to and including the n-th character from the end: for "abcdef" and 2 the
// count is 6 - 2 + 1 = 5, giving "abcde". With n = 1 the text stays whole; with n above its length
// nothing is left.
QString CopyToFromEnd(const QString& text, int n)
{
    const qsizetype count = text.size() - n + 1;
    return count <= 0 ? QString() : text.left(count);
}

bool StartsWith(const QString& text, const QString& prefix)
{
    return text.startsWith(prefix);
}

bool StartsWithText(const QString& text, const QString& prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

bool ContainsStr(const QString& text, const QString& part)
{
    return text.contains(part);
}

bool ContainsText(const QString& text, const QString& part)
{
    // Folds only a to z, so accented letters must match in case, unlike in StartsWithText, which
    // ignores case for them too. An empty part is found in every text.
    const auto fold = [](QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c; };
    const qsizetype last = text.size() - part.size();
    for (qsizetype start = 0; start <= last; ++start) {
        qsizetype k = 0;
        while (k < part.size() && fold(text[start + k]) == fold(part[k]))
            ++k;
        if (k == part.size())
            return true;
    }
    return false;
}

bool ContainsChar(QChar c, const QString& chars)
{
    return chars.contains(c);
}

QString HtmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    // One pass over the source, so the ampersands of the entities written here are not escaped
    // again.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'"':
            out += QLatin1StringView("&quot;");
            break;
        case u'&':
            out += QLatin1StringView("&amp;");
            break;
        case u'<':
            out += QLatin1StringView("&lt;");
            break;
        case u'>':
            out += QLatin1StringView("&gt;");
            break;
        case u'\r':
            // Only the pair CR LF becomes a line break tag; a lone CR or LF is copied.
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                out += QLatin1StringView("<br>");
                ++i;
            } else {
                out += c;
            }
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString DecodeHtmlEntity(const QString& entity)
{
    if (entity == QLatin1StringView("&nbsp;"))
        return QStringLiteral(" ");
    if (entity == QLatin1StringView("&lt;"))
        return QStringLiteral("<");
    if (entity == QLatin1StringView("&gt;"))
        return QStringLiteral(">");
    if (entity == QLatin1StringView("&amp;"))
        return QStringLiteral("&");
    if (entity == QLatin1StringView("&quot;"))
        return QStringLiteral("\"");
    if (entity.startsWith(QLatin1StringView("&#"))) {
        // "&#232;" leaves "232", which code page 1250 decodes as č. Hexadecimal codes and codes
        // above 255 fail the byte test and are returned unchanged.
        const QString code = RemoveChars(entity, QStringLiteral("&#;"));
        // The code is a character of the program's code page 1250.
        if (IsByteText(code))
            return AnsiDecode(QByteArray(1, static_cast<char>(code.toInt())));
    }
    return entity;
}

QString HtmlToText(const QString& html)
{
    QString source = html;
    // Line breaks and row ends have to be turned into CR LF first, because the loop below replaces
    // every remaining tag by a single space.
    source.replace(QLatin1StringView("<br>"), QLatin1StringView("\r\n"), Qt::CaseInsensitive);
    source.replace(QLatin1StringView("</tr>"), QLatin1StringView("\r\n"), Qt::CaseInsensitive);
    const qsizetype size = source.size();
    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < size;) {
        const QChar c = source[i];
        if (c == u'&') {
            const qsizetype semicolon = source.indexOf(u';', i);
            const qsizetype end = semicolon < 0 ? size : semicolon + 1;
            out += DecodeHtmlEntity(source.mid(i, end - i));
            i = end;
        } else if (c == u'<') {
            out += u' ';
            const qsizetype close = source.indexOf(u'>', i);
            // A "<" that is never closed swallows the rest of the text.
            i = close < 0 ? size : close + 1;
        } else if (c == u' ') {
            out += u' ';
            while (i < size && source[i] == u' ')
                ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

bool RemoveFile(const QString& fileName)
{
    return QFile::remove(fileName);
}

bool CopyFileTo(const QString& source, const QString& target, bool overwrite)
{
    if (!overwrite && QFileInfo::exists(target))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The target is replaced only once the whole copy is written.
    try {
        TSafeSave out(target);
        std::array<char, 64 * 1024> buffer;
        for (;;) {
            const qint64 read = in.read(buffer.data(), buffer.size());
            // Leaving without Commit discards the temporary file, so after a failed read the
            // target still has its former content.
            if (read < 0)
                return false;
            if (read == 0)
                break;
            out.Write(QByteArrayView(buffer.data(), read));
        }
        out.Commit();
    } catch (const EFCreateError&) {
        return false;
    }
    // TSafeSave keeps the permissions of an existing target, so those of the source are set
    // separately. The result does not depend on this step, since the content is already in place.
    QFile::setPermissions(target, in.permissions());
    return true;
}

bool MoveFileTo(const QString& source, const QString& target, bool overwrite)
{
    // QFile::rename refuses an existing target, which is the wanted answer when overwrite is
    // false.
    if (!overwrite || !QFileInfo::exists(target))
        return QFile::rename(source, target);
    // rename() replaces the target in one step, so a failed move never loses it.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    // EXDEV means that the two names lie on different file systems, where only a copy can move the
    // data. The source is deleted after a successful copy; if that deletion fails, the result is
    // false although the target is complete.
    return CopyFileTo(source, target, true) && QFile::remove(source);
}

QString IncludeBackslash(const QString& path)
{
    const QString trimmed = TrimText(path);
    // An empty path stays empty, because adding the slash would turn it into the root folder.
    // SpecialFolder passes this on, and its callers test for it.
    if (trimmed.isEmpty() || trimmed.endsWith(u'/'))
        return trimmed;
    return trimmed + u'/';
}

bool ForceFolder(const QString& path, QFileDevice::Permissions permissions)
{
    if (QFileInfo(path).isDir())
        return true;
    // A network path is only ever used, never created.
    if (path.startsWith(QLatin1StringView("//")) || TrimText(path).isEmpty())
        return false;
    QDir dir;
    QString prefix;
    prefix.reserve(path.size() + 1);
    // Builds the path one level at a time: "/a/b" splits into "", "a" and "b" and gives "/", "/a/"
    // and "/a/b/". Permissions apply only to the levels created here.
    for (QStringView part : QStringView(path).split(u'/')) {
        prefix += TrimText(part.toString()) + u'/';
        // The second isDir covers another process creating the same folder between the first check
        // and mkdir; the failed mkdir is then no failure.
        if (!QFileInfo(prefix).isDir() && !(permissions ? dir.mkdir(prefix, permissions) : dir.mkdir(prefix)) &&
            !QFileInfo(prefix).isDir())
            return false;
    }
    return true;
}

namespace {

// Stops at the first entry that cannot be removed. A symbolic link is removed
// as a link: what it points to is never touched.
bool RemoveFolderTree(const QString& folder)
{
    // Hidden and system entries must be listed too, or dot files and dangling links would remain
    // and rmdir would refuse the folder.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        const bool removed = entry.isDir() && !entry.isSymLink() ? RemoveFolderTree(entry.filePath())
                                                                  : QFile::remove(entry.filePath());
        if (!removed)
            return false;
    }
    return QDir().rmdir(folder);
}

} // namespace

bool DeleteFolder(const QString& path)
{
    const QString trimmed = TrimText(path);
    if (trimmed.isEmpty())
        return false;
    // The cleaned form is compared so that a roundabout spelling is caught as well: "/tmp/.."
    // reduces to "/" and is refused.
    const QString clean = QDir::cleanPath(trimmed);
    if (clean == QLatin1StringView("/") || clean == QLatin1StringView(".") || clean == QLatin1StringView(".."))
        return false;
    const QFileInfo info(trimmed);
    if (!info.isDir())
        return false;
    if (info.isSymLink())
        return QFile::remove(trimmed);
    return RemoveFolderTree(trimmed);
}

QString TempFolder()
{
    // Under the user's own cache folder rather than the shared /tmp, so that
    // nobody else can see, predict or plant the names.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString folder = base + QLatin1StringView("/tmp");
    QDir dir;
    // Only the last level is restricted to its owner; mkpath makes the levels above it with
    // default permissions. The path is returned even when nothing could be created, and
    // CreateTempFile and CreateTempFolder then raise the error.
    if (!dir.exists(folder) && dir.mkpath(base))
        dir.mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder + u'/';
}

QString SpecialFolder(QStandardPaths::StandardLocation folderId)
{
    return IncludeBackslash(QStandardPaths::writableLocation(folderId));
}

QString DesktopFolder()
{
    return SpecialFolder(QStandardPaths::DesktopLocation);
}

QString ProgramFolder()
{
    return IncludeBackslash(QCoreApplication::applicationDirPath());
}

QString AppDataFolder([[maybe_unused]] bool local, const QString& makerFolder, const QString& productFolder,
                      bool create)
{
    // The desktop keeps one per-user data folder; local and roaming data meet in it.
    const QString base = SpecialFolder(QStandardPaths::GenericDataLocation);
    // Without a per-user data folder the product's folder goes beside the program, and makerFolder
    // is left out.
    const QString folder = base.isEmpty() ? QString(ProgramFolder() + IncludeBackslash(productFolder))
                                          : QString(base + IncludeBackslash(makerFolder) + IncludeBackslash(productFolder));
    if (create)
        ForceFolder(folder);
    return folder;
}

QString DocumentsFolder()
{
    // Takes the first location that really exists as a folder, since the system may name a
    // documents folder that nobody has created.
    for (const auto location :
         {QStandardPaths::DocumentsLocation, QStandardPaths::HomeLocation, QStandardPaths::DesktopLocation}) {
        const QString folder = SpecialFolder(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QString();
}

void WriteStreamText(QIODevice& stream, const QString& text)
{
    // Files and memory buffers are emptied so that a shorter text leaves no tail of the old one.
    if (auto* file = qobject_cast<QFileDevice*>(&stream))
        file->resize(0);
    else if (auto* buffer = qobject_cast<QBuffer*>(&stream))
        buffer->buffer().clear();
    // Clearing a QBuffer's bytes does not move its position, so without this the text would start
    // at the old place.
    stream.seek(0);
    const QByteArray bytes = AnsiEncode(text);
    if (stream.write(bytes) != bytes.size())
        throw EStreamError(PureFormat(QStringLiteral("Stream write error. %s"), stream.errorString()));
}

void WriteFileText(const QString& fileName, const QString& text)
{
    SaveFileSafely(fileName, AnsiEncode(text));
}

QString ReadStreamText(QIODevice& stream)
{
    // A sequential device such as a socket cannot seek and is read from where it stands.
    if (!stream.isSequential())
        stream.seek(0);
    return AnsiDecode(stream.readAll());
}

QString ReadFileText(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(PureFormat(QStringLiteral("Cannot open file \"%s\". %s"), fileName, file.errorString()));
    return AnsiDecode(file.readAll());
}

namespace {

int RandomTempNumber()
{
    return static_cast<int>(QRandomGenerator::global()->bounded(10000000));
}

// A name another entry holds, a dangling link included.
bool IsNameTaken(const QString& name)
{
    const QFileInfo info(name);
    return info.exists() || info.isSymLink();
}

} // namespace

QString CreateTempFile(const QString& extension)
{
    const QString folder = TempFolder();
    for (;;) {
        const QString name = PureFormat(QStringLiteral("%s%.8d%s"), folder, RandomTempNumber(), extension);
        QFile file(name);
        // NewOnly checks for the name and creates the file in one step, so two processes cannot
        // both get the same name. The file stays behind, empty and closed, for the caller to fill
        // and delete.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        // Another number is tried only when the name is taken. Any other cause, such as a missing
        // folder, would fail for each number and keep the loop running forever.
        if (!IsNameTaken(name))
            throw EFCreateError(PureFormat(QStringLiteral("Cannot create file \"%s\". %s"), name, file.errorString()));
    }
}

QString CreateTempFolder()
{
    const QString folder = TempFolder();
    for (;;) {
        const QString name = PureFormat(QStringLiteral("%s%.8d"), folder, RandomTempNumber());
        // mkdir fails on an existing name, so it is both the check and the creation.
        if (QDir().mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return name + u'/';
        if (!IsNameTaken(name))
            throw EFCreateError(PureFormat(QStringLiteral("Složku „%s“ nelze vytvořit."), name));
    }
}

QString LoadResourceText(const QString& name, const QString& resourceType)
{
    QFile resource(QLatin1StringView(":/") + resourceType + u'/' + name);
    if (!resource.open(QIODevice::ReadOnly))
        throw EResNotFound(PureFormat(QStringLiteral("Resource %s not found"), name));
    // Resources are read as UTF-8, unlike the files of ReadFileText, which go through AnsiDecode.
    return QString::fromUtf8(resource.readAll());
}

QString EncodeFullRegistryKey(std::uint32_t root, const QString& subKey)
{
    // The order is the numbering of the root constants, counted from 0x80000000: 0x80000002 gives
    // index 2, HKEY_LOCAL_MACHINE. Reordering the list would attach wrong names.
    static const std::array<QString, 7> roots = {
        QStringLiteral("HKEY_CLASSES_ROOT"),     QStringLiteral("HKEY_CURRENT_USER"),
        QStringLiteral("HKEY_LOCAL_MACHINE"),    QStringLiteral("HKEY_USERS"),
        QStringLiteral("HKEY_PERFORMANCE_DATA"), QStringLiteral("HKEY_CURRENT_CONFIG"),
        QStringLiteral("HKEY_DYN_DATA")};
    constexpr std::uint32_t firstRoot = 0x80000000u;
    if (root < firstRoot || root - firstRoot >= roots.size())
        throw ERegistryException(QStringLiteral("EncodeFullRegistryKey unknow root key constant"));
    QString key = roots[root - firstRoot];
    if (!subKey.isEmpty() && !subKey.startsWith(u'\\'))
        key += u'\\';
    return key + subKey;
}
