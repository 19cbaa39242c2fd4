#include "ui/controls/TArtButtonPixmaps.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

// A few captions in a few states over a few backgrounds; a listing whose
// buttons change size starts the set again.
constexpr qsizetype MaxPixmaps = 64;

} // namespace

size_t qHash(const TArtButtonPixmaps::TKey& key, size_t seed)
{
    return qHashMulti(seed, key.Caption, key.DropArrow, static_cast<int>(key.State), key.Size.width(),
                      key.Size.height(), key.Background, key.Ratio);
}

void TArtButtonPixmaps::Paint(TArtButtonLook& look, QPainter* canvas)
{
    const QRect bounds(QPoint(look.GetLeft(), look.GetTop()), QPoint(look.GetRight() - 1, look.GetBottom() - 1));
    if (bounds.isEmpty())
        return;
    const QColor background = look.BackgroundOf(canvas);
    const qreal ratio = canvas->device() ? canvas->device()->devicePixelRatio() : 1.0;
    // A fractional scale would round a pixmap's edges otherwise than the
    // look's own.
    if (ratio != std::round(ratio)) {
        look.Paint(canvas);
        return;
    }
    const TKey key{look.GetCaption(), look.GetDropArrow(), look.GetState(), bounds.size(), background.rgba(), ratio};
    auto found = FPixmaps.constFind(key);
    if (found == FPixmaps.cend()) {
        if (FPixmaps.size() >= MaxPixmaps)
            FPixmaps.clear();
        found = FPixmaps.insert(key, Render(look, bounds, background, ratio));
    }
    if (found->isNull())
        look.Paint(canvas);
    else
        canvas->drawPixmap(bounds.topLeft(), *found);
}

// A null pixmap for a caption that does not fit.
QPixmap TArtButtonPixmaps::Render(TArtButtonLook& look, const QRect& bounds, const QColor& background,
                                  qreal ratio) const
{
    if (look.GetContentWidth() > bounds.width())
        return {};
    QPixmap pixmap(bounds.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(background);
    look.SetBounds(QRect(QPoint(), bounds.size()));
    {
        QPainter painter(&pixmap);
        look.Paint(&painter);
    }
    look.SetBounds(bounds);
    return pixmap;
}
