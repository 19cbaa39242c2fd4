// The reader of the ČSSZ gateway's answers: every input either reads as a
// GovTalk message or raises the one parse error with the user's message, and
// what reads gives its errors, their texts and a stored answer that loads
// again.

#include "channels/data/TResponse.h"
#include "channels/govtalk/GovTalkTypes.h"
#include "channels/govtalk/TGovTalkResponse.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    const PureRef<TGovTalkResponse> reply = PureNew<TGovTalkResponse>();
    try {
        reply->LoadFromStream(stream);
    } catch (const EGovTalkParseError& e) {
        if (e.FriendlyText().isEmpty() || e.Details().isEmpty())
            std::abort();
        return 0;
    }
    (void)GovTalkMessageKindName(reply->GetMessageKind());
    (void)reply->PollInterval();
    const TGovTalkError& error = reply->Error();
    (void)error.GetMessagePart(0);
    (void)error.GetMessagePart(1);
    (void)error.GetDetailsHtml();

    const PureRef<TResponse> response = PureNew<TResponse>();
    response->LoadFromGovTalk(reply.get());
    TXmlDocument stored = TXmlDocument::Create();
    if (!stored.LoadXml(response->GetDocument().Xml()))
        std::abort();
    const PureRef<TResponse> loaded = PureNew<TResponse>();
    loaded->LoadFromElement(stored.DocumentElement());
    if (loaded->GovTalkErrors().GetCount() != response->GovTalkErrors().GetCount())
        std::abort();
    return 0;
}
