/*
 * Pins down which texts ReadTaxInteger turns into a 64-bit integer and which it answers with
 * nullopt. One test walks a table of ASCII texts, the other tries digits of another script.
 */
#include "kinds/tax/common/TaxInteger.h"

#include <gtest/gtest.h>

#include <QString>
#include <limits>

namespace {

struct TIntegerCase
{
    const char* text;
    std::optional<qint64> expected;
};

TEST(ReadTaxInteger, ReadsBlanksAndASignBeforeTheDigitsOnly)
{
    // A refusal covers the whole text, so "20 10" gives nullopt and not 20. The four cases around
    // the qint64 limits show that the last value fits and the next one is refused, not wrapped.
    const TIntegerCase cases[] = {
        {"2010", 2010},
        {" 2010", 2010},
        {"   -17", -17},
        {"+5", 5},
        {" +0", 0},
        {"007", 7},
        {"2010 ", std::nullopt},
        {"20 10", std::nullopt},
        {"- 5", std::nullopt},
        {"+", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12.5", std::nullopt},
        {"1e3", std::nullopt},
        {"$1F", std::nullopt},
        {"\t12", std::nullopt},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const TIntegerCase& c : cases)
        EXPECT_EQ(ReadTaxInteger(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(ReadTaxInteger, RefusesDigitsOfOtherScripts)
{
    // Unicode classes these as decimal digits too, so a reader built on QChar::isDigit would let
    // them through.
    EXPECT_EQ(ReadTaxInteger(QString::fromUtf8("٢٠١٠")), std::nullopt);
}

} // namespace
