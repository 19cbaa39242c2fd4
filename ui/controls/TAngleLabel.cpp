/*
 * Draws a line of text turned in steps of 45 degrees. Changes of text, direction or font lead to
 * Measure, which has CalcTextOrigin work out the enclosing rectangle and the start point, stores
 * both and resizes the widget. paintEvent relies on these stored values, so whatever alters the
 * extent of the text has to run Measure before the next paint.
 */
#include "ui/controls/TAngleLabel.h"

#include "foundation/events/NotifyEvent.h"
#include "foundation/object/Pure.h"
#include "ui/theme/TAppVisage.h"

#include <QEnterEvent>
#include <QPainter>
#include <cmath>
#include <cstdlib>

int AngleOfDirection(TAngleDirection direction)
{
    // This depends on the order of the enum: adNorthWest is 3 and gives 135.
    return static_cast<int>(direction) * 45;
}

TAngleDirection DirectionOfAngle(int angle)
{
    // The remainder keeps the sign of the angle, so -90 is first lifted to 270, and (270 + 22) /
    // 45 gives 6, adSouth. The second remainder below brings 350 round to adEast.
    int normal = angle % 360;
    if (normal < 0)
        normal += 360;
    // Each direction takes the angles up to 22 degrees either side of it.
    return static_cast<TAngleDirection>(((normal + 22) % 360) / 45);
}

TAngleLabel::TAngleLabel(QWidget* parent) : QWidget(parent)
{
    QFont labelFont = font();
    labelFont.setFamily(QStringLiteral("Tahoma"));
    setFont(labelFont);
    Measure();
}

void TAngleLabel::SetText(const QString& text)
{
    if (text == FText)
        return;
    FText = text;
    Measure();
    update();
}

void TAngleLabel::SetAngle(int angle)
{
    // The angle is snapped before it is stored: after SetAngle(100), Angle() returns 90.
    SetAngleDirection(DirectionOfAngle(angle));
}

void TAngleLabel::SetAngleDirection(TAngleDirection direction)
{
    if (direction == FAngleDirection)
        return;
    FAngleDirection = direction;
    FAngle = AngleOfDirection(direction);
    Measure();
    update();
}

void TAngleLabel::SetColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

QPoint TAngleLabel::CalcTextOrigin(TAngleDirection direction, QSize textSize, int fontHeight, QRect& rect)
{
    const int left = 0;
    const int top = 0;
    const int right = textSize.width();
    const int bottom = textSize.height();
    const int h = fontHeight;
    // For a diagonal, the text width is projected with the cosine of 45 degrees and the font
    // height is added. Text 100 wide with a font height of -12 gives 12 + 71 = 83 for both sides.
    const int side = std::abs(h) + static_cast<int>(std::lround((right - left) * 0.7071067));
    int newRight = right;
    int newBottom = bottom;
    switch (direction) {
    case adEast:
    case adWest:
        break;
    case adNorth:
    case adSouth:
        // A quarter turn swaps width and height: 100 by 15 becomes 16 by 101.
        newRight = left + (bottom - top) + 1;
        newBottom = top + (right - left) + 1;
        break;
    default:
        newRight = left + side;
        newBottom = top + side;
        break;
    }
    rect = QRect(QPoint(left, top), QSize(newRight - left, newBottom - top));
    // Since h is negative, adding it moves a point up or left and subtracting it moves a point
    // down or right.
    switch (direction) {
    case adEast:
        return {left, top};
    case adNorthEast:
        return {left, newBottom + h};
    case adNorth:
        return {left, newBottom};
    case adNorthWest:
        return {newRight + h, newBottom};
    case adWest:
        return {right, bottom};
    case adSouthWest:
        return {newRight, top - h};
    case adSouth:
        return {newRight, top};
    case adSouthEast:
        return {left - h, top};
    }
    return {left, top};
}

void TAngleLabel::Measure()
{
    // Empty text is measured as one space, so the label keeps the height of a line.
    const QString measured = FText.isEmpty() ? QStringLiteral(" ") : FText;
    const QFontMetrics metrics = fontMetrics();
    const QSize textSize(metrics.horizontalAdvance(measured), metrics.height());
    QRect rect;
    FTextOrigin = CalcTextOrigin(FAngleDirection, textSize, TAppVisage::FontHeight(font()), rect);
    FSize = rect.size();
    updateGeometry();
    resize(FSize);
}

QSize TAngleLabel::sizeHint() const
{
    return FSize;
}

void TAngleLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // Moving first makes the text turn about its own top left corner. QPainter turns clockwise for
    // positive angles, hence the minus sign on FAngle.
    painter.translate(FTextOrigin);
    painter.rotate(-FAngle);
    // drawText expects the baseline, which lies one ascent below that corner.
    painter.drawText(0, fontMetrics().ascent(), FText);
}

void TAngleLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Measure();
}

void TAngleLabel::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    FireNotifyEvent(this, OnMouseEnter);
}

void TAngleLabel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    FireNotifyEvent(this, OnMouseLeave);
}
