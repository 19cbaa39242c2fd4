/*
 * Draws the program icon and the toolbar pictures in code instead of loading them from files. Both
 * start from a transparent pixmap and the same sheet by DrawSheet(), then add their own mark in
 * the accent colour. The icon's measures are fractions of its size, while the toolbar pictures use
 * fixed coordinates on a 48 pixel square.
 */
#include "shell/main/ProgramImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor PaperColor(0xFF, 0xFF, 0xFF);
const QColor EdgeColor(0x2F, 0x62, 0xAE);
const QColor LineColor(0x8F, 0xA8, 0xC8);
const QColor AccentColor(0x07, 0x91, 0x00);

// A sheet with a folded corner and text lines, in a square of size pixels.
void DrawSheet(QPainter& painter, const QRectF& area)
{
    // Fold and pen widths follow the area's width, so the sheet keeps its look at each size: a
    // width of 30 gives a fold of 8.4 and an edge 1.25 thick.
    const qreal fold = area.width() * 0.28;
    QPainterPath sheet;
    sheet.moveTo(area.topLeft());
    sheet.lineTo(area.right() - fold, area.top());
    sheet.lineTo(area.right(), area.top() + fold);
    sheet.lineTo(area.bottomRight());
    sheet.lineTo(area.bottomLeft());
    sheet.closeSubpath();
    painter.setPen(QPen(EdgeColor, area.width() / 24.0));
    painter.setBrush(PaperColor);
    painter.drawPath(sheet);
    // These two lines are the inner edges of the folded corner; the outline above has only its
    // diagonal.
    painter.drawLine(QPointF(area.right() - fold, area.top()), QPointF(area.right() - fold, area.top() + fold));
    painter.drawLine(QPointF(area.right() - fold, area.top() + fold), QPointF(area.right(), area.top() + fold));
    painter.setPen(QPen(LineColor, area.width() / 16.0));
    for (int line = 0; line < 4; ++line) {
        // The four text lines lie at 0.42, 0.56, 0.70 and 0.84 of the height.
        const qreal y = area.top() + area.height() * (0.42 + 0.14 * line);
        painter.drawLine(QPointF(area.left() + area.width() * 0.18, y), QPointF(area.right() - area.width() * 0.18, y));
    }
}

QPixmap NewPixmap(int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined content, so it must be filled before painting.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        QPixmap pixmap = NewPixmap(size);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawSheet(painter, QRectF(size * 0.14, size * 0.06, size * 0.72, size * 0.88));
        painter.setPen(QPen(AccentColor, size / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // DrawSheet() leaves the paper brush set, but drawPolyline() does not fill, so the tick
        // stays an open stroke.
        painter.drawPolyline(QPolygonF({QPointF(size * 0.36, size * 0.66), QPointF(size * 0.5, size * 0.8),
                                        QPointF(size * 0.78, size * 0.44)}));
        // Painting is finished before the icon takes its copy of the pixmap.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPixmap ToolBarImage(int index)
{
    constexpr int size = 48;
    QPixmap pixmap = NewPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawSheet(painter, QRectF(8, 4, 30, 38));
    painter.setPen(QPen(AccentColor, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Index 0 selects the arrow; any other index gets the pencil.
    if (index == 0) {
        // An arrow into the sheet: a form loaded from a file.
        painter.drawLine(QPointF(42, 44), QPointF(42, 26));
        painter.drawPolyline(QPolygonF({QPointF(35, 33), QPointF(42, 26), QPointF(49, 33)}));
    } else {
        // A pencil over the sheet: a form filled in by hand.
        painter.drawLine(QPointF(24, 40), QPointF(44, 20));
        // The thinner tip in the edge colour continues the pencil from its lower end at (24, 40).
        painter.setPen(QPen(EdgeColor, 2));
        painter.drawLine(QPointF(21, 43), QPointF(24, 40));
    }
    painter.end();
    return pixmap;
}
