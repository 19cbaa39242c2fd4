/*
 * Paints the test page's labels and rules and teaches the layout registry to create them. The
 * registry's setters fill an item's public fields from the layout, and Draw later turns those
 * fields into pen, brush and font settings. Both items draw in their own coordinates, from 0, 0 to
 * their width and height.
 */
#include "tests/support/formengine/TestItems.h"

#include "formengine/drawing/TBlankDrawer.h"
#include "formengine/layout/TBlankClassRegistry.h"

namespace {

// The starting font of every label: the field default moved to the preprint layer. It is built
// once, and each label copies it, so changing one label's Font() leaves the others alone.
const TBlankFontSetup& LabelFont()
{
    static const TBlankFontSetup font = [] {
        TBlankFontSetup made = TBlankFontSetup::FieldDefault();
        made.SetLayer(TBlankLayer::blPreprint);
        return made;
    }();
    return font;
}

} // namespace

TTestLabel::TTestLabel(QObject* parent) : TBlankGraphicControl(parent), FFont(LabelFont())
{
}

void TTestLabel::Draw(TBlankDrawer& drawer)
{
    FFont.ApplyTo(drawer);
    drawer.DrawText(Caption, QRect(0, 0, Width(), Height()), true, TVerticalAlign::vaTop, Alignment);
}

void TTestLine::Draw(TBlankDrawer& drawer)
{
    // Pen and brush are set in full before drawing, so the result doesn't depend on what the
    // drawer was last used for.
    drawer.Pen().SetLayer(TBlankLayer::blPreprint);
    drawer.Pen().SetColor(clBlack);
    drawer.Pen().SetKind(PenKind);
    drawer.Pen().SetWidth(PenWidth);
    drawer.Brush().SetLayer(TBlankLayer::blBackground);
    drawer.Brush().SetColor(clWhite);
    drawer.DrawRectangleSides(0, 0, Width(), Height(), Sides);
}

void RegisterTestItemClasses(TBlankClassRegistry& registry)
{
    // The names are the spellings a layout uses for the values; a new value has to be added here
    // before a layout can name it.
    const TEnumNames<TAlignment> alignments = {{QStringLiteral("taLeftJustify"), TAlignment::taLeftJustify},
                                               {QStringLiteral("taRightJustify"), TAlignment::taRightJustify},
                                               {QStringLiteral("taCenter"), TAlignment::taCenter}};
    const TEnumNames<TRectSide> sides = {{QStringLiteral("rsLeft"), TRectSide::rsLeft},
                                         {QStringLiteral("rsRight"), TRectSide::rsRight},
                                         {QStringLiteral("rsTop"), TRectSide::rsTop},
                                         {QStringLiteral("rsBottom"), TRectSide::rsBottom}};
    const TEnumNames<TPenKind> penKinds = {{QStringLiteral("pkSolid"), TPenKind::pkSolid},
                                           {QStringLiteral("pkDash"), TPenKind::pkDash},
                                           {QStringLiteral("pkDot"), TPenKind::pkDot}};
    registry.AddClass<TTestLabel>("TTestLabel", "TBlankGraphicControl")
        .String("Caption", [](TTestLabel& label, const QString& value) { label.Caption = value; })
        .Enum("Alignment", alignments, [](TTestLabel& label, TAlignment value) { label.Alignment = value; })
        .Object("Font", "TBlankFontSetup", &TTestLabel::Font);
    registry.AddClass<TTestLine>("TTestLine", "TBlankGraphicControl")
        .Set("Sides", sides,
             [](TTestLine& line, const QList<TRectSide>& chosen) {
                 // The layout's set replaces the default bottom side instead of adding to it:
                 // rsLeft and rsTop give exactly those two bits, and an empty set gives no side.
                 line.Sides = 0;
                 for (const TRectSide side : chosen)
                     line.Sides = static_cast<TRectSides>(line.Sides | SideBit(side));
             })
        .Enum("PenKind", penKinds, [](TTestLine& line, TPenKind value) { line.PenKind = value; })
        .Int("PenWidth", [](TTestLine& line, int value) { line.PenWidth = value; });
}
