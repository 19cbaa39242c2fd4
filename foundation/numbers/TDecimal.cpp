/*
 * Decimal arithmetic on a signed 128-bit mantissa of at most 38 digits and a scale, the value
 * being mantissa × 10^-scale, with NaN and two infinities beside the finite numbers. Text is split
 * into sign, digits and exponent, then fitted into that form. Sums and products try 128 bits first
 * and fall back to an exact 256-bit result that is rounded once, half to even; quotients are
 * computed wide. Arithmetic raises EOverflow when a result is too large, while parsing answers
 * nullopt. A mantissa may keep trailing zeros, so equal values can differ in scale, which
 * comparison and text output allow for.
 */
#include "foundation/numbers/TDecimal.h"

#include "foundation/numbers/TUInt256.h"
#include "foundation/text/PureFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

using TUInt128 = unsigned __int128;

// Built at compile time. The last entry, 10^38, is below 2^127, so even the limit itself fits a
// signed mantissa.
constexpr std::array<TUInt128, TDecimal::MaxDigits + 1> PowersOfTen = [] {
    std::array<TUInt128, TDecimal::MaxDigits + 1> powers{};
    powers[0] = 1;
    for (int i = 1; i <= TDecimal::MaxDigits; ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();
// The first magnitude a mantissa cannot hold.
constexpr TUInt128 MantissaLimit = PowersOfTen[TDecimal::MaxDigits];
// The largest power of ten that fits 64 bits; WriteDigits splits by it so that the digit loops
// work on 64-bit numbers.
constexpr std::uint64_t TenToThe19 = 10'000'000'000'000'000'000ULL;

// A wide magnitude (below 10^77) with more places than this rounds to zero.
constexpr std::int64_t VanishingScale = 77 + TDecimal::MaxScale + 1;

int DigitCount(TUInt128 value)
{
    // The index of the first power above the value is its digit count: 999 stops at 10^3 and gives
    // 3, 1000 stops at 10^4 and gives 4. Zero gives 0.
    const auto above = std::upper_bound(PowersOfTen.begin(), PowersOfTen.end(), value);
    return static_cast<int>(above - PowersOfTen.begin());
}

// Writes the decimal digits of a value so that they end at `end`; answers
// where they begin. 39 characters are always enough.
char* WriteDigits(TUInt128 value, char* end)
{
    char* p = end;
    // Each chunk writes exactly 19 digits, its zeros included, because higher digits follow on the
    // left. A value of at least 2^64 leaves at least 1 after the division, so those zeros cannot
    // become leading ones.
    while (value >> 64 != 0) {
        std::uint64_t chunk = static_cast<std::uint64_t>(value % TenToThe19);
        value /= TenToThe19;
        for (int i = 0; i < 19; ++i) {
            *--p = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    std::uint64_t rest = static_cast<std::uint64_t>(value);
    // Runs at least once, so that zero is written as "0".
    do {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    return p;
}

QString DigitsText(TUInt128 value)
{
    char buffer[40];
    char* const end = buffer + sizeof buffer;
    const char* begin = WriteDigits(value, end);
    return QString::fromLatin1(begin, end - begin);
}

[[noreturn]] void RaiseOverflow()
{
    throw EOverflow(QStringLiteral("Výsledek výpočtu má více než 38 číslic před desetinnou čárkou, s tak velkým "
                                   "číslem program nepočítá."));
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsSign(QChar c)
{
    // The typographic minus U+2212 counts as a sign too; callers treat whatever sign is not a plus
    // as negative.
    return c == u'+' || c == u'-' || c == u'\u2212';
}

// The sign and digits of a number text, before they become a decimal:
// value = ±Digits × 10^Exponent, Digits without leading zeros (empty for zero).
struct TNumberParts
{
    bool Negative = false;
    QString Digits;
    std::int64_t Exponent = 0;
};

// Accepts an optional sign, digits with at most one decimal point and an optional exponent, and
// the whole text must be used up. "-0.0250e3" gives Digits "250" and Exponent -4 + 3 = -1, that is
// -25.0.
std::optional<TNumberParts> ReadNumberParts(QStringView text, QStringView decimalPoint)
{
    // Far enough beyond every decimal that a longer exponent changes nothing,
    // near enough that no sum with it overflows.
    constexpr std::int64_t ExponentCap = 1'000'000'000;
    TNumberParts parts;
    parts.Digits.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && IsSign(text[i]))
        parts.Negative = text[i++] != u'+';
    bool anyDigit = false;
    bool afterPoint = false;
    while (i < n) {
        if (IsAsciiDigit(text[i])) {
            anyDigit = true;
            // A leading zero is not stored, yet after the point it still lowers the exponent:
            // "0.05" becomes "5" with Exponent -2.
            if (!parts.Digits.isEmpty() || text[i] != u'0')
                parts.Digits += text[i];
            if (afterPoint)
                --parts.Exponent;
            ++i;
        } else if (!afterPoint && !decimalPoint.isEmpty() && text.mid(i).startsWith(decimalPoint)) {
            // The point may be longer than one character, hence the step by its size. An empty
            // decimalPoint admits no fraction.
            afterPoint = true;
            i += decimalPoint.size();
        } else {
            break;
        }
    }
    // Rejects a lone sign or point, while "5." and ".5" pass.
    if (!anyDigit)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && IsSign(text[i]))
            negativeExponent = text[i++] != u'+';
        if (i == n || !IsAsciiDigit(text[i]))
            return std::nullopt;
        std::int64_t exponent = 0;
        // Capping at every step keeps the multiplication by ten far from overflow, however many
        // digits the exponent has.
        for (; i < n && IsAsciiDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + text[i].digitValue(), ExponentCap);
        parts.Exponent += negativeExponent ? -exponent : exponent;
    }
    // Anything left over, such as a second point, makes the text no number.
    if (i != n)
        return std::nullopt;
    return parts;
}

TUInt128 DigitsValue(QStringView digits)
{
    // There is no overflow check: callers pass at most 38 digits. No digits give 0.
    TUInt128 value = 0;
    for (QChar c : digits)
        value = value * 10 + static_cast<unsigned>(c.unicode() - u'0');
    return value;
}

} // namespace

// The operations that work on the representation.
class TDecimalArithmetic
{
public:
    static TUInt128 Magnitude(const TDecimal& value)
    {
        // The negation cannot overflow, since a mantissa stays below 10^38 in magnitude.
        return value.FMantissa < 0 ? static_cast<TUInt128>(-value.FMantissa) : static_cast<TUInt128>(value.FMantissa);
    }

    static TDecimal Make(bool negative, TUInt128 magnitude, int scale)
    {
        // Checks nothing: the caller must pass a magnitude below 10^38 and a scale from 0 to
        // MaxScale.
        const auto mantissa = static_cast<__int128>(magnitude);
        return TDecimal(negative ? -mantissa : mantissa, scale);
    }

    // A magnitude of any scale, negative ones included, as the nearest decimal.
    static TDecimal Normalized(TUInt256 magnitude, bool negative, std::int64_t scale)
    {
        // Leaving early for a vanishing scale also bounds the number of places to drop below.
        if (magnitude.IsZero() || scale > VanishingScale)
            return TDecimal();
        const int digits = magnitude.DigitCount();
        // digits - scale counts the digits before the point: 5 with scale -38 would have 39.
        if (digits - scale > TDecimal::MaxDigits)
            RaiseOverflow();
        // The missing zeros are written out, as a stored scale is not negative. The check above
        // guarantees at most 38 digits, so the low half holds the whole product.
        if (scale < 0)
            return Make(negative, (magnitude * TUInt256::PowerOfTen(static_cast<int>(-scale))).Low(), 0);
        // Drops as many digits as the stricter limit demands: 40 digits at scale 5, if the places
        // are within MaxScale, lose 2 and end at scale 3. The overflow check ensures that the
        // scale stays at or above zero.
        const auto dropped = std::max<std::int64_t>({0, scale - TDecimal::MaxScale, digits - TDecimal::MaxDigits});
        magnitude.DivideByPowerOfTenHalfEven(static_cast<int>(dropped));
        scale -= dropped;
        TUInt128 mantissa = magnitude.Low();
        // Rounding 38 nines up gives 10^38, one digit too many. It is stored as 10^37 with one
        // place fewer, which is impossible when no place is left.
        if (mantissa == MantissaLimit) {
            mantissa = PowersOfTen[TDecimal::MaxDigits - 1];
            if (--scale < 0)
                RaiseOverflow();
        }
        return Make(negative && mantissa != 0, mantissa, static_cast<int>(scale));
    }

    static TUInt256 Aligned(const TDecimal& value, int scale)
    {
        // The scale must be at least the value's own; callers pass the larger of two scales.
        return TUInt256(Magnitude(value)) * TUInt256::PowerOfTen(scale - value.FScale);
    }

    static std::optional<TDecimal> FromParts(const TNumberParts& parts)
    {
        // Works on the digit text because it can be longer than any integer type here. A number
        // that is too large gives nullopt, and the caller chooses the error.
        if (parts.Digits.isEmpty())
            return TDecimal();
        const std::int64_t length = parts.Digits.size();
        if (length + parts.Exponent > TDecimal::MaxDigits)
            return std::nullopt;
        std::int64_t scale = -parts.Exponent;
        if (scale < 0)
            return Make(parts.Negative, DigitsValue(parts.Digits) * PowersOfTen[-scale], 0);
        const auto dropped = std::max<std::int64_t>({0, scale - TDecimal::MaxScale, length - TDecimal::MaxDigits});
        const QStringView digits(parts.Digits);
        // Becomes 0 when every digit is dropped; the mantissa is then 0 until rounding may raise
        // it to 1.
        const qsizetype kept = std::max<std::int64_t>(length - dropped, 0);
        TUInt128 mantissa = DigitsValue(digits.left(kept));
        if (dropped > 0) {
            // Digits never start with a zero, so dropping them all drops a
            // non-zero part below the first dropped place.
            const QChar firstDropped = dropped <= length ? digits[kept] : QChar(u'0');
            // With more places dropped than there are digits, the first dropped place is an
            // implied zero, so the value rounds down to zero.
            const QStringView below = dropped <= length ? digits.mid(kept + 1) : digits;
            const bool belowNonZero = std::any_of(below.begin(), below.end(), [](QChar c) { return c != u'0'; });
            // Half goes to the even neighbour: 12 followed by "5" stays 12, 13 followed by "5"
            // becomes 14, and 12 followed by "51" becomes 13.
            if (firstDropped > u'5' || (firstDropped == u'5' && (belowNonZero || (mantissa & 1) != 0)))
                ++mantissa;
            scale -= dropped;
        }
        if (mantissa == MantissaLimit) {
            mantissa = PowersOfTen[TDecimal::MaxDigits - 1];
            if (--scale < 0)
                return std::nullopt;
        }
        return Make(parts.Negative && mantissa != 0, mantissa, static_cast<int>(scale));
    }

    static TDecimal Sum(const TDecimal& a, const TDecimal& b)
    {
        if (!a.IsFinite() || !b.IsFinite()) {
            // Opposite infinities have no sum; otherwise an infinite operand decides the result.
            if (a.IsNan() || b.IsNan() || (a.IsInfinite() && b.IsInfinite() && a.FKind != b.FKind))
                return TDecimal::Nan();
            return a.IsInfinite() ? a : b;
        }
        const int scale = std::max(a.FScale, b.FScale);
        // Brings a mantissa to the common scale and answers false if that overflows 128 bits,
        // which sends the sum to the wide path.
        const auto alignedFits = [scale](const TDecimal& value, __int128& aligned) {
            aligned = value.FMantissa;
            return value.FScale == scale
                || !__builtin_mul_overflow(aligned, static_cast<__int128>(PowersOfTen[scale - value.FScale]), &aligned);
        };
        __int128 x = 0;
        __int128 y = 0;
        __int128 sum = 0;
        const bool fits = alignedFits(a, x) && alignedFits(b, y) && !__builtin_add_overflow(x, y, &sum);
        // Fitting 128 bits is not enough, because that type reaches past 10^38.
        if (fits && sum > -static_cast<__int128>(MantissaLimit) && sum < static_cast<__int128>(MantissaLimit))
            return TDecimal(sum, scale);
        const TUInt256 left = Aligned(a, scale);
        const TUInt256 right = Aligned(b, scale);
        const bool leftNegative = a.FMantissa < 0;
        const bool rightNegative = b.FMantissa < 0;
        // The wide type is handled as a magnitude, so the signs are settled here: equal signs add,
        // otherwise the smaller is taken from the larger and the larger gives the sign. 3 + (-5)
        // yields 5 - 3 with a minus.
        if (leftNegative == rightNegative)
            return Normalized(left + right, leftNegative, scale);
        if (left >= right)
            return Normalized(left - right, leftNegative, scale);
        return Normalized(right - left, rightNegative, scale);
    }

    // a × b × 10^-extraScale, rounded once.
    static TDecimal Product(const TDecimal& a, const TDecimal& b, int extraScale)
    {
        if (!a.IsFinite() || !b.IsFinite()) {
            // Infinity times zero has no value, so it is NaN like an operand that already is.
            if (a.IsNan() || b.IsNan() || a.IsZero() || b.IsZero())
                return TDecimal::Nan();
            return TDecimal::Infinity(a.IsNegative() != b.IsNegative());
        }
        const TUInt128 x = Magnitude(a);
        const TUInt128 y = Magnitude(b);
        const bool negative = (a.FMantissa < 0) != (b.FMantissa < 0);
        const int scale = a.FScale + b.FScale + extraScale;
        // Two factors below 2^64 cannot overflow a 128-bit product. 1.25 × 0.4 is 125 × 4 = 500 at
        // scale 3, stored as 0.500.
        if (x >> 64 == 0 && y >> 64 == 0) {
            const TUInt128 product = x * y;
            if (product < MantissaLimit && scale <= TDecimal::MaxScale)
                return Make(negative && product != 0, product, scale);
        }
        return Normalized(TUInt256(x) * TUInt256(y), negative, scale);
    }

    static TDecimal Quotient(const TDecimal& a, const TDecimal& b)
    {
        if (!a.IsFinite() || !b.IsFinite()) {
            if (a.IsNan() || b.IsNan() || (a.IsInfinite() && b.IsInfinite()))
                return TDecimal::Nan();
            if (a.IsInfinite())
                return TDecimal::Infinity(a.IsNegative() != b.IsNegative());
            // A finite number divided by an infinity is zero. Infinite operands are settled before
            // the zero test, so infinity divided by zero does not raise.
            return TDecimal();
        }
        if (b.IsZero())
            throw EZeroDivide(PureFormat(QStringLiteral("Division of %s by zero."), a.ToText()));
        if (a.IsZero())
            return TDecimal();
        const TUInt128 dividend = Magnitude(a);
        const TUInt128 divisor = Magnitude(b);
        // As many places as keep the quotient within 38 digits and the scale
        // within its limit: the digit counts leave two candidates.
        const int scaleLimitedPlaces = TDecimal::MaxScale - a.FScale + b.FScale;
        const int digitLimitedPlaces = TDecimal::MaxDigits + DigitCount(divisor) - DigitCount(dividend);
        // Where the digit limit is the stricter, 1/3 keeps 38 places, but for 5/3 that would give
        // 39 digits, so one is taken off. Neither candidate can make places negative.
        int places = std::min(scaleLimitedPlaces, digitLimitedPlaces);
        if (places == digitLimitedPlaces
            && TUInt256(dividend) * TUInt256::PowerOfTen(places)
                   >= TUInt256(divisor) * TUInt256::PowerOfTen(TDecimal::MaxDigits))
            --places;
        TUInt256 wide = TUInt256(dividend) * TUInt256::PowerOfTen(places);
        // The division leaves the quotient in wide and returns the remainder.
        const TUInt128 remainder = wide.DivideWithRemainder(divisor);
        TUInt128 quotient = wide.Low();
        const TUInt128 rest = divisor - remainder;
        // Comparing the remainder with what is missing to the divisor tests against one half
        // without halving an odd divisor.
        if (remainder > rest || (remainder == rest && (quotient & 1) != 0))
            ++quotient;
        int scale = places + a.FScale - b.FScale;
        if (quotient == MantissaLimit) {
            quotient = PowersOfTen[TDecimal::MaxDigits - 1];
            --scale;
        }
        // Fewer places than the operands' scales ask for means more than 38
        // digits before the point.
        if (scale < 0)
            RaiseOverflow();
        // An exact quotient sheds the zeros that the extra places brought: 1/4 comes out as 25
        // followed by zeros and ends as 25 at scale 2. A rounded quotient keeps its digits.
        if (remainder == 0) {
            while (scale > 0 && quotient % 10 == 0) {
                quotient /= 10;
                --scale;
            }
        }
        return Make((a.FMantissa < 0) != (b.FMantissa < 0), quotient, scale);
    }

    static std::partial_ordering Compare(const TDecimal& a, const TDecimal& b)
    {
        if (a.IsNan() || b.IsNan())
            return std::partial_ordering::unordered;
        if (a.IsInfinite() || b.IsInfinite()) {
            const auto rank = [](const TDecimal& value) {
                // Finite values rank 0 between the infinities, and two infinities of the same sign
                // are equal.
                return value.IsInfinite() ? (value.IsNegative() ? -1 : 1) : 0;
            };
            return rank(a) <=> rank(b);
        }
        const int leftSign = a.FMantissa < 0 ? -1 : (a.FMantissa > 0 ? 1 : 0);
        const int rightSign = b.FMantissa < 0 ? -1 : (b.FMantissa > 0 ? 1 : 0);
        if (leftSign != rightSign)
            return leftSign <=> rightSign;
        std::strong_ordering magnitudes = std::strong_ordering::equal;
        // Equal scales compare directly; otherwise both are widened to the larger scale, so 1.5
        // and 1.50 are equal.
        if (a.FScale == b.FScale) {
            magnitudes = Magnitude(a) <=> Magnitude(b);
        } else {
            const int scale = std::max(a.FScale, b.FScale);
            magnitudes = Aligned(a, scale) <=> Aligned(b, scale);
        }
        // For negatives the larger magnitude is the smaller number; comparing 0 with the ordering
        // reverses it.
        return leftSign < 0 ? 0 <=> magnitudes : magnitudes;
    }
};

std::optional<TDecimal> TDecimal::Parse(QStringView text, QStringView decimalPoint)
{
    const QStringView trimmed = text.trimmed();
    switch (ReadSpecialNumber(trimmed)) {
    case TSpecialNumber::Nan:
        return Nan();
    case TSpecialNumber::PlusInfinity:
        return Infinity();
    case TSpecialNumber::MinusInfinity:
        return Infinity(true);
    case TSpecialNumber::None:
        break;
    }
    const std::optional<TNumberParts> parts = ReadNumberParts(trimmed, decimalPoint);
    // nullopt means either that the text is no number or that the number is too large; callers
    // cannot tell which.
    return parts ? TDecimalArithmetic::FromParts(*parts) : std::nullopt;
}

TDecimal TDecimal::FromText(QStringView text)
{
    if (const std::optional<TDecimal> value = Parse(text, u"."))
        return *value;
    throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid decimal value"), text.toString()));
}

TDecimal TDecimal::FromDouble(double value)
{
    if (std::isnan(value))
        return Nan();
    if (std::isinf(value))
        return Infinity(value < 0);
    // The standard writer's shortest round-trip form: "2.675", "1e+20".
    char buffer[32];
    // Going through text makes 2.675 exactly 2.675 instead of the long binary fraction the double
    // holds.
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const QString text = QString::fromLatin1(buffer, end - buffer);
    if (const std::optional<TDecimal> decimal = Parse(text, u"."))
        return *decimal;
    // The text is a well-formed number, so a failed parse can only mean that it is too large. Tiny
    // values round to zero instead.
    throw EOverflow(PureFormat(QStringLiteral("The double %s is beyond the decimal range."), text));
}

double TDecimal::ToDouble() const
{
    switch (FKind) {
    case TKind::Nan:
        return std::numeric_limits<double>::quiet_NaN();
    case TKind::PlusInfinity:
        return std::numeric_limits<double>::infinity();
    case TKind::MinusInfinity:
        return -std::numeric_limits<double>::infinity();
    case TKind::Finite:
        break;
    }
    // "-<digits>e-<scale>", read by the correctly rounding standard reader.
    char buffer[48];
    // Digits grow leftwards from here with room for a sign, and the seven characters behind hold
    // the exponent. 12.5 becomes "125e-1".
    char* digitsEnd = buffer + 41;
    char* begin = WriteDigits(TDecimalArithmetic::Magnitude(*this), digitsEnd);
    if (FMantissa < 0)
        *--begin = '-';
    char* end = digitsEnd;
    *end++ = 'e';
    *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, static_cast<int>(FScale)).ptr;
    double value = 0;
    std::from_chars(begin, end, value);
    return value;
}

QString TDecimal::ToText() const
{
    if (IsNan())
        return QStringLiteral("NAN");
    if (IsInfinite())
        return IsNegative() ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (FMantissa == 0)
        return QStringLiteral("0");
    QString digits = DigitsText(TDecimalArithmetic::Magnitude(*this));
    int scale = FScale;
    // Only zeros after the point are removed, so 100 at scale 0 stays "100".
    while (scale > 0 && digits.endsWith(u'0')) {
        digits.chop(1);
        --scale;
    }
    if (scale > 0) {
        // Pads so that one zero stands before the point: 5 at scale 3 becomes "0005", then
        // "0.005".
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - scale, u'.');
    }
    return FMantissa < 0 ? QChar(u'-') + digits : digits;
}

TExactDigits TDecimal::Digits() const
{
    switch (FKind) {
    case TKind::Nan:
        return TExactDigits::Nan();
    case TKind::PlusInfinity:
    case TKind::MinusInfinity:
        return TExactDigits::Infinite(IsNegative());
    case TKind::Finite:
        break;
    }
    // Passes the stored digits and scale unchanged, trailing zeros included, unlike ToText.
    return TExactDigits(FMantissa < 0, DigitsText(TDecimalArithmetic::Magnitude(*this)), FScale);
}

TDecimal TDecimal::operator-() const
{
    switch (FKind) {
    case TKind::Nan:
        return *this;
    case TKind::PlusInfinity:
        return Infinity(true);
    case TKind::MinusInfinity:
        return Infinity();
    case TKind::Finite:
        break;
    }
    return TDecimal(-FMantissa, FScale);
}

TDecimal operator+(const TDecimal& a, const TDecimal& b)
{
    return TDecimalArithmetic::Sum(a, b);
}

TDecimal operator*(const TDecimal& a, const TDecimal& b)
{
    return TDecimalArithmetic::Product(a, b, 0);
}

TDecimal operator/(const TDecimal& a, const TDecimal& b)
{
    return TDecimalArithmetic::Quotient(a, b);
}

TDecimal TDecimal::PercentOf(const TDecimal& percent) const
{
    // The extra scale of 2 divides by 100 within the product, so there is one rounding: 15 percent
    // of 200 is 3000 at scale 2, or 30.
    return TDecimalArithmetic::Product(*this, percent, 2);
}

TDecimal TDecimal::ScaledByPowerOfTen(int exponent) const
{
    if (!IsFinite() || FMantissa == 0)
        return IsFinite() ? TDecimal() : *this;
    // Computed in 64 bits so that an extreme exponent cannot overflow. If the scale stays in range
    // the mantissa is untouched; 1.5 shifted by 3 would need scale -2, so Normalized writes it as
    // 1500.
    const std::int64_t scale = std::int64_t{FScale} - exponent;
    if (scale >= 0 && scale <= MaxScale)
        return TDecimal(FMantissa, static_cast<int>(scale));
    return TDecimalArithmetic::Normalized(TDecimalArithmetic::Magnitude(*this), FMantissa < 0, scale);
}

TDecimal TDecimal::RoundedToWhole() const
{
    if (!IsFinite())
        return *this;
    const TUInt128 magnitude = TDecimalArithmetic::Magnitude(*this);
    const TUInt128 unit = PowersOfTen[FScale];
    TUInt128 rounded = magnitude / unit;
    const TUInt128 remainder = magnitude - rounded * unit;
    const TUInt128 rest = unit - remainder;
    // Half goes to even: 2.5 leaves 2 with remainder 5 and rest 5 and stays 2, while 3.5 becomes
    // 4. At scale 0 the remainder is 0 and nothing changes.
    if (remainder > rest || (remainder == rest && (rounded & 1) != 0))
        ++rounded;
    // Below 10^38 still: a value of 38 whole digits has no places to round.
    const auto whole = static_cast<__int128>(rounded);
    return TDecimal(FMantissa < 0 ? -whole : whole, 0);
}

std::optional<std::int64_t> TDecimal::RoundedToInt64() const
{
    if (!IsFinite())
        return std::nullopt;
    const TDecimal whole = RoundedToWhole();
    // Checked after rounding and in 128 bits, before the narrowing cast could lose anything.
    if (whole.FMantissa < std::numeric_limits<std::int64_t>::min()
        || whole.FMantissa > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return static_cast<std::int64_t>(whole.FMantissa);
}

std::partial_ordering operator<=>(const TDecimal& a, const TDecimal& b)
{
    return TDecimalArithmetic::Compare(a, b);
}
