#pragma once

#include "foundation/collections/TNamedValueList.h"
#include "foundation/object/NullValues.h"
#include "store/ChannelServices.h"

class QBuffer;

// One GovTalk message to the ČSSZ gateway, written as the envelope of
// version 2.0 in UTF-8.
class TGovTalkRequest : public TPureObject, public virtual YGovTalkRequest
{
    PURE_CLASS(TGovTalkRequest, TPureObject, YGovTalkRequest)
public:
    TGovTalkRequest() { Clear(); }

    // Everything empty, the kind SUBMISSION_REQUEST, no form count.
    void Clear();

    void SetClass(const QString& value) override { FMessageClass = value; }
    void SetMessageKind(TGovTalkMessageKind value) override { FKind = value; }
    void SetCorrelationId(const QString& value) override { FCorrelationId = value; }
    void AddKey(const QString& name, const QString& value) override { FKeys.Add(TNamedValue(name, value)); }
    void SetEndPoint(const QString& value) { FEndPoint = value; }
    void SetFormCount(int value) override { FFormCount = value; }
    void SetBody(const TXmlNode& value) override { FBody = value; }

    const QString& EndPoint() const { return FEndPoint; }
    TGovTalkMessageKind Kind() const { return FKind; }
    const QString& MessageClass() const { return FMessageClass; }
    const QString& CorrelationId() const { return FCorrelationId; }
    int FormCount() const { return FFormCount; }
    const TNamedValueList& Keys() const { return FKeys; }
    const TXmlNode& Body() const { return FBody; }

    // The envelope in UTF-8.
    QByteArray BuildMessage();
    // The same with bodyMarkup, the UTF-8 of a document element written
    // beforehand, as the content of "Body" (the request's own body stays
    // unused): a large body is written once and never copied into the
    // envelope's tree.
    QByteArray BuildMessageAround(const QByteArray& bodyMarkup);
    // The buffer holds the message alone afterwards.
    void SaveToStream(QBuffer& stream);

private:
    // The envelope's tree; withBody false leaves "Body" empty.
    TXmlDocument BuildDocument(bool withBody);

    QString FEndPoint;
    TGovTalkMessageKind FKind = TGovTalkMessageKind::SubmissionRequest;
    QString FMessageClass;
    QString FCorrelationId;
    int FFormCount = NullInteger;
    TNamedValueList FKeys;
    TXmlNode FBody;
};
