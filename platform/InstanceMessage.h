#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// What a later start tells the first instance. On the wire a message is its
// UTF-8 text with a 32-bit big-endian length in front: "activate", or
// "path:" and a path.
struct TInstanceMessage
{
    enum class TKind : std::uint8_t { Activate, Path, Unknown };

    TKind Kind = TKind::Unknown;
    // Set for a path message only.
    QString Path;
};

// Longer messages than a path can be are refused.
inline constexpr qsizetype MaxInstanceMessageSize = 65536;

QByteArray FrameActivateMessage();
QByteArray FramePathMessage(const QString& path);

// Takes one message off the front of buffer: nullopt while it is incomplete.
// Raises EPureError for a length over MaxInstanceMessageSize.
std::optional<TInstanceMessage> TakeInstanceMessage(QByteArray& buffer);
