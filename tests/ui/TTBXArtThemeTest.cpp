/*
 * Checks the theme at three levels: the colour arithmetic, the colours chosen for an item's state,
 * and the pixels that reach an image. A fixed palette goes into SetupColors, which has to run
 * before ItemColors or ViewBackground is asked, and the expected colours follow from that palette.
 * The state tests mostly set several flags at once, because the point is which flag wins.
 */
#include "ui/theme/TTBXArtTheme.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Sets the roles by hand so that the results do not depend on the desktop the test runs on. A call
// without a colour group sets all groups, so the disabled text colour has to come after the
// general one or it would be overwritten.
QPalette ClassicPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Dark, QColor(0xA0, 0xA0, 0xA0));
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x33, 0x99, 0xFF));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6D, 0x6D, 0x6D));
    return palette;
}

// Brightness from 0 to 255, since the weights add up to 100. The division drops the fraction: (40,
// 40, 60) gives 4220 / 100 = 42.
int Intensity(const QColor& c)
{
    return (c.red() * 30 + c.green() * 59 + c.blue() * 11) / 100;
}

} // namespace

TEST(TTBXArtTheme, ColourArithmetic)
{
    // The weight belongs to the first colour: half of 255 is 127.5, rounded up to 128.
    EXPECT_EQ(TTBXArtTheme::Mix(Qt::white, Qt::black, 50), QColor(128, 128, 128));
    // From 100 on the weight is in tenths of a percent.
    EXPECT_EQ(TTBXArtTheme::Mix(Qt::white, Qt::black, 165), QColor(42, 42, 42));
    // A quarter of the first colour: red 200 * 0.25 = 50, blue 200 * 0.75 = 150, and green is 100
    // on both sides.
    EXPECT_EQ(TTBXArtTheme::Mix(QColor(200, 100, 0), QColor(0, 100, 200), 25), QColor(50, 100, 150));
    // Each channel rises by 8, and blue stops at the top: 0xFC + 8 would be 260, so it stays at
    // 255.
    EXPECT_EQ(TTBXArtTheme::Lighten(QColor(0xC0, 0xDD, 0xFC), 3), QColor(0xC8, 0xE5, 0xFF));
    EXPECT_EQ(TTBXArtTheme::PushedFill, QColor(0xC8, 0xE5, 0xFF));

    // Black and white are 255 apart, more than the 180 asked for, so the colour comes back
    // unchanged.
    EXPECT_EQ(TTBXArtTheme::Contrast(Qt::black, Qt::white, 180), QColor(Qt::black));
    // Three pairs that are too close and have to be moved apart: a light grey on white (31 apart,
    // 50 wanted), a dark blue on black (42 apart, 120 wanted) and a grey on itself, where there is
    // no direction to start from.
    for (const auto& [color, background, amount] :
         {std::tuple{QColor(0xE0, 0xE0, 0xE0), QColor(Qt::white), 50}, std::tuple{QColor(40, 40, 60), QColor(Qt::black), 120},
          std::tuple{QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80), 100}}) {
        const QColor contrasted = TTBXArtTheme::Contrast(color, background, amount);
        // One less than the amount is accepted, because rounded channels and the whole-number
        // brightness can lose a unit.
        EXPECT_GE(std::abs(Intensity(contrasted) - Intensity(background)), amount - 1) << color.name().toStdString();
    }
}

TEST(TTBXArtTheme, ItemsTakeTheirRowColours)
{
    TTBXArtTheme theme;
    theme.SetupColors(ClassicPalette(), 32);
    auto colors = [&](TArtItemState state) { return theme.ItemColors(state); };
    TArtItemState hot;
    hot.Hot = true;
    EXPECT_EQ(colors(hot).Fill, QColor(0xC0, 0xDD, 0xFC));
    EXPECT_EQ(colors(hot).Frame, QColor(0xC0, 0xDD, 0xFC));
    // Pushed wins over hot when both are set, as they are while the mouse holds a button down.
    TArtItemState pushed;
    pushed.Pushed = true;
    pushed.Hot = true;
    EXPECT_EQ(colors(pushed).Fill, QColor(0xC8, 0xE5, 0xFF));
    EXPECT_EQ(colors(pushed).Text, QColor(Qt::black));
    TArtItemState normal;
    // An item in no special state has an invalid colour as its fill, which stands for no fill at
    // all.
    EXPECT_FALSE(colors(normal).Fill.isValid());
    TArtItemState checkedHot = hot;
    checkedHot.Checked = true;
    EXPECT_EQ(colors(checkedHot).Fill, theme.Colors().ToolbarRows[6].Fill);
    // The state is still pushed and hot, yet the open popup decides: the button takes the
    // toolbar's background and the popup's frame.
    TArtItemState open = pushed;
    open.PopupOpen = true;
    EXPECT_EQ(colors(open).Fill, theme.Colors().ToolbarBackground);
    EXPECT_EQ(colors(open).Frame, theme.Colors().PopupFrame);
    // A disabled item reached by keyboard has a row of its own on a toolbar, but in a popup menu
    // it blends into the background.
    TArtItemState keyboard;
    keyboard.Enabled = false;
    keyboard.KeyboardReached = true;
    EXPECT_EQ(colors(keyboard).Fill, theme.Colors().ToolbarRows[5].Fill);
    keyboard.InPopupMenu = true;
    EXPECT_EQ(colors(keyboard).Fill, theme.Colors().PopupBackground);
    TArtItemState menuHot = hot;
    menuHot.InPopupMenu = true;
    EXPECT_EQ(colors(menuHot).Fill, QColor(0xC0, 0xDD, 0xFC));
    TArtItemState embedded;
    embedded.Embedded = true;
    EXPECT_EQ(colors(embedded).Fill, theme.Colors().ToolbarBackground);
    // The frame is the palette's Dark colour.
    EXPECT_EQ(colors(embedded).Frame, QColor(0xA0, 0xA0, 0xA0));

    // 16.5 % white over 0xF0 gives 255 * 0.165 + 240 * 0.835 = 242.475, a grey of 242. The menu
    // background below takes 14.3 % of the button colour and comes out nearly white.
    EXPECT_EQ(theme.Colors().ToolbarBackground, TTBXArtTheme::Mix(Qt::white, QColor(0xF0, 0xF0, 0xF0), 165));
    EXPECT_EQ(theme.ViewBackground(TArtView::PopupMenu), TTBXArtTheme::Mix(QColor(0xF0, 0xF0, 0xF0), Qt::white, 143));
    EXPECT_EQ(theme.ViewBackground(TArtView::PopupList), QColor(Qt::white));
}

// The same palette with 8 instead of 32: the colours are then taken from the palette as they are,
// and the toolbar background is the plain button colour with no white mixed in.
TEST(TTBXArtTheme, FewColoursUseTheSystemColours)
{
    TTBXArtTheme theme;
    theme.SetupColors(ClassicPalette(), 8);
    TArtItemState hot;
    hot.Hot = true;
    EXPECT_EQ(theme.ItemColors(hot).Fill, QColor(Qt::white));
    EXPECT_EQ(theme.ItemColors(hot).Frame, QColor(0x33, 0x99, 0xFF));
    TArtItemState pushed;
    pushed.Pushed = true;
    EXPECT_EQ(theme.ItemColors(pushed).Fill, QColor(0x33, 0x99, 0xFF));
    EXPECT_EQ(theme.ItemColors(pushed).Text, QColor(Qt::white));
    EXPECT_EQ(theme.Colors().ToolbarBackground, QColor(0xF0, 0xF0, 0xF0));
}

TEST(TTBXArtTheme, PaintsAHotToolbarButton)
{
    // QWidget::setStyle does not take ownership of the style, so the test deletes the theme
    // itself.
    auto* theme = new TTBXArtTheme();
    QToolBar bar;
    bar.setStyle(theme);
    auto* button = new QToolButton(&bar);
    QStyleOptionToolButton option;
    // initFrom fills in the rectangle and the state from the widget, so both are set after it.
    option.initFrom(button);
    option.rect = QRect(0, 0, 24, 24);
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Raised;
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block because it has to finish before the image is read and
        // before a second painter may start on it.
        QPainter painter(&image);
        theme->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, button);
    }
    // The middle of the button, away from the frame; the image was white before, so this colour
    // comes from the fill.
    EXPECT_EQ(QColor(image.pixel(12, 12)), QColor(0xC0, 0xDD, 0xFC));
    option.state |= QStyle::State_Sunken;
    {
        QPainter painter(&image);
        theme->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, button);
    }
    EXPECT_EQ(QColor(image.pixel(12, 12)), QColor(0xC8, 0xE5, 0xFF));
    // The bar outlives the theme by a few lines, so it has to let go of the style before the style
    // is deleted.
    bar.setStyle(nullptr);
    delete theme;
}
