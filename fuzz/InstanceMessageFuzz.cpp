// Messages a later start sends to the running main application over its
// local socket: any bytes either wait for more, give messages, or raise only
// the length error; a message taken off the front is exactly what framing it
// again writes, and a path message keeps its path.
//
// Input: the bytes as they arrive on one connection.

#include "FuzzSupport.h"

#include "foundation/object/Exception.h"
#include "platform/InstanceMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray buffer = FuzzInput(data, size);
    for (;;) {
        const QByteArray before = buffer;
        std::optional<TInstanceMessage> message;
        try {
            message = TakeInstanceMessage(buffer);
        } catch (const EPureError&) {
            if (before != buffer)
                FuzzFailure("a refused message leaves the bytes alone");
            return 0;
        }
        if (!message) {
            if (before != buffer)
                FuzzFailure("an incomplete message leaves the bytes alone");
            return 0;
        }
        const QByteArray taken = before.left(before.size() - buffer.size());
        switch (message->Kind) {
        case TInstanceMessage::TKind::Activate:
            if (taken != FrameActivateMessage())
                FuzzFailure("an activation is its framed text");
            break;
        case TInstanceMessage::TKind::Path: {
            QByteArray again = FramePathMessage(message->Path);
            const std::optional<TInstanceMessage> read = TakeInstanceMessage(again);
            if (!read || read->Kind != TInstanceMessage::TKind::Path || read->Path != message->Path || !again.isEmpty())
                FuzzFailure("a path survives framing", message->Path);
            break;
        }
        case TInstanceMessage::TKind::Unknown:
            if (!message->Path.isEmpty())
                FuzzFailure("an unknown message names no path");
            break;
        }
    }
}
