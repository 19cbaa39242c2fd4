#pragma once

#include "foundation/object/TPureObject.h"
#include "foundation/object/TServiceSlot.h"
#include "foundation/system/TPureVersion.h"
#include "foundation/xml/TXmlDocument.h"

#include <cstdint>
#include <functional>
#include <utility>

// What the stored form filings need of the authority channels: the request and
// reply parts kept with a filing, and the GovTalk message fields a filing sets
// before an exchange and reads after it. The channels implement them; the
// stored model only calls them, so no library links upwards.

enum class TGovTalkMessageKind : std::uint8_t {
    None,
    SubmissionRequest,
    SubmissionAcknowledgement,
    SubmissionPoll,
    SubmissionResponse,
    SubmissionError,
    DeleteRequest,
    DeleteAcknowledgement,
    DeleteResponse,
    // The connection test of the gateway and its answer.
    SubmissionSignRequest,
    SubmissionSignAcknowledgement,
};

// A certificate as it travels inside a request: the signing certificate of the
// logged-in user, for instance.
class YEnvelopedCertificate : public virtual YPureObject
{
    PURE_INTERFACE("{CBD6E60C-F61C-4906-B0C1-5D6039ECEC39}")
};

// The request part of a stored filing: what was sent on the user's behalf.
class YRequest : public virtual YPureObject
{
    PURE_INTERFACE("{80164544-CAB8-48CD-8CD8-04D2E65773BD}")
public:
    // A nil element, or one without child elements, clears the request.
    virtual void LoadFromData(const TXmlNode& element) = 0;
    // A new document whose root is "Request"; clears the modified mark.
    virtual TXmlDocument WriteToDocument() = 0;
    // Empties it and marks it not present.
    virtual void Clear() = 0;
    // Marks it present (a channel calls it after filling the request).
    virtual void MarkAssigned() = 0;
    virtual bool IsAssigned() = 0;
    virtual void SetVersion(const PureRef<YPureVersion>& version) = 0;
    // An independent copy of the certificate; nil clears it.
    virtual void AssignSigningCertificate(YEnvelopedCertificate* certificate) = 0;
};

class YGovTalkRequest : public virtual YPureObject
{
    PURE_INTERFACE("{CF8FE841-29A1-47AB-AD9D-0660C24CD11E}")
public:
    virtual void SetClass(const QString& value) = 0;
    virtual void SetMessageKind(TGovTalkMessageKind value) = 0;
    virtual void SetCorrelationId(const QString& value) = 0;
    virtual void AddKey(const QString& name, const QString& value) = 0;
    // The number of forms a multi-form filing sends; NullInteger sends none.
    virtual void SetFormCount(int value) = 0;
    // The element the message carries as its body, copied when the message
    // is built; nil for none.
    virtual void SetBody(const TXmlNode& value) = 0;
};

class YGovTalkResponse : public virtual YPureObject
{
    PURE_INTERFACE("{E1B47166-C2AF-4577-BB8C-5C9E12A01703}")
public:
    virtual TGovTalkMessageKind GetMessageKind() = 0;
    virtual QString GetCorrelationId() = 0;
    // The type text of the reply's error ("business", "fatal" ...); empty without one.
    virtual QString GetErrorType() = 0;
};

// The authority's answer kept with a filing; every kind makes its own.
class YReceivedData : public virtual YPureObject
{
    PURE_INTERFACE("{C949D3E6-6898-47B5-9CDD-8EC6C04248AD}")
public:
    // A nil element gives an empty root.
    virtual void LoadFromElement(const TXmlNode& element) = 0;
    // The root has a child element.
    virtual bool HasContent() = 0;
    // The document for storing; clears the modified mark.
    virtual TXmlDocument GetDocument() = 0;
    virtual void Reset() = 0;
    virtual void LoadFromGovTalk(YGovTalkResponse* reply) = 0;
};

// The answer of the GovTalk-era channels, with its error list.
class YResponse : public virtual YReceivedData
{
    PURE_INTERFACE("{8FD3EA2E-289D-45EB-AB9E-BDCC77F5046D}")
public:
    // 0 when the stored answer reports no error.
    virtual int GetErrorCode() = 0;
};

// The channels register how a request is made, and where the logged-in user's
// signing certificate comes from, when the program starts.
struct TChannelServices
{
    std::function<PureRef<YRequest>()> CreateRequest;
    // Nil when nobody is logged in or the user has no signing certificate.
    std::function<PureRef<YEnvelopedCertificate>()> LoggedUserSigningCertificate;

    explicit operator bool() const { return static_cast<bool>(CreateRequest); }
};

inline TServiceSlot<TChannelServices> ChannelServices("No channel services are registered.");
