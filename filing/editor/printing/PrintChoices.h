#pragma once

#include "formengine/drawing/TBlankDrawer.h"

#include <QString>
#include <cstdint>

// How the colours of a form reach the paper.
enum class TColorCorrection : std::uint8_t {
    Original = 0,
    // No background colour.
    WithoutBackground = 1,
    // Only solid black and white.
    BlackAndWhite = 2,
};

// One- or two-sided printing.
enum class TPrintMode : std::uint8_t {
    // One-sided because the form or the printer allows nothing else.
    ForcedSimplex = 0,
    Simplex = 1,
    Duplex = 2,
};

// The names the settings keep; an unknown name raises EConvertError.
QString ColorCorrectionName(TColorCorrection value);
TColorCorrection ColorCorrectionFromName(const QString& name);
QString PrintModeName(TPrintMode value);
TPrintMode PrintModeFromName(const QString& name);

// The drawer's layer colours that print the form as the correction asks.
TBlankLayerAdapter LayerOverrides(TColorCorrection correction);
