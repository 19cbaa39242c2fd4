#pragma once

#include "formengine/widgets/TTools.h"

#include <QPixmap>
#include <QSize>
#include <QString>

// The glyphs the form engine draws for the program, compiled in as SVG
// resources (":/blankglyphs/<name>.svg"). A glyph is rendered once, at its own
// size in logical pixels and at the screen's device-pixel ratio, and shared
// until the program ends: every page's tools, buttons and computed fields
// show the same few. A missing glyph is a packaging error: EResNotFound.
const QPixmap& SharedBlankGlyph(const QString& name);
// Cell index (0 normal, 1 disabled, 2 pressed, 3 down) of a glyph made of
// cellCount cells side by side.
QPixmap GlyphCell(const QPixmap& glyph, int cellCount, int index);

// The image list shared by the form pages: the glyphs of the buttons of
// table lines (0 add a line, 1 delete a line). One instance, made on first
// use and freed when the application ends.
class TBlankSetup
{
public:
    TBlankSetup();

    const TImageList& GetImageList() const { return FImages; }

private:
    TImageList FImages;
};

TBlankSetup& BlankSetup();
