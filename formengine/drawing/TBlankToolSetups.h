#pragma once

#include "formengine/drawing/BlankDrawingMisc.h"

#include <QString>
#include <functional>

class TBlankDrawer;

// A drawing tool as a form stores it: screen colour, an optional printer
// colour and the layer. Owned by its item and copied on assignment.
class TBlankDrawerToolSetup
{
public:
    virtual ~TBlankDrawerToolSetup() = default;

    TBlankLayer Layer() const { return FLayer; }
    void SetLayer(TBlankLayer value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // clDefault: the screen colour is printed.
    TColor PrinterColor() const { return FPrinterColor; }
    void SetPrinterColor(TColor value);

    TColor EffectiveColor(TBlankDevice device) const;

    std::function<void()> OnChange;

protected:
    TBlankDrawerToolSetup(TBlankLayer layer, TColor color) : FLayer(layer), FColor(color) {}
    TBlankDrawerToolSetup(const TBlankDrawerToolSetup& other);
    TBlankDrawerToolSetup& operator=(const TBlankDrawerToolSetup& other);
    void AssignSetup(const TBlankDrawerToolSetup& other);
    void Changed() const;

private:
    TBlankLayer FLayer;
    TColor FColor;
    TColor FPrinterColor = clDefault;
};

class TBlankBrushSetup : public TBlankDrawerToolSetup
{
public:
    // The page brush: white background.
    TBlankBrushSetup() : TBlankDrawerToolSetup(TBlankLayer::blBackground, clWhite) {}
    TBlankBrushSetup(const TBlankBrushSetup&) = default;

    // Copies every property and tells once.
    void Assign(const TBlankBrushSetup& source);
    void ApplyTo(TBlankDrawer& drawer) const;
};

class TBlankFontSetup : public TBlankDrawerToolSetup
{
public:
    TBlankFontSetup(const TBlankFontSetup&) = default;
    // The shared default of form fields: "Tahoma", height -11, layer data.
    static const TBlankFontSetup& FieldDefault();

    QString Name() const { return FName; }
    // An empty name restores the default's name.
    void SetName(const QString& value);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);

    void Assign(const TBlankFontSetup& source);
    void ApplyTo(TBlankDrawer& drawer) const;

private:
    TBlankFontSetup(const QString& name, int height, TBlankLayer layer);

    QString FName;
    int FHeight;
    TFontStyles FStyle = 0;
    QString FDefaultName;
};
