/*
 * Checks TDecimal, a decimal number of at most 38 significant digits and 38 decimal places that
 * also knows NaN and infinity. Texts are read into values, calculated with, and compared as texts,
 * so that each digit and the dropped trailing zeros are checked exactly. Results that need more
 * digits round once with ties to the even digit, while results beyond the range raise EOverflow.
 * The last tests compare decimals with doubles, first in conversion, then in pattern formatting
 * and number reading, where the double serves as the model.
 */
#include "foundation/numbers/TDecimal.h"
#include "foundation/system/VexCommon.h"
#include "tests/support/DecimalPrinter.h"
#include "tests/support/DefaultLocale.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

// FromText raises on a bad text, so a mistyped number in a test fails at once and does not turn
// into some value.
TDecimal D(const QString& text)
{
    return TDecimal::FromText(text);
}

TDecimal D(const char* text)
{
    return D(QString::fromUtf8(text));
}

QString Zeros(int count)
{
    return QString(count, u'0');
}

// Shows a refused text as "(none)", which keeps the comparison readable and avoids reading an
// empty optional.
QString Text(const std::optional<TDecimal>& value)
{
    return value ? value->ToText() : QStringLiteral("(none)");
}

// Texts ------------------------------------------------------------------------

TEST(TDecimalText, ReadsAndWritesTheShortestText)
{
    // The largest magnitude the type holds, 10^38 - 1.
    const QString nines = QString(38, u'9');
    // In the rounding cases the kept digits end at the 38th place or the 38th digit. After 37
    // zeros, "15" is 1.5 units and goes to 2; "25" is 2.5 units and also goes to 2; "2500001" is
    // more than half and goes to 3. An exponent far beyond the range of an int still gives plain
    // 0.
    const std::pair<QString, QString> cases[] = {
        {"2.675", "2.675"},
        {"-0.50", "-0.5"},
        {"  +7 ", "7"},
        {"000123.4500", "123.45"},
        {"-0", "0"},
        {".5", "0.5"},
        {"5.", "5"},
        {"1e3", "1000"},
        {"1.5E-3", "0.0015"},
        {"12.5e+1", "125"},
        {QStringLiteral("\u22122"), "-2"},
        {"nan", "NAN"},
        {"+Inf", "INF"},
        {" -INF ", "-INF"},
        {nines, nines},
        {"-" + nines, "-" + nines},
        {"0." + Zeros(37) + "1", "0." + Zeros(37) + "1"},
        {"9." + QString(37, u'9') + "e37", nines},
        {"1e-1000000000000", "0"},
        // Digits beyond 38 places or 38 digits round, a tie to the even digit.
        {"1e-39", "0"},
        {"0." + Zeros(37) + "15", "0." + Zeros(37) + "2"},
        {"0." + Zeros(37) + "25", "0." + Zeros(37) + "2"},
        {"0." + Zeros(37) + "2500001", "0." + Zeros(37) + "3"},
        {"1." + Zeros(36) + "150", "1." + Zeros(36) + "2"},
        {QString(37, u'9') + "8.5", QString(37, u'9') + "8"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Text(TDecimal::Parse(text, u".")), expected) << text.toStdString();
}

TEST(TDecimalText, RefusesWhatIsNoNumberOrBeyondTheRange)
{
    const QString refused[] = {
        "", " ", "+", "-", ".", "1.2.3", "1e", "e3", "1,5", "0x10", "1 000", "--1", "+-1", "1e+", "1.5f",
        "INF1", "nan nan", QStringLiteral("\u0661"),
        // 39 digits before the point.
        "1e38", "123456789012345678901234567890123456789", QString(38, u'9') + ".5", "1e1000000000000"};
    for (const QString& text : refused)
        EXPECT_FALSE(TDecimal::Parse(text, u".").has_value()) << text.toStdString();
    // FromText raises where Parse returns no value.
    EXPECT_THROW(TDecimal::FromText(u"abc"), EConvertError);
}

TEST(TDecimalText, ReadsWithTheGivenDecimalPoint)
{
    EXPECT_EQ(Text(TDecimal::Parse(u"1,5", u",")), "1.5");
    EXPECT_EQ(Text(TDecimal::Parse(u"-1,e3", u",")), "-1000");
    // The given character replaces the point and is not accepted beside it.
    EXPECT_FALSE(TDecimal::Parse(u"1.5", u",").has_value());
}

TEST(TDecimalText, RoundTripsThroughItsText)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 2000; ++i) {
        QString digits;
        const int count = 1 + static_cast<int>(random() % 38);
        for (int j = 0; j < count; ++j)
            digits += QChar(u'0' + static_cast<char16_t>(random() % 10));
        // With 1 to 38 digits and a scale of 0 to 38, each text fits without rounding, so equality
        // can be demanded.
        const int scale = static_cast<int>(random() % 39);
        const QString text = (random() % 2 ? QStringLiteral("-") : QString()) + digits + "e-" + QString::number(scale);
        const TDecimal value = D(text);
        EXPECT_EQ(D(value.ToText()), value) << text.toStdString();
        // Also compares the texts, which would show a scale or trailing zero lost or gained on the
        // way.
        EXPECT_EQ(D(value.ToText()).ToText(), value.ToText()) << text.toStdString();
    }
}

// Arithmetic -------------------------------------------------------------------

struct TOperationCase
{
    QString Left;
    char Operation;
    QString Right;
    QString Expected;
};

TDecimal Apply(const TOperationCase& c)
{
    const TDecimal left = D(c.Left);
    const TDecimal right = D(c.Right);
    // The tables write PercentOf as '%', which has no case of its own and ends in the default
    // branch.
    switch (c.Operation) {
    case '+':
        return left + right;
    case '-':
        return left - right;
    case '*':
        return left * right;
    case '/':
        return left / right;
    default:
        return left.PercentOf(right);
    }
}

// Compares texts and not values, so 1.10 - 1.1 has to come out as "0" and not "0.00".
void ExpectResults(std::initializer_list<TOperationCase> cases)
{
    for (const TOperationCase& c : cases)
        EXPECT_EQ(Apply(c).ToText(), c.Expected)
            << c.Left.toStdString() << ' ' << c.Operation << ' ' << c.Right.toStdString();
}

TEST(TDecimalArithmetic, AddsSubtractsAndMultipliesExactly)
{
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    // These results fit into 38 digits and must not round. The product of two 19-digit nines,
    // (10^19 - 1) squared, needs exactly 38 digits, far more than 64 bits can hold.
    ExpectResults({
        {"0.1", '+', "0.2", "0.3"},
        {"1.10", '-', "1.1", "0"},
        {"0.30", '-', "0.3", "0"},
        {"0.1", '*', "0.1", "0.01"},
        {"-2.5", '*', "4", "-10"},
        {"1234567890123456789.01", '+', "0.000000000000000009", "1234567890123456789.010000000000000009"},
        {"9999999999999999999", '*', "9999999999999999999", "99999999999999999980000000000000000001"},
        {"12345678901234567890", '*', "0.0000000001", "1234567890.123456789"},
        {"-99999999999999999999999999999999999999", '+', "99999999999999999999999999999999999998", "-1"},
        {"0.00000000000000000000000000000000000001", '-', "0.00000000000000000000000000000000000002",
         "-0.00000000000000000000000000000000000001"},
    });
}

TEST(TDecimalArithmetic, ResultsBeyondThePrecisionRoundHalfToEven)
{
    // Already 38 digits long, so adding to it leaves no room for decimals.
    const QString tenTo37 = "1" + Zeros(37);
    // Adding 1.5 is a tie between endings 1 and 2 and goes to 2. Subtracting 0.5 drops to 37
    // digits before the point, so ".5" fits again. Subtracting 0.15 leaves ".85", a tie that goes
    // to ".8", while 0.05 leaves ".95", which goes up to the full power. For products, 15 units of
    // the 39th place are 1.5 units of the 38th and give 2; 25 also give 2.
    ExpectResults({
        {"10000000000000000000000000000000000000", '+', "0.1", tenTo37},
        {"10000000000000000000000000000000000000", '+', "0.5", tenTo37},
        {"10000000000000000000000000000000000000", '+', "1.5", "1" + Zeros(35) + "02"},
        {"10000000000000000000000000000000000000", '-', "0.5", QString(37, u'9') + ".5"},
        {"10000000000000000000000000000000000000", '-', "0.05", tenTo37},
        {"10000000000000000000000000000000000000", '-', "0.15", QString(37, u'9') + ".8"},
        {"0.0000000000000000001", '*', "0.00000000000000000001", "0"},
        {"0.0000000000000000003", '*', "0.00000000000000000005", "0." + Zeros(37) + "2"},
        {"0.0000000000000000005", '*', "0.00000000000000000005", "0." + Zeros(37) + "2"},
    });
}

TEST(TDecimalArithmetic, DividesToThePrecisionHalfToEven)
{
    // The digits before the point count towards the 38: 1000000 / 3 has six of them and 32
    // decimals. Below one, the limit is 38 places. Half of 38 nines is a tie after an odd 9 and
    // rounds up to 5 followed by zeros; half of the number ending in 97 is a tie after 8 and stays
    // there.
    ExpectResults({
        {"1", '/', "3", "0." + QString(38, u'3')},
        {"2", '/', "3", "0." + QString(37, u'6') + "7"},
        {"1000000", '/', "3", "333333." + QString(32, u'3')},
        {"10", '/', "4", "2.5"},
        {"1", '/', "8", "0.125"},
        {"1.00", '/', "0.25", "4"},
        {"-7", '/', "2", "-3.5"},
        {"7", '/', "-0.5", "-14"},
        {"0", '/', "5", "0"},
        // Ties at the 38th digit and at the 38th place.
        {"99999999999999999999999999999999999999", '/', "2", "5" + Zeros(37)},
        {"99999999999999999999999999999999999997", '/', "2", QString("4") + QString(36, u'9') + "8"},
        {"0.00000000000000000000000000000000000015", '/', "2", "0." + Zeros(37) + "8"},
        {"0.00000000000000000000000000000000000025", '/', "2", "0." + Zeros(36) + "12"},
        {"0.00000000000000000000000000000000000001", '/', "3", "0"},
        // A divisor of more than 64 bits.
        {"1", '/', "30000000000000000000000", "0." + Zeros(22) + QString(16, u'3')},
        {"123456789012345678901234567890", '/', "1234567890123456789012345678.9", "100"},
    });
    // The quotient was already rounded, so multiplying back gives 38 nines and not 1.
    EXPECT_EQ(D("1") / D("3") * D("3"), D("0." + QString(38, u'9')));
}

TEST(TDecimalArithmetic, PercentOfRoundsOnce)
{
    EXPECT_EQ(TDecimal(2000).PercentOf(21), TDecimal(420));
    // 5 percent of 3 units of the 37th place is 1.5 units of the 38th, which gives 2. With 1 unit
    // it is 0.5, a tie that goes to 0.
    ExpectResults({
        {"333", '%', "0.5", "1.665"},
        {"-19.99", '%', "15", "-2.9985"},
        {"0." + Zeros(36) + "3", '%', "5", "0." + Zeros(37) + "2"},
        {"0." + Zeros(36) + "1", '%', "5", "0"},
    });
}

TEST(TDecimalArithmetic, OverflowAndDivisionByZeroRaise)
{
    const TDecimal largest = D(QString(38, u'9'));
    EXPECT_THROW(largest + TDecimal(1), EOverflow);
    EXPECT_THROW(-largest - TDecimal(1), EOverflow);
    EXPECT_THROW(largest * TDecimal(10), EOverflow);
    EXPECT_THROW(D("10000000000000000000") * D("10000000000000000000"), EOverflow);
    // 10^37 divided by 0.01 is 10^39, so division can overflow too.
    EXPECT_THROW(D("1e37") / D("0.01"), EOverflow);
    EXPECT_THROW(largest.PercentOf(101), EOverflow);
    EXPECT_THROW(TDecimal(1) / TDecimal(0), EZeroDivide);
    // Zero divided by zero raises as well and does not give NaN.
    EXPECT_THROW(TDecimal(0) / D("0.00"), EZeroDivide);
    // The added 0.4 is lost in rounding before the range is checked, so this is no overflow.
    EXPECT_EQ(largest + D("0.4"), largest);
    // A page's compute handler hands the message to the user.
    try {
        (void)(largest * TDecimal(10));
        FAIL() << "no overflow";
    } catch (const EOverflow& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Výsledek výpočtu má více než 38 číslic před desetinnou čárkou, s tak "
                                              "velkým číslem program nepočítá."));
    }
}

TEST(TDecimalArithmetic, SpecialValuesPropagate)
{
    const TDecimal nan = TDecimal::Nan();
    const TDecimal inf = TDecimal::Infinity();
    // A NaN operand wins over the zero divisor: nan / 0 is NaN and does not raise. Infinity minus
    // infinity, infinity times zero and infinity by infinity have no defined value and give NaN,
    // while a finite number divided by infinity gives 0.
    const std::pair<TDecimal, QString> cases[] = {
        {nan + TDecimal(1), "NAN"},     {inf + TDecimal(1), "INF"},      {inf + -inf, "NAN"},
        {inf - inf, "NAN"},             {-inf - inf, "-INF"},            {inf * TDecimal(0), "NAN"},
        {inf * TDecimal(-2), "-INF"},   {-inf * -inf, "INF"},            {TDecimal(5) / inf, "0"},
        {inf / TDecimal(5), "INF"},     {inf / TDecimal(-5), "-INF"},    {inf / inf, "NAN"},
        {nan / TDecimal(0), "NAN"},     {-nan, "NAN"},                   {inf.PercentOf(-1), "-INF"},
        {nan.ScaledByPowerOfTen(2), "NAN"}, {(-inf).Abs(), "INF"},
    };
    for (const auto& [result, expected] : cases)
        EXPECT_EQ(result.ToText(), expected);
    EXPECT_TRUE(IsNanOrInfinite(nan));
    EXPECT_TRUE(IsNanOrInfinite(inf));
    EXPECT_TRUE(IsNanOrInfinite(-inf));
    // The largest finite value must not be taken for infinity.
    EXPECT_FALSE(IsNanOrInfinite(D(QString(38, u'9'))));
}

TEST(TDecimalArithmetic, ComparesByValue)
{
    const TDecimal nan = TDecimal::Nan();
    const TDecimal inf = TDecimal::Infinity();
    EXPECT_EQ(D("2.5"), D("2.50"));
    EXPECT_EQ(D("-0.0"), TDecimal(0));
    // The values differ only at the 38th place, so a comparison through double would call them
    // equal.
    EXPECT_LT(D("0.1"), D("0.10000000000000000000000000000000000001"));
    EXPECT_LT(D("-1"), D("-0.9"));
    // Both have 38 digits, but the point stands elsewhere. Comparing the digits alone would put
    // the nines above the 1 with zeros, so the scale has to be taken into account.
    EXPECT_GT(D("10000000000000000000000000000000000000"), D("9999999999999999999999999999999999999.9"));
    EXPECT_LT(D("-10000000000000000000000000000000000000"), D("-9999999999999999999999999999999999999.9"));
    EXPECT_LT(-inf, D("-" + QString(38, u'9')));
    EXPECT_GT(inf, D(QString(38, u'9')));
    EXPECT_EQ(inf, TDecimal::Infinity());
    // NaN is unequal even to itself, and every ordering with it is false.
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan < TDecimal(1) || nan > TDecimal(1) || nan <= nan);
}

TEST(TDecimalArithmetic, ScalesByPowersOfTen)
{
    // Digits pushed past the 38th place round: 1 becomes a tenth of a unit and gives 0, 5 is half
    // a unit and goes to the even 0, 15 is 1.5 units and gives 2. Zero stays zero under any
    // exponent, and a huge negative exponent simply ends in 0.
    const std::tuple<const char*, int, QString> cases[] = {
        {"1.23", 2, "123"},
        {"123", -2, "1.23"},
        {"-1", -38, "-0." + Zeros(37) + "1"},
        {"1", -39, "0"},
        {"5", -39, "0"},
        {"15", -39, "0." + Zeros(37) + "2"},
        {"1", 37, "1" + Zeros(37)},
        {"0", 1000, "0"},
        {"7", -2000000000, "0"},
    };
    for (const auto& [value, exponent, expected] : cases)
        EXPECT_EQ(D(value).ScaledByPowerOfTen(exponent).ToText(), expected) << value << " " << exponent;
    EXPECT_THROW(TDecimal(1).ScaledByPowerOfTen(38), EOverflow);
    // The exponent is close to the limit of an int and must lead to the error, not to a wrapped
    // sum.
    EXPECT_THROW(TDecimal(1).ScaledByPowerOfTen(2000000000), EOverflow);
}

TEST(TDecimalArithmetic, RoundsToTheNearestInt64WithTiesToEven)
{
    // The range is checked after rounding. 9223372036854775807.5 is a tie that goes to the even
    // ...808, one above the maximum, so there is no result. On the negative side -...808.5 goes to
    // the even -...808, which is the minimum and still fits; with .6 it rounds to -...809 and does
    // not.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"-2.51", -3},
        {"0.4999999999999999999999999999", 0},
        {"9223372036854775807.4", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775807.5", std::nullopt},
        {"-9223372036854775808.5", std::numeric_limits<std::int64_t>::min()},
        {"-9223372036854775808.6", std::nullopt},
        {"NAN", std::nullopt},
        {"-INF", std::nullopt},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(D(value).RoundedToInt64(), expected) << value;
}

// Doubles ----------------------------------------------------------------------

TEST(TDecimalDouble, TakesTheShortestRoundTripText)
{
    // The shortest text that reads back as the same double is taken, not its full binary
    // expansion: 2.675 stays "2.675" though the stored double is slightly smaller. The error of
    // 0.1 + 0.2 is part of the double and stays visible. That text then rounds like any other, so
    // 1.5e-38 gives 2 units.
    const std::pair<double, QString> cases[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {2.675, "2.675"},
        {2.9999999999999996, "2.9999999999999996"},
        {-0.0, "0"},
        {1e20, "100000000000000000000"},
        {-1234.5, "-1234.5"},
        {1e-40, "0"},
        {1.5e-38, "0." + Zeros(37) + "2"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(TDecimal::FromDouble(value).ToText(), expected) << value;
    // Finite but too large, so it raises and does not become infinity.
    EXPECT_THROW(TDecimal::FromDouble(1e38), EOverflow);
}

TEST(TDecimalDouble, ConvertsToTheNearestDouble)
{
    EXPECT_EQ(D("0.3").ToDouble(), 0.3);
    EXPECT_EQ(D("2.675").ToDouble(), 2.675);
    // The double nearest to 38 nines is 1e38, which FromDouble refuses, so the largest decimals do
    // not survive the way there and back.
    EXPECT_EQ(D("-" + QString(38, u'9')).ToDouble(), -1e38);
    EXPECT_EQ(D("0." + Zeros(37) + "1").ToDouble(), 1e-38);
    EXPECT_TRUE(std::isnan(TDecimal::Nan().ToDouble()));
    EXPECT_EQ(TDecimal::Infinity(true).ToDouble(), -std::numeric_limits<double>::infinity());
    std::mt19937_64 random(7);
    // Keeps the conversion exact. A double's shortest text has at most 17 digits, so from 10^-21
    // upwards the last one lies no further than the 37th place, and below 10^37 the whole part
    // fits.
    std::uniform_real_distribution<double> exponent(-21, 37);
    for (int i = 0; i < 5000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * (random() % 2 ? -1 : 1);
        EXPECT_EQ(TDecimal::FromDouble(value).ToDouble(), value) << value;
    }
}

// The number texts -------------------------------------------------------------

TEST(TDecimalPatterns, WriteWhatTheDoubleWritesForTheSameValue)
{
    const TDefaultLocale czech{QLocale(QLocale::Czech)};
    const char* patterns[] = {",",    "+,",   "+0",        "#,##0.00",       "#,##0",          "0.00",
                              "0",    "000",  "0.##",      "0.0",            "#,##0;(#,##0)",  "0.00;;\"nula\"",
                              "\"Kč \"#,##0", "0.00E+00", "0.00E-00", "0.0e+0", "",         "#.###"};
    // Ties such as 0.125 and 2.5 are exact in binary, so both types round the same number. A value
    // like 2.675, where they differ, belongs to KeepTheDecimalDigits.
    const double values[] = {-123456, 1234567.25, 0.5, 12, 1500, -1500, 0,     1234.5, -0.5,
                             999,     2.5,        -2.5, 7, 1,    1.5,   0.125, -0.75,  0.0001220703125,
                             1e15,    123456789012345.0, 3e-7};
    for (const char* pattern : patterns) {
        for (const double value : values) {
            const QString text = QString::fromUtf8(pattern);
            const TDecimal decimal = TDecimal::FromDouble(value);
            // Where the double's general text turns to exponent form, the
            // decimal keeps its plain digits (KeepTheDecimalDigits).
            if (!text.contains(u'E', Qt::CaseInsensitive) && FloatToText(text, u',', u' ', value).contains(u'E'))
                continue;
            EXPECT_EQ(FloatToText(text, u',', u' ', decimal), FloatToText(text, u',', u' ', value))
                << pattern << " " << value;
            // FormatFloat gets no separators here, unlike FloatToText above.
            EXPECT_EQ(FormatFloat(text, decimal), FormatFloat(text, value)) << pattern << " " << value;
        }
    }
}

TEST(TDecimalPatterns, KeepTheDecimalDigits)
{
    const TDefaultLocale czech{QLocale(QLocale::Czech)};
    // Patterns round ties away from zero, unlike the arithmetic: -2.665 becomes -2,67 where half
    // to even would give -2,66. The section for zero is chosen after rounding, so -0.001 with two
    // decimals prints "nic". NaN and infinity ignore the digits of a pattern, but "+" still puts
    // its sign before INF. The long numbers have more digits than a double can keep.
    const std::tuple<const char*, const char*, QString> cases[] = {
        {"#,##0.00", "12345678901234567.895", "12 345 678 901 234 567,90"},
        {"0.00", "2.675", "2,68"},
        {"0.00", "-2.665", "-2,67"},
        {"0.00", "0.004999999999999999999", "0,00"},
        {",", "0.30", "0,3"},
        {",", "-1234567.125", "-1 234 567,125"},
        {",", "1234567890123456789", "1 234 567 890 123 456 789"},
        {"", "1234567890123456", "1234567890123456"},
        {"+,", "1e15", "+1 000 000 000 000 000"},
        {",", "0.00001", "0,00001"},
        {"", "-0.0000003", "-0,0000003"},
        {",", "0.1234567890123456789", "0,1234567890123456789"},
        {"+,", "INF", "+INF"},
        {",", "NAN", "NAN"},
        {"0.00", "-INF", "-INF"},
        {"0.000E-00", "-0.00012345", "-1,235E-04"},
        {"#,##0.00;-#,##0.00;\"nic\"", "-0.001", "nic"},
    };
    for (const auto& [pattern, value, expected] : cases)
        EXPECT_EQ(FloatToText(QString::fromUtf8(pattern), u',', u' ', D(value)), expected) << pattern << " " << value;
    // The double nearest to 2.675 lies below it.
    EXPECT_EQ(FloatToText(QStringLiteral("0.00"), u',', u' ', 2.675), QStringLiteral("2,67"));
}

TEST(TDecimalPatterns, ReadWhatTheDoubleReads)
{
    // Valid and invalid texts are mixed without saying which is which; the double reader decides,
    // and the decimal reader has to agree on each one.
    const QString texts[] = {
        "1,5", " 1,5", "1,5 ", "+1,5", "-1,5", "1,", ",5", "1e3", "1,5e-3", "1E+3", QStringLiteral("\u22121"),
        "1.5", "- 1", " ", "", "1e", "e3", "1,5e3,", "00012", "0x10", "1 234", "\t1", "1e0003", "--1", "+-1",
        "1,5E3", "1.5e3", "NaN", "-inf", " inf", "INF", "+INF", "nan ", "1,e3", ",e3", "1 e3", ",", "1,2,3",
        QStringLiteral("\u0661\u0662"), QStringLiteral("1\u00a0"), "123456789012345678901234567890,125"};
    for (const QLocale& locale : {QLocale(QLocale::Czech), QLocale::c()}) {
        const TDefaultLocale scope{locale};
        // Each character of this text is accepted as the decimal point, so ".," reads both "1.5"
        // and "1,5".
        for (const QString& decimalChars : {QStringLiteral(","), QStringLiteral(".,")}) {
            for (const QString& text : texts) {
                double number = 0;
                TDecimal decimal;
                const bool readAsDouble = TryTextToFloat(text, decimalChars, number);
                // The brackets make leading and trailing blanks visible in a failure message.
                const std::string where = QString(locale.name() + " [" + text + "] " + decimalChars).toStdString();
                ASSERT_EQ(TryTextToDecimal(text, decimalChars, decimal), readAsDouble) << where;
                // After a refused text neither variable holds a number worth comparing.
                if (!readAsDouble)
                    continue;
                // NaN never equals itself, so it needs a check of its own.
                if (std::isnan(number))
                    EXPECT_TRUE(decimal.IsNan()) << where;
                else
                    EXPECT_EQ(decimal.ToDouble(), number) << where;
            }
        }
    }
    EXPECT_EQ(TextToDecimal(QStringLiteral("-2,675"), QStringLiteral(",")), D("-2.675"));
    // TextToDecimal raises where TryTextToDecimal returns false.
    EXPECT_THROW(TextToDecimal(QStringLiteral("abc"), QStringLiteral(",")), EConvertError);
}

} // namespace
