#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>

class QPainter;

// A list of images of one size, drawn by index.
class TImageList : public QObject
{
    Q_OBJECT
public:
    explicit TImageList(QSize imageSize, QObject* parent = nullptr);

    QSize GetImageSize() const { return FImageSize; }
    int Count() const { return static_cast<int>(FImages.size()); }
    // The image is scaled to the list's size.
    int Add(const QPixmap& image);
    QPixmap Image(int index) const { return FImages.at(index); }
    void Clear();
    void Draw(QPainter& painter, const QPoint& point, int index, bool enabled) const;

Q_SIGNALS:
    void Changed();

private:
    QSize FImageSize;
    QList<QPixmap> FImages;
};
