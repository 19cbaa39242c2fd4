/*
 * Pins down the observable behaviour of a library of conversion, text, file and date-time helpers,
 * mostly through tables of input and expected output. The helpers at the top turn results that are
 * awkward to compare, such as a raised exception, a file's bytes or a folder's rights, into plain
 * values for the assertions. Tests whose result depends on separators set a default locale first,
 * and those that touch the disk work inside a TestFolder of their own, with XDG variables
 * redirected into it where the library picks the place itself. Error texts are compared word for
 * word, so rewording a message in the library breaks a test here.
 */
#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTimeText.h"
#include "tests/support/DefaultLocale.h"
#include "tests/support/EnvironmentOverride.h"
#include "tests/support/TestFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

// Runs the call and hands back the message of an exception of type E. An exception of another type
// is not caught and fails the test by itself, so the helper checks the type as well as the text. E
// must be named by the caller, while F is deduced from the lambda.
template <class E, class F>
QString RaisedMessage(F&& call)
{
    try {
        call();
    } catch (const E& e) {
        return e.Message();
    }
    // Returned as ordinary text so that a call which raised nothing shows up as a readable
    // mismatch against the expected message.
    return QStringLiteral("<nothing raised>");
}

// Replaces whatever the file held, because WriteOnly truncates on opening. A short write counts as
// failure, and the bytes reach the disk when the local QFile closes on return, so a check that
// follows can read them back.
bool WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Only the owner may enter, read and write.
bool IsPrivateFolder(const QString& path)
{
    const int permissions = QFile::permissions(path).toInt();
    // All three owner rights must be present. A path that does not exist has no rights at all and
    // therefore gives false.
    const int owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Qt keeps the current user's own rights in further bits between these two masks, and they do
    // not affect the answer. A folder with mode 0700 passes, while 0750 fails because the group
    // bits fall inside this mask.
    const int others = 0x00FF; // group and everybody else
    return (permissions & owner) == owner && (permissions & others) == 0;
}

// The "<missing>" result keeps a file that cannot be opened apart from one that is empty, so a
// lost file is visible in the failure output.
QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Booleans and NULL values ------------------------------------------------

TEST(VexCommonBooleans, TextToBoolReadsWordsAndDigitsAfterTrimming)
{
    const std::pair<const char*, bool> cases[] = {{" true ", true}, {"True", true}, {"1", true},
                                                  {"0", false},     {"FALSE", false}, {"\tfalse", false}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextToBool(QString::fromUtf8(text)), expected) << text;
}

// The message quotes the text after normalising, not as it was given: " yes " is reported as
// "YES". It also shows that yes and no are not accepted here, since they belong to YesNoToBool.
TEST(VexCommonBooleans, TextToBoolRefusesOtherTextsWithTheTrimmedUpperCaseText)
{
    EXPECT_EQ(RaisedMessage<EConvertError>([] { TextToBool(QStringLiteral("2")); }),
              QStringLiteral("\"2\" is not valid boolean value."));
    EXPECT_EQ(RaisedMessage<EConvertError>([] { TextToBool(QStringLiteral(" yes ")); }),
              QStringLiteral("\"YES\" is not valid boolean value."));
}

TEST(VexCommonBooleans, YesNoTexts)
{
    EXPECT_EQ(BoolToYesNo(true), QStringLiteral("yes"));
    EXPECT_EQ(BoolToYesNo(false), QStringLiteral("no"));
    EXPECT_TRUE(YesNoToBool(QStringLiteral(" YES ")));
    EXPECT_FALSE(YesNoToBool(QStringLiteral("No")));
    // Here the refused text is quoted trimmed but not upper-cased, unlike in the TextToBool
    // message.
    EXPECT_EQ(RaisedMessage<EConvertError>([] { YesNoToBool(QStringLiteral(" ano ")); }),
              QStringLiteral("Value \"ano\" is not \"yes\" or \"no\" text."));
    // Text that is neither word yields the given default instead of raising, and a near miss such
    // as "yes." counts as neither.
    EXPECT_TRUE(YesNoToBoolDef(QStringLiteral("ano"), true));
    EXPECT_FALSE(YesNoToBoolDef(QStringLiteral("yes."), false));
    // The part before the bar answers true and the part after it answers false.
    EXPECT_EQ(PickBoolText(true, QStringLiteral("ano|ne")), QStringLiteral("ano"));
    EXPECT_EQ(PickBoolText(false, QStringLiteral("ano|ne")), QStringLiteral("ne"));
}

// TextToNullBoolean is stricter than TextToBool: it ignores case but neither trims nor reads
// digits, and what it cannot read becomes nbNull instead of an exception.
TEST(VexCommonBooleans, NullBooleans)
{
    EXPECT_EQ(TextToNullBoolean(QStringLiteral("TRUE")), nbTrue);
    EXPECT_EQ(TextToNullBoolean(QStringLiteral("False")), nbFalse);
    EXPECT_EQ(TextToNullBoolean(QStringLiteral(" true")), nbNull);
    EXPECT_EQ(TextToNullBoolean(QStringLiteral("1")), nbNull);
    EXPECT_EQ(NullBooleanToText(nbNull, QStringLiteral("{NULLstring}")), QStringLiteral("{NULLstring}"));
    // The second argument is used for nbNull alone, so an empty one does not disturb the text of a
    // real value.
    EXPECT_EQ(NullBooleanToText(nbFalse, QString()), QStringLiteral("false"));
    EXPECT_TRUE(NullBooleanToBoolean(nbTrue));
    // A value outside the enumeration reads as false; it is nbNull that raises.
    EXPECT_FALSE(NullBooleanToBoolean(static_cast<TNullBoolean>(7)));
    EXPECT_EQ(RaisedMessage<EConvertError>([] { NullBooleanToBoolean(nbNull); }),
              QStringLiteral("Cannot convert NULLboolean to boolean."));
    EXPECT_EQ(BooleanToNullBoolean(false), nbFalse);
}

TEST(VexCommonBooleans, NullIntegers)
{
    EXPECT_EQ(TextToNullInteger(QStringLiteral("-42")), -42);
    // Unreadable and empty text both collapse into the NullInteger marker, so a caller cannot tell
    // the two apart afterwards.
    EXPECT_EQ(TextToNullInteger(QStringLiteral("12x")), NullInteger);
    EXPECT_EQ(TextToNullInteger(QString()), NullInteger);
    EXPECT_EQ(NullIntegerToText(NullInteger, QStringLiteral("-")), QStringLiteral("-"));
    // Zero is an ordinary value and must not be mistaken for the null marker.
    EXPECT_EQ(NullIntegerToText(0, QStringLiteral("-")), QStringLiteral("0"));
}

// Numbers -------------------------------------------------------------------

TEST(VexCommonNumbers, TextToFloatAcceptsTheGivenDecimalCharacters)
{
    // Czech uses a decimal comma, so reading "1.5" below proves that the accepted characters come
    // from the argument and not from the locale.
    const TDefaultLocale czech{QLocale(QLocale::Czech)};
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("1.5"), QStringLiteral(".,")), 1.5);
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("-2,25"), QStringLiteral(".,")), -2.25);
    // The special words are read in mixed case and need no decimal characters. std::isnan is
    // required because a NaN compares unequal even to itself.
    EXPECT_TRUE(std::isnan(TextToFloat(QStringLiteral("nan"), QString())));
    EXPECT_EQ(TextToFloat(QStringLiteral("+Inf"), QString()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(TextToFloat(QStringLiteral("-INF"), QString()), -std::numeric_limits<double>::infinity());
    // The 7 is a marker: after the two refusals below it must still be there, since a failed try
    // may not touch the output variable.
    double value = 7;
    EXPECT_FALSE(TryTextToFloat(QStringLiteral("1.5"), QStringLiteral(","), value));
    // A space between digits is refused, so grouped numbers written by FloatToText cannot be read
    // back this way.
    EXPECT_FALSE(TryTextToFloat(QStringLiteral("1 234,5"), QStringLiteral(","), value));
    EXPECT_EQ(value, 7);
    EXPECT_THROW(TextToFloat(QStringLiteral("abc"), QStringLiteral(",")), EConvertError);
}

TEST(VexCommonNumbers, FloatToTextTable)
{
    const TDefaultLocale czech{QLocale(QLocale::Czech)};
    struct TCase
    {
        const char* Pattern;
        // Handed to FloatToText explicitly, so rows with a point give a point even though the
        // Czech locale is active.
        char16_t Decimal;
        double Value;
        const char* Expected;
    };
    // The pattern "," groups thousands and writes just the decimals the value has, and a leading
    // "+" marks positive values but not zero. Halves round away from zero, so 2.5 gives 3 and -2.5
    // gives -3. A value that rounds to zero loses its minus: -0.04 with "0.0" is "0,0". Semicolons
    // separate the sections for positive, negative and zero; a negative section writes its own
    // sign, here as brackets. Without one, the minus stands directly before the digits, after a
    // leading quoted text.
    const TCase cases[] = {
        {",", u',', -123456, "-123 456"},
        {",", u',', 1234567.25, "1 234 567,25"},
        {",", u'.', 0.5, "0.5"},
        {",", u',', 12, "12"},
        {"+,", u',', 1500, "+1 500"},
        {"+,", u',', -1500, "-1 500"},
        {"+0", u',', 0, "0"},
        {"#,##0.00", u',', 1234567.891, "1 234 567,89"},
        {"#,##0.00", u'.', -0.5, "-0.50"},
        {"#,##0", u',', 0, "0"},
        {"#,##0", u',', 999, "999"},
        {"0.00", u'.', 2.5, "2.50"},
        {"0", u',', 2.5, "3"},
        {"0", u',', -2.5, "-3"},
        {"000", u',', 7, "007"},
        {"0.##", u',', 1, "1"},
        {"0.##", u',', 1.5, "1,5"},
        {"0.0", u',', -0.04, "0,0"},
        {"#,##0;(#,##0)", u',', -1234, "(1 234)"},
        {"0.00;;\"nula\"", u',', 0, "nula"},
        {"\"Kč \"#,##0", u',', -5, "Kč -5"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FloatToText(QString::fromUtf8(c.Pattern), c.Decimal, u' ', c.Value), QString::fromUtf8(c.Expected))
            << c.Pattern << " " << c.Value;
}

TEST(VexCommonNumbers, FormatFloatWritesExponentsWithTheLocaleSeparators)
{
    const TDefaultLocale czech{QLocale(QLocale::Czech)};
    // Read from the locale at run time, because the character that groups Czech thousands is a
    // kind of space which should not be spelled out here.
    const QString group = LocaleSeparators().Thousand;
    // 1234.5 is 1.2345 times ten to the third, cut to two decimals by the pattern. "E+" writes the
    // sign of the exponent in both directions.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00E+00"), 1234.5), QStringLiteral("1,23E+03"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00E-00"), 0.00012), QStringLiteral("1,20E-04"));
    // "E-" writes a sign for negative exponents only, so 1200 gives E03 while 0.00012 above gives
    // E-04.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00E-00"), 1200), QStringLiteral("1,20E03"));
    // The case of the "e" and the single exponent digit are taken from the pattern.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0e+0"), -0.5), QStringLiteral("-5,0e-1"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1") + group + QStringLiteral("234,50"));
    EXPECT_EQ(FormatFloat(QString(), 0.5), QStringLiteral("0,5"));
}

TEST(VexCommonNumbers, FloatToTextDoesNotMapAThousandCharacterAgain)
{
    // In the C locale "." is the decimal separator: a thousand character "."
    // must stay a thousand character.
    const TDefaultLocale c{QLocale::c()};
    // Swapping the separators in two passes over the finished text would turn the new thousand "."
    // into a decimal "," and give "1,234,5".
    EXPECT_EQ(FloatToText(QStringLiteral(","), u',', u'.', 1234.5), QStringLiteral("1.234,5"));
}

TEST(VexCommonNumbers, GroupThousandsKeepsSignAndDecimals)
{
    const TDefaultLocale c{QLocale::c()};
    // The sign does not count as a digit, so "-123456" does not get a comma right after the minus,
    // and digits behind the decimal point are left ungrouped. Text with an exponent passes through
    // unchanged, as does empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"-123456", "-123,456"}, {"1234.56", "1,234.56"}, {"12", "12"}, {"-1", "-1"}, {"1000000", "1,000,000"},
        {"1E20", "1E20"},        {"", ""}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(GroupThousands(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

TEST(VexCommonNumbers, HexToIntReadsAtMost32Bits)
{
    EXPECT_EQ(HexToInt(QStringLiteral("FF")), 255);
    EXPECT_EQ(HexToInt(QStringLiteral("$ff")), 255);
    EXPECT_EQ(HexToInt(QStringLiteral("7FFFFFFF")), 0x7FFFFFFF);
    // The 32 bits are taken as a signed integer, so values from 80000000 upwards come out negative
    // instead of being refused.
    EXPECT_EQ(HexToInt(QStringLiteral("FFFFFFFF")), -1);
    // Refused are text without digits, the C prefix "0x", a ninth digit and leading space. "$" is
    // the one prefix accepted above.
    for (const char* bad : {"", "$", "G1", "0x1F", "100000000", " 1"})
        EXPECT_THROW(HexToInt(QString::fromUtf8(bad)), EConvertError) << bad;
    // The message puts a "$" in front of the text even though the caller gave none.
    EXPECT_EQ(RaisedMessage<EConvertError>([] { HexToInt(QStringLiteral("xyz")); }),
              QStringLiteral("'$xyz' is not a valid integer value"));
}

TEST(VexCommonNumbers, IsByteText)
{
    // The value decides, not the length, so a leading zero in "0255" is accepted.
    for (const char* yes : {"0", "7", "255", "0255"})
        EXPECT_TRUE(IsByteText(QString::fromUtf8(yes))) << yes;
    // The twenty digits exceed 64 bits and must be refused, not wrapped round into the range 0 to
    // 255.
    for (const char* no : {"", "256", "-1", " 1", "1a", "99999999999999999999"})
        EXPECT_FALSE(IsByteText(QString::fromUtf8(no))) << no;
}

TEST(VexCommonNumbers, CzechPluralTable)
{
    const QString three = QStringLiteral("znak|znaky|znaků");
    // Forms for mode 1 carry their own "%d", and the fourth form replaces the number altogether
    // when it is zero.
    const QString four = QStringLiteral("%d žák|%d žáci|%d žáků|žádný žák");
    struct TCase
    {
        int Number;
        QString Forms;
        int Mode;
        QString Expected;
    };
    // One takes the first form, two to four the second, and zero or five and more the third. The
    // whole number counts, not its last digit: 22 takes the third form although it ends in 2. Mode
    // 0 puts the number before the form itself. Negative numbers are written and judged by their
    // absolute value, and for the smallest int that is 2147483648, which does not fit in an int,
    // so negating in place would overflow.
    const TCase cases[] = {
        {1, three, 0, QStringLiteral("1 znak")},
        {2, three, 0, QStringLiteral("2 znaky")},
        {4, three, 0, QStringLiteral("4 znaky")},
        {5, three, 0, QStringLiteral("5 znaků")},
        {22, three, 0, QStringLiteral("22 znaků")},
        {0, three, 0, QStringLiteral("0 znaků")},
        {-2, three, 0, QStringLiteral("2 znaky")},
        {-1, three, 0, QStringLiteral("1 znak")},
        {1, four, 1, QStringLiteral("1 žák")},
        {3, four, 1, QStringLiteral("3 žáci")},
        {11, four, 1, QStringLiteral("11 žáků")},
        {0, four, 1, QStringLiteral("žádný žák")},
        {-3, four, 1, QStringLiteral("3 žáci")},
        {std::numeric_limits<int>::min(), three, 0, QStringLiteral("2147483648 znaků")},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CzechPlural(c.Number, c.Forms, c.Mode), c.Expected) << c.Number << " " << c.Mode;
}

// Texts -----------------------------------------------------------------------

TEST(VexCommonTexts, ExtractWordCountsEmptyWordsAndQuotes)
{
    const QString text = QStringLiteral("a||b");
    const QString bar = QStringLiteral("|");
    // Words count from 1, and 0 is treated like 1. Two adjacent bars enclose an empty word, so
    // number 2 is empty here, just as the numbers past the end are; WordCount is what tells these
    // cases apart.
    const std::pair<int, const char*> cases[] = {{0, "a"}, {1, "a"}, {2, ""}, {3, "b"}, {4, ""}, {50, ""}};
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(ExtractWord(text, bar, n), QString::fromUtf8(expected)) << n;
    EXPECT_EQ(WordCount(text, bar), 3);
    // Empty text has no words at all, rather than one empty word.
    EXPECT_EQ(WordCount(QString(), bar), 0);

    const QString quoted = QStringLiteral("x;'a;b';y");
    const QString quote = QStringLiteral("'");
    const QString delimiters = QStringLiteral(";,");
    // A semicolon between quotes does not split, and the flag decides whether the quotes stay on
    // the extracted word.
    EXPECT_EQ(ExtractWord(quoted, delimiters, 2, false, quote), QStringLiteral("a;b"));
    EXPECT_EQ(ExtractWord(quoted, delimiters, 2, true, quote), QStringLiteral("'a;b'"));
    EXPECT_EQ(ExtractWord(quoted, delimiters, 3, false, quote), QStringLiteral("y"));
    EXPECT_EQ(WordCount(quoted, delimiters, quote), 3);
    // Without a quote character the inner semicolon splits too, giving x, 'a, b' and y.
    EXPECT_EQ(WordCount(quoted, delimiters), 4);
    // The delimiter argument is a set of single characters, so a comma and a semicolon each end a
    // word.
    EXPECT_EQ(ExtractWord(QStringLiteral("a,b;c"), delimiters, 3), QStringLiteral("c"));
}

TEST(VexCommonTexts, CharacterTables)
{
    // The tables pair up by position: "-" becomes "+" and "_" becomes "=".
    EXPECT_EQ(ReplaceChars(QStringLiteral("a-b_c"), QStringLiteral("-_"), QStringLiteral("+=")),
              QStringLiteral("a+b=c"));
    EXPECT_EQ(RaisedMessage<EConvertError>(
                  [] { ReplaceChars(QStringLiteral("abc"), QStringLiteral("ab"), QStringLiteral("x")); }),
              QStringLiteral("ReplaceChars: different length OriginalChars and NewChars table"));
    // Unlike ReplaceChars, a shorter second table is tolerated here, and characters without a
    // partner stay as they are.
    EXPECT_EQ(TranslateChars(QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("x")),
              QStringLiteral("xbc"));
    EXPECT_EQ(RemoveChars(QStringLiteral("a.b,c."), QStringLiteral(".,")), QStringLiteral("abc"));
    EXPECT_EQ(TrimLeftChars(QStringLiteral("--a-"), QStringLiteral("-")), QStringLiteral("a-"));
    // The argument is a set, not a suffix: characters are cut from the end until one falls outside
    // it, here the "a".
    EXPECT_EQ(TrimRightChars(QStringLiteral("--a, -"), QStringLiteral(", -")), QStringLiteral("--a"));
    EXPECT_TRUE(ContainsChar(u'x', QStringLiteral("xyz")));
    EXPECT_FALSE(ContainsChar(u'a', QString()));
}

// Positions count from 1, and both functions clamp positions outside the text instead of failing.
TEST(VexCommonTexts, CopyByPositions)
{
    const QString text = QStringLiteral("abcdef");
    EXPECT_EQ(CopyFrom(text, 3), QStringLiteral("cdef"));
    EXPECT_EQ(CopyFrom(text, 0), text);
    EXPECT_EQ(CopyFrom(text, 7), QString());
    EXPECT_EQ(CopyToFromEnd(text, 1), text);
    // The number is the position, counted from the end, of the last character kept. The result has
    // length minus number plus one characters, so 6 - 3 + 1 = 4 gives "abcd", and zero or less
    // gives empty text.
    EXPECT_EQ(CopyToFromEnd(text, 3), QStringLiteral("abcd"));
    EXPECT_EQ(CopyToFromEnd(text, 6), QStringLiteral("a"));
    EXPECT_EQ(CopyToFromEnd(text, 7), QString());
    EXPECT_EQ(CopyToFromEnd(text, 9), QString());
}

TEST(VexCommonTexts, CaseOfComparisons)
{
    EXPECT_TRUE(StartsWith(QStringLiteral("Dokalis"), QStringLiteral("Dok")));
    EXPECT_FALSE(StartsWith(QStringLiteral("Dokalis"), QStringLiteral("dok")));
    // Folding reaches accented letters here, which ContainsText below does not do. Exchanging one
    // function for the other changes results for Czech text.
    EXPECT_TRUE(StartsWithText(QStringLiteral("Čaj"), QStringLiteral("čA")));
    EXPECT_TRUE(ContainsStr(QStringLiteral("Dobrý den"), QStringLiteral("ý d")));
    EXPECT_TRUE(ContainsText(QStringLiteral("Dobrý DEN"), QStringLiteral("den")));
    // Brackets are matched literally; the searched text is not treated as a pattern.
    EXPECT_TRUE(ContainsText(QStringLiteral("a[X]b"), QStringLiteral("[x]")));
    // Only ASCII letters fold.
    EXPECT_FALSE(ContainsText(QStringLiteral("ČAJ"), QStringLiteral("čaj")));
    EXPECT_FALSE(ContainsText(QStringLiteral("ab"), QStringLiteral("abc")));
    // The first letter is raised even when it is accented, and the rest keeps its case.
    EXPECT_EQ(CapitalizeFirst(QStringLiteral("čaj o páté")), QStringLiteral("Čaj o páté"));
    EXPECT_EQ(CapitalizeFirst(QString()), QString());
}

TEST(VexCommonTexts, AppendDelimited)
{
    QString text;
    // The first append meets empty text and must add no delimiter in front.
    AppendDelimited(text, QStringLiteral(", "), QStringLiteral("a"));
    AppendDelimited(text, QStringLiteral(", "), QStringLiteral("b"));
    EXPECT_EQ(text, QStringLiteral("a, b"));
}

TEST(VexCommonTexts, HtmlEscapeEscapesOnceAndBreaksLines)
{
    // The CR LF pair alone becomes <br>; a lone LF or CR stays. The ampersand must not be replaced
    // after the other characters, or the "&" of a fresh "&lt;" would be escaped again.
    EXPECT_EQ(HtmlEscape(QStringLiteral("a<b & \"c\">\r\nd\ne\r")),
              QStringLiteral("a&lt;b &amp; &quot;c&quot;&gt;<br>d\ne\r"));
    // Existing entities are not recognised, so escaping a text twice changes it twice.
    EXPECT_EQ(HtmlEscape(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
}

TEST(VexCommonTexts, DecodeHtmlEntityTable)
{
    // Numbers up to 255 are read as code page 1250 bytes, not as Unicode: 232 is "č" there, while
    // the Unicode character with that number is "è". From 256 on, and for unknown, upper-case or
    // hexadecimal entities, the text comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"&nbsp;", " "}, {"&lt;", "<"},        {"&gt;", ">"},      {"&amp;", "&"},        {"&quot;", "\""},
        {"&#65;", "A"},  {"&#138;", "Š"},      {"&#232;", "č"},    {"&#256;", "&#256;"}, {"&LT;", "&LT;"},
        {"&copy;", "&copy;"}, {"&#x41;", "&#x41;"}, {"plain", "plain"}};
    for (const auto& [entity, expected] : cases)
        EXPECT_EQ(DecodeHtmlEntity(QString::fromUtf8(entity)), QString::fromUtf8(expected)) << entity;
}

TEST(VexCommonTexts, HtmlToTextTable)
{
    // A tag becomes one space, while <br> and </tr> become a line break, in either case of
    // letters. Runs of spaces in the source shrink to one, but the spaces made from tags do not,
    // so <table><tr><td> leaves three. Entities must be decoded after the tags are gone, or
    // "&lt;c&gt;" would vanish as a tag. An unterminated tag swallows the rest of the text.
    const std::pair<const char*, const char*> cases[] = {
        {"<p>Dobrý&nbsp;den</p><BR>a   b &lt;c&gt;", " Dobrý den \r\na b <c>"},
        {"<table><tr><td>1</td></TR><tr><td>2</td></tr></table>", "   1 \r\n  2 \r\n "},
        {"a & b", "a & b"},
        {"a <b unterminated", "a  "},
        {"x&#65;y", "xAy"},
    };
    for (const auto& [html, expected] : cases)
        EXPECT_EQ(HtmlToText(QString::fromUtf8(html)), QString::fromUtf8(expected)) << html;
}

TEST(VexCommonTexts, NewGuidTextIsFreshAndUpperCase)
{
    const QRegularExpression form(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QString a = NewGuidText();
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, NewGuidText());
}

TEST(VexCommonTexts, EncodeFullRegistryKey)
{
    EXPECT_EQ(EncodeFullRegistryKey(0x80000001u, QStringLiteral("Software\\Orbo")),
              QStringLiteral("HKEY_CURRENT_USER\\Software\\Orbo"));
    // A backslash already at the start of the path is not doubled, and an empty path below leaves
    // none at the end.
    EXPECT_EQ(EncodeFullRegistryKey(0x80000002u, QStringLiteral("\\Software")),
              QStringLiteral("HKEY_LOCAL_MACHINE\\Software"));
    EXPECT_EQ(EncodeFullRegistryKey(0x80000000u, QString()), QStringLiteral("HKEY_CLASSES_ROOT"));
    EXPECT_EQ(EncodeFullRegistryKey(0x80000006u, QStringLiteral("x")), QStringLiteral("HKEY_DYN_DATA\\x"));
    // Valid roots run from 0x80000000 to 0x80000006; the first two values here lie just outside
    // either end.
    for (std::uint32_t root : {0x7FFFFFFFu, 0x80000007u, 0u})
        EXPECT_EQ(RaisedMessage<ERegistryException>([root] { EncodeFullRegistryKey(root, QString()); }),
                  QStringLiteral("EncodeFullRegistryKey unknow root key constant"));
}

// Files and folders --------------------------------------------------------

TEST(VexCommonFiles, IncludeBackslash)
{
    // Despite the name a forward slash is added, after trimming the spaces round the path.
    EXPECT_EQ(IncludeBackslash(QStringLiteral(" /a/b ")), QStringLiteral("/a/b/"));
    EXPECT_EQ(IncludeBackslash(QStringLiteral("/a/")), QStringLiteral("/a/"));
    // Blank input must stay empty, because a lone slash would name the root folder.
    EXPECT_EQ(IncludeBackslash(QStringLiteral("  ")), QString());
}

TEST(VexCommonFiles, ForceFolderCreatesEveryMissingLevel)
{
    const TestFolder folder;
    // Spaces are trimmed from each level of the path, so the folder created is "b" and not " b ".
    EXPECT_TRUE(ForceFolder(folder.File(QStringLiteral("a/ b /c"))));
    EXPECT_TRUE(QFileInfo(folder.File(QStringLiteral("a/b/c"))).isDir());
    EXPECT_TRUE(ForceFolder(folder.File(QStringLiteral("a/b/c"))));
    EXPECT_TRUE(ForceFolder(folder.File(QStringLiteral("a/b/"))));

    ASSERT_TRUE(WriteBytes(folder.File(QStringLiteral("file")), "x"));
    // A plain file standing where a parent folder is needed makes the call fail.
    EXPECT_FALSE(ForceFolder(folder.File(QStringLiteral("file/sub"))));
    EXPECT_FALSE(ForceFolder(QString()));
}

TEST(VexCommonFiles, ForceFolderNeverCreatesANetworkPath)
{
    const TestFolder folder;
    // The extra slash makes the path start with two, the mark of a network path. Linux resolves it
    // to the same place as the single slash, so the check below would notice a folder created by
    // mistake.
    const QString network = QStringLiteral("/") + folder.File(QStringLiteral("share/sub"));
    EXPECT_FALSE(ForceFolder(network));
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("share"))));
}

TEST(VexCommonFiles, DeleteFolderRemovesTheTreeButNeverWhatLinksPointTo)
{
    const TestFolder folder;
    // Lies outside the tree to be deleted and is reachable from it through links alone, so its
    // file disappears if a link is followed.
    const QString victim = folder.File(QStringLiteral("victim"));
    ASSERT_TRUE(QDir().mkpath(victim));
    ASSERT_TRUE(WriteBytes(victim + QStringLiteral("/keep.txt"), "keep"));

    const QString doomed = folder.File(QStringLiteral("doomed"));
    // The tree holds what a simple recursive delete tends to miss. A plain QDir listing leaves out
    // hidden entries and dangling links, and one of them left behind would keep the parent folder
    // from being removed.
    ASSERT_TRUE(QDir().mkpath(doomed + QStringLiteral("/sub/deeper")));
    ASSERT_TRUE(WriteBytes(doomed + QStringLiteral("/sub/deeper/f.txt"), "f"));
    ASSERT_TRUE(WriteBytes(doomed + QStringLiteral("/.hidden"), "h"));
    ASSERT_TRUE(QFile::link(victim, doomed + QStringLiteral("/sub/folder-link")));
    ASSERT_TRUE(QFile::link(victim + QStringLiteral("/keep.txt"), doomed + QStringLiteral("/file-link")));
    ASSERT_TRUE(QFile::link(folder.File(QStringLiteral("nowhere")), doomed + QStringLiteral("/dangling")));

    EXPECT_TRUE(DeleteFolder(QStringLiteral(" ") + doomed + QStringLiteral(" ")));
    EXPECT_FALSE(QFileInfo::exists(doomed));
    EXPECT_EQ(ReadBytes(victim + QStringLiteral("/keep.txt")), QByteArray("keep"));

    // A link given as the folder itself is removed as a link.
    const QString link = folder.File(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(victim, link));
    EXPECT_TRUE(DeleteFolder(link));
    // Asks about the link itself, since an existence check would follow it to the victim folder,
    // which must still be there.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(victim + QStringLiteral("/keep.txt")), QByteArray("keep"));
}

TEST(VexCommonFiles, DeleteFolderRefusesMissingFilesAndRelativeRoots)
{
    const TestFolder folder;
    ASSERT_TRUE(WriteBytes(folder.File(QStringLiteral("file")), "x"));
    EXPECT_FALSE(DeleteFolder(folder.File(QStringLiteral("missing"))));
    // A plain file is refused and kept; deleting single files is the job of RemoveFile.
    EXPECT_FALSE(DeleteFolder(folder.File(QStringLiteral("file"))));
    EXPECT_TRUE(QFileInfo::exists(folder.File(QStringLiteral("file"))));

    // Inside a folder of its own, so that a refusal that failed could only
    // remove the test's own files. The root "/" is refused by the same check
    // but is never handed to the function here.
    const QString inner = folder.File(QStringLiteral("inner"));
    ASSERT_TRUE(QDir().mkpath(inner));
    ASSERT_TRUE(WriteBytes(inner + QStringLiteral("/sentinel"), "s"));
    // The current folder belongs to the whole process, so it is remembered here and restored
    // before the final check.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(inner));
    // Each entry would resolve to the current folder or its parent, some after trimming. EXPECT
    // rather than ASSERT lets the loop run on, so that the restoring line below is reached even
    // after a failure.
    for (const char* refused : {"", " ", ".", "..", "./", " . ", "../"})
        EXPECT_FALSE(DeleteFolder(QString::fromUtf8(refused))) << "[" << refused << "]";
    QDir::setCurrent(saved);
    EXPECT_TRUE(QFileInfo::exists(inner + QStringLiteral("/sentinel")));
}

TEST(VexCommonFiles, CopyFileToOverwritesOnlyWhenAsked)
{
    const TestFolder folder;
    const QString source = folder.File(QStringLiteral("source"));
    const QString target = folder.File(QStringLiteral("target"));
    ASSERT_TRUE(WriteBytes(source, "new"));
    EXPECT_TRUE(CopyFileTo(source, target, false));
    EXPECT_EQ(ReadBytes(target), QByteArray("new"));

    // Different content on the two sides shows which file survived each call.
    ASSERT_TRUE(WriteBytes(target, "old"));
    EXPECT_FALSE(CopyFileTo(source, target, false));
    EXPECT_EQ(ReadBytes(target), QByteArray("old"));
    EXPECT_TRUE(CopyFileTo(source, target, true));
    EXPECT_EQ(ReadBytes(target), QByteArray("new"));

    // A failed copy leaves the target as it was.
    EXPECT_FALSE(CopyFileTo(folder.File(QStringLiteral("missing")), target, true));
    EXPECT_EQ(ReadBytes(target), QByteArray("new"));
    // Copying a file onto itself must keep its content; removing the target first would destroy
    // the source.
    EXPECT_TRUE(CopyFileTo(source, source, true));
    EXPECT_EQ(ReadBytes(source), QByteArray("new"));
}

TEST(VexCommonFiles, MoveFileToReplacesOnlyWhenAskedAndNeverLosesTheTarget)
{
    const TestFolder folder;
    const QString source = folder.File(QStringLiteral("source"));
    const QString target = folder.File(QStringLiteral("target"));
    ASSERT_TRUE(WriteBytes(source, "one"));
    EXPECT_TRUE(MoveFileTo(source, target, false));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(ReadBytes(target), QByteArray("one"));

    ASSERT_TRUE(WriteBytes(source, "two"));
    // A refused move has to leave both files in place and unchanged.
    EXPECT_FALSE(MoveFileTo(source, target, false));
    EXPECT_EQ(ReadBytes(source), QByteArray("two"));
    EXPECT_EQ(ReadBytes(target), QByteArray("one"));
    EXPECT_TRUE(MoveFileTo(source, target, true));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(ReadBytes(target), QByteArray("two"));

    // The source is gone after the previous move, so this call must fail before it touches the
    // target. Deleting the target first would lose the last copy.
    EXPECT_FALSE(MoveFileTo(source, target, true));
    EXPECT_EQ(ReadBytes(target), QByteArray("two"));

    EXPECT_TRUE(RemoveFile(target));
    EXPECT_FALSE(RemoveFile(target));
}

TEST(VexCommonFiles, FileTextIsStoredInCodePage1250)
{
    const TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("text.txt"));
    const QString text = QStringLiteral("Příliš žluťoučký kůň\r\n");
    WriteFileText(fileName, text);
    EXPECT_EQ(ReadBytes(fileName), AnsiEncode(text));
    // Code page 1250 takes one byte per character. In UTF-8 the accented letters would need two
    // each and the sizes would differ.
    EXPECT_EQ(ReadBytes(fileName).size(), text.size());
    EXPECT_EQ(ReadFileText(fileName), text);

    // Shorter text over longer text shows that nothing of the old content remains behind it.
    WriteFileText(fileName, QStringLiteral("x"));
    EXPECT_EQ(ReadFileText(fileName), QStringLiteral("x"));

    EXPECT_THROW(ReadFileText(folder.File(QStringLiteral("missing"))), EFOpenError);
    // Writing does not create the missing parent folder, and it raises a different exception type
    // from a failed read.
    EXPECT_THROW(WriteFileText(folder.File(QStringLiteral("missing/x.txt")), text), EFCreateError);
}

TEST(VexCommonFiles, StreamTextReplacesTheWholeContent)
{
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    // Leaves longer content and a position at its end, so the write has to go back to the start
    // and cut off the old tail. Reading afterwards has to rewind as well.
    buffer.write("a much longer earlier content");
    WriteStreamText(buffer, QStringLiteral("kůň"));
    EXPECT_EQ(buffer.data(), AnsiEncode(QStringLiteral("kůň")));
    EXPECT_EQ(ReadStreamText(buffer), QStringLiteral("kůň"));

    const TestFolder folder;
    // Repeated with a file because QIODevice has no common way to shorten its content, so a buffer
    // and a file need separate treatment.
    QFile file(folder.File(QStringLiteral("stream")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write("0123456789");
    WriteStreamText(file, QStringLiteral("ab"));
    EXPECT_EQ(file.size(), 2);
    EXPECT_EQ(ReadStreamText(file), QStringLiteral("ab"));
}

TEST(VexCommonFiles, TemporaryNamesAreFreshAndPrivate)
{
    const TestFolder folder;
    // Redirects the cache folder, so the temporary files land inside the test's own folder.
    const TEnvironmentOverride cache("XDG_CACHE_HOME", folder.Path());
    const QString temp = TempFolder();
    EXPECT_TRUE(temp.startsWith(folder.Path() + u'/'));
    EXPECT_TRUE(temp.endsWith(u'/'));
    EXPECT_TRUE(IsPrivateFolder(temp));

    // The names consist of eight digits followed by the extension as it was given, including its
    // dot.
    const QRegularExpression fileForm(QStringLiteral("^[0-9]{8}\\.tmp$"));
    const QString first = CreateTempFile(QStringLiteral(".tmp"));
    const QString second = CreateTempFile(QStringLiteral(".tmp"));
    EXPECT_NE(first, second);
    for (const QString& name : {first, second}) {
        const QFileInfo info(name);
        EXPECT_TRUE(info.isFile());
        // The file already exists, empty, when its name is returned, so the name is taken from
        // that moment on.
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.path() + u'/', temp);
        EXPECT_TRUE(fileForm.match(info.fileName()).hasMatch()) << name.toStdString();
    }

    const QString tempFolder = CreateTempFolder();
    EXPECT_TRUE(tempFolder.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(tempFolder).isDir());
    EXPECT_TRUE(tempFolder.startsWith(temp));
    EXPECT_TRUE(IsPrivateFolder(tempFolder));
    EXPECT_NE(tempFolder, CreateTempFolder());
}

TEST(VexCommonFiles, TemporaryFileInAFolderThatCannotBeMadeRaises)
{
    const TestFolder folder;
    // A regular file stands where the cache folder should be, so no folder can be made beneath it.
    ASSERT_TRUE(WriteBytes(folder.File(QStringLiteral("blocked")), "x"));
    const TEnvironmentOverride cache("XDG_CACHE_HOME", folder.File(QStringLiteral("blocked")));
    EXPECT_THROW(CreateTempFile(QStringLiteral(".tmp")), EFCreateError);
    EXPECT_THROW(CreateTempFolder(), EFCreateError);
}

TEST(VexCommonFiles, AppDataFolderJoinsMakerAndProduct)
{
    const TestFolder folder;
    const TEnvironmentOverride data("XDG_DATA_HOME", folder.Path());
    const QString expected = folder.Path() + QStringLiteral("/Orbo/Dokalis/");
    // With both flags false the path is merely worked out and the disk stays untouched. With both
    // true the folder is created as well, and the text is the same.
    EXPECT_EQ(AppDataFolder(false, QStringLiteral("Orbo"), QStringLiteral("Dokalis"), false), expected);
    EXPECT_FALSE(QFileInfo::exists(expected));
    EXPECT_EQ(AppDataFolder(true, QStringLiteral("Orbo"), QStringLiteral("Dokalis"), true), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

TEST(VexCommonFiles, MissingResourceRaises)
{
    EXPECT_EQ(RaisedMessage<EResNotFound>([] { LoadResourceText(QStringLiteral("NOSUCH"), QStringLiteral("TEXT")); }),
              QStringLiteral("Resource NOSUCH not found"));
}

// Date-time texts -------------------------------------------------------------

TEST(VexCommonDateTime, DateTimeTextRoundTrip)
{
    const TDateTime value = EncodeDateTime(QDate(2010, 3, 5), QTime(7, 8, 9, 10));
    EXPECT_EQ(DateTimeToText(value), QStringLiteral("05.03.2010-07:08:09.010"));
    // Zero stands for no date. It is written as "none" here and as empty text by the OrEmpty
    // variant.
    EXPECT_EQ(DateTimeToText(0), QStringLiteral("none"));
    EXPECT_EQ(DateTimeToTextOrEmpty(0), QString());
    EXPECT_EQ(DateTimeToTextOrEmpty(value), DateTimeToText(value));

    EXPECT_EQ(MilliSecondsBetween(TextToDateTime(QStringLiteral("05.03.2010-07:08:09.010"), false), value), 0);
    // With the flag set, the fields are split at their separators, so spaces and missing leading
    // zeros are accepted.
    EXPECT_EQ(MilliSecondsBetween(TextToDateTime(QStringLiteral(" 5 . 3 .2010- 7:8:9.10"), true), value), 0);
    EXPECT_EQ(TextToDateTime(QStringLiteral("NONE"), false), 0);
    EXPECT_EQ(TextToDateTime(QStringLiteral("None"), true), 0);
    EXPECT_EQ(TextToDateTimeOrZero(QString(), false), 0);
    EXPECT_EQ(TextToDateTimeOrZero(QStringLiteral("none"), true), 0);

    // One day before 30 December 1899, day zero in the TDateTime convention. The value is
    // negative, yet its time of day must still read forward as 06:00.
    const TDateTime early = EncodeDateTime(QDate(1899, 12, 29), QTime(6, 0));
    EXPECT_EQ(DateTimeToText(early), QStringLiteral("29.12.1899-06:00:00.000"));
    EXPECT_EQ(MilliSecondsBetween(TextToDateTime(DateTimeToText(early), false), early), 0);
}

TEST(VexCommonDateTime, TextToDateTimeRefusesBadFields)
{
    // Month 13, hour 24 and a non-number each raise their own message, which tells a field out of
    // range from one that cannot be read.
    EXPECT_EQ(RaisedMessage<EConvertError>([] { TextToDateTime(QStringLiteral("05.13.2010-07:08:09.010"), false); }),
              QStringLiteral("Invalid argument to date encode"));
    EXPECT_EQ(RaisedMessage<EConvertError>([] { TextToDateTime(QStringLiteral("05.03.2010-24:08:09.010"), false); }),
              QStringLiteral("Invalid argument to time encode"));
    EXPECT_EQ(RaisedMessage<EConvertError>([] { TextToDateTime(QStringLiteral("xx.03.2010-07:08:09.010"), false); }),
              QStringLiteral("'xx' is not a valid integer value"));
    EXPECT_THROW(TextToDateTime(QStringLiteral("05.03.2010"), true), EConvertError);
    // The OrZero variant forgives empty text and "none", but not a broken date.
    EXPECT_THROW(TextToDateTimeOrZero(QStringLiteral("05.03"), false), EConvertError);

    // Years outside 1..9999 are valid to QDate but not to the text form.
    for (const auto& [text, split] : {std::pair{"05.03.-999-07:08:09.010", false}, {"05.03.0000-07:08:09.010", false},
                                      {"2.2.29024-23:59:59.99", true}, {"1.1.10000-0:0:0.0", true}})
        EXPECT_EQ(RaisedMessage<EConvertError>([&] { TextToDateTime(QString::fromLatin1(text), split); }),
                  QStringLiteral("Invalid argument to date encode"))
            << text;
    // Both ends of the range are themselves accepted, down to the first day of year 1 and up to
    // the last millisecond of 9999.
    EXPECT_EQ(MilliSecondsBetween(TextToDateTime(QStringLiteral("1.1.1-0:0:0.0"), true), EncodeDateTime(1, 1, 1)), 0);
    EXPECT_EQ(MilliSecondsBetween(TextToDateTime(QStringLiteral("31.12.9999-23:59:59.999"), false),
                                  EncodeDateTime(9999, 12, 31, 23, 59, 59, 999)),
              0);
}

TEST(VexCommonDateTime, RelativeDateTimeTextTable)
{
    const TDefaultLocale czech{QLocale(QLocale::Czech)};
    const QDate today = QDate::currentDate();
    // Monday comes first, to match QDate::dayOfWeek less one, which serves as the index below.
    const QString shortDays[] = {QStringLiteral("Po"), QStringLiteral("Út"), QStringLiteral("St"), QStringLiteral("Čt"),
                                 QStringLiteral("Pá"), QStringLiteral("So"), QStringLiteral("Ne")};
    // The preposition belongs to the text, because Czech uses "v" or "ve" depending on the day.
    const QString longDays[] = {QStringLiteral("v pondělí"), QStringLiteral("v úterý"),  QStringLiteral("ve středu"),
                                QStringLiteral("ve čtvrtek"), QStringLiteral("v pátek"), QStringLiteral("v sobotu"),
                                QStringLiteral("v neděli")};
    const auto dayMonth = [](const QDate& d) { return QStringLiteral("%1.%2.").arg(d.day()).arg(d.month()); };
    // The year is added only when it differs from the current one, so the expected text stays
    // right whenever the test runs.
    const auto plainDay = [&](const QDate& d) {
        return d.year() == today.year() ? dayMonth(d) : dayMonth(d) + QStringLiteral(" %1").arg(d.year());
    };
    struct TCase
    {
        QDate Day;
        QTime Time;
        // Expected for style 0, while Long is expected for style 1.
        QString Short;
        QString Long;
    };
    // Covers the edges of the relative range: midnight still belongs to today, and seven days back
    // falls to a plain date because its weekday would equal today's. Tomorrow is plain too, as
    // future days get no special wording.
    std::vector<TCase> cases = {
        {today, QTime(9, 5), QStringLiteral("dnes 9:05"), QStringLiteral("dnes v 9:05")},
        {today, QTime(0, 0), QStringLiteral("dnes 0:00"), QStringLiteral("dnes v 0:00")},
        {today.addDays(-1), QTime(14, 30), QStringLiteral("včera 14:30"), QStringLiteral("včera v 14:30")},
        {today.addDays(-7), QTime(9, 5), plainDay(today.addDays(-7)), plainDay(today.addDays(-7))},
        {today.addDays(1), QTime(9, 5), plainDay(today.addDays(1)), plainDay(today.addDays(1))},
        {QDate(2009, 1, 3), QTime(10, 0), QStringLiteral("3.1. 2009"), QStringLiteral("3.1. 2009")},
    };
    // Two to six days back are the days named by weekday; they are built here because their names
    // depend on the day the test runs.
    for (int ago = 2; ago <= 6; ++ago) {
        const QDate day = today.addDays(-ago);
        const int weekday = day.dayOfWeek() - 1;
        cases.push_back({day, QTime(23, 59), shortDays[weekday] + QStringLiteral(", ") + dayMonth(day),
                         longDays[weekday] + u' ' + dayMonth(day)});
    }
    for (const TCase& c : cases) {
        const TDateTime value = EncodeDateTime(c.Day, c.Time);
        EXPECT_EQ(RelativeDateTimeText(0, value), c.Short) << c.Day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(RelativeDateTimeText(1, value), c.Long) << c.Day.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(RelativeDateTimeText(0, 0), QString());
}

// The day is converted once and kept until the clock leaves it, either way.
TEST(VexCommonDateTime, TheLocalDayFollowsTheClockAcrossMidnightAndBack)
{
    const QDate day(2026, 3, 14);
    qint64 now = 0;
    // The clock is passed in as a function. It captures now by reference, so assigning to now
    // moves the time for this object.
    TLocalDay localDay([&now] { return now; });
    const auto at = [](const QDate& date, const QTime& time) { return QDateTime(date, time).toMSecsSinceEpoch(); };
    const struct
    {
        qint64 Now;
        // The steps run in order on a single object, so each one starts from the day kept by the
        // step before. They cross midnight by one millisecond in both directions and then jump
        // forty days, which stepping a single day ahead would get wrong.
        QDate Today;
    } steps[] = {
        {at(day, QTime(12, 0)), day},
        {at(day, QTime(23, 59, 59, 999)), day},
        {at(day.addDays(1), QTime(0, 0)), day.addDays(1)},
        {at(day, QTime(23, 59, 59, 999)), day},
        {at(day, QTime(0, 0)), day},
        {at(day.addDays(-1), QTime(23, 59, 59, 999)), day.addDays(-1)},
        {at(day.addDays(40), QTime(8, 0)), day.addDays(40)},
    };
    for (const auto& step : steps) {
        now = step.Now;
        EXPECT_EQ(localDay.Today(), step.Today) << QDateTime::fromMSecsSinceEpoch(now).toString().toStdString();
    }
}

TEST(VexCommonDateTime, RelativeDateFormatEntries)
{
    EXPECT_EQ(RelativeDateFormat(2, 0), QStringLiteral("Po|Út|St|Čt|Pá|So|Ne"));
    // The "%s" is quoted so that date formatting leaves it alone, and the weekday name can take
    // its place.
    EXPECT_EQ(RelativeDateFormat(3, 1), QStringLiteral("\"%s\" d.m."));
    EXPECT_EQ(RelativeDateFormat(5, 1), QStringLiteral("d.m. yyyy"));
    // Entries end at 5 and styles at 1; the first index beyond either raises instead of giving
    // empty text.
    EXPECT_THROW(RelativeDateFormat(6, 0), EPureError);
    EXPECT_THROW(RelativeDateFormat(0, 2), EPureError);
}

TEST(VexCommonDateTime, FormatDateTimeQuotedWritesSeparatorsAsTheyStand)
{
    const TDefaultLocale czech{QLocale(QLocale::Czech)};
    const TDateTime value = EncodeDateTime(QDate(2010, 3, 5), QTime(7, 8, 9, 45));
    // In plain FormatDateTime a "/" means the locale's date separator, which is a dot in Czech.
    // The quoted variant below writes it as a slash.
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy"), value), QStringLiteral("05.03.2010"));
    EXPECT_EQ(FormatDateTimeQuoted(QStringLiteral("dd/mm/yyyy"), value), QStringLiteral("05/03/2010"));
    EXPECT_EQ(FormatDateTimeQuoted(QStringLiteral("yyyymmdd-hhnnss.zzz"), value),
              QStringLiteral("20100305-070809.045"));
    // "mm" directly after the hour means minutes, while the later "m" means the month.
    EXPECT_EQ(FormatDateTimeQuoted(QStringLiteral("h:mm d.m.yy"), value), QStringLiteral("7:08 5.3.10"));
    EXPECT_EQ(FormatDateTimeQuoted(QStringLiteral("d. mmmm yyyy"), value), QStringLiteral("5. březen 2010"));
    EXPECT_EQ(FormatDateTimeQuoted(QStringLiteral("T h:nn"), value), QStringLiteral("T 7:08"));
}

TEST(VexCommonDateTime, TextToDateTimeByFormatsTable)
{
    // A pattern without a year takes the current one when years are expanded.
    const int thisYear = QDate::currentDate().year();
    struct TCase
    {
        const char* Text;
        const char* Patterns;
        bool ExpandYears;
        QDate Day;
        QTime Time;
    };
    // A single "d" or "m" takes one or two digits, a double one exactly two. Patterns are tried in
    // turn until one fits, and text behind the match is ignored. Expansion puts two-digit years up
    // to 29 into the 2000s and from 30 into the 1900s; without it, 29 stays the year 29.
    const TCase cases[] = {
        {"5.3.2010", "d.m.yyyy", false, QDate(2010, 3, 5), QTime(0, 0)},
        {"05.03.2010", "dd.mm.yyyy", false, QDate(2010, 3, 5), QTime(0, 0)},
        {"5.3.2010", "dd.mm.yyyy|d.m.yyyy", false, QDate(2010, 3, 5), QTime(0, 0)},
        {"5.3.2010 trailing", "d.m.yyyy", false, QDate(2010, 3, 5), QTime(0, 0)},
        {"2010-03-05 14:30:15.250", "yyyy-mm-dd hh:nn:ss.zzz", false, QDate(2010, 3, 5), QTime(14, 30, 15, 250)},
        {"5.3.29", "d.m.yy", true, QDate(2029, 3, 5), QTime(0, 0)},
        {"5.3.30", "d.m.yy", true, QDate(1930, 3, 5), QTime(0, 0)},
        {"5.3.99", "d.m.yy", true, QDate(1999, 3, 5), QTime(0, 0)},
        {"5.3.29", "d.m.yy", false, QDate(29, 3, 5), QTime(0, 0)},
        {"5.3.", "d.m.", true, QDate(thisYear, 3, 5), QTime(0, 0)},
        {"29.2.2012", "d.m.yyyy", false, QDate(2012, 2, 29), QTime(0, 0)},
    };
    for (const TCase& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        const QString patterns = QString::fromUtf8(c.Patterns);
        const TDateTime expected = EncodeDateTime(c.Day, c.Time);
        EXPECT_EQ(MilliSecondsBetween(TextToDateTimeByFormats(text, patterns, u'|', c.ExpandYears), expected), 0)
            << c.Text << " " << c.Patterns;
    }
}

TEST(VexCommonDateTime, TextToDateTimeByFormatsTimeAlone)
{
    const TDateTime value = TextToDateTimeByFormats(QStringLiteral("14:30"), QStringLiteral("h:n"), u'|', true);
    // The day part stays zero, so the distance from 0 is the time itself: 870 minutes, or
    // 52,200,000 milliseconds.
    EXPECT_EQ(MilliSecondsBetween(0, value), (14 * 60 + 30) * 60 * 1000);
}

TEST(VexCommonDateTime, TextToDateTimeByFormatsRefusals)
{
    struct TCase
    {
        const char* Text;
        const char* Patterns;
        bool ExpandYears;
    };
    // Without expansion a missing year is an error, and with it the pattern's own year field must
    // still be filled. Literal characters have to match, so "/" does not accept a dot, and empty
    // patterns match nothing. Dates that fit the pattern but do not exist, such as 31 February or
    // day 0, are refused as well.
    const TCase refused[] = {
        {"5.3.2010", "dd.mm.yyyy", false}, // one digit where two are required
        {"5.3.201", "d.m.yyyy", false},    {"5.3.", "d.m.", false},        {"31.2.2010", "d.m.yyyy", false},
        {"25:00", "h:n", false},           {"5.13.2010", "d.m.yyyy", false}, {"0.3.2010", "d.m.yyyy", false},
        {"5.3.2010", "d/m/yyyy", false},   {"5.3.2010", "", false},          {"abc", "|", false},
        {"5.3", "d.m.yyyy", true},         {"10:00", "d.m.|h:n:s", false},   {"1.1.0", "d.m.y", false},
    };
    for (const TCase& c : refused)
        EXPECT_THROW(TextToDateTimeByFormats(QString::fromUtf8(c.Text), QString::fromUtf8(c.Patterns), u'|',
                                             c.ExpandYears),
                     EConvertError)
            << c.Text << " " << c.Patterns;

    // The message names the whole list of patterns, not just the last one tried.
    EXPECT_EQ(RaisedMessage<EConvertError>([] {
                  TextToDateTimeByFormats(QStringLiteral("5.3.2010"), QStringLiteral("dd.mm.yyyy|yyyy-mm-dd"), u'|',
                                          false);
              }),
              QStringLiteral("Text \"5.3.2010\" not correspond to date time format \"dd.mm.yyyy|yyyy-mm-dd\"."));
    EXPECT_EQ(RaisedMessage<EConvertError>(
                  [] { TextToDateTimeByFormat(QStringLiteral("5.3.2010"), QStringLiteral("dd.mm.yyyy")); }),
              QStringLiteral("Text \"5.3.2010\" not correspond to date time format \"dd.mm.yyyy\"."));
    EXPECT_EQ(MilliSecondsBetween(TextToDateTimeByFormat(QStringLiteral("5.3.2010"), QStringLiteral("d.m.yyyy")),
                                  EncodeDateTime(QDate(2010, 3, 5), QTime(0, 0))),
              0);
}
