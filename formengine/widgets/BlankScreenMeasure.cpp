#include "formengine/widgets/BlankScreenMeasure.h"

#include "formengine/drawing/BlankTextMeasure.h"
#include "formengine/widgets/TBlankCanvasDrawer.h"

#include <QImage>
#include <QPainter>

void RegisterBlankTextMeasure()
{
    BlankTextMeasureService.Set([](const TBlankFontSetup& font, const QString& text, int width, bool wordWrap) {
        // Fonts are sized in pixels, so any paint device measures as the screen does.
        QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&device);
        TBlankCanvasDrawer drawer(painter);
        font.ApplyTo(drawer);
        return drawer.MeasureText(text, width, wordWrap);
    });
}
