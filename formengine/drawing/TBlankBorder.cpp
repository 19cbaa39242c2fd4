/*
 * Places a marker around a rectangle and describes its visible shape. SetFrameBounds works out the
 * outer bounds from the thickness, and RegionRects later cuts the shape out of those bounds, in
 * the border's own coordinates.
 */
#include "formengine/drawing/TBlankBorder.h"

TBlankBorder::TBlankBorder(QObject* parent) : TBlankItem(parent)
{
    SetEnabled(false);
    SetTabStop(false);
}

void TBlankBorder::SetColor(TColor value)
{
    FColor = value;
    NotifyChanged();
}

void TBlankBorder::SetSize(int value)
{
    FSize = value;
    NotifyChanged();
}

void TBlankBorder::SetFrameBounds(int left, int top, int width, int height)
{
    // Grows the rectangle by the thickness on each side: with size 2, (10, 10, 100, 20) becomes
    // (8, 8, 104, 24). The size is read here only, so a later SetSize needs another call.
    SetBounds(left - FSize, top - FSize, width + 2 * FSize, height + 2 * FSize);
}

TBlankRectangleBorder::TBlankRectangleBorder(QObject* parent) : TBlankBorder(parent)
{
}

void TBlankRectangleBorder::SetDisplayMode(TDisplayMode value)
{
    FDisplayMode = value;
    NotifyChanged();
}

void TBlankRectangleBorder::SetCornerWidth(int value)
{
    FCornerWidth = value;
    NotifyChanged();
}

void TBlankRectangleBorder::SetCornerHeight(int value)
{
    FCornerHeight = value;
    NotifyChanged();
}

QList<QRect> TBlankRectangleBorder::RegionRects() const
{
    const int w = Width();
    const int h = Height();
    const int s = Size();
    // The upright bars run between the horizontal ones, so no two overlap.
    if (FDisplayMode == TDisplayMode::dmFrame)
        return {QRect(0, 0, w, s), QRect(0, h - s, w, s), QRect(0, s, s, h - 2 * s), QRect(w - s, s, s, h - 2 * s)};
    const int cw = FCornerWidth;
    const int ch = FCornerHeight;
    // Two bars per corner, sharing the square where they meet.
    return {QRect(0, 0, cw, s),          QRect(0, 0, s, ch),          QRect(w - cw, 0, cw, s),
            QRect(w - s, 0, s, ch),      QRect(w - cw, h - s, cw, s), QRect(w - s, h - ch, s, ch),
            QRect(0, h - s, cw, s),      QRect(0, h - ch, s, ch)};
}
