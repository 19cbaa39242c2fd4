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
