/*
 * Checks the formatter PureFormat and the helpers around it: joining, trimming, comparing,
 * hashing, identifiers, encoding and the shared logs. Most format checks are tables of a format,
 * its arguments and the expected text. PureFormat writes numbers by the default locale, so
 * PureFormatTest sets that locale before each of its tests and sets the system's one afterwards.
 * The CzechFormat test sets its own default locale instead, to show that CzechFormat does not
 * depend on it.
 */
#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"
#include "foundation/object/TPureObject.h"
#include "foundation/text/CzechFormat.h"
#include "tests/support/DefaultLocale.h"

#include <QLocale>
#include <QObject>
#include <thread>
#include <gtest/gtest.h>

namespace {

// The description ends up behind the class name in the printable form, here "<TDescribed: Id=5>".
class TDescribed : public TPureObject
{
    PURE_CLASS(TDescribed, TPureObject)
public:
    QString GetDescription() override { return QStringLiteral("Id=5"); }
};

struct FormatCase
{
    const char* fmt;
    // A vector lets each case carry its own number of arguments; the tests pass it on as a span.
    std::vector<TPureFormatArg> args;
    // Null in the table of refused formats, where no text is ever compared.
    const char* expected;
};

class PureFormatTest : public ::testing::Test
{
protected:
    // Number conversions follow the default locale; pin it for stable texts.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    // Sets the system locale, not the default that was in force before SetUp, so an earlier
    // default does not survive these tests.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

} // namespace

TEST_F(PureFormatTest, PlatformConversions)
{
    static const int pointee = 0;
    // Precision counts digits without the sign, so -7 under "%.3d" gives "-007". "%u" takes -1 as
    // 32 bits, 4294967295. An unindexed "%s" takes the argument after the last one used: after
    // "%0:s" that is argument 1, hence "b a b". "*" takes its width from the arguments. "%f" has
    // two decimals by default and ties go away from zero, so -2.25 gives "-2.3" and 2.5 gives "3".
    // In "%e" the precision counts all significant digits: "%.3e" leaves "1.23".
    const FormatCase cases[] = {
        {"%s and %s", {QStringLiteral("a"), QStringLiteral("b")}, "a and b"},
        {"%d|%5d|%-5d|%.3d|%.3d", {42, 42, 42, 7, -7}, "42|   42|42   |007|-007"},
        {"%u", {-1}, "4294967295"},
        {"%x|%.4x", {255, 255}, "FF|00FF"},
        {"%1:s %0:s %s", {QStringLiteral("a"), QStringLiteral("b")}, "b a b"},
        {"%*d", {4, 7}, "   7"},
        {"%.2s|%6s|%-6s|", {QStringLiteral("abcdef"), QStringLiteral("ab"), QStringLiteral("ab")}, "ab|    ab|ab    |"},
        {"100%%", {}, "100%"},
        {"%f|%.1f|%.0f", {1.5, -2.25, 2.5}, "1.50|-2.3|3"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%.3e", {-0.00012345}, "-1.23E-004"},
        {"%g|%g|%g|%g", {1234.5, 0.5, 1e20, 0.0}, "1234.5|0.5|1E20|0"},
        {"%d", {qint64(1) << 40}, "1099511627776"},
        {"%s", {QChar(u'x')}, "x"},
        {"%p", {static_cast<const void*>(nullptr)}, "0000000000000000"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(PureFormat(QString::fromUtf8(c.fmt), std::span<const TPureFormatArg>(c.args)),
                  QString::fromUtf8(c.expected))
            << c.fmt;
    // The address itself changes from run to run, so only the length is checked: two hex digits
    // for each byte of a pointer.
    EXPECT_EQ(PureFormat(QStringLiteral("%p"), static_cast<const void*>(&pointee)).size(), int(2 * sizeof(void*)));
}

TEST_F(PureFormatTest, FormatsNotFittingTheirArgumentsRaise)
{
    // Nothing is converted silently: "%s" refuses an integer just as "%d" refuses a text. Too few
    // arguments, a lone "%" and an unknown letter raise the same error.
    const FormatCase cases[] = {
        {"%d", {QStringLiteral("text")}, nullptr},
        {"%s", {5}, nullptr},
        {"%s %s", {QStringLiteral("one")}, nullptr},
        {"%", {}, nullptr},
        {"%k", {1}, nullptr},
        {"%o", {QStringLiteral("no object")}, nullptr},
        {"%p", {1}, nullptr},
    };
    for (const FormatCase& c : cases)
        EXPECT_THROW(PureFormat(QString::fromUtf8(c.fmt), std::span<const TPureFormatArg>(c.args)), EConvertError)
            << c.fmt;
}

TEST_F(PureFormatTest, ObjectsPrintTheirPrintableForm)
{
    PureRef<TDescribed> object = PureNew<TDescribed>();
    EXPECT_EQ(PureFormat(QStringLiteral("Modification frozen %o."), object),
              QStringLiteral("Modification frozen <TDescribed: Id=5>."));
    EXPECT_EQ(PureFormat(QStringLiteral("%o and %o"), object, nullptr), QStringLiteral("<TDescribed: Id=5> and nil"));
    // "%s" takes an object too, and it accepts an index, so an object can be picked by position
    // with "%1:s".
    EXPECT_EQ(PureFormat(QStringLiteral("%s"), object), QStringLiteral("<TDescribed: Id=5>"));
    EXPECT_EQ(PureFormat(QStringLiteral("%1:s|%0:s"), QStringLiteral("a"), object),
              QStringLiteral("<TDescribed: Id=5>|a"));
    // Only the two characters "%o" are converted; an indexed "%1:o" is not.
    EXPECT_THROW(PureFormat(QStringLiteral("%1:o"), QStringLiteral("a"), object), EConvertError);
    EXPECT_THROW(PureFormat(QStringLiteral("%O"), object), EConvertError) << "only lower-case %o is converted";
}

TEST_F(PureFormatTest, ObjectTextsOfComponentsAndClasses)
{
    QObject component;
    component.setObjectName(QStringLiteral("btnSend"));
    EXPECT_EQ(ObjectToText(&component), QStringLiteral("<QObject: Name=btnSend>"));
    // The cast gives the null a pointer type, as a bare nullptr would not say which kind of object
    // is meant.
    EXPECT_EQ(ObjectToText(static_cast<YPureObject*>(nullptr)), QStringLiteral("nil"));
    // A class prints as its bare name, without the angle brackets of an object.
    EXPECT_EQ(PureFormat(QStringLiteral("%o"), TPureFormatArg::Class(QStringLiteral("TPureList"))),
              QStringLiteral("TPureList"));
    EXPECT_EQ(ClassToText(QString()), QStringLiteral("nil"));
}

TEST(PureHelpers, JoinsAndTrims)
{
    // The separator appears only between two non-empty parts, so joining in a loop leaves no stray
    // ", " at either end.
    EXPECT_EQ(JoinNonEmpty(QString(), QStringLiteral(", "), QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(JoinNonEmpty(QStringLiteral("a"), QStringLiteral(", "), QString()), QStringLiteral("a"));
    EXPECT_EQ(JoinNonEmpty(QStringLiteral("a"), QStringLiteral(", "), QStringLiteral("b")), QStringLiteral("a, b"));
    EXPECT_EQ(FormatAndJoin(QStringLiteral("Pos=%d"), {3}, QStringLiteral(", "), QStringLiteral("rest")),
              QStringLiteral("Pos=3, rest"));
    // Control characters such as \x01 are trimmed like blanks; the blank inside "ab c" stays.
    EXPECT_EQ(TrimText(QStringLiteral(" \t\r\nab c\x01 ")), QStringLiteral("ab c"));
    EXPECT_EQ(TrimChars(QStringLiteral("--a-b--"), QStringLiteral("-")), QStringLiteral("a-b"));
    EXPECT_TRUE(SameString(QStringLiteral("Čáp"), QStringLiteral("čÁP"), true));
    EXPECT_FALSE(SameString(QStringLiteral("Čáp"), QStringLiteral("čÁP"), false));
}

TEST(PureHelpers, CzechLocaleOrder)
{
    // Czech sorts "ch" as a letter of its own after "h", so "chata" follows "hrad".
    EXPECT_EQ(CompareLocaleStrings(QStringLiteral("chata"), QStringLiteral("hrad"), false), 1);
    // "č" is a separate letter after "c", which decides before the second letters are compared.
    EXPECT_EQ(CompareLocaleStrings(QStringLiteral("čas"), QStringLiteral("cukr"), false), 1);
    EXPECT_EQ(CompareLocaleStrings(QStringLiteral("Abc"), QStringLiteral("abc"), true), 0);
    EXPECT_NE(CompareLocaleStrings(QStringLiteral("Abc"), QStringLiteral("abc"), false), 0);
}

// For hash 1 and 100 buckets the fraction 0.618 gives 61.8, so index 61. The last case is the
// lowest int, whose absolute value does not fit an int and has to be taken in a wider type.
TEST(PureHelpers, HashIndexIsExactAndSymmetric)
{
    // Expected values from exact rational arithmetic:
    // floor(frac(|h| * 0.6180339887) * n).
    const std::tuple<int, int, int> cases[] = {
        {0, 17, 0}, {1, 100, 61}, {-1, 100, 61}, {12345, 1000, 629}, {2147483647, 997, 23}, {-2147483647 - 1, 997, 639},
    };
    for (const auto& [hash, buckets, expected] : cases)
        EXPECT_EQ(HashIndex(hash, buckets), expected) << hash;
    for (int h = -5000; h < 5000; h += 7) {
        const int index = HashIndex(h, 31);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 31);
    }
}

TEST(PureHelpers, NilOrderAndEntityIdentifiers)
{
    // A value that no comparison returns, so an untouched result can be told from a written one.
    int result = 42;
    int a = 1;
    EXPECT_FALSE(CompareNils(&a, &a, 0, result));
    EXPECT_EQ(result, 42);
    // With one null the result is final: the third argument puts nulls first for 0 and last for 1.
    EXPECT_TRUE(CompareNils(static_cast<int*>(nullptr), &a, 0, result));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(CompareNils(static_cast<int*>(nullptr), &a, 1, result));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(CompareNils(static_cast<int*>(nullptr), static_cast<int*>(nullptr), 1, result));
    EXPECT_EQ(result, 0);

    // The first four bytes form the number, lowest byte first: 'A' is 0x41, so "AB" gives 0x4241
    // and "EF" in the next case is ignored.
    EXPECT_EQ(EntidHash(QByteArray("AB")), 0x4241);
    EXPECT_EQ(EntidHash(QByteArray("ABCDEF")), 0x44434241);
    // The top bit is cleared, which keeps the hash non-negative.
    EXPECT_EQ(EntidHash(QByteArray("\xFF\xFF\xFF\xFF")), 0x7FFFFFFF);
    EXPECT_EQ(EntidHash(QByteArray()), 0);
    EXPECT_EQ(EntidToBase16(QByteArray("\xAB\x01", 2), true), QStringLiteral("AB01"));
    EXPECT_EQ(EntidToBase16(QByteArray("\xAB\x01", 2), false), QStringLiteral("ab01"));
    EXPECT_THROW(EntidToBase16(QByteArray(), true), EPureError);
}

TEST(PureHelpers, SingletonsAreSharedAcrossThreads)
{
    // Each thread writes its own element, and both are joined before the elements are read, so no
    // lock is needed.
    const YPureLog* seen[2] = {};
    std::thread first([&] { seen[0] = AppLog().get(); });
    std::thread second([&] { seen[1] = AppLog().get(); });
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(AppLog()->GetName(), QStringLiteral("App"));
    EXPECT_EQ(PureLog()->GetName(), QStringLiteral("Pure"));
}

TEST(PureHelpers, Utf8Encoding)
{
    const TUtf8Encoding& utf8 = Utf8Encoding();
    EXPECT_EQ(utf8.GetCodePage(), 65001);
    EXPECT_EQ(utf8.GetPreamble(), QByteArray("\xEF\xBB\xBF"));
    const QByteArray bytes = utf8.GetBytes(QStringLiteral("žluťoučký"));
    // Nine letters, four of them (ž, ť, č, ý) taking two bytes: 5 + 8 = 13.
    EXPECT_EQ(bytes.size(), 13);
    // Offset and count are in bytes: "ž" fills bytes 0 and 1, so "lu" starts at 2.
    EXPECT_EQ(utf8.GetString(bytes, 2, 2), QStringLiteral("lu"));
}

TEST(CzechFormat, NumbersTakeTheCzechSeparatorsWhateverTheSystemLocale)
{
    struct TCase
    {
        const char* Format;
        double Value;
        const char* Expected;
    };
    const QList<TCase> cases = {{"%g", 600.5, "600,5"},   {"%g", 500, "500"},    {"%g", 1.5e20, "1,5E20"},
                                {"(%g)", 0.25, "(0,25)"}, {"%.2f", 2.5, "2,50"}, {"%n", 12345.5, "12\u00A0345,50"}};
    // Both locales write a decimal point, so a comma in the result can only come from CzechFormat.
    for (const QLocale& system : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(system.name().toStdString());
        const TDefaultLocale locale(system);
        for (const TCase& test : cases) {
            SCOPED_TRACE(test.Format);
            EXPECT_EQ(CzechFormat(QString::fromUtf8(test.Format), {test.Value}), QString::fromUtf8(test.Expected));
        }
        EXPECT_EQ(PureFormat(QStringLiteral("%g"), {600.5}), "600.5") << "PureFormat keeps the system's separator";
    }
}
