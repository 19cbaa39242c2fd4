#pragma once

#include "foundation/object/TServiceSlot.h"
#include "formengine/drawing/TBlankToolSetups.h"

#include <QSize>
#include <QString>
#include <functional>

// The size a text needs on the screen in a font, wrapped to width when
// wordWrap is set. Only the widgets reach the screen's fonts, so they
// register it (RegisterBlankTextMeasure, formengine/widgets/); without it,
// items keep the size their layout gave them.
using TBlankTextMeasure =
    std::function<QSize(const TBlankFontSetup& font, const QString& text, int width, bool wordWrap)>;
inline TServiceSlot<TBlankTextMeasure> BlankTextMeasureService("No text measure is registered.");
