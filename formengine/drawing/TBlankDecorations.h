#pragma once

#include "formengine/drawing/BlankDrawingMisc.h"

#include <QRect>
#include <cstdint>
#include <functional>

class TBlankDrawer;

// The frame and drop shadow drawn around a paper page on the box's background.
class TBlankShadowEdge
{
public:
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    TColor FrameColor() const { return FFrameColor; }
    void SetFrameColor(TColor value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor value);
    int ShadowWidth() const { return FShadowWidth; }
    void SetShadowWidth(int value);

    // Draws around the page's bounds, in the parent's coordinates, one to one.
    void PaintTo(TBlankDrawer& drawer, const QRect& page) const;

    // The page's parent repaints.
    std::function<void()> OnChange;

private:
    void Changed() const;

    bool FVisible = true;
    TColor FFrameColor = clBlack;
    TColor FShadowColor = RgbColor(192, 192, 192);
    int FShadowWidth = 2;
};

enum class TVisibleMode : std::uint8_t { vmNever = 0, vmDesign = 1, vmAlways = 2 };

// A dot grid on a container. The program has no form designer, so vmDesign
// never shows.
class TBlankDesignGrid
{
public:
    TVisibleMode Visible() const { return FVisible; }
    void SetVisible(TVisibleMode value);
    int Density() const { return FDensity; }
    void SetDensity(int value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);

    bool IsShown() const { return FVisible == TVisibleMode::vmAlways; }
    // Dots fixed to the content while it scrolls.
    void PaintTo(TBlankDrawer& drawer, int vertPosition, int clientHeight, int clientWidth, int horzPosition) const;

    std::function<void()> OnChange;

private:
    void Changed() const;

    TVisibleMode FVisible = TVisibleMode::vmDesign;
    int FDensity = 8;
    TColor FColor = clBlack;
};
