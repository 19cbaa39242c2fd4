#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// What the number texts of every kind of number share: the words of the
// special values, and the decimal digits as the texts ask for them (the
// general float text here, the number patterns of FormatFloat and FloatToText
// in foundation/system/VexCommon.h). One layout code serves every kind of
// number; each kind only hands out its digits, rounded as it rounds.

enum class TSpecialNumber { None, Nan, PlusInfinity, MinusInfinity };
// "NAN", "INF" or "+INF", and "-INF" in any letter case; None for any other text.
TSpecialNumber ReadSpecialNumber(QStringView text);

// The digits of a magnitude with a fixed number of places after the point.
struct TFixedDigits
{
    QString Integer; // at least "0", no leading zeros otherwise
    QString Fraction; // exactly the places asked for
};

// The leading digits of a magnitude: magnitude = 0.Digits × 10^Exponent.
struct TSignificantDigits
{
    QString Digits;
    int Exponent = 0;
};

class TNumberDigitSource
{
public:
    virtual ~TNumberDigitSource() = default;

    virtual bool IsNan() const = 0;
    virtual bool IsInfinite() const = 0;
    // Below zero; minus infinity included, a negative zero not.
    virtual bool IsNegative() const = 0;
    virtual bool IsZero() const = 0;
    bool IsPositive() const { return !IsNan() && !IsNegative() && !IsZero(); }
    // The magnitude of a finite number rounded to `places` decimal places.
    virtual TFixedDigits Fixed(int places) const = 0;
    // The magnitude of a finite number rounded to `count` significant digits;
    // zero gives `count` zeros and the exponent 0.
    virtual TSignificantDigits Significant(int count) const = 0;
    // Every significant digit of a finite, non-zero number that holds its
    // digits exactly; none for a number whose digits stand for a binary value.
    virtual std::optional<TSignificantDigits> AllDigits() const = 0;
};

// A double: its digits are those of its exact binary value, as Qt's number
// texts round them.
class TDoubleDigits final : public TNumberDigitSource
{
public:
    explicit TDoubleDigits(double value) : FValue(value) {}

    bool IsNan() const override;
    bool IsInfinite() const override;
    bool IsNegative() const override { return FValue < 0; }
    bool IsZero() const override { return FValue == 0; }
    TFixedDigits Fixed(int places) const override;
    TSignificantDigits Significant(int count) const override;
    std::optional<TSignificantDigits> AllDigits() const override { return std::nullopt; }

private:
    double FValue;
};

// An exact decimal: Digits × 10^-Scale, the digits of the magnitude without
// leading zeros ("0" for zero). Rounding keeps ties away from zero, as the
// double's texts do for a value that is exactly a tie.
class TExactDigits final : public TNumberDigitSource
{
public:
    enum class TKind { Finite, Nan, Infinite };

    TExactDigits(bool negative, QString digits, int scale);
    static TExactDigits Nan() { return TExactDigits(TKind::Nan, false); }
    static TExactDigits Infinite(bool negative) { return TExactDigits(TKind::Infinite, negative); }

    bool IsNan() const override { return FKind == TKind::Nan; }
    bool IsInfinite() const override { return FKind == TKind::Infinite; }
    bool IsNegative() const override { return FNegative; }
    bool IsZero() const override { return FKind == TKind::Finite && FDigits == u'0'; }
    TFixedDigits Fixed(int places) const override;
    TSignificantDigits Significant(int count) const override;
    std::optional<TSignificantDigits> AllDigits() const override;

private:
    TExactDigits(TKind kind, bool negative) : FKind(kind), FNegative(negative) {}

    TKind FKind = TKind::Finite;
    bool FNegative = false;
    QString FDigits;
    int FScale = 0;
};

// The platform's general float text: at most `precision` significant digits
// without trailing zeros, in exponent form ("1,5E20", "1E-5") for numbers of
// 10^precision or more and below 0.0001; "NAN", "INF" and "-INF" for the
// special values. A number with exact digits keeps all of them and is always
// written in plain digits: the authorities' schemas take no exponent, and an
// amount cut to `precision` digits would be another amount. The decimal
// separator is the default QLocale's.
QString GeneralNumberText(const TNumberDigitSource& number, int precision);
