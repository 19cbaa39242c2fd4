/*
 * Draws on small in-memory images and checks single pixels, to fix which pixels a side, a dash or
 * a filled rectangle covers after scaling and rotation. A test sets up the drawer of a canvas,
 * draws, and calls Done to end painting before it reads the image. The far edge of a run or
 * rectangle is expected to stay free, so most checks pair the last covered pixel with the first
 * free one. The last test looks at the bounds and mask of a border widget instead.
 */
#include "formengine/drawing/TBlankBorder.h"
#include "formengine/widgets/TBlankBorderWidget.h"
#include "formengine/widgets/TBlankCanvasDrawer.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The three colours are opaque, as are the pixels read from an RGB32 image, so they can be
// compared with plain equality.
const QRgb Background = qRgb(0, 200, 0);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);

// An image filled green, drawn on by a drawer.
struct TCanvas
{
    explicit TCanvas(int width = 40, int height = 40) : Image(width, height, QImage::Format_RGB32)
    {
        Image.fill(Background);
        Painter.begin(&Image);
    }
    // Ends the painter before the image is handed out, so nothing more can be drawn on this canvas
    // afterwards.
    QImage Done()
    {
        Painter.end();
        return Image;
    }
    // The run of colours along a row, as "K" black, "R" red, "." background.
    static QString Row(const QImage& image, int y, int from, int to)
    {
        // Covers from up to but not including to. A "?" stands for a pixel of some other colour,
        // such as a blended edge, and makes the comparison fail visibly.
        QString row;
        for (int x = from; x < to; ++x) {
            const QRgb pixel = image.pixel(x, y);
            row += pixel == Black ? u'K' : pixel == Red ? u'R' : pixel == Background ? u'.' : u'?';
        }
        return row;
    }

    // The order of these members matters: the drawer refers to the painter, so it is built after
    // it, and the painter is destroyed before the image it paints on.
    QImage Image;
    QPainter Painter;
    TBlankCanvasDrawer Drawer{Painter};
};

} // namespace

TEST(TBlankCanvasDrawer, AOneUnitBottomSideLiesInsideAtY2Minus1)
{
    TCanvas canvas;
    // The rectangle runs from 2 to 12 with the far edges left out: the bottom side fills row 11
    // from x 2 to x 11, ten pixels, and row 12 stays free.
    canvas.Drawer.DrawRectangleSides(2, 2, 12, 12, SideBit(TRectSide::rsBottom));
    const QImage image = canvas.Done();
    EXPECT_EQ(TCanvas::Row(image, 11, 0, 14), u"..KKKKKKKKKK..");
    EXPECT_EQ(TCanvas::Row(image, 12, 0, 14), u"..............");
}

TEST(TBlankCanvasDrawer, ADashedRunLaysDashGapAndAPartialDashInTwoPasses)
{
    TCanvas canvas;
    // Not one to one: vertical lengths double, horizontal ones stay.
    canvas.Drawer.Source = {10, 10, 0};
    canvas.Drawer.Target = {10, 20, TBlankDevice::Screen};
    canvas.Drawer.Pen().SetKind(TPenKind::pkDash);
    canvas.Drawer.Brush().SetColor(RgbColor(255, 0, 0));
    // The side at y 5 lands on row 10, and its width of one unit becomes two rows, 10 and 11.
    // Along x nothing scales, so the run keeps its ten pixels. The pen draws the dashes in black
    // and the brush fills the gap in red.
    canvas.Drawer.DrawSide(false, 5, TRectSide::rsTop, 0, 10);
    const QImage image = canvas.Done();
    EXPECT_EQ(TCanvas::Row(image, 10, 0, 12), u"KKKKKKRRRK..") << "dash 0..6, gap 6..9, partial dash 9..10";
    EXPECT_EQ(TCanvas::Row(image, 11, 0, 12), u"KKKKKKRRRK..") << "across, the pen width scaled";
    EXPECT_EQ(TCanvas::Row(image, 12, 0, 12), u"............");
}

TEST(TBlankCanvasDrawer, ABackwardRunCoversTheForwardRunsPixels)
{
    for (const TPenKind kind : {TPenKind::pkSolid, TPenKind::pkDot}) {
        TCanvas forward;
        TCanvas backward;
        forward.Drawer.Pen().SetKind(kind);
        backward.Drawer.Pen().SetKind(kind);
        forward.Drawer.DrawSide(false, 5, TRectSide::rsTop, 2, 17);
        // Both directions must cover 2 to 16. Leaving out the end of a run as given would make the
        // backward one cover 3 to 17 instead.
        backward.Drawer.DrawSide(false, 5, TRectSide::rsTop, 17, 2);
        forward.Drawer.DrawSide(true, 20, TRectSide::rsLeft, 2, 17);
        backward.Drawer.DrawSide(true, 20, TRectSide::rsLeft, 17, 2);
        const QImage a = forward.Done();
        EXPECT_EQ(a, backward.Done());
        EXPECT_EQ(TCanvas::Row(a, 5, 0, 3), u"..K");
        // Checked for the solid pen only, since a dotted line may have a gap at its last pixel.
        if (kind == TPenKind::pkSolid) {
            EXPECT_EQ(a.pixel(16, 5), Black);
        }
        EXPECT_EQ(a.pixel(17, 5), Background) << "the end point is left out";
    }
}

TEST(TBlankCanvasDrawer, LayerOverridesPrintWithoutColours)
{
    TCanvas canvas;
    // Both the brush and the pen are set to red below, so white and black in the image can come
    // only from these two overrides.
    canvas.Drawer.LayerAdapter.Background = clWhite;
    canvas.Drawer.LayerAdapter.Preprint = clBlack;
    canvas.Drawer.Brush().SetColor(RgbColor(255, 0, 0));
    canvas.Drawer.FillRect(0, 0, 10, 10);
    canvas.Drawer.Pen().SetColor(RgbColor(255, 0, 0));
    canvas.Drawer.DrawSide(false, 20, TRectSide::rsTop, 0, 10);
    const QImage image = canvas.Done();
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 20), Black);
}

TEST(TBlankCanvasDrawer, ScalingByTwoAndRotation270)
{
    TCanvas scaled(300, 300);
    scaled.Drawer.Source = {100, 50, 0};
    scaled.Drawer.Target = {200, 100, TBlankDevice::Printer};
    // At a factor of 2 the square from 10 to 20 becomes 20 to 40, so pixel 39 is the last one
    // filled and 40 is free.
    scaled.Drawer.FillRect(10, 10, 20, 20);
    QImage image = scaled.Done();
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(39, 39), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(40, 40), Background);
    EXPECT_EQ(image.pixel(19, 19), Background);

    TCanvas rotated(300, 300);
    rotated.Drawer.Source = {100, 50, 270};
    rotated.Drawer.Target = {100, 200, TBlankDevice::Printer};
    EXPECT_EQ(rotated.Drawer.Scale(0, 10), 20) << "the source width maps onto the target height";
    // Both axes scale by 2, as 100 maps to 200 and 50 to 100. The source y of 10 to 20 becomes the
    // target x of 20 to 40, and the source x of 10 to 20 is measured up from the bottom: 200 - 40
    // = 160 to 200 - 20 = 180.
    rotated.Drawer.FillRect(10, 10, 20, 20);
    image = rotated.Done();
    EXPECT_EQ(image.pixel(20, 160), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(39, 179), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(40, 179), Background);
    EXPECT_EQ(image.pixel(39, 180), Background);
}

TEST(TBlankBorder, FrameBoundsAndAValidOverlappingCornerRegion)
{
    QWidget page;
    TBlankRectangleBorder border;
    border.SetFrameBounds(10, 10, 100, 20);
    // The border lies around the frame, two units out on each side: 10 - 2 = 8, 100 + 4 = 104 and
    // 20 + 4 = 24.
    EXPECT_EQ(border.Bounds(), QRect(8, 8, 104, 24));

    border.SetDisplayMode(TDisplayMode::dmCorners);
    // Two brackets of 70 on a width of 104 overlap from 34 to 70. Column 52 lies in both and must
    // stay in the mask rather than cancel out.
    border.SetCornerWidth(70);
    border.SetCornerHeight(20);
    TBlankBorderWidget widget(border, &page);
    const QRegion mask = widget.mask();
    EXPECT_FALSE(mask.isEmpty());
    EXPECT_TRUE(mask.contains(QPoint(0, 0)));
    EXPECT_TRUE(mask.contains(QPoint(103, 23)));
    EXPECT_TRUE(mask.contains(QPoint(52, 1))) << "the overlapping top brackets join";
    EXPECT_FALSE(mask.contains(QPoint(52, 12))) << "the inside stays free";
    EXPECT_TRUE(widget.testAttribute(Qt::WA_TransparentForMouseEvents));

    // The mode changes after the widget was made, so its mask has to follow the border. The sides
    // are two units thick: at the left, x 1 is covered and x 2 is free.
    border.SetDisplayMode(TDisplayMode::dmFrame);
    EXPECT_TRUE(widget.mask().contains(QPoint(52, 1)));
    EXPECT_TRUE(widget.mask().contains(QPoint(1, 12)));
    EXPECT_FALSE(widget.mask().contains(QPoint(2, 12)));
}
