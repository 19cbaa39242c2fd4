#pragma once

#include "foundation/object/NullValues.h"
#include "foundation/xml/TXmlDocument.h"
#include "store/ChannelServices.h"

#include <QString>
#include <utility>
#include <vector>

// A small stand-in for the authority channels: a request and an answer that
// keep their XML, GovTalk messages that only record their fields, and the
// registration of both for the life of a test.

// A signing certificate known by its holder's name.
class TTestCertificate : public TPureObject, public virtual YEnvelopedCertificate
{
    PURE_CLASS(TTestCertificate, TPureObject, YEnvelopedCertificate)
public:
    explicit TTestCertificate(QString holder) : Holder(std::move(holder)) {}
    const QString Holder;
};

// Keeps its content under the root "Request": the child "Version" with the
// program's version, "Certificate" with the holder of the signing
// certificate, and whatever a document put there.
class TTestRequest : public TPureObject, public virtual YRequest
{
    PURE_CLASS(TTestRequest, TPureObject, YRequest)
public:
    TTestRequest() { Clear(); }

    void LoadFromData(const TXmlNode& element) override
    {
        Clear();
        if (!element || !HasChildElement(element))
            return;
        FXml.LoadXml(element.Xml());
        FAssigned = true;
    }
    TXmlDocument WriteToDocument() override
    {
        TXmlDocument document = TXmlDocument::Create();
        document.LoadXml(FXml.Xml());
        return document;
    }
    void Clear() override
    {
        FXml = TXmlDocument::Create();
        FXml.AsNode().AppendChild(FXml.CreateElement(QStringLiteral("Request")));
        FAssigned = false;
        Version = nullptr;
        Certificate = nullptr;
    }
    void MarkAssigned() override { FAssigned = true; }
    bool IsAssigned() override { return FAssigned; }
    void SetVersion(const PureRef<YPureVersion>& version) override
    {
        Version = version;
        SetChild(QStringLiteral("Version"), version ? version->FormatVersion(QStringLiteral("%d.%d.%d.%d")) : QString());
    }
    void AssignSigningCertificate(YEnvelopedCertificate* certificate) override
    {
        Certificate = certificate ? PureNew<TTestCertificate>(certificate->AsObject<TTestCertificate>()->Holder) : nullptr;
        SetChild(QStringLiteral("Certificate"), Certificate ? Certificate->Holder : QString());
    }

    // The text of a child of the root; empty when it is missing.
    QString Child(const QString& name) const
    {
        const TXmlNode child = FXml.DocumentElement().SelectSingleNode(name);
        return child ? child.Text() : QString();
    }
    // Adds a child to the root, as a document filling the request would.
    void SetChild(const QString& name, const QString& text)
    {
        TXmlNode child = FXml.DocumentElement().SelectSingleNode(name);
        if (!child)
            child = FXml.DocumentElement().AppendChild(FXml.CreateElement(name));
        child.SetText(text);
    }

    PureRef<YPureVersion> Version;
    PureRef<TTestCertificate> Certificate;

private:
    static bool HasChildElement(const TXmlNode& element)
    {
        for (TXmlNode child = element.FirstChild(); child; child = child.NextSibling())
            if (child.NodeType() == TXmlNodeType::Element)
                return true;
        return false;
    }

    TXmlDocument FXml;
    bool FAssigned = false;
};

class TTestGovTalkRequest : public TPureObject, public virtual YGovTalkRequest
{
    PURE_CLASS(TTestGovTalkRequest, TPureObject, YGovTalkRequest)
public:
    void SetClass(const QString& value) override { Class = value; }
    void SetMessageKind(TGovTalkMessageKind value) override { MessageKind = value; }
    void SetCorrelationId(const QString& value) override { CorrelationId = value; }
    void AddKey(const QString& name, const QString& value) override { Keys.emplace_back(name, value); }
    void SetFormCount(int value) override { FormCount = value; }
    void SetBody(const TXmlNode& value) override { Body = value; }

    QString Class;
    TGovTalkMessageKind MessageKind = TGovTalkMessageKind::None;
    QString CorrelationId;
    std::vector<std::pair<QString, QString>> Keys;
    int FormCount = NullInteger;
    TXmlNode Body;
};

// A reply of the authority. ErrorCode is what the answer made from it reports;
// Body is the text of the answer's element "Body".
class TTestGovTalkResponse : public TPureObject, public virtual YGovTalkResponse
{
    PURE_CLASS(TTestGovTalkResponse, TPureObject, YGovTalkResponse)
public:
    TTestGovTalkResponse(TGovTalkMessageKind kind, QString correlationId, QString errorType = QString(),
                         int errorCode = 0, QString body = QString())
        : MessageKind(kind), CorrelationId(std::move(correlationId)), ErrorType(std::move(errorType)),
          ErrorCode(errorCode), Body(std::move(body))
    {
    }

    TGovTalkMessageKind GetMessageKind() override { return MessageKind; }
    QString GetCorrelationId() override { return CorrelationId; }
    QString GetErrorType() override { return ErrorType; }

    TGovTalkMessageKind MessageKind;
    QString CorrelationId;
    QString ErrorType;
    int ErrorCode;
    QString Body;
};

// The answer kept with a filing: a root "Response" whose attribute
// "ErrorCode" holds the error code, and the child "Body" with the reply's text.
class TTestResponse : public TPureObject, public virtual YResponse
{
    PURE_CLASS(TTestResponse, TPureObject, YResponse, YReceivedData)
public:
    TTestResponse() { Reset(); }

    void LoadFromElement(const TXmlNode& element) override
    {
        if (!element) {
            Reset();
            return;
        }
        FXml = TXmlDocument::Create();
        FXml.LoadXml(element.Xml());
    }
    bool HasContent() override
    {
        for (TXmlNode child = FXml.DocumentElement().FirstChild(); child; child = child.NextSibling())
            if (child.NodeType() == TXmlNodeType::Element)
                return true;
        return false;
    }
    TXmlDocument GetDocument() override { return FXml; }
    void Reset() override
    {
        FXml = TXmlDocument::Create();
        FXml.AsNode().AppendChild(FXml.CreateElement(QStringLiteral("Response")));
    }
    void LoadFromGovTalk(YGovTalkResponse* reply) override
    {
        const TTestGovTalkResponse* source = reply->AsObject<TTestGovTalkResponse>();
        Reset();
        TXmlNode root = FXml.DocumentElement();
        root.SetAttribute(QStringLiteral("ErrorCode"), QString::number(source->ErrorCode));
        root.AppendChild(FXml.CreateElement(QStringLiteral("Body"))).SetText(source->Body);
    }
    int GetErrorCode() override
    {
        return FXml.DocumentElement().GetAttribute(QStringLiteral("ErrorCode")).toInt();
    }

    QString Body() const
    {
        const TXmlNode body = FXml.DocumentElement().SelectSingleNode(QStringLiteral("Body"));
        return body ? body.Text() : QString();
    }

private:
    TXmlDocument FXml;
};

// Registers the channels for the life of a test and unregisters them at the
// end. Requests are TTestRequest; the logged-in user's signing certificate is
// SigningCertificate (none by default).
class TTestChannelServices
{
public:
    TTestChannelServices()
    {
        ChannelServices.Set({[] { return PureRef<YRequest>(PureNew<TTestRequest>()); },
                                 [this] { return PureRef<YEnvelopedCertificate>(SigningCertificate); }});
    }
    ~TTestChannelServices() { ChannelServices.Set({}); }
    TTestChannelServices(const TTestChannelServices&) = delete;
    TTestChannelServices& operator=(const TTestChannelServices&) = delete;

    PureRef<TTestCertificate> SigningCertificate;
};
