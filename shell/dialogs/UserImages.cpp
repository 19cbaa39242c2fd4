/*
 * Paints the user icons from one head-and-shoulders figure, scaled and coloured to suit, on a
 * transparent pixmap, with a dot added where a list icon needs it.
 */
#include "shell/dialogs/UserImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A head and shoulders in colour, inside a square of size.
void DrawUser(QPainter& painter, int size, const QColor& colour)
{
    // The shape is laid out on a grid of 16: at size 32 a unit is 2 pixels and the head is 12
    // wide.
    const qreal unit = size / 16.0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(150), unit * 0.8));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(5 * unit, 1 * unit, 6 * unit, 6 * unit));
    QPainterPath body;
    body.moveTo(2 * unit, 15 * unit);
    body.cubicTo(2 * unit, 8 * unit, 14 * unit, 8 * unit, 14 * unit, 15 * unit);
    body.closeSubpath();
    painter.drawPath(body);
}

QPixmap Transparent(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new pixmap's content is undefined until filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap UserListImage(int index)
{
    QPixmap pixmap = Transparent(16, 16);
    QPainter painter(&pixmap);
    // Bit 1 chooses red and bit 2 adds the dot, so index 3 shows both.
    DrawUser(painter, 16, (index & 1) != 0 ? QColor(0xDD, 0x18, 0x30) : QColor(0x22, 0x5B, 0x95));
    if ((index & 2) != 0) {
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(QColor(0x07, 0x91, 0x00));
        painter.drawEllipse(QRectF(10, 10, 5.5, 5.5));
    }
    return pixmap;
}

QPixmap BandUserImage(int index)
{
    QPixmap pixmap = Transparent(20, 19);
    QPainter painter(&pixmap);
    // Moved by (2, 1), the figure's 17-pixel square ends at 19 by 18, inside the pixmap.
    painter.translate(2, 1);
    DrawUser(painter, 17, index == 0 ? QColor(Qt::white) : QColor(0x22, 0x5B, 0x95));
    return pixmap;
}

QPixmap LoginImage()
{
    QPixmap pixmap = Transparent(32, 32);
    QPainter painter(&pixmap);
    DrawUser(painter, 32, QColor(0x22, 0x5B, 0x95));
    return pixmap;
}
