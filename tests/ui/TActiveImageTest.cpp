/*
 * Tests an image control that shows one glyph of a horizontal strip and switches it with the mouse
 * and the enabled state. The mouse and enabled-state tests use a shown window whose states have
 * different glyph numbers, so GetGlyphOffset() tells which state the control is in. The others
 * call setters on a bare control, and the last one compares painted pixels.
 */
#include "ui/controls/TActiveImage.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QPixmap Strip(int width, int height)
{
    QPixmap strip(width, height);
    strip.fill(Qt::white);
    return strip;
}

// A shown image with the out, hover and down glyphs 0, 1 and 2 of a
// three-glyph strip, next to a spot the mouse can move to.
struct TImageWindow
{
    TImageWindow()
    {
        Window.resize(100, 40);
        Image->SetAutoSize(true);
        // 48 by 16 makes three square glyphs, so the auto-sized image is 16 by 16 and the point
        // (8, 8) used by the tests lies inside it.
        Image->SetBitmap(Strip(48, 16));
        Image->SetGlyphMouseOut(0);
        Image->SetGlyphMouseHover(1);
        Image->SetGlyphMouseDown(2);
        Image->move(10, 10);
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    QWidget Window;
    // Created after Window, its parent, which also deletes it.
    TActiveImage* Image = new TActiveImage(&Window);
};

} // namespace

TEST(TActiveImage, SquareGlyphStripSetsTheGlyphCount)
{
    TActiveImage image;
    image.SetBitmap(Strip(96, 16));
    EXPECT_EQ(image.GetGlyphCount(), 6);
    EXPECT_EQ(image.GlyphWidth(), 16);
    EXPECT_EQ(image.GlyphHeight(), 16);
    // 100 is not a multiple of 16, so no new count can be derived and the 6 from 96 / 16 stays.
    image.SetBitmap(Strip(100, 16));
    EXPECT_EQ(image.GetGlyphCount(), 6);
    image.SetGlyphCount(0);
    EXPECT_FALSE(image.HasGlyphs());
    EXPECT_EQ(image.GlyphWidth(), 0);
}

TEST(TActiveImage, AutoSizeTakesTheGlyphSize)
{
    TActiveImage image;
    image.SetAutoSize(true);
    // 75 / 25 gives three glyphs, so the control takes the size of one of them and not of the
    // whole strip.
    image.SetBitmap(Strip(75, 25));
    EXPECT_EQ(image.size(), QSize(25, 25));
}

TEST(TActiveImage, MouseSwitchesBetweenOutHoverAndDownGlyphs)
{
    TImageWindow w;
    EXPECT_EQ(w.Image->GetGlyphOffset(), 0);
    QTest::mouseMove(w.Image, QPoint(8, 8));
    EXPECT_TRUE(w.Image->Hovered());
    EXPECT_EQ(w.Image->GetGlyphOffset(), 1);
    QTest::mousePress(w.Image, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_EQ(w.Image->GetGlyphOffset(), 2);
    // The button is still down. At x 60 the mouse is outside the 16 pixel image, so the out glyph
    // shows; coming back brings the down glyph, not the hover one.
    QTest::mouseMove(w.Image, QPoint(60, 8));
    EXPECT_EQ(w.Image->GetGlyphOffset(), 0);
    QTest::mouseMove(w.Image, QPoint(8, 8));
    EXPECT_EQ(w.Image->GetGlyphOffset(), 2);
    QTest::mouseRelease(w.Image, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_EQ(w.Image->GetGlyphOffset(), 1);
    QTest::mouseMove(&w.Window, QPoint(90, 35));
    EXPECT_FALSE(w.Image->Hovered());
    EXPECT_EQ(w.Image->GetGlyphOffset(), 0);
}

TEST(TActiveImage, ClickFiresOnlyWhenReleasedOverTheImage)
{
    TImageWindow w;
    int clicks = 0;
    w.Image->OnClick = [&](QObject*) { ++clicks; };
    QTest::mouseClick(w.Image, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(w.Image, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    QTest::mouseRelease(w.Image, Qt::LeftButton, Qt::NoModifier, QPoint(60, 8));
    EXPECT_EQ(clicks, 1);
}

TEST(TActiveImage, DisabledImageFallsBackToTheOutGlyphOrKeepsItsOwn)
{
    TImageWindow w;
    w.Image->SetGlyphDisabled(3);
    w.Image->setEnabled(false);
    EXPECT_EQ(w.Image->GetGlyphOffset(), 3);
    w.Image->setEnabled(true);
    // -1 means that the state has no glyph of its own, so the disabled image falls back to out
    // glyph 0.
    w.Image->SetGlyphDisabled(-1);
    w.Image->setEnabled(false);
    EXPECT_EQ(w.Image->GetGlyphOffset(), 0);

    // With no state glyph left, enabling and disabling must not touch the offset 2 set by hand.
    w.Image->SetGlyphMouseOut(-1);
    w.Image->SetGlyphMouseHover(-1);
    w.Image->SetGlyphMouseDown(-1);
    w.Image->SetGlyphOffset(2);
    w.Image->setEnabled(true);
    w.Image->setEnabled(false);
    EXPECT_EQ(w.Image->GetGlyphOffset(), 2);
}

TEST(TActiveImage, PaintsTheGlyphOfOffsetPlusSegment)
{
    QPixmap strip(32, 16);
    strip.fill(Qt::red);
    {
        // The inner scope ends the painter before the pixmap is handed to the image.
        QPainter painter(&strip);
        painter.fillRect(QRect(16, 0, 16, 16), Qt::blue);
    }
    TActiveImage image;
    image.resize(16, 16);
    image.SetBitmap(strip);
    EXPECT_EQ(image.grab().toImage().pixelColor(5, 5), QColor(Qt::red));
    // Offset 0 plus segment 1 selects glyph 1, the blue half that starts at x 16.
    image.SetGlyphSegment(1);
    EXPECT_EQ(image.grab().toImage().pixelColor(5, 5), QColor(Qt::blue));
    image.SetGlyphOffset(-1);
    EXPECT_NE(image.grab().toImage().pixelColor(5, 5), QColor(Qt::blue));
}
