/*
 * Works out a navigation node's height, spacing and font from its place in the tree.
 */
#include "shell/navigation/TNodeLook.h"

#include "ui/theme/TAppVisage.h"
#include "ui/windows/TBaseForm.h"

namespace {

// Without an application visage the height is returned unscaled.
int ScaledFontHeight(int height)
{
    const PureRef<YAppVisage>& visage = ApplicationVisage();
    return visage ? visage->ScaleFontHeight(height) : height;
}

} // namespace

TNodeLook GetNodeLook(const TNodePlace& place, int defaultHeight)
{
    TNodeLook look;
    // The first top-level node wins over a group end. Less their spaces, both leave 26: 80-33-21
    // and 44-2-16.
    if (place.FirstTopLevel) {
        look.Height = 80;
        look.TopSpace = 33;
        look.BottomSpace = 21;
    } else if (place.GroupEnd) {
        look.Height = 44;
        look.TopSpace = 2;
        look.BottomSpace = 16;
    } else {
        look.Height = defaultHeight;
        look.TopSpace = 2;
        look.BottomSpace = 2;
    }
    look.Bold = place.Level == 0;
    look.FontHeight = ScaledFontHeight(look.Bold ? -14 : -13);
    return look;
}

QFont NodeFont(const QFont& base, const TNodeLook& look)
{
    QFont font = base;
    TAppVisage::SetFontHeight(font, look.FontHeight);
    font.setUnderline(false);
    if (look.Bold) {
        // Plain bold is the fallback for fonts without a semibold face.
        if (TAppVisage::HasSemiboldFace(font))
            TAppVisage::MakeSemibold(font);
        else
            font.setBold(true);
    }
    return font;
}
