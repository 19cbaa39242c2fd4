#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <cstdint>

// The system colours that markup and the theme name, taken from the
// application's palette.
enum class TSystemColor : std::uint8_t {
    Background,
    ActiveCaption,
    InactiveCaption,
    Menu,
    Window,
    WindowFrame,
    MenuText,
    WindowText,
    CaptionText,
    ActiveBorder,
    InactiveBorder,
    AppWorkspace,
    Highlight,
    HighlightText,
    BtnFace,
    BtnShadow,
    GrayText,
    BtnText,
    InactiveCaptionText,
    BtnHighlight,
    DkShadow3D,
    Light3D,
    InfoText,
    InfoBk,
};

QColor SystemColor(TSystemColor color, const QPalette& palette);
// The application palette's colour.
QColor SystemColor(TSystemColor color);
// "clBtnFace" and the other names of the system colours, ignoring case;
// false for any other name.
bool SystemColorFromName(const QString& name, TSystemColor& color);
