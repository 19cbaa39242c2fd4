#pragma once

#include "foundation/object/Exception.h"
#include "foundation/text/NumberText.h"

#include <QString>
#include <QStringView>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>

// Arithmetic faults, raised where the platform's floating-point unit raised
// them, so that a page's error handling reports them.
PURE_EXCEPTION(EMathError, Exception)
PURE_EXCEPTION(EInvalidOp, EMathError)
PURE_EXCEPTION(EOverflow, EMathError)
PURE_EXCEPTION(EZeroDivide, EMathError)

// An exact decimal number for amounts: a signed integer mantissa of at most
// 38 digits and a scale of 0 to 38 places (value = mantissa × 10^-scale), or
// not-a-number, or an infinity.
//
// The mantissa is a GCC/Clang __int128: 38 digits fit below 2^127 with room
// to spare, the compilers do its arithmetic in registers, and a pair of
// 64-bit words would only spell out the same carries by hand. Intermediate
// results are 256 bits wide (TUInt256), so that every operation rounds once.
//
// Addition, subtraction and multiplication are exact whenever the result fits
// 38 digits and 38 places; division, PercentOf, reading a longer text and a
// result of more than 38 digits round to the nearest value of the type, a tie
// to the even digit. A finite result beyond ±(10^38 − 1) raises EOverflow and
// a division of a finite number by zero raises EZeroDivide, as the platform's
// floating-point unit did. Not-a-number and the infinities come only from
// texts and doubles that carry them; they propagate as in IEEE arithmetic
// (∞ − ∞ and 0 × ∞ give not-a-number). There is no negative zero.
//
// Equality and order are by value (2.5 equals 2.50); not-a-number is
// unordered and equal to nothing, itself included.
class TDecimal
{
public:
    static constexpr int MaxDigits = 38;
    static constexpr int MaxScale = 38;

    constexpr TDecimal() = default;
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    constexpr TDecimal(T value) : FMantissa(value)
    {
    }
    // mantissa × 10^-scale for a scale of 0 to MaxScale.
    static constexpr TDecimal FromScaled(std::int64_t mantissa, int scale);
    static TDecimal Nan() { return TDecimal(TKind::Nan); }
    static TDecimal Infinity(bool negative = false)
    {
        return TDecimal(negative ? TKind::MinusInfinity : TKind::PlusInfinity);
    }

    // The decimal of the double's shortest round-trip text ("2.675" for the
    // double nearest to 2.675); values below 5 × 10^-39 become 0, values of
    // 10^38 or more raise EOverflow.
    static TDecimal FromDouble(double value);
    // The nearest double.
    double ToDouble() const;

    // Reads an optional sign, digits with at most one decimal point, and an
    // optional exponent ("e" or "E", sign, digits), blanks around allowed;
    // or "NAN", "INF", "+INF", "-INF" in any letter case. None for any other
    // text and for a number beyond the type's range. Digits beyond the
    // precision are rounded.
    static std::optional<TDecimal> Parse(QStringView text, QStringView decimalPoint);
    // Parse with "." as the decimal point; raises EConvertError.
    static TDecimal FromText(QStringView text);
    // The shortest text that reads back as the same value: "-1234.5", "0",
    // "NAN", "INF", "-INF"; "." as the decimal point, no exponent.
    QString ToText() const;
    // The digits the number texts are written from (FormatFloat, FloatToText).
    TExactDigits Digits() const;

    bool IsNan() const { return FKind == TKind::Nan; }
    bool IsInfinite() const { return FKind == TKind::PlusInfinity || FKind == TKind::MinusInfinity; }
    bool IsFinite() const { return FKind == TKind::Finite; }
    bool IsZero() const { return IsFinite() && FMantissa == 0; }
    bool IsNegative() const { return FKind == TKind::MinusInfinity || (IsFinite() && FMantissa < 0); }
    int Scale() const { return FScale; }

    TDecimal operator-() const;
    TDecimal Abs() const { return IsNegative() ? -*this : *this; }
    friend TDecimal operator+(const TDecimal& a, const TDecimal& b);
    friend TDecimal operator-(const TDecimal& a, const TDecimal& b) { return a + -b; }
    friend TDecimal operator*(const TDecimal& a, const TDecimal& b);
    friend TDecimal operator/(const TDecimal& a, const TDecimal& b);
    TDecimal& operator+=(const TDecimal& other) { return *this = *this + other; }
    TDecimal& operator-=(const TDecimal& other) { return *this = *this - other; }
    TDecimal& operator*=(const TDecimal& other) { return *this = *this * other; }
    TDecimal& operator/=(const TDecimal& other) { return *this = *this / other; }
    // This × percent / 100, rounded once.
    TDecimal PercentOf(const TDecimal& percent) const;
    // This × 10^exponent: the decimal point moved, exact while the places
    // last; a negative exponent divides.
    TDecimal ScaledByPowerOfTen(int exponent) const;
    // The nearest whole number, a tie to the even one; not-a-number and the
    // infinities come back unchanged.
    TDecimal RoundedToWhole() const;
    // RoundedToWhole when it fits a 64-bit integer; none otherwise, and for
    // not-a-number and the infinities.
    std::optional<std::int64_t> RoundedToInt64() const;

    friend bool operator==(const TDecimal& a, const TDecimal& b) { return (a <=> b) == 0; }
    friend std::partial_ordering operator<=>(const TDecimal& a, const TDecimal& b);

private:
    enum class TKind : std::uint8_t { Finite, Nan, PlusInfinity, MinusInfinity };

    constexpr explicit TDecimal(TKind kind) : FKind(kind) {}
    constexpr TDecimal(__int128 mantissa, int scale) : FMantissa(mantissa), FScale(static_cast<std::uint8_t>(scale)) {}

    __int128 FMantissa = 0; // |mantissa| < 10^38
    std::uint8_t FScale = 0;
    TKind FKind = TKind::Finite;

    friend class TDecimalArithmetic;
};

constexpr TDecimal TDecimal::FromScaled(std::int64_t mantissa, int scale)
{
    if (scale < 0 || scale > MaxScale)
        throw EConvertError(QStringLiteral("A decimal has 0 to 38 places."));
    return TDecimal(__int128{mantissa}, scale);
}

// True for not-a-number and both infinities.
inline bool IsNanOrInfinite(const TDecimal& value)
{
    return !value.IsFinite();
}
