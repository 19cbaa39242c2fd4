/*
 * Frames the messages between program starts and takes them apart again. The receiver collects
 * arriving bytes in a buffer and calls TakeInstanceMessage, which removes a message only once it
 * is whole.
 */
#include "platform/InstanceMessage.h"

#include "foundation/object/Exception.h"

#include <QtEndian>

namespace {

const QByteArray ActivateText = QByteArrayLiteral("activate");
const QByteArray PathPrefix = QByteArrayLiteral("path:");
constexpr qsizetype HeaderSize = 4;

QByteArray Frame(const QByteArray& text)
{
    // "activate" has 8 bytes, so it travels as 00 00 00 08 and the text, 12 bytes together.
    QByteArray framed(HeaderSize, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(text.size()), framed.data());
    return framed + text;
}

} // namespace

QByteArray FrameActivateMessage()
{
    return Frame(ActivateText);
}

QByteArray FramePathMessage(const QString& path)
{
    return Frame(PathPrefix + path.toUtf8());
}

std::optional<TInstanceMessage> TakeInstanceMessage(QByteArray& buffer)
{
    if (buffer.size() < HeaderSize)
        return std::nullopt;
    const quint32 size = qFromBigEndian<quint32>(buffer.constData());
    // Checked before waiting for the text, so that nobody collects bytes for an oversized length.
    if (size > static_cast<quint32>(MaxInstanceMessageSize))
        throw EPureError(QStringLiteral("A message to the running instance is too long."));
    if (buffer.size() < HeaderSize + static_cast<qsizetype>(size))
        return std::nullopt;
    const QByteArray text = buffer.mid(HeaderSize, size);
    buffer.remove(0, HeaderSize + size);
    TInstanceMessage message;
    if (text == ActivateText) {
        message.Kind = TInstanceMessage::TKind::Activate;
    } else if (text.startsWith(PathPrefix)) {
        message.Kind = TInstanceMessage::TKind::Path;
        message.Path = QString::fromUtf8(text.mid(PathPrefix.size()));
    }
    // A text of neither form, the empty one included, is consumed and returned as Unknown.
    return message;
}
