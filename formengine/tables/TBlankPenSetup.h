#pragma once

#include "formengine/drawing/TBlankToolSetups.h"

class TBlankDrawer;

// A pen as a form stores it. It starts as a copy of its defaults object and
// can be reset to it; the defaults live as long as the program.
class TBlankPenSetup : public TBlankDrawerToolSetup
{
public:
    explicit TBlankPenSetup(const TBlankPenSetup& defaults);

    // Layer preprint, width 1, black, solid: the grid and boundary lines.
    static const TBlankPenSetup& DefaultPen();
    // The default pen with width 0: a table's margin draws nothing.
    static const TBlankPenSetup& DefaultMarginPen();

    // In form units; 0 draws nothing.
    int Width() const { return FWidth; }
    void SetWidth(int value);
    // pkSolid, pkDash or pkDot.
    TPenKind Kind() const { return FKind; }
    void SetKind(TPenKind value);
    // pkDefault: Kind on paper too.
    TPenKind PrinterKind() const { return FPrinterKind; }
    void SetPrinterKind(TPenKind value);

    const TBlankPenSetup& Defaults() const { return *FDefaults; }
    // Copies every property and tells once.
    void Assign(const TBlankPenSetup& source);
    void Reset() { Assign(*FDefaults); }
    void ApplyTo(TBlankDrawer& drawer) const;

private:
    TBlankPenSetup(int width, const TBlankPenSetup* defaults);

    int FWidth;
    TPenKind FKind = TPenKind::pkSolid;
    TPenKind FPrinterKind = TPenKind::pkDefault;
    const TBlankPenSetup* FDefaults;
};
