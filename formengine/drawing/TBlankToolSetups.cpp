/*
 * Stores the colours, layers and font values of an item and transfers them to a drawer's live
 * tools. Setters and Assign report to the owner through OnChange, and ApplyTo picks the colour for
 * the drawer's target device. Copying takes over values but not the listener.
 */
#include "formengine/drawing/TBlankToolSetups.h"

#include "formengine/drawing/TBlankDrawer.h"

// OnChange is left out, so that changing a copy doesn't call the owner of the source.
TBlankDrawerToolSetup::TBlankDrawerToolSetup(const TBlankDrawerToolSetup& other)
    : FLayer(other.FLayer), FColor(other.FColor), FPrinterColor(other.FPrinterColor)
{
}

TBlankDrawerToolSetup& TBlankDrawerToolSetup::operator=(const TBlankDrawerToolSetup& other)
{
    // The target keeps its own OnChange and isn't told of the change.
    FLayer = other.FLayer;
    FColor = other.FColor;
    FPrinterColor = other.FPrinterColor;
    return *this;
}

void TBlankDrawerToolSetup::SetLayer(TBlankLayer value)
{
    FLayer = value;
    Changed();
}

void TBlankDrawerToolSetup::SetColor(TColor value)
{
    FColor = value;
    Changed();
}

void TBlankDrawerToolSetup::SetPrinterColor(TColor value)
{
    FPrinterColor = value;
    Changed();
}

TColor TBlankDrawerToolSetup::EffectiveColor(TBlankDevice device) const
{
    // The printer colour counts only on a printer and only when set: black with a printer colour
    // of clDefault prints black.
    return device == TBlankDevice::Printer && FPrinterColor != clDefault ? FPrinterColor : FColor;
}

// Copies silently, so that Assign in the derived classes can copy its remaining fields and then
// report once, with the object complete.
void TBlankDrawerToolSetup::AssignSetup(const TBlankDrawerToolSetup& other)
{
    *this = other;
}

void TBlankDrawerToolSetup::Changed() const
{
    if (OnChange)
        OnChange();
}

void TBlankBrushSetup::Assign(const TBlankBrushSetup& source)
{
    AssignSetup(source);
    Changed();
}

void TBlankBrushSetup::ApplyTo(TBlankDrawer& drawer) const
{
    drawer.Brush().SetLayer(Layer());
    drawer.Brush().SetColor(EffectiveColor(drawer.Target.Device));
}

TBlankFontSetup::TBlankFontSetup(const QString& name, int height, TBlankLayer layer)
    : TBlankDrawerToolSetup(layer, clBlack), FName(name), FHeight(height), FDefaultName(name)
{
}

// One shared instance, handed out as const; items copy it to get a setup they can change.
const TBlankFontSetup& TBlankFontSetup::FieldDefault()
{
    static const TBlankFontSetup setup(QStringLiteral("Tahoma"), -11, TBlankLayer::blData);
    return setup;
}

void TBlankFontSetup::SetName(const QString& value)
{
    // The fallback is the name given at construction, carried along by copy construction.
    FName = value.isEmpty() ? FDefaultName : value;
    Changed();
}

void TBlankFontSetup::SetHeight(int value)
{
    FHeight = value;
    Changed();
}

void TBlankFontSetup::SetStyle(TFontStyles value)
{
    FStyle = value;
    Changed();
}

void TBlankFontSetup::Assign(const TBlankFontSetup& source)
{
    AssignSetup(source);
    // FDefaultName is not taken over, so an empty name set later still restores this setup's own
    // default.
    FName = source.FName;
    FHeight = source.FHeight;
    FStyle = source.FStyle;
    Changed();
}

void TBlankFontSetup::ApplyTo(TBlankDrawer& drawer) const
{
    // The drawer's font reports only values that differ, so applying an identical setup again
    // triggers no FontChanged.
    TBlankFont& font = drawer.Font();
    font.SetName(FName);
    font.SetHeight(FHeight);
    font.SetStyle(FStyle);
    font.SetLayer(Layer());
    font.SetColor(EffectiveColor(drawer.Target.Device));
}
