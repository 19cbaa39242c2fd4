#include "formengine/widgets/BlankWidgetLook.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

QColor WidgetColor(TColor color)
{
    if (color == clNone || color == clDefault)
        return {};
    return {ColorRed(color), ColorGreen(color), ColorBlue(color)};
}

QFont WidgetFont(const TBlankFontSetup& setup)
{
    QFont font(setup.Name());
    font.setPixelSize(std::max(1, std::abs(setup.Height())));
    font.setBold(setup.Style() & StyleBit(TFontStyle::fsBold));
    font.setItalic(setup.Style() & StyleBit(TFontStyle::fsItalic));
    font.setUnderline(setup.Style() & StyleBit(TFontStyle::fsUnderline));
    font.setStrikeOut(setup.Style() & StyleBit(TFontStyle::fsStrikeOut));
    return font;
}

void ApplyFieldLook(QWidget& widget, const TBlankFontSetup& font, TColor background)
{
    const QFont wanted = WidgetFont(font);
    const QFont current = widget.font();
    const QFont resolved = wanted.resolve(current);
    if (resolved != current || resolved.resolveMask() != current.resolveMask())
        widget.setFont(wanted);
    QPalette colors = widget.palette();
    colors.setColor(QPalette::Base, WidgetColor(background));
    colors.setColor(QPalette::Text, WidgetColor(font.Color()));
    if (colors != widget.palette() || colors.resolveMask() != widget.palette().resolveMask())
        widget.setPalette(colors);
}
