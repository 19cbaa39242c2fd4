/*
 * Tests the class that gives the program its fonts, colours and style. Static functions expand the
 * light markup and find semibold faces. An object made with true keeps Segoe UI, while one made
 * with false stands for older Windows and turns it into Tahoma. The last test applies an object to
 * the whole application and reads the result back through Qt.
 */
#include "ui/theme/TAppVisage.h"

#include "ui/theme/TTBXArtTheme.h"

#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QWidget>
#include <gtest/gtest.h>

TEST(TAppVisage, ExpandsTheLightMarkup)
{
    // Vista and Semibold are passed as arguments, so the rows do not depend on the system or its
    // installed fonts.
    struct TCase
    {
        const char* Text;
        bool Vista;
        bool Semibold;
        const char* Markup;
    };
    // '|' becomes a line break. "distinct" selects the semibold face or, without one, navy; "note"
    // is grey, and italic only with Vista. Tag case does not matter, and other markup or a bare
    // '&' passes unchanged.
    const TCase cases[] = {
        {"Řádek|další", true, true, "Řádek<br>další"},
        {"||", true, true, "<br><br>"},
        {"Soubor <distinct>a.pdf</distinct>", true, true, "Soubor <font face=\"Segoe UI Semibold\">a.pdf</font>"},
        {"<distinct>x</distinct>", true, false, "<font color=\"clNavy\">x</font>"},
        {"<DISTINCT>x</Distinct>", true, false, "<font color=\"clNavy\">x</font>"},
        {"<note>pozn.</note>", true, true, "<font color=\"clGray\"><i>pozn.</i></font>"},
        {"<note>pozn.</note>", false, true, "<font color=\"clGray\">pozn.</font>"},
        {"<b>bez změny</b> & <x>", true, true, "<b>bez změny</b> & <x>"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TAppVisage::ExpandMarkup(QString::fromUtf8(c.Text), c.Vista, c.Semibold), QString::fromUtf8(c.Markup))
            << c.Text;
}

TEST(TAppVisage, SegoeUiStandsForAFreeFaceWithASemiboldForm)
{
    // Comes first because the lookups below resolve the Segoe UI names through the substitutes
    // registered here.
    TAppVisage::RegisterFontSubstitutes();
    const QFont segoe(QStringLiteral("Segoe UI"));
    EXPECT_TRUE(TAppVisage::HasSemiboldFace(segoe));
    QFont semibold = segoe;
    TAppVisage::MakeSemibold(semibold);
    EXPECT_EQ(semibold.family(), QStringLiteral("Segoe UI Semibold"));
    // The faces the program names resolve to installed faces, not to a fallback.
    EXPECT_EQ(QFontInfo(segoe).family().toLower(), QFont::substitute(QStringLiteral("Segoe UI")));
    EXPECT_EQ(QFontInfo(semibold).family().toLower(), QFont::substitute(QStringLiteral("Segoe UI Semibold")));
    EXPECT_TRUE(TAppVisage::ExpandMarkup(QStringLiteral("<distinct>x</distinct>")).contains(QStringLiteral("Semibold")));
    QFont unknown(QStringLiteral("No Such Face"));
    TAppVisage::MakeSemibold(unknown);
    // A face without a semibold form keeps its name.
    EXPECT_EQ(unknown.family(), QStringLiteral("No Such Face"));
}

TEST(TAppVisage, OlderWindowsShowSegoeUiFormsInTahoma)
{
    auto vista = PureNew<TAppVisage>(true);
    auto older = PureNew<TAppVisage>(false);
    EXPECT_EQ(vista->GetFont().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(TAppVisage::FontHeight(vista->GetFont()), -12);
    EXPECT_EQ(older->GetFont().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(TAppVisage::FontHeight(older->GetFont()), -11);
    // Heights scale by the ratio of the two base heights: -24 * 11 / 12 = -22.
    EXPECT_EQ(older->ScaleFontHeight(-24), -22);
    EXPECT_EQ(vista->ScaleFontHeight(-24), -24);

    QFont designed(QStringLiteral("Segoe UI"));
    TAppVisage::SetFontHeight(designed, -12);
    designed.setItalic(true);
    QFont onVista = designed;
    vista->ApplyFont(onVista);
    EXPECT_EQ(onVista, designed);
    // Changes the face, scales -12 to -11 and drops the italic. The font of another family below
    // must keep everything, its italic included.
    older->ApplyFont(designed);
    EXPECT_EQ(designed.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(TAppVisage::FontHeight(designed), -11);
    EXPECT_FALSE(designed.italic());
    QFont other(QStringLiteral("DejaVu Serif"));
    other.setItalic(true);
    const QFont before = other;
    older->ApplyFont(other);
    EXPECT_EQ(other, before);
}

TEST(TAppVisage, GivesTheApplicationItsLook)
{
    auto visage = PureNew<TAppVisage>();
    visage->ApplyToApplication();
    EXPECT_EQ(QApplication::style()->objectName(), QStringLiteral("ArtTheme"));
    EXPECT_NE(qobject_cast<TTBXArtTheme*>(QApplication::style()), nullptr);
    EXPECT_EQ(QApplication::font("QToolTip"), visage->GetFont());
    EXPECT_EQ(QApplication::font("QMenu"), visage->GetFont());
    EXPECT_EQ(QApplication::font(), visage->GetFont());

    QWidget widget;
    widget.setToolTip(QStringLiteral("nápověda"));
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    // Sent directly, so no mouse has to rest on the widget. The widget never sets a duration
    // itself, so the value checked next must come from the application-wide handling of the event.
    QApplication::sendEvent(&widget, &help);
    EXPECT_EQ(widget.toolTipDuration(), TAppVisage::HintHidePause);
    EXPECT_EQ(visage->GetSecondaryTextColor(), QColor(0x66, 0x66, 0x66));
    EXPECT_EQ(visage->GetGap(), 1);
}
