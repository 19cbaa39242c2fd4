/*
 * Keeps pixmaps scaled to one fixed size, reports each change through Changed, and draws them by
 * index, greyed by QIcon when disabled.
 */
#include "ui/theme/TImageList.h"

#include <QIcon>
#include <QPainter>

TImageList::TImageList(QSize imageSize, QObject* parent) : QObject(parent), FImageSize(imageSize) {}

int TImageList::Add(const QPixmap& image)
{
    FImages.append(image.size() == FImageSize
                       ? image
                       : image.scaled(FImageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    Q_EMIT Changed();
    return Count() - 1;
}

void TImageList::Clear()
{
    FImages.clear();
    Q_EMIT Changed();
}

void TImageList::Draw(QPainter& painter, const QPoint& point, int index, bool enabled) const
{
    // An index out of range, such as -1, draws nothing, while Image needs a valid one.
    if (index < 0 || index >= Count())
        return;
    if (enabled)
        painter.drawPixmap(point, FImages.at(index));
    else
        painter.drawPixmap(point, QIcon(FImages.at(index)).pixmap(FImageSize, QIcon::Disabled));
}
