#pragma once

#include "formengine/drawing/BlankDrawingMisc.h"
#include "formengine/drawing/TBlankToolSetups.h"

#include <QColor>
#include <QFont>

class QWidget;

// A form colour as Qt's; clNone and clDefault have no colour of their own.
QColor WidgetColor(TColor color);
// The window font of a form control: one form unit per logical pixel.
QFont WidgetFont(const TBlankFontSetup& setup);
// Gives a field's widget its font, background and text colour. A field's
// widget hears of every change of its field (shown, hidden, moved); setting
// an unchanged font or palette still costs Qt a full resolution, so only
// what differs is set. Colours the widget already shows from the application
// are not set again: the widget calls this once more when its palette or its
// enabled state changes.
void ApplyFieldLook(QWidget& widget, const TBlankFontSetup& font, TColor background);
