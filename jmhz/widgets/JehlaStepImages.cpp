/*
 * Paints the step pictures with QPainter instead of loading image files. JehlaStepImage prepares a
 * transparent pixmap and an antialiasing painter, then picks a drawing function by index. Those
 * functions work in fixed coordinates of the 17-pixel square and set their own pen, and a brush
 * where a shape is filled.
 */
#include "jmhz/widgets/JehlaStepImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int Size = 17;

void DrawConnect(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x2e, 0x6d, 0xb4), 2));
    // No brush is set, so both rings stay unfilled and remain visible where they overlap.
    painter.drawEllipse(QRectF(2.5, 5.5, 7, 7));
    painter.drawEllipse(QRectF(7.5, 4.5, 7, 7));
}

void DrawQuery(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x2e, 0x6d, 0xb4), 2));
    painter.drawEllipse(QRectF(2.5, 2.5, 8, 8));
    painter.setPen(QPen(QColor(0x5a, 0x4a, 0x2a), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The circle has its centre at (6.5, 6.5) and a radius of 4, so it crosses the diagonal near
    // (9.3, 9.3). The handle's round cap at (10, 10) joins it there.
    painter.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
}

void DrawComplete(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x2a, 0x8a, 0x3a), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(3, 9);
    tick.lineTo(7, 13);
    tick.lineTo(14, 4);
    painter.drawPath(tick);
}

void DrawSign(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(QColor(0xf0, 0xc0, 0x40));
    QPolygonF pen;
    pen << QPointF(4, 13) << QPointF(12, 3) << QPointF(14, 5) << QPointF(6, 15) << QPointF(3, 16);
    painter.drawPolygon(pen);
    painter.drawLine(QPointF(8, 15.5), QPointF(15, 15.5));
}

void DrawPlain(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x70, 0x70, 0x70));
    painter.drawEllipse(QRectF(5.5, 5.5, 6, 6));
}

void DrawSend(QPainter& painter)
{
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(1.5, 4.5, 11, 8));
    // The two flap lines meet at x = 7, halfway between the edges at 1.5 and 12.5.
    painter.drawLine(QPointF(1.5, 4.5), QPointF(7, 9));
    painter.drawLine(QPointF(12.5, 4.5), QPointF(7, 9));
    painter.setPen(QPen(QColor(0x2a, 0x8a, 0x3a), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 14), QPointF(15.5, 14));
    painter.drawLine(QPointF(13.5, 12), QPointF(15.5, 14));
    painter.drawLine(QPointF(13.5, 16), QPointF(15.5, 14));
}

} // namespace

QPixmap JehlaStepImage(int imageIndex)
{
    QPixmap image(Size, Size);
    // A new pixmap's content is undefined, and it must be filled before a painter is active on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (imageIndex) {
    case 0:
        DrawConnect(painter);
        break;
    case 1:
        DrawQuery(painter);
        break;
    case 2:
        DrawComplete(painter);
        break;
    case 3:
        DrawSign(painter);
        break;
    case 5:
        DrawSend(painter);
        break;
    // Index 4 has no case of its own and is drawn here.
    default:
        DrawPlain(painter);
        break;
    }
    return image;
}
