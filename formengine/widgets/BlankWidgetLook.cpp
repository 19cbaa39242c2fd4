#include "formengine/widgets/BlankWidgetLook.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <optional>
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

namespace {

// The fields of a page share a look or two: the last font and palette built
// serve the next widget that asks for the same.
struct TLastFieldFont
{
    QString Name;
    int Height;
    TFontStyles Style;
    QFont Font;
};

struct TLastFieldPalette
{
    qint64 Source;
    TColor Background;
    TColor Text;
    QPalette Palette;
};

const QFont& FieldFont(const TBlankFontSetup& setup)
{
    static std::optional<TLastFieldFont> last;
    if (!last || last->Name != setup.Name() || last->Height != setup.Height() || last->Style != setup.Style())
        last = TLastFieldFont{setup.Name(), setup.Height(), setup.Style(), WidgetFont(setup)};
    return last->Font;
}

const QPalette& FieldPalette(const QPalette& source, TColor background, TColor text)
{
    static std::optional<TLastFieldPalette> last;
    if (!last || last->Source != source.cacheKey() || last->Background != background || last->Text != text) {
        QPalette colors = source;
        colors.setColor(QPalette::Base, WidgetColor(background));
        colors.setColor(QPalette::Text, WidgetColor(text));
        last = TLastFieldPalette{source.cacheKey(), background, text, colors};
    }
    return last->Palette;
}

// The roles hold the colours in the groups the widget shows now, whether set
// on the widget or taken from the application: most fields are white with
// black text, as the usual application palette is while enabled, and show it
// without a palette of their own.
bool HoldsColours(const QWidget& widget, const QColor& background, const QColor& text)
{
    const QPalette& palette = widget.palette();
    const auto holds = [&](QPalette::ColorGroup group) {
        return palette.color(group, QPalette::Base) == background && palette.color(group, QPalette::Text) == text;
    };
    if (!widget.isEnabled())
        return holds(QPalette::Disabled);
    return holds(QPalette::Active) && holds(QPalette::Inactive);
}

} // namespace

void ApplyFieldLook(QWidget& widget, const TBlankFontSetup& font, TColor background)
{
    const QFont& wanted = FieldFont(font);
    const QFont currentFont = widget.font();
    const QFont resolved = wanted.resolve(currentFont);
    if (resolved != currentFont || resolved.resolveMask() != currentFont.resolveMask())
        widget.setFont(wanted);
    if (HoldsColours(widget, WidgetColor(background), WidgetColor(font.Color())))
        return;
    widget.setPalette(FieldPalette(widget.palette(), background, font.Color()));
}
