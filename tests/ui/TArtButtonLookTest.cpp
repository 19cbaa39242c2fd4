/*
 * Checks how button looks turn a state, a shading amount and a background colour into a palette
 * and then into pixels. Several tests set caption, state and flags on a look, let PaintedBy render
 * it on a small filled canvas and compare single pixels; others ask the look for its palette or
 * content width directly. The last test paints the same look straight and through
 * TArtButtonPixmaps and demands identical images. A look draws from what it currently holds, so
 * everything is set before painting.
 */
#include "ui/controls/TArtButtonClassicLook.h"
#include "ui/controls/TArtButtonPixmaps.h"
#include "ui/controls/TArtButtonTextLook.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor Background(0xF0, 0xE0, 0xD0);

QColor Grey(int level)
{
    return QColor(level, level, level);
}

// Paints the look over a canvas of the background colour and returns it.
QImage PaintedBy(YArtButtonLook* look, int width = 60, int height = 20)
{
    // The canvas is filled first because a look with no colour of its own reads the top-left pixel
    // as its background. The bounds cover the whole canvas, so image coordinates equal button
    // coordinates.
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Background);
    look->SetBounds(QRect(0, 0, width, height));
    QPainter painter(&canvas);
    look->Paint(&painter);
    return canvas;
}

// One row of the expected palette. The four face parts are plain grey levels; the corners are full
// colours because, except in the flat menu state, they derive from the background.
struct TPaletteCase
{
    TButtonState State;
    bool HasMenu;
    int Frame, Upper, Band, Lower;
    QColor Corners;
    QColor Text;
};

} // namespace

TEST(TArtButtonLook, ColourArithmeticClampsAndTurnsNegativePercentagesAround)
{
    // A percentage is taken of the full range 255, not of the channel: 10 percent is 25.5, rounded
    // to 26, so 200 becomes 174 and 10 stops at 0. Lightening 250 likewise stops at 255, and
    // darkening by −10 adds the 26.
    EXPECT_EQ(DarkenColor(QColor(200, 100, 10), 10), QColor(174, 74, 0));
    EXPECT_EQ(LightenColor(QColor(200, 100, 250), 10), QColor(226, 126, 255));
    EXPECT_EQ(DarkenColor(QColor(100, 100, 100), -10), QColor(126, 126, 126));
    EXPECT_EQ(LightenColor(Qt::black, 40), Grey(102));
}

// The shading amounts are rounded shares of 255: 25 percent is 63.75, hence 64, and 5 percent is
// 12.75, hence 13. The normal frame 0xCC (204) thus comes out as 140. The pressed row with a menu
// takes no shading, and its corners equal its frame.
TEST(TArtButtonLook, ClassicPaletteFollowsTheStateTableWithShading)
{
    const QColor font(0x10, 0x20, 0x30);
    // Shading 25: frame −64, upper −8 (25 div 7 = 3), band and corners −13, lower −15.
    const TPaletteCase cases[] = {
        {bsDisabled, false, 0xDD - 64, 0xFC - 8, 0xFC - 13, 0xFC - 15, DarkenColor(Background, 5),
         LightenColor(font, 40)},
        {bsNormal, false, 0xCC - 64, 0xFC - 8, 0xF4 - 13, 0xEE - 15, DarkenColor(Background, 5), font},
        {bsHot, false, 0x5A - 64, 0xF7 - 8, 0xEC - 13, 0xE1 - 15, DarkenColor(DarkenColor(Background, 25), 5), font},
        {bsFocused, false, 0xBB - 64, 0xF9 - 8, 0xEE - 13, 0xE3 - 15, DarkenColor(Background, 5), font},
        {bsPressed, false, 0x77 - 64, 0xE3 - 8, 0xEE - 13, 0xF9 - 15, DarkenColor(DarkenColor(Background, 20), 5),
         font},
        {bsPressed, true, 0x77, 0xF2, 0xF2, 0xF2, Grey(0x77), font},
    };
    const PureRef<TArtButtonClassicLook> look = PureNew<TArtButtonClassicLook>();
    look->SetFontColor(font);
    for (const TPaletteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.State) << " menu " << c.HasMenu);
        look->SetState(c.State);
        look->SetHasMenu(c.HasMenu);
        const TArtButtonPalette palette = look->GetPalette(Background);
        EXPECT_EQ(palette.Frame, Grey(c.Frame));
        EXPECT_EQ(palette.Upper, Grey(c.Upper));
        EXPECT_EQ(palette.Band, Grey(c.Band));
        EXPECT_EQ(palette.Lower, Grey(c.Lower));
        EXPECT_EQ(palette.Corners, c.Corners);
        EXPECT_EQ(palette.Text, c.Text);
    }
}

TEST(TArtButtonLook, ShadingAmountZeroKeepsTheBaseColours)
{
    const PureRef<YArtButtonClassicLook> look = PureNew<TArtButtonClassicLook>();
    look->SetShadingAmount(0);
    const TArtButtonPalette palette = look->AsObject<TArtButtonLook>()->GetPalette(Background);
    EXPECT_EQ(palette.Frame, Grey(0xCC));
    EXPECT_EQ(palette.Lower, Grey(0xEE));
    EXPECT_EQ(palette.Corners, Background);
}

TEST(TArtButtonLook, PaintCutsTheCornersAndStacksThreeFaceBands)
{
    const PureRef<TArtButtonClassicLook> look = PureNew<TArtButtonClassicLook>();
    // Zero shading makes the painted greys equal the table values, and the empty caption keeps
    // glyphs away from the sampled column x = 30.
    look->SetShadingAmount(0);
    look->SetCaption(QString());
    const QImage image = PaintedBy(look.get());
    // Inner height 18: band 3 rows, upper 7 rows, lower the remaining 8.
    EXPECT_EQ(image.pixelColor(0, 0), Background);
    EXPECT_EQ(image.pixelColor(59, 19), Background);
    EXPECT_EQ(image.pixelColor(1, 0), Grey(0xCC));
    EXPECT_EQ(image.pixelColor(0, 1), Grey(0xCC));
    EXPECT_EQ(image.pixelColor(59, 10), Grey(0xCC));
    EXPECT_EQ(image.pixelColor(30, 19), Grey(0xCC));
    // From top to bottom the face has the upper grey in rows 1 to 7, the band in 8 to 10 and the
    // lower grey in 11 to 18. Both end rows of each part are sampled, so a shift by one row shows.
    EXPECT_EQ(image.pixelColor(30, 1), Grey(0xFC));
    EXPECT_EQ(image.pixelColor(30, 7), Grey(0xFC));
    EXPECT_EQ(image.pixelColor(30, 8), Grey(0xF4));
    EXPECT_EQ(image.pixelColor(30, 10), Grey(0xF4));
    EXPECT_EQ(image.pixelColor(30, 11), Grey(0xEE));
    EXPECT_EQ(image.pixelColor(30, 18), Grey(0xEE));
}

TEST(TArtButtonLook, DefaultColourTakesTheCanvasPixelAtTheTopLeftCorner)
{
    const PureRef<TArtButtonClassicLook> look = PureNew<TArtButtonClassicLook>();
    look->SetCaption(QString());
    look->SetState(bsHot);
    // The hot state darkens by 25 percent and the default shading by another 5: 240, 224, 208 lose
    // 64 and then 13, giving 163, 147, 131.
    EXPECT_EQ(PaintedBy(look.get()).pixelColor(0, 0), DarkenColor(DarkenColor(Background, 25), 5));
    // An explicit colour takes precedence over the canvas pixel, so the same canvas now yields 255
    // − 64 − 13 = 178 in all channels.
    look->SetColor(Qt::white);
    EXPECT_EQ(PaintedBy(look.get()).pixelColor(0, 0), DarkenColor(DarkenColor(Qt::white, 25), 5));
}

TEST(TArtButtonLook, PressedMenuButtonIsFlatWithAnUpwardTriangle)
{
    const PureRef<TArtButtonClassicLook> look = PureNew<TArtButtonClassicLook>();
    look->SetCaption(QString());
    look->SetDropArrow(true);
    look->SetHasMenu(true);
    // Height 20: the triangle's rows start at x0 = 49, y0 = 9.
    look->SetState(bsNormal);
    QImage image = PaintedBy(look.get());
    // The downward triangle spans x 49 to 53 in row 9 and narrows to its tip at x = 51 in row 11.
    EXPECT_EQ(image.pixelColor(49, 9), Qt::black);
    EXPECT_EQ(image.pixelColor(53, 9), Qt::black);
    EXPECT_EQ(image.pixelColor(51, 11), Qt::black);
    EXPECT_NE(image.pixelColor(49, 11), Qt::black);

    look->SetState(bsPressed);
    image = PaintedBy(look.get());
    EXPECT_EQ(image.pixelColor(0, 0), Grey(0x77));
    EXPECT_EQ(image.pixelColor(1, 0), Grey(0x77));
    EXPECT_EQ(image.pixelColor(30, 3), Grey(0xF2));
    EXPECT_EQ(image.pixelColor(30, 15), Grey(0xF2));
    // The triangle is turned round within the same rows: the tip is now in row 9, the wide side in
    // row 11.
    EXPECT_EQ(image.pixelColor(51, 9), Qt::black);
    EXPECT_EQ(image.pixelColor(49, 9), Grey(0xF2));
    EXPECT_EQ(image.pixelColor(49, 11), Qt::black);
    EXPECT_EQ(image.pixelColor(53, 11), Qt::black);
}

TEST(TArtButtonLook, FocusedStateDrawsADottedFrameInside)
{
    const PureRef<TArtButtonClassicLook> look = PureNew<TArtButtonClassicLook>();
    look->SetCaption(QString());
    look->SetShadingAmount(0);
    look->SetState(bsFocused);
    const QImage focused = PaintedBy(look.get());
    // The dots start at (2, 2) and take every second pixel, with the focused upper grey 0xF9
    // showing between them.
    EXPECT_EQ(focused.pixelColor(2, 2), Qt::black);
    EXPECT_EQ(focused.pixelColor(3, 2), Grey(0xF9));
    EXPECT_EQ(focused.pixelColor(4, 2), Qt::black);
    look->SetState(bsNormal);
    EXPECT_EQ(PaintedBy(look.get()).pixelColor(2, 2), Grey(0xFC));
}

TEST(TArtButtonLook, TextLookShowsOnlyItsCaptionUntilHovered)
{
    const PureRef<TArtButtonTextLook> look = PureNew<TArtButtonTextLook>();
    look->SetCaption(QString());
    // The reference is an untouched canvas; an image equal to it proves that neither frame nor
    // face is drawn in these two states.
    QImage blank(60, 20, QImage::Format_RGB32);
    blank.fill(Background);
    for (const TButtonState state : {bsNormal, bsDisabled}) {
        look->SetState(state);
        EXPECT_EQ(PaintedBy(look.get()), blank) << int(state);
    }
    look->SetState(bsHot);
    // The classic normal row with the text look's shading of 10 (frame −26).
    EXPECT_EQ(PaintedBy(look.get()).pixelColor(1, 0), Grey(0xCC - 26));

    look->SetCaption(QStringLiteral("Odeslat"));
    look->SetState(bsNormal);
    EXPECT_NE(PaintedBy(look.get()), blank);
    EXPECT_EQ(look->GetPalette(Background).Text, Qt::black);
    look->SetState(bsDisabled);
    // Disabled text is the font colour lightened by 40 percent: black rises by 0.4 × 255 = 102.
    EXPECT_EQ(look->GetPalette(Background).Text, Grey(102));
}

TEST(TArtButtonLook, ContentWidthAddsTheArrowRoom)
{
    const PureRef<YArtButtonLook> look = PureNew<TArtButtonClassicLook>();
    look->SetCaption(QStringLiteral("Možnosti"));
    const int plain = look->GetContentWidth();
    EXPECT_GT(plain, 0);
    look->SetDropArrow(true);
    EXPECT_EQ(look->GetContentWidth(), plain + 8);
}

// The kept pixmaps leave what the look itself paints, over each background
// and in each state; a caption too wide for its button runs over as before.
TEST(TArtButtonPixmaps, PaintAsTheLookDoesWhereverTheyAreCopied)
{
    // The first three rows differ in position or background alone, so they show whether a kept
    // pixmap is right in another place and not mistaken for one over another background.
    struct TCase
    {
        QString Caption;
        bool DropArrow;
        TButtonState State;
        QColor Under;
        QRect Bounds;
    };
    const TCase cases[] = {
        {QStringLiteral("Odeslat"), false, bsNormal, Background, QRect(7, 5, 74, 20)},
        {QStringLiteral("Odeslat"), false, bsNormal, Background, QRect(90, 31, 74, 20)},
        {QStringLiteral("Odeslat"), false, bsNormal, QColor(0xDD, 0xEE, 0xFF), QRect(7, 31, 74, 20)},
        {QStringLiteral("Možnosti"), true, bsHot, Background, QRect(90, 5, 74, 20)},
        {QStringLiteral("Možnosti"), true, bsPressed, Background, QRect(90, 5, 74, 20)},
        {QStringLiteral("Odeslat"), false, bsFocused, Background, QRect(7, 5, 74, 20)},
        {QStringLiteral("Velmi dlouhý popis tlačítka"), false, bsNormal, Background, QRect(60, 5, 40, 20)},
    };
    const auto look = PureNew<TArtButtonClassicLook>();
    // Shared by all cases and both rounds, so pixmaps kept for one case are present when the next
    // is painted.
    TArtButtonPixmaps pixmaps;
    // Twice: the second round copies what the first kept.
    for (int round = 0; round < 2; ++round)
        for (const TCase& test : cases) {
            SCOPED_TRACE(test.Caption.toStdString() + " state " + std::to_string(test.State) + " round " +
                         std::to_string(round));
            look->SetCaption(test.Caption);
            look->SetDropArrow(test.DropArrow);
            look->SetState(test.State);
            QImage direct(180, 60, QImage::Format_RGB32);
            direct.fill(test.Under);
            QImage kept = direct;
            look->SetBounds(test.Bounds);
            {
                QPainter painter(&direct);
                look->Paint(&painter);
            }
            {
                QPainter painter(&kept);
                pixmaps.Paint(*look, &painter);
            }
            EXPECT_EQ(kept, direct);
            // Painting through the pixmaps must leave the look's bounds as they were. Right and
            // bottom are exclusive edges here, so subtracting left and top gives the size.
            EXPECT_EQ(QRect(look->GetLeft(), look->GetTop(), look->GetRight() - look->GetLeft(),
                            look->GetBottom() - look->GetTop()),
                      test.Bounds);
        }
}
