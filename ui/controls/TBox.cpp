/*
 * Draws a framed container and keeps its children inside the frame. LayoutFrame is the single
 * description of that frame: it takes margins, outer bevel, border and inner bevel off a rectangle
 * in turn and returns what is left, drawing them on the way if it has a painter. FrameChanged
 * calls it without a painter to turn the widths into contents margins, and paintEvent calls it
 * with one, so layout and drawing agree.
 */
#include "ui/controls/TBox.h"

#include "foundation/events/NotifyEvent.h"
#include "foundation/object/Pure.h"
#include "ui/theme/TSystemColors.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

TBox::TBox(QWidget* parent)
    : QWidget(parent)
    , FBevelTopColor(SystemColor(TSystemColor::BtnHighlight))
    , FBevelBottomColor(SystemColor(TSystemColor::BtnShadow))
    , FBorderPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
{
    SetColor(SystemColor(TSystemColor::BtnFace));
    FrameChanged();
}

void TBox::SetMargins(const QMargins& margins)
{
    FMargins = margins;
    FrameChanged();
}

void TBox::SetPaddings(const QMargins& paddings)
{
    FPaddings = paddings;
    FrameChanged();
}

void TBox::SetBevelOuter(TBevelKind kind)
{
    FBevelOuter = kind;
    FrameChanged();
}

void TBox::SetBevelInner(TBevelKind kind)
{
    FBevelInner = kind;
    FrameChanged();
}

void TBox::SetBevelTopColor(const QColor& color)
{
    FBevelTopColor = color;
    FrameChanged();
}

void TBox::SetBevelBottomColor(const QColor& color)
{
    FBevelBottomColor = color;
    FrameChanged();
}

void TBox::SetBorderPen(const QPen& pen)
{
    FBorderPen = pen;
    FrameChanged();
}

void TBox::SetBorderRound(int round)
{
    FBorderRound = round;
    FrameChanged();
}

void TBox::SetColor(const QColor& color)
{
    QPalette colors = palette();
    // The palette holds the background, so children without a palette colour of their own inherit
    // it.
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
    update();
}

QColor TBox::Color() const
{
    return palette().color(QPalette::Window);
}

void TBox::FrameChanged()
{
    // The frame's widths do not depend on the box's size.
    const QRect outer(0, 0, 1000, 1000);
    // With margins of 2, a raised outer bevel, a pen 1 wide and no inner bevel, inner runs from 4
    // to 995 within 0 to 999, so each side gets 4 plus its padding.
    const QRect inner = LayoutFrame(outer, nullptr);
    setContentsMargins(inner.left() - outer.left() + FPaddings.left(), inner.top() - outer.top() + FPaddings.top(),
                       outer.right() - inner.right() + FPaddings.right(),
                       outer.bottom() - inner.bottom() + FPaddings.bottom());
    update();
}

QRect TBox::LayoutFrame(const QRect& rect, QPainter* painter) const
{
    QRect result = rect.marginsRemoved(FMargins);
    result = DrawBevel(FBevelOuter, result, painter);
    result = DrawBorder(result, painter);
    return DrawBevel(FBevelInner, result, painter);
}

QRect TBox::DrawBevel(TBevelKind kind, const QRect& rect, QPainter* painter) const
{
    if (kind == bkNone)
        return rect;
    if (painter) {
        const QColor topLeft = kind == bkRaised ? FBevelTopColor : FBevelBottomColor;
        const QColor bottomRight = kind == bkRaised ? FBevelBottomColor : FBevelTopColor;
        // Pixel lines; QRect's right and bottom are the last pixels inside.
        const int left = rect.left();
        const int top = rect.top();
        const int right = rect.right();
        const int bottom = rect.bottom();
        // The order counts: the left line covers the full height, and the bottom line, drawn last,
        // takes over the bottom-left corner. The top line stops a pixel short, so bottomRight
        // colours three of the four corners.
        painter->fillRect(QRect(left, top, 1, bottom - top + 1), topLeft);
        painter->fillRect(QRect(left, top, right - left, 1), topLeft);
        painter->fillRect(QRect(right, top, 1, bottom - top), bottomRight);
        painter->fillRect(QRect(left, bottom, right - left + 1, 1), bottomRight);
    }
    return rect.adjusted(1, 1, -1, -1);
}

QRect TBox::DrawBorder(const QRect& rect, QPainter* painter) const
{
    const int width = FBorderPen.width();
    // Qt draws a pen of width 0 as a hairline, so it must not reach the painter if it is to mean
    // no border.
    if (width <= 0)
        return rect;
    if (painter) {
        painter->save();
        painter->setPen(FBorderPen);
        painter->setBrush(Qt::NoBrush);
        // The pen runs along the middle of a band width pixels wide inside
        // rect.
        const QRectF line = QRectF(rect).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0);
        if (FBorderRound != 0) {
            painter->setRenderHint(QPainter::Antialiasing);
            // FBorderRound is the full size of the ellipse while Qt wants radii: 10 gives 5 by 5.
            painter->drawRoundedRect(line, FBorderRound / 2.0, FBorderRound / 2.0);
        } else {
            painter->drawRect(line);
        }
        painter->restore();
    }
    return rect.adjusted(width, width, -width, -width);
}

void TBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Color());
    LayoutFrame(rect(), &painter);
}

void TBox::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    FireNotifyEvent(this, OnMouseEnter);
}

void TBox::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    FireNotifyEvent(this, OnMouseExit);
}

void TBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The base class would ignore the press and let it go on to the parent.
    FPressed = true;
}

void TBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Worked out before FPressed is cleared. The release of any button clears it, so letting go of
    // the right button while the left is held cancels the click.
    const bool clicked = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    if (clicked)
        FireNotifyEvent(this, OnClick);
}

void TBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    // Qt sends press, release, double click, release. FPressed is not set here, so the last
    // release does not fire a second OnClick.
    FireNotifyEvent(this, OnDblClick);
}
