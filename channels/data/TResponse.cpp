/*
 * Fills the answer's document from a GovTalk reply and reads the error list back from that
 * document, so a fresh reply and a stored answer go through the same ReadContent.
 */
#include "channels/data/TResponse.h"

#include "channels/govtalk/TGovTalkResponse.h"

void TResponse::LoadFromGovTalk(YGovTalkResponse* reply)
{
    TReceivedData::LoadFromGovTalk(reply);
    const TGovTalkResponse* message = reply->AsObject<TGovTalkResponse>();
    TXmlNode root = GetRoot();
    TXmlDocument document = root.OwnerDocument();
    // The parts belong to the reply's document and must be imported before they can be appended; a
    // nil part is skipped.
    for (const TXmlNode& part : {message->GovTalkErrors(), message->Body()})
        if (part)
            root.AppendChild(document.ImportNode(part, true));
    // The base class has read only the empty root, so the errors must be read again.
    ReadContent();
}

TXmlNode TResponse::GetBody() const
{
    return GovTalkChild(GetRoot(), QStringLiteral("Body"));
}

void TResponse::ReadContent()
{
    FGovTalkErrors.ReadFromXml(GovTalkChild(GetRoot(), QStringLiteral("GovTalkErrors")));
}
