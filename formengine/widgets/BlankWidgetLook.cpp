#include "formengine/widgets/BlankWidgetLook.h"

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
