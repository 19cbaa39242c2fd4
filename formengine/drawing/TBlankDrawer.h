#pragma once

#include "formengine/drawing/BlankDrawingMisc.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

// One of the drawer's three tools. Every change tells the drawer, so that a
// drawer on a canvas applies the tool again before its next primitive;
// setting the value a tool already has is no change.
class TBlankDrawerTool
{
public:
    virtual ~TBlankDrawerTool() = default;

    TBlankLayer Layer() const { return FLayer; }
    void SetLayer(TBlankLayer value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);

    std::function<void()> OnChange;

protected:
    TBlankDrawerTool(TBlankLayer layer, TColor color) : FLayer(layer), FColor(color) {}
    void Changed() const;

private:
    TBlankLayer FLayer;
    TColor FColor;
};

class TBlankPen : public TBlankDrawerTool
{
public:
    TBlankPen() : TBlankDrawerTool(TBlankLayer::blPreprint, clBlack) {}

    // In form units.
    int Width() const { return FWidth; }
    void SetWidth(int value);
    // pkSolid, pkDash or pkDot.
    TPenKind Kind() const { return FKind; }
    void SetKind(TPenKind value);

private:
    int FWidth = 1;
    TPenKind FKind = TPenKind::pkSolid;
};

class TBlankBrush : public TBlankDrawerTool
{
public:
    TBlankBrush() : TBlankDrawerTool(TBlankLayer::blBackground, clWhite) {}
};

class TBlankFont : public TBlankDrawerTool
{
public:
    TBlankFont() : TBlankDrawerTool(TBlankLayer::blPreprint, clBlack) {}

    QString Name() const { return FName; }
    void SetName(const QString& value);
    // Negative: the character height in form units.
    int Height() const { return FHeight; }
    void SetHeight(int value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);

private:
    QString FName = QStringLiteral("Tahoma");
    int FHeight = -11;
    TFontStyles FStyle = 0;
};

// A colour per layer that replaces the tools' own colours (clDefault: none);
// printing without colours sets them.
struct TBlankLayerAdapter
{
    TColor Background = clDefault;
    TColor Preprint = clDefault;
    TColor Data = clDefault;

    TColor Adjusted(const TBlankDrawerTool& tool) const;
};

// The drawn item's extent in form units and the angle it is turned by.
struct TBlankDrawerSource
{
    int Width = 1;
    int Height = 1;
    // 0, 90, 180 or 270 degrees.
    int Rotation = 0;
};

// The device area the item is drawn onto.
struct TBlankDrawerTarget
{
    int Width = 1;
    int Height = 1;
    TBlankDevice Device = TBlankDevice::Screen;
};

// The device-independent drawer with which form items paint on the screen
// and print. Coordinates are form units relative to the current origin; a
// source and target of 1 by 1 without rotation draw one to one (the screen).
// Lengths are scaled in integer arithmetic, as the paper layout of the forms
// was measured with it.
class TBlankDrawer
{
public:
    TBlankDrawer();
    virtual ~TBlankDrawer() = default;
    TBlankDrawer(const TBlankDrawer&) = delete;
    TBlankDrawer& operator=(const TBlankDrawer&) = delete;

    TBlankDrawerSource Source;
    TBlankDrawerTarget Target;
    TBlankLayerAdapter LayerAdapter;

    TBlankPen& Pen() { return FPen; }
    TBlankBrush& Brush() { return FBrush; }
    TBlankFont& Font() { return FFont; }
    const TBlankPen& Pen() const { return FPen; }
    const TBlankBrush& Brush() const { return FBrush; }
    const TBlankFont& Font() const { return FFont; }

    // A length along the source's horizontal (axis 0) or vertical (axis 1)
    // direction in device units; 0 for a rotation other than the four.
    int Scale(int axis, int value) const;
    // The device point of the form point relative to the current origin.
    QPoint TransformPoint(int x, int y) const;
    QPoint Origin() const { return FOrigin; }
    void PushOrigin(int dx, int dy);
    void PopOrigin();

    // The chosen sides of a rectangle, each drawn inside it.
    void DrawRectangleSides(int x1, int y1, int x2, int y2, TRectSides sides);

    // A horizontal run (vertical false) at y = position from x = from to
    // x = to, or a vertical one at x = position.
    virtual void DrawSide(bool vertical, int position, TRectSide side, int from, int to) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    virtual void DrawText(const QString& text, const QRect& rect, bool wordWrap, TVerticalAlign verticalAlign,
                          TAlignment alignment) = 0;
    // A picture of the program's resources (":/..."), stretched over the
    // rectangle or at its own size (one pixel a form unit) clipped to it.
    virtual void DrawPicture(const QString& resource, const QRect& rect, bool stretch) = 0;
    // Device coordinates, untransformed.
    virtual bool IsRectVisible(int left, int top, int right, int bottom) const = 0;

protected:
    virtual void PenChanged() = 0;
    virtual void BrushChanged() = 0;
    virtual void FontChanged() = 0;
    // Whether the drawer maps form units one to one onto the device.
    bool IsOneToOne() const;

private:
    TBlankPen FPen;
    TBlankBrush FBrush;
    TBlankFont FFont;
    QPoint FOrigin;
    std::vector<QPoint> FOrigins;
};
