#pragma once

#include "channels/govtalk/TGovTalkError.h"
#include "store/ChannelServices.h"

class QIODevice;

// One GovTalk message from the ČSSZ gateway, read in Unicode from end to end
// so that no character of an answer is lost.
class TGovTalkResponse : public TPureObject, public virtual YGovTalkResponse
{
    PURE_CLASS(TGovTalkResponse, TPureObject, YGovTalkResponse)
public:
    // The whole stream from its start, in the encoding it declares (UTF-8
    // when it declares none). Every failure is EGovTalkParseError with the
    // user's message "Chyba ve struktuře odpovědi ze serveru." and the
    // reason in its details.
    void LoadFromStream(QIODevice& stream);
    void LoadFromText(const QString& text);
    // Holds the document itself when shared, else a copy; EGovTalkParseError
    // naming a missing mandatory node or an unknown kind of message.
    void ReadDocument(const TXmlDocument& document, bool share);
    // Nil before a message was read.
    TXmlDocument GetDocument(bool share) const;

    TGovTalkMessageKind GetMessageKind() override { return FKind; }
    QString GetCorrelationId() override { return FCorrelationId; }
    QString GetErrorType() override { return FError.Type; }

    const QString& ResponseEndPoint() const { return FResponseEndPoint; }
    // Seconds; 0 when missing or no number.
    int PollInterval() const { return FPollInterval; }
    // Nil when the message has none.
    const TXmlNode& Body() const { return FBody; }
    const TXmlNode& GovTalkErrors() const { return FGovTalkErrors; }
    // The first error; an empty one when there is none.
    const TGovTalkError& Error() const { return FError; }

private:
    void Clear();
    void LoadParsed(const TXmlDocument& document, bool parsed);

    TXmlDocument FDocument;
    TGovTalkMessageKind FKind = TGovTalkMessageKind::None;
    QString FCorrelationId;
    QString FResponseEndPoint;
    int FPollInterval = 0;
    TXmlNode FBody;
    TXmlNode FGovTalkErrors;
    TGovTalkError FError;
};
