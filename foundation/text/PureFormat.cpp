/*
 * Expands printf-like format strings over a list of typed arguments, with the separators of a
 * given locale. PureFormat uses the default locale and CzechFormat a fixed one; both go through
 * LocaleFormat, which makes a TFormatter for a single run. The formatter copies plain text, reads
 * each conversion, and takes arguments from left to right through one shared position, so stars
 * and explicit indexes move where the next conversion reads. A malformed conversion, a missing
 * argument or one of the wrong kind raises EConvertError.
 */
#include "foundation/text/PureFormat.h"

#include "foundation/text/CzechFormat.h"
#include "foundation/text/LocaleNumberText.h"

#include "foundation/object/Exception.h"
#include "foundation/object/TPureObject.h"
#include "foundation/text/NumberText.h"

#include <QLocale>
#include <QObject>
#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void RaiseFormatError(const QString& fmt)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
}

QString GroupIntegerPart(const QString& digits, QChar separator)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // Counts from the right end: in "1234567" separators go before indexes 1 and 4, giving the
        // groups 1, 234 and 567. The digits must come without a sign.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

QString FixedText(const QLocale& locale, double value, int precision, bool thousands)
{
    // QString::number writes a plain "." whatever the locale, so the text can be split there and
    // the locale's own separator put in afterwards.
    QString text = QString::number(std::fabs(value), 'f', precision);
    QString intPart = text.section(QChar(u'.'), 0, 0);
    QString fracPart = text.section(QChar(u'.'), 1);
    if (thousands)
        intPart = GroupIntegerPart(intPart, locale.groupSeparator().at(0));
    QString out = intPart;
    if (!fracPart.isEmpty())
        out += locale.decimalPoint() + fracPart;
    // The sign depends on the rounded digits: -0.004 with precision 2 is written as zero without a
    // minus.
    const bool negative =
        value < 0 && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return negative ? QChar(u'-') + out : out;
}

QString ExponentText(const QLocale& locale, double value, int precision, int minExponentDigits, bool plusSign)
{
    const TSignificantDigits d = TDoubleDigits(value).Significant(precision);
    // Zero comes with exponent 0, and taking 1 off would print it as E-001.
    const int exponent = value == 0 ? 0 : d.Exponent - 1;
    QString mantissa = d.Digits.left(1);
    if (d.Digits.size() > 1)
        mantissa += locale.decimalPoint() + d.Digits.mid(1);
    QString exp = QString::number(std::abs(exponent)).rightJustified(minExponentDigits, QChar(u'0'));
    const QString sign = exponent < 0 ? QStringLiteral("-") : (plusSign ? QStringLiteral("+") : QString());
    return (value < 0 ? QStringLiteral("-") : QString()) + mantissa + QChar(u'E') + sign + exp;
}

// Holds references to the locale and the format, which must outlive it. FNextArg is not reset, so
// an object serves one Run.
class TFormatter
{
public:
    TFormatter(const QLocale& locale, const QString& fmt, std::span<const TPureFormatArg> args)
        : FLocale(locale), FFmt(fmt), FArgs(args)
    {
    }

    QString Run()
    {
        QString out;
        out.reserve(FFmt.size() + 16 * qsizetype(FArgs.size()));
        qsizetype i = 0;
        const qsizetype n = FFmt.size();
        while (i < n) {
            const qsizetype percent = FFmt.indexOf(QChar(u'%'), i);
            if (percent < 0) {
                out += QStringView(FFmt).mid(i);
                break;
            }
            out += QStringView(FFmt).mid(i, percent - i);
            i = percent + 1;
            if (i >= n)
                RaiseFormatError(FFmt);
            if (FFmt[i] == u'%') {
                out += QChar(u'%');
                ++i;
                continue;
            }
            i = Conversion(i, out);
        }
        return out;
    }

private:
    // Reads "[index:][-][width][.precision]type" from position i.
    qsizetype Conversion(qsizetype i, QString& out)
    {
        bool leftAlign = false;
        int width = -1;
        int precision = -1;
        int number = -1;
        // The first number may be an index or a width; only a ":" after it tells. "%1:5d" reads 1,
        // moves to argument 1, then reads 5 as the width.
        i = Number(i, number);
        if (i < FFmt.size() && FFmt[i] == u':') {
            if (number < 0)
                number = 0;
            FNextArg = number;
            number = -1;
            i = Number(i + 1, number);
        }
        if (number < 0 && i < FFmt.size() && FFmt[i] == u'-') {
            leftAlign = true;
            i = Number(i + 1, number);
        }
        width = number;
        if (i < FFmt.size() && FFmt[i] == u'.') {
            int p = -1;
            i = Number(i + 1, p);
            // A point without digits means precision 0, while no point leaves -1 for the default
            // of the type.
            precision = p < 0 ? 0 : p;
        }
        if (i >= FFmt.size())
            RaiseFormatError(FFmt);
        const QChar type = FFmt[i].toLower();
        QString text = Convert(type, precision);
        if (width > text.size())
            text = leftAlign ? text.leftJustified(width) : text.rightJustified(width);
        out += text;
        return i + 1;
    }

    // A run of digits or "*" (taken from the arguments); -1 when absent.
    qsizetype Number(qsizetype i, int& value)
    {
        if (i < FFmt.size() && FFmt[i] == u'*') {
            // A star uses up an argument before the value does: "%*.*f" takes width, precision and
            // value in that order.
            const TPureFormatArg& arg = NextArg();
            if (arg.Kind() != TPureFormatArg::TKind::Integer)
                RaiseFormatError(FFmt);
            value = int(arg.Int());
            return i + 1;
        }
        qsizetype j = i;
        int v = 0;
        while (j < FFmt.size() && FFmt[j].isDigit()) {
            v = v * 10 + FFmt[j].digitValue();
            ++j;
        }
        // With nothing read, value is left alone, so the caller's -1 still marks it as absent.
        if (j > i)
            value = v;
        return j;
    }

    const TPureFormatArg& NextArg()
    {
        if (FNextArg < 0 || FNextArg >= int(FArgs.size()))
            RaiseFormatError(FFmt);
        return FArgs[FNextArg++];
    }

    static bool IsInteger(const TPureFormatArg& a)
    {
        return a.Kind() == TPureFormatArg::TKind::Integer || a.Kind() == TPureFormatArg::TKind::Int64;
    }

    QString Convert(QChar type, int precision)
    {
        const TPureFormatArg& arg = NextArg();
        using K = TPureFormatArg::TKind;
        switch (type.unicode()) {
        case u'd':
        case u'u':
        case u'x': {
            if (!IsInteger(arg))
                RaiseFormatError(FFmt);
            std::int64_t v = arg.Int();
            bool negative = false;
            QString digits;
            if (type == u'd') {
                negative = v < 0;
                // Negating as unsigned gives the right magnitude even for the lowest 64-bit value,
                // which has no positive counterpart in its own type.
                digits = QString::number(negative ? -static_cast<quint64>(v) : static_cast<quint64>(v));
            } else {
                // An Integer argument is cut to 32 bits first: -1 prints as FFFFFFFF with x, but
                // as sixteen F's when it is Int64.
                quint64 u = arg.Kind() == K::Integer ? quint64(std::uint32_t(std::int32_t(v))) : quint64(v);
                digits = type == u'u' ? QString::number(u) : QString::number(u, 16).toUpper();
            }
            // Precision is the least number of digits and the sign comes on top, so "%.3d" of -5
            // is "-005".
            if (precision > digits.size())
                digits = digits.rightJustified(precision, QChar(u'0'));
            return negative ? QChar(u'-') + digits : digits;
        }
        case u'e':
        case u'f':
        case u'g':
        case u'n':
        case u'm': {
            if (arg.Kind() != K::Float && !IsInteger(arg))
                RaiseFormatError(FFmt);
            const double v = arg.Kind() == K::Float ? arg.Float() : double(arg.Int());
            // Here precision means significant digits: absent or above 18 gives 15, and 0 is
            // raised to 1 because the mantissa needs a digit.
            if (type == u'e')
                return ExponentText(FLocale, v, precision < 0 || precision > 18 ? 15 : std::max(precision, 1), 3, true);
            if (type == u'g')
                return GeneralNumberText(TDoubleDigits(v),
                                         precision < 0 || precision > 18 ? 15 : std::max(precision, 1), FLocale);
            if (type == u'm')
                return FLocale.toCurrencyString(v, FLocale.currencySymbol(), precision < 0 ? 2 : precision);
            return FixedText(FLocale, v, precision < 0 ? 2 : std::min(precision, 18), type == u'n');
        }
        case u'p':
            if (arg.Kind() != K::Pointer)
                RaiseFormatError(FFmt);
            return PointerText(arg.Pointer());
        case u's': {
            if (arg.Kind() != K::String && arg.Kind() != K::Char && !arg.IsReference())
                RaiseFormatError(FFmt);
            // For texts precision is a maximum length.
            return precision >= 0 ? arg.Text().left(precision) : arg.Text();
        }
        default:
            RaiseFormatError(FFmt);
        }
    }

    const QLocale& FLocale;
    const QString& FFmt;
    std::span<const TPureFormatArg> FArgs;
    int FNextArg = 0;
};

} // namespace

TPureFormatArg TPureFormatArg::Class(const QString& className)
{
    return TPureFormatArg(TKind::Class, className.isEmpty() ? QStringLiteral("nil") : className);
}

QString TPureFormatArg::InterfaceText(YPureObject* v)
{
    return v ? v->ToString() : QStringLiteral("nil");
}

QString TPureFormatArg::ComponentText(const QObject* v)
{
    if (!v)
        return QStringLiteral("nil");
    // Both values go in by one arg call, so a "%2" inside the first is not replaced in turn.
    return QStringLiteral("<%1: Name=%2>").arg(QString::fromLatin1(v->metaObject()->className()), v->objectName());
}

namespace {

QString LocaleFormat(const QLocale& locale, const QString& fmt, std::span<const TPureFormatArg> args)
{
    bool converted = false;
    for (const TPureFormatArg& a : args)
        converted = converted || a.IsReference();
    // TFormatter knows no o conversion. It is rewritten as s only when some argument is a
    // reference; otherwise it ends in the format error.
    if (converted && fmt.contains(QLatin1StringView("%o"))) {
        QString adapted = fmt;
        adapted.replace(QLatin1StringView("%o"), QLatin1StringView("%s"));
        return TFormatter(locale, adapted, args).Run();
    }
    return TFormatter(locale, fmt, args).Run();
}

} // namespace

QString PureFormat(const QString& fmt, std::span<const TPureFormatArg> args)
{
    // The temporary locale lives until the whole call has returned, which covers the reference
    // TFormatter keeps.
    return LocaleFormat(QLocale(), fmt, args);
}

QString CzechFormat(const QString& fmt, std::span<const TPureFormatArg> args)
{
    static const QLocale czech(QLocale::Czech, QLocale::Czechia);
    return LocaleFormat(czech, fmt, args);
}
