/*
 * Keeps a button hidden until ShowFor reveals it, taking the colour handed in only when adjusting,
 * and forwards clicks to a settable target.
 */
#include "formengine/TBlankFlashButton.h"

TBlankFlashButton::TBlankFlashButton(QObject* parent) : TBlankItem(parent)
{
    SetBounds(0, 0, 21, 19);
    SetVisible(false);
    SetTabStop(false);
}

void TBlankFlashButton::Click()
{
    if (FClickTarget)
        FClickTarget();
}

void TBlankFlashButton::ShowFor(bool visible, TColor color)
{
    FColor = visible && FColorAdjusting ? color : clNone;
    SetVisible(visible);
    NotifyChanged();
}
