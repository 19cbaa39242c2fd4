/*
 * Draws items only while they are visible, and lets a shape repaint on request and hand presses to
 * the control under the point.
 */
#include "formengine/drawing/TBlankGraphicControl.h"

void TBlankGraphicControl::PrintTo(TBlankDrawer& drawer)
{
    if (IsVisible())
        Draw(drawer);
}

void TBlankShape::ControlStateChanged(TBlankItem*, QObject*, bool refresh, std::uint8_t, bool, TColor)
{
    if (refresh)
        NotifyChanged();
}

bool TBlankShape::MousePressed(const QPoint& point, Qt::MouseButton)
{
    TBlankItem* control = ControlAt(point);
    if (!control || !control->View())
        return false;
    // The press counts as taken whether or not the focus moves.
    control->View()->FocusItem();
    return true;
}
