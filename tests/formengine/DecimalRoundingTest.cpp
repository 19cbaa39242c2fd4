#include "formengine/DecimalRounding.h"
#include "tests/support/DecimalPrinter.h"

#include <QString>
#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

TDecimal D(const char* text)
{
    return TDecimal::FromText(QString::fromUtf8(text));
}

const TDecimalRoundingCtrl AllModes[] = {drNone,    drHalfEven, drHalfPos, drHalfNeg, drHalfDown,
                                         drHalfUp,  drRndNeg,   drRndPos,  drRndDown, drRndUp};

struct TRoundingCase
{
    const char* Value;
    int Digits;
    TDecimalRoundingCtrl Mode;
    const char* Expected;
};

// Without a tolerance a value already at a step stays there whatever the
// direction, odd or even, and one a hair beside it moves one step.
TEST(DecimalRound, DirectedRulesWithoutToleranceKeepWholeValues)
{
    const TRoundingCase cases[] = {
        {"30001", 0, drRndDown, "30001"}, {"30001", 0, drRndNeg, "30001"}, {"30001", 0, drRndPos, "30001"},
        {"30001", 0, drRndUp, "30001"},   {"30002", 0, drRndPos, "30002"}, {"-30001", 0, drRndPos, "-30001"},
        {"-30001", 0, drRndNeg, "-30001"}, {"-30001", 0, drRndUp, "-30001"}, {"2.67", 2, drRndDown, "2.67"},
        {"1300", -2, drRndUp, "1300"},     {"1500", -3, drRndNeg, "1000"},  {"30001.5", 0, drRndPos, "30002"},
        {"30000.5", 0, drRndNeg, "30000"}, {"30001.0001", 0, drRndPos, "30002"},
        {"30000.9999", 0, drRndDown, "30000"}, {"-30000.5", 0, drRndDown, "-30000"},
        {"-30000.5", 0, drRndUp, "-30001"},
    };
    for (const TRoundingCase& c : cases)
        EXPECT_EQ(DecimalRound(D(c.Value), c.Digits, c.Mode, TDecimal()), D(c.Expected))
            << c.Value << " to " << c.Digits << " by " << int(c.Mode);
}

// Every case is given once as a decimal and once, through the double entry,
// as the double nearest to it: 2.675 is the double 2.67499999999999982236431605997495353221893310546875.
TEST(DecimalRound, RoundsTheFormsAmountsAsDecimalsAndAsDoubles)
{
    const TRoundingCase cases[] = {
        {"2.675", 2, drHalfUp, "2.68"},
        {"2.675", 2, drHalfPos, "2.68"},
        {"2.675", 2, drHalfEven, "2.68"},
        {"2.675", 2, drRndPos, "2.68"},
        {"2.675", 2, drRndUp, "2.68"},
        {"2.675", 2, drHalfDown, "2.67"},
        {"2.675", 2, drHalfNeg, "2.67"},
        {"2.675", 2, drRndNeg, "2.67"},
        {"2.675", 2, drRndDown, "2.67"},
        {"2.665", 2, drHalfEven, "2.66"},
        {"2.665", 2, drHalfUp, "2.67"},
        {"-2.675", 2, drHalfPos, "-2.67"},
        {"-2.675", 2, drHalfNeg, "-2.68"},
        {"-2.675", 2, drHalfUp, "-2.68"},
        {"-2.675", 2, drHalfDown, "-2.67"},
        {"2.5", 0, drHalfEven, "2"},
        {"3.5", 0, drHalfEven, "4"},
        {"2.5", 0, drHalfDown, "2"},
        {"3.5", 0, drHalfDown, "3"},
        {"2.5", 0, drHalfUp, "3"},
        {"3.5", 0, drHalfUp, "4"},
        {"-2.5", 0, drHalfPos, "-2"},
        {"-2.5", 0, drHalfNeg, "-3"},
        {"-2.5", 0, drHalfUp, "-3"},
        {"2.3", 0, drRndNeg, "2"},
        {"2.3", 0, drRndPos, "3"},
        {"-2.3", 0, drRndNeg, "-3"},
        {"-2.3", 0, drRndPos, "-2"},
        {"-2.3", 0, drRndDown, "-2"},
        {"-2.3", 0, drRndUp, "-3"},
        {"0.30000000000000004", 2, drRndPos, "0.3"},
        {"2.9999999999999996", 0, drRndNeg, "3"},
        {"1234.5", -1, drHalfUp, "1230"},
        {"1234.5", -1, drRndPos, "1240"},
        {"1234.5", -2, drRndUp, "1300"},
        {"-2115.40", 0, drRndPos, "-2115"},
        {"1234.01", 0, drRndPos, "1235"},
    };
    for (const TRoundingCase& c : cases) {
        const TDecimal value = D(c.Value);
        const TDecimal expected = D(c.Expected);
        EXPECT_EQ(DecimalRoundDouble(value, c.Digits, c.Mode), expected)
            << c.Value << " to " << c.Digits << " by " << int(c.Mode);
        EXPECT_EQ(DecimalRoundDouble(value.ToDouble(), c.Digits, c.Mode), expected)
            << "double " << c.Value << " to " << c.Digits << " by " << int(c.Mode);
    }
    EXPECT_EQ(DecimalRoundDouble(0.1 + 0.2, 2, drRndPos), D("0.3"));
}

TEST(DecimalRound, EntriesDifferOnlyInTheirTolerance)
{
    // 3 − 4e-16 lies within the double tolerance of 3, not within the extended one.
    EXPECT_EQ(DecimalRoundDouble(D("2.9999999999999996"), 0, drRndNeg), TDecimal(3));
    EXPECT_EQ(DecimalRoundExtended(D("2.9999999999999996"), 0, drRndNeg), TDecimal(2));
    EXPECT_EQ(DecimalRoundExtended(D("2.9999999999999999996"), 0, drRndNeg), TDecimal(3));
    EXPECT_EQ(DecimalRoundExtended(D("2.675"), 2, drHalfDown), D("2.67"));
    for (const TDecimalRoundingCtrl mode : AllModes) {
        const TDecimal value = D("-1234.56789");
        EXPECT_EQ(DecimalRoundDouble(value, 3, mode), DecimalRound(value, 3, mode, DoubleRoundingTolerance));
        EXPECT_EQ(DecimalRoundExtended(value, 3, mode), DecimalRound(value, 3, mode, ExtendedRoundingTolerance));
    }
    // The tolerances are the doubles the module's constants name.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(DoubleRoundingTolerance.ToDouble()), 0x3CC3C0000001E5EDULL);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ExtendedRoundingTolerance.ToDouble()), 0x3C13C00000012254ULL);
    EXPECT_EQ(DoubleRoundingTolerance, TDecimal::FromDouble(5.481726184209375e-16));
}

TEST(DecimalRound, LeavesNoneNanAndInfinitiesAloneAndZeroAtZero)
{
    const double doubles[] = {0.1 + 0.2, 2.675, -1234.5, 1e-20, 9.87654321e30};
    for (const int digits : {-3, -1, 0, 2, 4}) {
        for (const TDecimalRoundingCtrl mode : AllModes) {
            EXPECT_TRUE(DecimalRoundDouble(TDecimal::Nan(), digits, mode).IsNan());
            EXPECT_TRUE(DecimalRoundDouble(std::numeric_limits<double>::quiet_NaN(), digits, mode).IsNan());
            EXPECT_EQ(DecimalRoundExtended(TDecimal::Infinity(), digits, mode), TDecimal::Infinity());
            EXPECT_EQ(DecimalRoundDouble(-std::numeric_limits<double>::infinity(), digits, mode),
                      TDecimal::Infinity(true));
            EXPECT_EQ(DecimalRoundDouble(TDecimal(0), digits, mode).ToText(), QStringLiteral("0"));
            EXPECT_EQ(DecimalRoundDouble(-0.0, digits, mode).ToText(), QStringLiteral("0"));
        }
        const TDecimal keptScale = D("2.67500");
        EXPECT_EQ(DecimalRoundDouble(keptScale, digits, drNone).Scale(), 5);
        for (const double value : doubles) {
            const double back = DecimalRoundDouble(value, digits, drNone).ToDouble();
            EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << value;
        }
    }
}

// Amounts of more digits than a double holds round as they stand, as far as
// the decimal's 38 digits reach: the double's tolerance would span thousands
// of units there, and no 64-bit integer bounds the scaled value.
TEST(DecimalRound, RoundsLargeAmountsExactly)
{
    const TRoundingCase cases[] = {
        {"5000000000000000000", 0, drRndPos, "5000000000000000000"},
        {"5000000000000000000", 0, drRndNeg, "5000000000000000000"},
        {"3061728167506172811.32", 0, drRndPos, "3061728167506172812"},
        {"3061728167506172811.32", 0, drRndNeg, "3061728167506172811"},
        {"92233720368547700", 2, drHalfPos, "92233720368547700"},
        {"92233720368547758.07", 2, drHalfPos, "92233720368547758.07"},
        {"-92233720368547758.08", 2, drRndPos, "-92233720368547758.08"},
        {"10000000000000000000.5", 0, drHalfUp, "10000000000000000001"},
        {"10000000000000000000.5", 0, drHalfEven, "10000000000000000000"},
        {"-10000000000000000000.5", 0, drHalfNeg, "-10000000000000000001"},
        {"-10000000000000000000", 0, drRndNeg, "-10000000000000000000"},
        {"123456789012345678901234567.5", 0, drRndDown, "123456789012345678901234567"},
        {"1e30", 2, drRndDown, "1e30"},
        {"1e30", -20, drHalfEven, "1e30"},
        {"1234567890123456.7", 0, drRndNeg, "1234567890123456"},
    };
    for (const TRoundingCase& c : cases) {
        EXPECT_EQ(DecimalRoundDouble(D(c.Value), c.Digits, c.Mode), D(c.Expected))
            << c.Value << " to " << c.Digits << " by " << int(c.Mode);
        EXPECT_EQ(DecimalRoundExtended(D(c.Value), c.Digits, c.Mode), D(c.Expected))
            << c.Value << " to " << c.Digits << " by " << int(c.Mode);
    }
    EXPECT_EQ(DecimalRoundDouble(1e17, 2, drHalfUp), D("1e17"));
}

TEST(DecimalRound, FailsWhereTheScaledValueLeavesTheDecimalsRange)
{
    EXPECT_THROW(DecimalRoundExtended(D("99999999999999999999999999999999999999"), 1, drHalfUp), EInvalidOp);
    EXPECT_THROW(DecimalRoundExtended(D("0.001"), 60, drRndUp), EInvalidOp);
    try {
        DecimalRoundDouble(D("-1e37"), 2, drRndNeg);
        FAIL() << "no range failure";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Číslo -10000000000000000000000000000000000000 nelze zaokrouhlit na 2 "
                                              "desetinných míst: výsledek by přesáhl rozsah, se kterým program "
                                              "počítá."));
    }
}

// The scaled value Y as an exact fraction: Y = Numerator / Denominator.
struct TFraction
{
    __int128 Numerator = 0;
    __int128 Denominator = 1;
};

__int128 PowerOfTen(int exponent)
{
    __int128 power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

TFraction Exact(const TDecimal& y)
{
    const QString text = y.ToText();
    const qsizetype point = text.indexOf(u'.');
    TFraction exact;
    exact.Denominator = PowerOfTen(point < 0 ? 0 : static_cast<int>(text.size() - point - 1));
    for (const QChar c : text) {
        if (c.isDigit())
            exact.Numerator = exact.Numerator * 10 + c.digitValue();
    }
    if (y.IsNegative())
        exact.Numerator = -exact.Numerator;
    return exact;
}

// The rule applied to the exact scaled value, without any tolerance.
std::int64_t ReferenceRound(const TFraction& y, TDecimalRoundingCtrl mode)
{
    __int128 floor = y.Numerator / y.Denominator;
    __int128 remainder = y.Numerator % y.Denominator;
    if (remainder < 0) {
        --floor;
        remainder += y.Denominator;
    }
    const __int128 ceiling = remainder == 0 ? floor : floor + 1;
    const bool positive = y.Numerator >= 0;
    const auto nearest = [&](__int128 tie) {
        if (2 * remainder == y.Denominator)
            return tie;
        return 2 * remainder < y.Denominator ? floor : ceiling;
    };
    __int128 rounded = 0;
    switch (mode) {
    case drHalfEven:
        rounded = nearest(floor % 2 == 0 ? floor : ceiling);
        break;
    case drHalfPos:
        rounded = nearest(ceiling);
        break;
    case drHalfNeg:
        rounded = nearest(floor);
        break;
    case drHalfDown:
        rounded = nearest(positive ? floor : ceiling);
        break;
    case drHalfUp:
        rounded = nearest(positive ? ceiling : floor);
        break;
    case drRndNeg:
        rounded = floor;
        break;
    case drRndPos:
        rounded = ceiling;
        break;
    case drRndDown:
        rounded = positive ? floor : ceiling;
        break;
    default:
        rounded = positive ? ceiling : floor;
        break;
    }
    return static_cast<std::int64_t>(rounded);
}

bool IsDirected(TDecimalRoundingCtrl mode)
{
    return mode == drRndNeg || mode == drRndPos || mode == drRndDown || mode == drRndUp;
}

// A scaled value Y: a whole part of 1 to 13 digits and either a random
// fraction, or a tie or a whole step moved by 0.8 or 1.25 times the
// tolerance, or not at all.
TDecimal RandomScaledValue(std::mt19937_64& random, double tolerance)
{
    const int wholeDigits = 1 + static_cast<int>(random() % 13);
    const auto low = static_cast<std::int64_t>(PowerOfTen(wholeDigits - 1));
    const std::int64_t whole = std::uniform_int_distribution<std::int64_t>(low, 10 * low - 1)(random);
    TDecimal y(whole);
    switch (random() % 3) {
    case 0: {
        const int places = 1 + static_cast<int>(random() % 12);
        y += TDecimal::FromScaled(static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(PowerOfTen(places))),
                                  places);
        break;
    }
    case 1:
        y += TDecimal::FromScaled(5, 1);
        [[fallthrough]];
    default: {
        const double factors[] = {0, 0.8, -0.8, 1.25, -1.25};
        const double factor = factors[random() % 5];
        if (factor != 0)
            y += TDecimal::FromText(QString::number(static_cast<double>(whole) * tolerance * factor, 'e', 3));
        break;
    }
    }
    return random() % 2 == 0 ? -y : y;
}

// Each rule against the reference on the scaled integer: for values outside
// the tolerance band the exact answer, for values inside it the answer for the
// tie or the whole step they stand for; values within a tenth of E of the
// band's edge are skipped, since there the last digits of E decide. A
// tolerance 30 % too small or too large, on the wrong side or scaled wrongly
// fails one of the two.
TEST(DecimalRound, AgreesWithTheScaledIntegerAwayFromTheToleranceBand)
{
    std::mt19937_64 random(0x0DEC1A1);
    int inside = 0;
    int outside = 0;
    for (int i = 0; i < 40000; ++i) {
        const bool extended = random() % 2 == 0;
        const TDecimal tolerance = extended ? ExtendedRoundingTolerance : DoubleRoundingTolerance;
        const auto mode = static_cast<TDecimalRoundingCtrl>(1 + random() % 9);
        const int digits = static_cast<int>(random() % 10) - 3;
        const TDecimal y = RandomScaledValue(random, tolerance.ToDouble());
        const TDecimal value = y.ScaledByPowerOfTen(-digits);
        ASSERT_EQ(value.ScaledByPowerOfTen(digits), y);

        // Y against the tie (rules to the nearest) or the whole step (directed
        // rules) that the tolerance moves it onto, all in half units of Y's
        // last place.
        const TFraction exact = Exact(y);
        __int128 remainder = exact.Numerator % exact.Denominator;
        if (remainder < 0)
            remainder += exact.Denominator;
        __int128 anchor = exact.Denominator;
        if (IsDirected(mode))
            anchor = 2 * remainder < exact.Denominator ? 0 : 2 * exact.Denominator;
        const __int128 distance = 2 * remainder > anchor ? 2 * remainder - anchor : anchor - 2 * remainder;
        const long double e = 2 * std::fabs(static_cast<long double>(exact.Numerator)) * tolerance.ToDouble();
        TFraction reference = exact;
        if (static_cast<long double>(distance) < e * 0.9L) {
            reference = {2 * (exact.Numerator - remainder) + anchor, 2 * exact.Denominator};
            ++inside;
        } else if (static_cast<long double>(distance) <= e * 1.1L) {
            continue;
        } else {
            ++outside;
        }
        const TDecimal expected = TDecimal(ReferenceRound(reference, mode)).ScaledByPowerOfTen(-digits);
        ASSERT_EQ(DecimalRound(value, digits, mode, tolerance), expected)
            << value.ToText().toStdString() << " to " << digits << " by " << int(mode)
            << (extended ? " (extended)" : " (double)");
    }
    // Both sides of the band are reached.
    EXPECT_GT(inside, 2000);
    EXPECT_GT(outside, 20000);
}

} // namespace
