/*
 * Holds the device-independent half of drawing: tool state, layer colours, coordinate mapping and
 * the order of rectangle sides. Tools call back into the drawer when a value really changes, and
 * the derived drawer reacts in PenChanged, BrushChanged or FontChanged. Form points are first
 * shifted by the current origin, then scaled and turned onto the target.
 */
#include "formengine/drawing/TBlankDrawer.h"

#include "formengine/BlankMisc.h"

#include <cstdlib>

void TBlankDrawerTool::SetLayer(TBlankLayer value)
{
    if (FLayer == value)
        return;
    FLayer = value;
    Changed();
}

void TBlankDrawerTool::SetColor(TColor value)
{
    if (FColor == value)
        return;
    FColor = value;
    Changed();
}

void TBlankDrawerTool::Changed() const
{
    if (OnChange)
        OnChange();
}

void TBlankPen::SetWidth(int value)
{
    if (FWidth == value)
        return;
    FWidth = value;
    Changed();
}

void TBlankPen::SetKind(TPenKind value)
{
    if (FKind == value)
        return;
    FKind = value;
    Changed();
}

void TBlankFont::SetName(const QString& value)
{
    if (FName == value)
        return;
    FName = value;
    Changed();
}

void TBlankFont::SetHeight(int value)
{
    if (FHeight == value)
        return;
    FHeight = value;
    Changed();
}

void TBlankFont::SetStyle(TFontStyles value)
{
    if (FStyle == value)
        return;
    FStyle = value;
    Changed();
}

TColor TBlankLayerAdapter::Adjusted(const TBlankDrawerTool& tool) const
{
    // clDefault stands for no override, so a layer without a colour of its own here keeps the
    // tool's colour.
    TColor override = clDefault;
    switch (tool.Layer()) {
    case TBlankLayer::blBackground:
        override = Background;
        break;
    case TBlankLayer::blPreprint:
        override = Preprint;
        break;
    case TBlankLayer::blData:
        override = Data;
        break;
    }
    return override == clDefault ? tool.Color() : override;
}

TBlankDrawer::TBlankDrawer()
{
    // The callbacks hold this, which a copied drawer would share wrongly; copying is therefore
    // deleted. The tools' initial values are set before this point and are never reported.
    FPen.OnChange = [this] { PenChanged(); };
    FBrush.OnChange = [this] { BrushChanged(); };
    FFont.OnChange = [this] { FontChanged(); };
}

int TBlankDrawer::Scale(int axis, int value) const
{
    int target = 0;
    // Turned by a quarter, the source's horizontal runs along the target's height, so the target
    // extents swap.
    switch (Source.Rotation) {
    case 0:
    case 180:
        target = axis == 0 ? Target.Width : Target.Height;
        break;
    case 90:
    case 270:
        target = axis == 0 ? Target.Height : Target.Width;
        break;
    default:
        return 0;
    }
    const int source = axis == 0 ? Source.Width : Source.Height;
    // Multiplying in 64 bits before dividing avoids overflow and loses only the final fraction: 2
    // on a source of 3 and a target of 10 gives 6. The source extent must not be 0.
    return static_cast<int>(static_cast<qint64>(value) * target / source);
}

QPoint TBlankDrawer::TransformPoint(int x, int y) const
{
    x += FOrigin.x();
    y += FOrigin.y();
    switch (Source.Rotation) {
    case 0:
        return {Scale(0, x), Scale(1, y)};
    case 90:
        // Quarter turn clockwise, with the form's origin at the target's top right. A 200 by 100
        // source on a 100 by 200 target takes (10, 20) to (80, 10).
        return {Target.Width - Scale(1, y), Scale(0, x)};
    case 180:
        return {Target.Width - Scale(0, x), Target.Height - Scale(1, y)};
    case 270:
        return {Scale(1, y), Target.Height - Scale(0, x)};
    default:
        return {x, y};
    }
}

void TBlankDrawer::PushOrigin(int dx, int dy)
{
    // Saves the absolute origin, so nested offsets add up: pushing (10, 5) and then (3, 3) gives
    // (13, 8), and one pop returns to (10, 5). Each push needs its own pop.
    FOrigins.push_back(FOrigin);
    FOrigin += QPoint(dx, dy);
}

void TBlankDrawer::PopOrigin()
{
    if (FOrigins.empty())
        throw EBlankException(QStringLiteral("PopOrigin without a pushed origin."));
    FOrigin = FOrigins.back();
    FOrigins.pop_back();
}

bool TBlankDrawer::IsOneToOne() const
{
    return Source.Width == Target.Width && Source.Height == Target.Height && Source.Rotation == 0;
}

// Corners may come in either order; the side passed to DrawSide follows the actual position. With
// all four sides set, the runs follow one another round the rectangle, starting with the bottom.
void TBlankDrawer::DrawRectangleSides(int x1, int y1, int x2, int y2, TRectSides sides)
{
    // The run that lies lower (or further right) is the one shifted inward.
    const TRectSide atY2 = y2 < y1 ? TRectSide::rsTop : TRectSide::rsBottom;
    const TRectSide atY1 = y2 < y1 ? TRectSide::rsBottom : TRectSide::rsTop;
    const TRectSide atX2 = x2 < x1 ? TRectSide::rsLeft : TRectSide::rsRight;
    const TRectSide atX1 = x2 < x1 ? TRectSide::rsRight : TRectSide::rsLeft;
    const bool bottom = (sides & SideBit(TRectSide::rsBottom)) != 0;
    if (bottom)
        DrawSide(false, y2, atY2, x1, x2);
    if (sides & SideBit(TRectSide::rsRight))
        DrawSide(true, x2, atX2, y2, y1);
    if (sides & SideBit(TRectSide::rsTop))
        DrawSide(false, y1, atY1, x2, x1);
    if (sides & SideBit(TRectSide::rsLeft)) {
        int end = y2;
        const int width = FPen.Width();
        // The left run stops a pen width short of the bottom one, so the two don't overlap: from y
        // = 0 to 20 with width 2 it ends at 18. A rectangle no higher than the pen is wide keeps
        // the full run, as shortening would leave nothing or reverse it.
        if (bottom && std::abs(y2 - y1) > width)
            end = y2 > y1 ? y2 - width : y2 + width;
        DrawSide(true, x1, atX1, y1, end);
    }
}
