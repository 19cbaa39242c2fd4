/*
 * Draws the padlocks in child order and looks for the one under a point in the reverse order, so
 * where two overlap, the one painted last and seen on top is the one found.
 */
#include "formengine/widgets/TBlankIndicatorPainter.h"

#include "formengine/TBlankLockingIndicator.h"
#include "formengine/widgets/BlankGlyphs.h"

#include <QPainter>

namespace BlankIndicators {

void Paint(QPainter& painter, const TBlankItem& container, const QRect& dirty)
{
    for (TBlankItem* child : container.ChildItems()) {
        const auto* padlock = qobject_cast<TBlankLockingIndicator*>(child);
        if (!padlock || !padlock->IsVisible() || !padlock->Bounds().intersects(dirty))
            continue;
        // GlyphRect counts from the padlock's own corner, so it is moved by that corner into
        // container coordinates.
        const QRect glyph = padlock->GlyphRect().translated(padlock->Bounds().topLeft());
        painter.drawPixmap(glyph, SharedBlankGlyph(padlock->GlyphName()));
    }
}

TBlankLockingIndicator* At(const TBlankItem& container, const QPoint& point)
{
    // Held in a local so that both reverse iterators belong to the same list.
    const QList<TBlankItem*> children = container.ChildItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* padlock = qobject_cast<TBlankLockingIndicator*>(*it); padlock && padlock->HitTest(point))
            return padlock;
    return nullptr;
}

} // namespace BlankIndicators
