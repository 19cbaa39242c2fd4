#pragma once

#include "formengine/drawing/BlankDrawingMisc.h"
#include "formengine/drawing/TBlankToolSetups.h"

#include <QColor>
#include <QFont>

// A form colour as Qt's; clNone and clDefault have no colour of their own.
QColor WidgetColor(TColor color);
// The window font of a form control: one form unit per logical pixel.
QFont WidgetFont(const TBlankFontSetup& setup);
