/*
 * Takes numbers apart into decimal digits and lays them out as general number text. Doubles get
 * their digits from Qt's formatting, exact decimals from their stored digit string, and both hand
 * them over as magnitudes, with the sign read separately. GeneralNumberText sees only the digit
 * source: it settles special values and zero first, then chooses between exponent and plain form
 * by where the point falls.
 */
#include "foundation/text/NumberText.h"

#include "foundation/text/LocaleNumberText.h"

#include <QByteArray>
#include <QLocale>
#include <cmath>
#include <utility>

namespace {

// A digit text plus one in its last place; "999" becomes "1000".
QString Incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return QChar(u'1') + digits;
}

QString WithoutLeadingZeros(const QString& digits)
{
    // Stops before the last digit, so "000" keeps one zero.
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

} // namespace

TSpecialNumber ReadSpecialNumber(QStringView text)
{
    if (text.compare(QLatin1StringView("NAN"), Qt::CaseInsensitive) == 0)
        return TSpecialNumber::Nan;
    if (text.compare(QLatin1StringView("INF"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1StringView("+INF"), Qt::CaseInsensitive) == 0)
        return TSpecialNumber::PlusInfinity;
    if (text.compare(QLatin1StringView("-INF"), Qt::CaseInsensitive) == 0)
        return TSpecialNumber::MinusInfinity;
    return TSpecialNumber::None;
}

bool TDoubleDigits::IsNan() const
{
    return std::isnan(FValue);
}

bool TDoubleDigits::IsInfinite() const
{
    return std::isinf(FValue);
}

TFixedDigits TDoubleDigits::Fixed(int places) const
{
    const QString text = QString::number(std::fabs(FValue), 'f', places);
    const qsizetype point = text.indexOf(u'.');
    // With places 0 there is no point in the text, and the fraction stays empty.
    if (point < 0)
        return {text, QString()};
    return {text.left(point), text.mid(point + 1)};
}

TSignificantDigits TDoubleDigits::Significant(int count) const
{
    if (FValue == 0)
        return {QString(count, u'0'), 0};
    // The text has one digit before its point while Exponent belongs to 0.Digits, hence the + 1
    // below: 1234.5 with count 3 is "1.23e+03", giving "123" and 4.
    const QByteArray text = QByteArray::number(std::fabs(FValue), 'e', count - 1); // d.ddde+xx
    const qsizetype e = text.indexOf('e');
    return {QString::fromLatin1(text.left(e)).remove(u'.'), text.mid(e + 1).toInt() + 1};
}

TExactDigits::TExactDigits(bool negative, QString digits, int scale)
    : FNegative(negative), FDigits(std::move(digits)), FScale(scale)
{
}

TFixedDigits TExactDigits::Fixed(int places) const
{
    // At least one digit before the point, so that the split below has one.
    QString digits = FDigits;
    // Pads so that a digit remains before the point: "5" with scale 2 becomes "005", read as 0.05.
    if (digits.size() <= FScale)
        digits.prepend(QString(FScale - digits.size() + 1, u'0'));
    if (places >= FScale) {
        digits += QString(places - FScale, u'0');
    } else {
        const qsizetype dropped = FScale - places;
        // The first dropped digit alone decides the rounding. 9.95 to one place drops the 5, turns
        // "99" into "100" and splits into "10" and "0".
        const bool up = digits[digits.size() - dropped] >= u'5';
        digits.chop(dropped);
        if (up)
            digits = Incremented(digits);
    }
    return {WithoutLeadingZeros(digits.left(digits.size() - places)), digits.right(places)};
}

TSignificantDigits TExactDigits::Significant(int count) const
{
    if (IsZero())
        return {QString(count, u'0'), 0};
    int exponent = static_cast<int>(FDigits.size()) - FScale;
    if (FDigits.size() <= count)
        return {FDigits + QString(count - FDigits.size(), u'0'), exponent};
    QString digits = FDigits.left(count);
    if (FDigits[count] >= u'5') {
        digits = Incremented(digits);
        // A carry out of the top adds a digit: "9996" to 3 digits goes from "999" to "1000", cut
        // to "100" with the exponent one higher.
        if (digits.size() > count) {
            digits.chop(1);
            ++exponent;
        }
    }
    return {digits, exponent};
}

std::optional<TSignificantDigits> TExactDigits::AllDigits() const
{
    if (FKind != TKind::Finite || IsZero())
        return std::nullopt;
    return TSignificantDigits{FDigits, static_cast<int>(FDigits.size()) - FScale};
}

QString GeneralNumberText(const TNumberDigitSource& number, int precision)
{
    return GeneralNumberText(number, precision, QLocale());
}

QString GeneralNumberText(const TNumberDigitSource& number, int precision, const QLocale& locale)
{
    if (number.IsNan())
        return QStringLiteral("NAN");
    if (number.IsInfinite())
        return number.IsNegative() ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (number.IsZero())
        return QStringLiteral("0");
    const std::optional<TSignificantDigits> all = number.AllDigits();
    TSignificantDigits d = all ? *all : number.Significant(precision);
    // The digits stand after the point in 0.Digits, so trailing zeros go without changing the
    // value; an exact 100 becomes "1" with exponent 3 and gets its zeros back below.
    while (d.Digits.size() > 1 && d.Digits.endsWith(u'0'))
        d.Digits.chop(1);
    const QString sign = number.IsNegative() ? QStringLiteral("-") : QString();
    const QString point = locale.decimalPoint();
    // With precision 15, 0.0001 has exponent -3 and stays plain, while 0.00001 has -4 and becomes
    // "1E-5". Numbers with exact digits skip this branch whatever their size.
    if (!all && (d.Exponent > precision || d.Exponent < -3)) {
        QString mantissa = d.Digits.left(1);
        if (d.Digits.size() > 1)
            mantissa += point + d.Digits.mid(1);
        const int exponent = d.Exponent - 1;
        return sign + mantissa + QChar(u'E') + (exponent < 0 ? QStringLiteral("-") : QString())
            + QString::number(std::abs(exponent));
    }
    if (d.Exponent <= 0)
        return sign + QChar(u'0') + point + QString(-d.Exponent, u'0') + d.Digits;
    if (d.Digits.size() <= d.Exponent)
        return sign + d.Digits + QString(d.Exponent - d.Digits.size(), u'0');
    return sign + d.Digits.left(d.Exponent) + point + d.Digits.mid(d.Exponent);
}
