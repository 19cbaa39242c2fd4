/*
 * Draws a picture resource within the item's bounds and turns a left click into focus for the
 * linked field.
 */
#include "formengine/shapes/TBlankImage.h"

#include "formengine/drawing/TBlankDrawer.h"

void TBlankImage::SetPicture(const QString& value)
{
    FPicture = value;
    NotifyChanged();
}

void TBlankImage::SetStretch(bool value)
{
    FStretch = value;
    NotifyChanged();
}

bool TBlankImage::MouseDown(const QPoint&, Qt::MouseButton button)
{
    // The container gets focus only when FocusBlankItem reports that no field took it.
    if (button == Qt::LeftButton && !FocusBlankItem(FFocusControl))
        FocusParentContainer(this);
    return true;
}

void TBlankImage::Draw(TBlankDrawer& drawer)
{
    if (!FPicture.isEmpty())
        drawer.DrawPicture(FPicture, QRect(0, 0, Width(), Height()), FStretch);
}
