/*
 * Paints a certificate icon on a transparent square: a white sheet with three grey lines, then a
 * seal over its lower right part in the colour of the purpose.
 */
#include "channels/widgets/certwizard/CertificateImages.h"

#include <QPainter>

namespace {

QColor SealColour(TCertificatePurpose purpose)
{
    switch (purpose) {
    case TCertificatePurpose::Signature:
        return QColor(0x2E, 0x8B, 0x3A);
    case TCertificatePurpose::Authorization:
        return QColor(0x1F, 0x5F, 0xB4);
    case TCertificatePurpose::Encryption:
        break;
    }
    // Serves encryption and also a value outside the enumeration, so a colour is returned in every
    // case.
    return QColor(0xD0, 0x8A, 0x10);
}

} // namespace

QPixmap CertificatePurposePixmap(TCertificatePurpose purpose, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shapes and pen widths are given on a 32 by 32 grid; size 16 makes a unit 0.5, so the sheet
    // starts at 1.5, 2.5.
    const qreal unit = size / 32.0;
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), unit));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(3 * unit, 5 * unit, 26 * unit, 20 * unit));
    painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), unit));
    for (int line = 0; line < 3; ++line)
        painter.drawLine(QPointF(7 * unit, (10 + 4 * line) * unit), QPointF(19 * unit, (10 + 4 * line) * unit));
    painter.setPen(Qt::NoPen);
    painter.setBrush(SealColour(purpose));
    painter.drawEllipse(QPointF(23 * unit, 22 * unit), 6 * unit, 6 * unit);
    return pixmap;
}
