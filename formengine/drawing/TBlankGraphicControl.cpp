#include "formengine/drawing/TBlankGraphicControl.h"

#include "formengine/TBlankBox.h"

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

bool TBlankGraphicControl::MouseDown(const QPoint&, Qt::MouseButton)
{
    return false;
}

void TBlankGraphicControl::MouseClick(const QPoint&)
{
}

bool TBlankShape::MouseDown(const QPoint& point, Qt::MouseButton)
{
    return FocusBlankItem(ControlAt(point));
}

bool FocusBlankItem(TBlankItem* item)
{
    return item && item->View() && item->CanFocus() && item->View()->FocusItem();
}

bool FocusParentContainer(TBlankItem* item)
{
    for (TBlankContainer* container = FindParentContainer(item); container;
         container = FindParentContainer(container->ParentItem()))
        if (FocusBlankItem(container))
            return true;
    return false;
}
