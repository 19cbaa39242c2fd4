#pragma once

#include <QString>
#include <cstdint>

// A colour of a form as the layouts store it: 0x00RRGGBB, or one of the two
// special values below.
using TColor = std::uint32_t;

// No colour of its own: the item takes its parent's.
inline constexpr TColor clNone = 0x1FFFFFFF;
// The screen colour is used (a printer colour that was not set).
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor RgbColor(int red, int green, int blue)
{
    return (static_cast<TColor>(red & 0xFF) << 16) | (static_cast<TColor>(green & 0xFF) << 8) |
           static_cast<TColor>(blue & 0xFF);
}
constexpr int ColorRed(TColor color) { return static_cast<int>((color >> 16) & 0xFF); }
constexpr int ColorGreen(TColor color) { return static_cast<int>((color >> 8) & 0xFF); }
constexpr int ColorBlue(TColor color) { return static_cast<int>(color & 0xFF); }

// "#RRGGBB", "clNone" or "clDefault"; ColorFromText answers false for any
// other text.
QString ColorToText(TColor color);
bool ColorFromText(const QString& text, TColor& color);

// What a drawn thing belongs to; printing can recolour each layer.
enum class TBlankLayer : std::uint8_t { blBackground = 0, blPreprint = 1, blData = 2 };

enum class TRectSide : std::uint8_t { rsLeft = 0, rsRight = 1, rsTop = 2, rsBottom = 3 };

// A set of sides: bit 0 left, bit 1 right, bit 2 top, bit 3 bottom.
using TRectSides = std::uint8_t;
constexpr TRectSides SideBit(TRectSide side)
{
    return static_cast<TRectSides>(1u << static_cast<unsigned>(side));
}
inline constexpr TRectSides AllSides = 0x0F;

enum class TPenKind : std::uint8_t { pkDefault = 0, pkSolid = 1, pkDash = 2, pkDot = 3, pkClear = 4 };

enum class TFontStyle : std::uint8_t { fsBold = 0, fsItalic = 1, fsUnderline = 2, fsStrikeOut = 3 };
// A set of font styles, bit n for the style of ordinal n.
using TFontStyles = std::uint8_t;
constexpr TFontStyles StyleBit(TFontStyle style)
{
    return static_cast<TFontStyles>(1u << static_cast<unsigned>(style));
}

enum class TAlignment : std::uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// Where text sits vertically in its rectangle.
enum class TVerticalAlign : std::uint8_t { vaTop = 0, vaBottom = 1, vaCenter = 2 };

// 0 screen, 1 printer.
enum class TBlankDevice : std::uint8_t { Screen = 0, Printer = 1 };
