/*
 * Picks the colours of a button that blends into its background until it is hot, focused or
 * pressed.
 */
#include "ui/controls/TArtButtonTextLook.h"

TArtButtonPalette TArtButtonTextLook::BaseColors(const QColor& background, bool& shaded)
{
    switch (GetState()) {
    case bsDisabled:
        shaded = false;
        return {background, background, background, background, background, LightenColor(GetFontColor(), 40)};
    case bsNormal:
        shaded = false;
        return {background, background, background, background, background, GetFontColor()};
    case bsHot:
        // Hot takes the classic normal row, since normal here shows no face.
        return ClassicColors(bsNormal, background, shaded);
    case bsFocused:
    case bsPressed:
        break;
    }
    return ClassicColors(GetState(), background, shaded);
}
