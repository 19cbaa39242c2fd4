/*
 * Holds the state of a padlock glyph, works out which glyph to draw and where, and forwards a
 * click to a stored callback; state changes are announced through NotifyChanged so that the glyph
 * is painted again.
 */
#include "formengine/TBlankLockingIndicator.h"

TBlankLockingIndicator::TBlankLockingIndicator(QObject* parent) : TBlankItem(parent)
{
    SetBounds(0, 0, 22, 19);
}

QString TBlankLockingIndicator::GlyphName() const
{
    return FLocked ? QStringLiteral("LockClosed") : QStringLiteral("LockOpened");
}

QRect TBlankLockingIndicator::GlyphRect() const
{
    const int spareWidth = Width() - GlyphSize.width();
    // With the initial 22 by 19 bounds the spare width is 9, so x is 4 + 1 = 5, and y is (19 - 11)
    // / 2 = 4.
    return {spareWidth / 2 + spareWidth % 2, (Height() - GlyphSize.height()) / 2, GlyphSize.width(),
            GlyphSize.height()};
}

bool TBlankLockingIndicator::HitTest(const QPoint& point) const
{
    return IsShowing() && Bounds().contains(point);
}

void TBlankLockingIndicator::Click()
{
    if (IsEnabled() && FClickTarget)
        FClickTarget();
}

void TBlankLockingIndicator::SetLocked(bool locked)
{
    if (FLocked == locked)
        return;
    FLocked = locked;
    NotifyChanged();
}

void TBlankLockingIndicator::EditModeChanged(bool on)
{
    FEditMode = on;
    NotifyChanged();
}
