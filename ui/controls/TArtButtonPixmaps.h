#pragma once

#include "ui/controls/TArtButtonLook.h"

#include <QHash>
#include <QPixmap>
#include <QRgb>
#include <QSize>
#include <QString>

class QPainter;

// Paints a look as its Paint does, from a pixmap kept for each caption,
// arrow, state, size and background: a list paints the same few buttons on
// every row, and shaping their captions anew for each row is most of the
// cost. A look paints every pixel of its bounds opaquely, so its pixmap over
// the same background is what Paint leaves there. A caption wider than its
// button is painted directly, as Paint lets it run over the edges. The font
// is the owner's to keep: Clear when it changes.
class TArtButtonPixmaps
{
public:
    void Paint(TArtButtonLook& look, QPainter* canvas);
    void Clear() { FPixmaps.clear(); }

private:
    struct TKey
    {
        QString Caption;
        bool DropArrow;
        TButtonState State;
        QSize Size;
        QRgb Background;
        qreal Ratio;

        bool operator==(const TKey&) const = default;
    };
    friend size_t qHash(const TKey& key, size_t seed);

    QPixmap Render(TArtButtonLook& look, const QRect& bounds, const QColor& background, qreal ratio) const;

    QHash<TKey, QPixmap> FPixmaps;
};
