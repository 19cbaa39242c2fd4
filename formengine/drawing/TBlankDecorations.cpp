/*
 * Paints a page's frame with its drop shadow, and a dot grid that scrolls with its content.
 * Setters report through OnChange even when the value stays the same; painting only reads the
 * settings, but leaves the drawer's pen and brush changed.
 */
#include "formengine/drawing/TBlankDecorations.h"

#include "formengine/drawing/TBlankDrawer.h"

void TBlankShadowEdge::SetVisible(bool value)
{
    FVisible = value;
    Changed();
}

void TBlankShadowEdge::SetFrameColor(TColor value)
{
    FFrameColor = value;
    Changed();
}

void TBlankShadowEdge::SetShadowColor(TColor value)
{
    FShadowColor = value;
    Changed();
}

void TBlankShadowEdge::SetShadowWidth(int value)
{
    FShadowWidth = value;
    Changed();
}

void TBlankShadowEdge::Changed() const
{
    if (OnChange)
        OnChange();
}

void TBlankShadowEdge::PaintTo(TBlankDrawer& drawer, const QRect& page) const
{
    if (!FVisible)
        return;
    const int l = page.left();
    const int t = page.top();
    const int w = page.width();
    const int h = page.height();
    drawer.Pen().SetKind(TPenKind::pkSolid);
    drawer.Pen().SetWidth(1);
    drawer.Pen().SetLayer(TBlankLayer::blBackground);
    drawer.Pen().SetColor(FFrameColor);
    // The rectangle lies one unit outside the page, so that sides drawn inside it surround the
    // page without covering it.
    drawer.DrawRectangleSides(l - 1, t - 1, l + w + 1, t + h + 1, AllSides);
    // Each shadow line runs down the right and back along the bottom, its
    // end point excluded.
    drawer.Brush().SetLayer(TBlankLayer::blBackground);
    drawer.Brush().SetColor(FShadowColor);
    // Each pass is one unit further out and down. For a 100 by 50 page at 0, 0, the first fills x
    // = 101 for y 1 to 50, then y = 51 for x 2 to 101, which includes the corner.
    for (int i = 1; i <= FShadowWidth; ++i) {
        drawer.FillRect(l + w + i, t + i, l + w + i + 1, t + h + i);
        drawer.FillRect(l + i + 1, t + h + i, l + w + i + 1, t + h + i + 1);
    }
}

void TBlankDesignGrid::SetVisible(TVisibleMode value)
{
    FVisible = value;
    Changed();
}

void TBlankDesignGrid::SetDensity(int value)
{
    FDensity = value;
    Changed();
}

void TBlankDesignGrid::SetColor(TColor value)
{
    FColor = value;
    Changed();
}

void TBlankDesignGrid::Changed() const
{
    if (OnChange)
        OnChange();
}

void TBlankDesignGrid::PaintTo(TBlankDrawer& drawer, int vertPosition, int clientHeight, int clientWidth,
                               int horzPosition) const
{
    // A density of 0 would divide by zero below and never advance the loops.
    if (!IsShown() || FDensity <= 0)
        return;
    drawer.Brush().SetLayer(TBlankLayer::blBackground);
    drawer.Brush().SetColor(FColor);
    // The first dot falls on the next multiple of the density in content coordinates: with density
    // 8 and scroll position 10 it is at x = 6, which is content position 16.
    for (int x = FDensity - horzPosition % FDensity; x <= clientWidth; x += FDensity)
        for (int y = FDensity - vertPosition % FDensity; y <= clientHeight; y += FDensity)
            drawer.FillRect(x, y, x + 1, y + 1);
}
