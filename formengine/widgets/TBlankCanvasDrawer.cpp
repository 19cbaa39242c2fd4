/*
 * Draws the form engine's lines, fills, text and pictures through a QPainter, converting form
 * coordinates to device pixels with TransformPoint and Scale. Pen, brush and font reach the
 * painter late: a change only marks the state as stale, and the next drawing call applies what it
 * needs. The painter's one brush serves both the pen's and the brush's colour, and FBrushMode
 * tells which it holds. DrawSide builds wide or scaled lines from filled rectangles, so their
 * edges fall on whole device pixels.
 */
#include "formengine/widgets/TBlankCanvasDrawer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

QColor ToQColor(TColor color)
{
    return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
}

} // namespace

TBlankCanvasDrawer::TBlankCanvasDrawer(QPainter& painter) : FPainter(painter)
{
}

void TBlankCanvasDrawer::PenChanged()
{
    FPenApplied = false;
    // The pen's colour also fills wide and patterned lines, so a brush that holds it is stale as
    // well.
    if (FBrushMode == TBrushMode::PenColor)
        FBrushMode = TBrushMode::None;
}

void TBlankCanvasDrawer::BrushChanged()
{
    if (FBrushMode == TBrushMode::BrushColor)
        FBrushMode = TBrushMode::None;
}

void TBlankCanvasDrawer::FontChanged()
{
    FFontApplied = false;
}

void TBlankCanvasDrawer::ApplyPen()
{
    if (FPenApplied)
        return;
    QPen pen(ToQColor(LayerAdapter.Adjusted(Pen())));
    pen.setWidth(Scale(1, Pen().Width()));
    // Qt's default square cap would carry a wide line past its ends by half its width.
    pen.setCapStyle(Qt::FlatCap);
    switch (Pen().Kind()) {
    case TPenKind::pkDash:
        pen.setStyle(Qt::DashLine);
        break;
    case TPenKind::pkDot:
        pen.setStyle(Qt::DotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    FPainter.setPen(pen);
    FPenApplied = true;
}

void TBlankCanvasDrawer::ApplyBrush(TBrushMode mode)
{
    if (FBrushMode == mode)
        return;
    const TColor color = mode == TBrushMode::PenColor ? LayerAdapter.Adjusted(Pen()) : LayerAdapter.Adjusted(Brush());
    FPainter.setBrush(ToQColor(color));
    // The gaps of a dashed line drawn in opaque mode take the background colour, so it follows the
    // brush.
    FPainter.setBackground(ToQColor(color));
    FBrushMode = mode;
}

void TBlankCanvasDrawer::ApplyFont()
{
    if (FFontApplied)
        return;
    FFont = QFont(Font().Name());
    // Text turned by a quarter has its height along the other axis and is scaled by that one.
    const int height = Source.Rotation == 90 || Source.Rotation == 270 ? Scale(0, Font().Height())
                                                                       : Scale(1, Font().Height());
    // Only the size of the height counts, not its sign; Qt does not accept a pixel size below 1.
    FFont.setPixelSize(std::max(1, std::abs(height)));
    FFont.setBold(Font().Style() & StyleBit(TFontStyle::fsBold));
    FFont.setItalic(Font().Style() & StyleBit(TFontStyle::fsItalic));
    FFont.setUnderline(Font().Style() & StyleBit(TFontStyle::fsUnderline));
    FFont.setStrikeOut(Font().Style() & StyleBit(TFontStyle::fsStrikeOut));
    FPainter.setFont(FFont);
    FMetrics = QFontMetrics(FFont);
    FFontApplied = true;
}

// Takes two opposite corners in either order and leaves out the far edges: (10, 5) and (4, 9) fill
// x 4 to 9 and y 5 to 8. The colour is the painter's current brush, so ApplyBrush must come first.
void TBlankCanvasDrawer::FillDevice(const QPoint& a, const QPoint& b)
{
    const QRect rect = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
    if (rect.isEmpty())
        return;
    const QColor color = FPainter.brush().color();
    FPainter.fillRect(rect, color);
}

void TBlankCanvasDrawer::DrawSide(bool vertical, int position, TRectSide side, int from, int to)
{
    const int width = Pen().Width();
    // Right and bottom sides lie inside the edge: at position 100 a width of 2 covers 98 and 99.
    if (side == TRectSide::rsRight || side == TRectSide::rsBottom)
        position -= width;
    const auto point = [vertical, this](int along, int across) {
        return vertical ? TransformPoint(across, along) : TransformPoint(along, across);
    };
    if (width == 1 && IsOneToOne()) {
        ApplyPen();
        ApplyBrush(TBrushMode::BrushColor);
        // The platform's line leaves out its end point; a run drawn backwards
        // starts one step earlier, so that it covers the forward run's pixels.
        int first = from;
        int last = to - 1;
        // A run from 10 to 5 covers 5 to 9, just as one from 5 to 10 does.
        if (to < from) {
            --from;
            --to;
            first = to + 1;
            last = from;
        }
        if (last < first)
            return;
        const QPoint firstPoint = point(first, position);
        const QPoint lastPoint = point(last, position);
        if (Pen().Kind() == TPenKind::pkSolid) {
            FPainter.fillRect(QRect(firstPoint, lastPoint), FPainter.pen().color());
        } else {
            // Opaque mode paints the gaps in the brush's colour, which ApplyBrush has set as the
            // background.
            FPainter.setBackgroundMode(Qt::OpaqueMode);
            FPainter.drawLine(firstPoint, lastPoint);
            FPainter.setBackgroundMode(Qt::TransparentMode);
        }
        return;
    }
    if (width <= 0)
        return;
    const int axis = vertical ? 1 : 0;
    switch (Pen().Kind()) {
    case TPenKind::pkDash:
        // Pattern lengths grow with the width: for width 2, unscaled, a dash is 12 long and its
        // gap 6.
        DrawPattern(vertical, position, from, to, Scale(axis, 6 * width), Scale(axis, 3 * width));
        break;
    case TPenKind::pkDot:
        DrawPattern(vertical, position, from, to, Scale(axis, 2 * width), Scale(axis, 3 * width));
        break;
    default:
        ApplyBrush(TBrushMode::PenColor);
        FillDevice(point(from, position), point(to, position + width));
        break;
    }
}

void TBlankCanvasDrawer::DrawPattern(bool vertical, int position, int from, int to, int dash, int gap)
{
    // With both lengths at zero the loop below would never advance.
    if (dash == 0 && gap == 0)
        return;
    const int width = Pen().Width();
    const auto point = [vertical, this](int along, int across) {
        return vertical ? TransformPoint(across, along) : TransformPoint(along, across);
    };
    // The run in device units: its start, its direction and length, and the
    // offset across it.
    const QPoint start = point(from, position);
    const QPoint end = point(to, position);
    const QPoint across = point(from, position + width) - start;
    const QPoint delta = end - start;
    // The run follows one axis, so one of the two differences is zero and the sum is its length,
    // also on a page turned by a quarter.
    const int length = std::abs(delta.x()) + std::abs(delta.y());
    const QPoint step(delta.x() > 0 ? 1 : delta.x() < 0 ? -1 : 0, delta.y() > 0 ? 1 : delta.y() < 0 ? -1 : 0);
    // Two passes, gaps first and dashes second, set the brush at most twice instead of once for
    // each segment. With dash 6 and gap 3 a run of 20 has dashes at 0 to 6, 9 to 15 and a cut one
    // at 18 to 20.
    for (const bool dashes : {false, true}) {
        ApplyBrush(dashes ? TBrushMode::PenColor : TBrushMode::BrushColor);
        bool isDash = true;
        for (int at = 0; at < length; isDash = !isDash) {
            const int segment = isDash ? dash : gap;
            const int stop = std::min(at + segment, length);
            if (isDash == dashes)
                FillDevice(start + step * at, start + step * stop + across);
            at = stop;
        }
    }
}

void TBlankCanvasDrawer::DrawLine(int x1, int y1, int x2, int y2)
{
    // Qt would draw a pen of width 0 as a line one pixel wide.
    if (Pen().Width() < 1)
        return;
    ApplyPen();
    FPainter.drawLine(TransformPoint(x1, y1), TransformPoint(x2, y2));
}

void TBlankCanvasDrawer::FillRect(int left, int top, int right, int bottom)
{
    // Tested after the layer's adjustment, which may change the colour; clNone leaves the
    // background as it is.
    if (LayerAdapter.Adjusted(Brush()) == clNone)
        return;
    ApplyBrush(TBrushMode::BrushColor);
    FillDevice(TransformPoint(left, top), TransformPoint(right, bottom));
}

int TBlankCanvasDrawer::TextFlags(bool wordWrap, TAlignment alignment) const
{
    int flags = Qt::AlignTop;
    switch (alignment) {
    case TAlignment::taLeftJustify:
        flags |= Qt::AlignLeft;
        break;
    case TAlignment::taRightJustify:
        flags |= Qt::AlignRight;
        break;
    case TAlignment::taCenter:
        flags |= Qt::AlignHCenter;
        break;
    }
    if (wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

void TBlankCanvasDrawer::DrawText(const QString& text, const QRect& rect, bool wordWrap,
                                  TVerticalAlign verticalAlign, TAlignment alignment)
{
    ApplyFont();
    const int rotation = Source.Rotation;
    // Only quarter turns are mapped below; at another angle no text is drawn.
    if (rotation != 0 && rotation != 90 && rotation != 180 && rotation != 270)
        return;
    // Gives the point that the rotation about the origin carries to its place on the target. At 90
    // degrees (x, y) turns into (-y, x): with a target width of 600, the scaled point (100, 50)
    // becomes (100, -550) and lands at (550, 100).
    const auto logical = [this, rotation](int x, int y) {
        const int sx = Scale(0, x + Origin().x());
        const int sy = Scale(1, y + Origin().y());
        switch (rotation) {
        case 90:
            return QPoint(sx, sy - Target.Width);
        case 180:
            return QPoint(sx - Target.Width, sy - Target.Height);
        case 270:
            return QPoint(sx - Target.Height, sy);
        default:
            return QPoint(sx, sy);
        }
    };
    const bool rotated = rotation != 0;
    if (rotated) {
        FPainter.save();
        const double radians = rotation * M_PI / 180.0;
        FPainter.setTransform(QTransform(std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians),
                                         0, 0),
                              true);
    }
    QRect box(logical(rect.left(), rect.top()), logical(rect.left() + rect.width(), rect.top() + rect.height()));
    box = box.normalized();
    // A QRect made of two points includes the second one: corners at 0 and 100 give a width of
    // 101, trimmed here to 100.
    box.setRight(box.right() - 1);
    box.setBottom(box.bottom() - 1);
    const int flags = TextFlags(wordWrap, alignment);
    if (verticalAlign != TVerticalAlign::vaTop) {
        // One line needs no layout to know its height.
        const bool oneLine = !wordWrap && !text.contains(u'\n');
        const int textHeight =
            oneLine ? FMetrics.height() : FMetrics.boundingRect(QRect(0, 0, box.width(), 0), flags, text).height();
        // With the last pixel row at 99, text 15 high starts at 85 when aligned to the bottom.
        // Text higher than the box starts above it, both for the bottom and for the centre.
        box.setTop(verticalAlign == TVerticalAlign::vaBottom ? box.bottom() + 1 - textHeight
                                                             : box.top() + (box.height() - textHeight) / 2);
    }
    const QColor color = ToQColor(LayerAdapter.Adjusted(Font()));
    if (FPainter.pen().color() != color || FPainter.pen().style() != Qt::SolidLine)
        FPainter.setPen(color);
    FPainter.setBackgroundMode(Qt::TransparentMode);
    // Text may run below a rectangle too low for it, as on paper.
    FPainter.drawText(QRect(box.left(), box.top(), box.width(), 1 << 16), flags, text);
    if (rotated)
        FPainter.restore();
    // The painter's pen may now hold the text's colour, so the next line has to apply its own
    // again.
    FPenApplied = false;
    FBrushMode = TBrushMode::None;
}

void TBlankCanvasDrawer::DrawPicture(const QString& resource, const QRect& rect, bool stretch)
{
    if (!resource.startsWith(QStringLiteral(":/")))
        return;
    QPixmap picture;
    // Each picture is decoded once and then found in Qt's cache by its path. One that fails to
    // load draws nothing and is tried again at the next call.
    if (!QPixmapCache::find(resource, &picture)) {
        if (!picture.load(resource))
            return;
        QPixmapCache::insert(resource, picture);
    }
    const QRect device = QRect(TransformPoint(rect.left(), rect.top()),
                               TransformPoint(rect.left() + rect.width(), rect.top() + rect.height()))
                             .normalized()
                             .adjusted(0, 0, -1, -1);
    if (stretch) {
        FPainter.drawPixmap(device, picture);
        return;
    }
    // Unstretched, the picture keeps its own size at the drawer's scale and is cut off at the
    // rectangle; intersecting keeps any clip already set.
    const QRect natural(device.topLeft(), QSize(Scale(0, picture.width()), Scale(1, picture.height())));
    FPainter.save();
    FPainter.setClipRect(device, Qt::IntersectClip);
    FPainter.drawPixmap(natural, picture);
    FPainter.restore();
}

bool TBlankCanvasDrawer::IsRectVisible(int left, int top, int right, int bottom) const
{
    // The right and bottom edges lie outside the rectangle, while QRect's corner lies inside it. A
    // painter without a clip shows everything.
    const QRect rect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    return !FPainter.hasClipping() || FPainter.clipRegion().intersects(rect);
}

QSize TBlankCanvasDrawer::MeasureText(const QString& text, int width, bool wordWrap)
{
    ApplyFont();
    // The zero height sets no limit, since the result is the text's own size. The width makes
    // lines break only with word wrap, and a longer line may exceed it.
    return FMetrics.boundingRect(QRect(0, 0, width, 0), TextFlags(wordWrap, TAlignment::taLeftJustify), text).size();
}
