#pragma once

#include "ui/dialogs/TModalResultList.h"

#include <QSet>
#include <QSize>
#include <QString>
#include <cstdint>

class QFontMetrics;

// 0 warning, 1 error, 2 information, 3 question; any other value is a message
// without icon captioned with the application's title.
using TMessageBoxKind = int;

// The system message-box flags the program passes on.
enum TMessageBoxButtonSet : std::uint16_t {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
};
inline constexpr std::uint32_t MB_ICONERROR = 0x10;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
inline constexpr std::uint32_t MB_ICONWARNING = 0x30;
inline constexpr std::uint32_t MB_ICONINFORMATION = 0x40;

enum class TMessageBoxOption : std::uint8_t {
    DefaultDesktopOnly,
    RightAligned,
    RtlReading,
    SetForeground,
    TopMost,
    ServiceNotification,
    ServiceNotificationOld,
};
using TMessageBoxOptions = QSet<TMessageBoxOption>;

QString MessageBoxCaption(TMessageBoxKind kind);
std::uint32_t MessageBoxIcon(TMessageBoxKind kind);
// 1 to 4; other values none.
std::uint32_t DefaultButtonFlag(int defaultButton);
std::uint32_t MessageBoxOptionFlags(const TMessageBoxOptions& options);

// Returns the button pressed as its modal result (mrOk ... mrNo).
TModalResult ShowMessageBox(const QString& text, TMessageBoxKind kind, std::uint16_t buttons = MB_OK,
                            int defaultButton = 0, std::uint16_t extraFlags = 0,
                            const TMessageBoxOptions& options = {});
TModalResult ShowMessageBoxCaption(const QString& caption, const QString& text, TMessageBoxKind kind,
                                   std::uint16_t buttons = MB_OK, int defaultButton = 0, std::uint16_t extraFlags = 0,
                                   const TMessageBoxOptions& options = {});

// True when the user confirmed; value then holds the edit's text and is left
// as it was otherwise. A password character of 0 shows the text in clear.
bool InputQueryWithPasswordChar(const QString& caption, const QString& prompt, QString& value, QChar passwordChar);

// The average width of the letters A-Z and a-z, and the font's height.
QSize AverageCharSize(const QFontMetrics& metrics);
