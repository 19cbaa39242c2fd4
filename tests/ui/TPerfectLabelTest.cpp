/*
 * Checks how a label shortens text to a width. A table of cases drives the static shortening
 * function with a made-up measure of ten pixels per unit, so the expected texts follow from
 * counting characters and not from a font. Two further tests use real labels and their font
 * metrics to check which text is shown at a given size and with word wrap.
 */
#include "ui/controls/TPerfectLabel.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Ten pixels per UTF-16 unit, so that widths read as lengths.
int TenPerUnit(const QString& text)
{
    return static_cast<int>(text.size()) * 10;
}

struct TLimitCase
{
    // Also becomes the last part of the test's name, so it has to be unique and made of letters
    // and digits.
    const char* Name;
    QString Text;
    QString Symbol;
    QString Separators;
    // In pixels of the made-up measure: 60 leaves room for six UTF-16 units, the symbol included.
    int Width;
    QString Expected;
};

// GoogleTest finds this by argument lookup and prints the name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const TLimitCase& c, std::ostream* os)
{
    *os << c.Name;
}

class LimitTextTest : public testing::TestWithParam<TLimitCase>
{
};

TEST_P(LimitTextTest, ShortensAsExpected)
{
    const TLimitCase& c = GetParam();
    EXPECT_EQ(TPerfectLabel::LimitText(c.Text, c.Symbol, c.Separators, c.Width, &TenPerUnit), c.Expected);
}

const QString Dots = QStringLiteral("...");
const QString PathSeparators = QStringLiteral("\\/");

// A width that is met exactly still fits, as in the first case with 6 units in 60. Path cases keep
// the head up to its first separator and as many trailing components as fit: "C:\...\cert.pfx"
// takes 150 of 200, and adding "Documents\" makes 250, which needs the width of 260. If no
// component fits, head and symbol remain; if those are too wide, the text is cut at its end. The
// symbol is returned even when it is wider than the limit. In the last case three units would end
// inside the surrogate pair, so two are kept.
INSTANTIATE_TEST_SUITE_P(
    TPerfectLabel, LimitTextTest,
    testing::Values(
        TLimitCase{"FittingTextStays", QStringLiteral("C:\\a\\b"), Dots, PathSeparators, 60, QStringLiteral("C:\\a\\b")},
        TLimitCase{"EndCutWithoutSeparators", QStringLiteral("abcdefgh"), Dots, QString(), 60,
                   QStringLiteral("abc...")},
        TLimitCase{"EndCutWithoutSymbol", QStringLiteral("abcdef"), QString(), QString(), 40, QStringLiteral("abcd")},
        TLimitCase{"NothingButTheSymbolFits", QStringLiteral("abcdef"), Dots, QString(), 20, QStringLiteral("...")},
        TLimitCase{"PathKeepsLastComponent", QStringLiteral("C:\\Users\\novak\\Documents\\cert.pfx"), Dots,
                   PathSeparators, 200, QStringLiteral("C:\\...\\cert.pfx")},
        TLimitCase{"PathKeepsTrailingComponentsThatFit", QStringLiteral("C:\\Users\\novak\\Documents\\cert.pfx"),
                   Dots, PathSeparators, 260, QStringLiteral("C:\\...\\Documents\\cert.pfx")},
        TLimitCase{"PathWithTooLongLastComponentKeepsHead", QStringLiteral("C:\\a\\verylongname"), Dots,
                   PathSeparators, 100, QStringLiteral("C:\\...")},
        TLimitCase{"TrailingSeparatorIsNoComponent", QStringLiteral("C:\\a\\b\\"), Dots, PathSeparators, 60,
                   QStringLiteral("C:\\...")},
        TLimitCase{"HeadAndSymbolTooWideCutsAtEnd", QStringLiteral("C:\\Users\\x"), Dots, PathSeparators, 50,
                   QStringLiteral("C:...")},
        TLimitCase{"SlashPathStartingWithSeparator", QStringLiteral("/home/novak/certs/a.pem"), Dots,
                   PathSeparators, 120, QStringLiteral("/.../a.pem")},
        TLimitCase{"MixedSeparators", QStringLiteral("store\\My/Root\\issuer"), Dots, PathSeparators, 160,
                   QStringLiteral("store\\...\\issuer")},
        TLimitCase{"NoSeparatorInTextCutsAtEnd", QStringLiteral("abcdefghij"), Dots, PathSeparators, 60,
                   QStringLiteral("abc...")},
        TLimitCase{"SurrogatePairIsNeverSplit", QStringLiteral("ab\U0001F600cd"), QString(), QString(), 30,
                   QStringLiteral("ab")}),
    [](const testing::TestParamInfo<TLimitCase>& info) { return std::string(info.param.Name); });

TEST(TPerfectLabel, ShowsShortenedPathInItsFontAndWidth)
{
    TPerfectLabel label;
    label.SetLimitedTextSymbol(Dots);
    label.SetLimitedTextSeparators(PathSeparators);
    const QString path = QStringLiteral("C:\\Users\\novak\\AppData\\Roaming\\Certificates\\store\\osobni.pfx");
    label.setText(path);
    // The width is measured from the expected text in the label's own font, so the test does not
    // depend on which font is installed. Two spare pixels are too few for the next component,
    // "Certificates".
    label.resize(label.fontMetrics().horizontalAdvance(QStringLiteral("C:\\...\\store\\osobni.pfx")) + 2, 20);

    const QString shown = label.ShownText();

    EXPECT_EQ(shown, QStringLiteral("C:\\...\\store\\osobni.pfx"));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.width());
}

TEST(TPerfectLabel, WrappedOrWideLabelShowsWholeText)
{
    TPerfectLabel label;
    label.SetLimitedTextSymbol(Dots);
    const QString text = QStringLiteral("Podání bylo přijato podatelnou finančního úřadu");
    label.setText(text);
    label.resize(label.fontMetrics().horizontalAdvance(text) + 1, 20);
    EXPECT_EQ(label.ShownText(), text);

    label.resize(40, 200);
    // At 40 pixels the text has to be shortened. Word wrap then brings the whole text back at the
    // same size, since a wrapped label can use further lines.
    EXPECT_NE(label.ShownText(), text);
    label.setWordWrap(true);
    EXPECT_EQ(label.ShownText(), text);
}

} // namespace
