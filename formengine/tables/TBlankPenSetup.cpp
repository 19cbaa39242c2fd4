/*
 * Stores a pen's width and line kinds and loads them into a drawer's pen when something is drawn.
 * The setters tell the owner only when a value really differs, while Assign copies all values
 * first and then tells.
 */
#include "formengine/tables/TBlankPenSetup.h"

#include "formengine/drawing/TBlankDrawer.h"

// With no defaults given the pen becomes its own defaults, so FDefaults is never null.
TBlankPenSetup::TBlankPenSetup(int width, const TBlankPenSetup* defaults)
    : TBlankDrawerToolSetup(TBlankLayer::blPreprint, clBlack), FWidth(width), FDefaults(defaults ? defaults : this)
{
}

// Keeps the address of the source and not the source's own defaults, so the source must outlive
// this pen.
TBlankPenSetup::TBlankPenSetup(const TBlankPenSetup& defaults)
    : TBlankDrawerToolSetup(defaults), FWidth(defaults.FWidth), FKind(defaults.FKind),
      FPrinterKind(defaults.FPrinterKind), FDefaults(&defaults)
{
}

const TBlankPenSetup& TBlankPenSetup::DefaultPen()
{
    static const TBlankPenSetup pen(1, nullptr);
    return pen;
}

const TBlankPenSetup& TBlankPenSetup::DefaultMarginPen()
{
    // A pen made from this one resets to width 0, not to the width 1 of DefaultPen.
    static const TBlankPenSetup pen(0, &DefaultPen());
    return pen;
}

void TBlankPenSetup::SetWidth(int value)
{
    if (FWidth == value)
        return;
    FWidth = value;
    Changed();
}

void TBlankPenSetup::SetKind(TPenKind value)
{
    if (FKind == value)
        return;
    FKind = value;
    Changed();
}

void TBlankPenSetup::SetPrinterKind(TPenKind value)
{
    if (FPrinterKind == value)
        return;
    FPrinterKind = value;
    Changed();
}

void TBlankPenSetup::Assign(const TBlankPenSetup& source)
{
    FWidth = source.FWidth;
    FKind = source.FKind;
    FPrinterKind = source.FPrinterKind;
    AssignSetup(source);
    Changed();
}

void TBlankPenSetup::ApplyTo(TBlankDrawer& drawer) const
{
    TBlankPen& pen = drawer.Pen();
    const bool printer = drawer.Target.Device == TBlankDevice::Printer;
    pen.SetWidth(FWidth);
    // The printer kind counts only on a printer: pkSolid with printer kind pkDot draws solid on
    // screen and dotted on paper.
    pen.SetKind(printer && FPrinterKind != TPenKind::pkDefault ? FPrinterKind : FKind);
    pen.SetLayer(Layer());
    pen.SetColor(EffectiveColor(drawer.Target.Device));
}
