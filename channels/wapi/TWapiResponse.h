/*
 * Holds the answer to a web call: status, headers, body and the id of the request it belongs to.
 * TWapiResponse keeps references to the parts it is given, and its getters hand out those same
 * objects. The status object cannot change, so a different status is set by replacing the whole
 * object through SetStatus.
 */
#pragma once

#include "channels/wapi/TWapiHeaders.h"
#include "foundation/data/TPureData.h"

// The status code and reason phrase of an answer. Immutable.
class YWapiResponseStatus : public virtual YPureObject
{
    PURE_INTERFACE("{12F0B6A4-E017-4B0F-AB1A-7AF6BE52D0AD}")
public:
    virtual int GetCode() = 0;
    virtual QString GetText() = 0;
};

class TWapiResponseStatus : public TPureObject, public virtual YWapiResponseStatus, public virtual YPureCopyable
{
    PURE_CLASS(TWapiResponseStatus, TPureObject, YWapiResponseStatus, YPureCopyable)
public:
    TWapiResponseStatus(int code, QString text) : FCode(code), FText(std::move(text)) {}

    int GetCode() override { return FCode; }
    QString GetText() override { return FText; }
    // Returning the object itself is enough, because nothing can change a status after its
    // construction.
    PureRef<YPureCopyable> Copy() override { return PureRef<YPureCopyable>(this); }
    // "200: OK".
    QString ToString() override;

private:
    int FCode;
    QString FText;
};

class YWapiResponse : public virtual YPureObject
{
    PURE_INTERFACE("{04BE5BC6-434A-4FD8-9631-E1433BC7996D}")
public:
    virtual PureRef<YWapiResponseStatus> GetStatus() = 0;
    virtual void SetStatus(YWapiResponseStatus* status) = 0;
    virtual PureRef<YWapiHeaders> GetHeaders() = 0;
    // Of the "Content-Type" header.
    virtual TWapiContentType GetContentType() = 0;
    // The body exactly as received.
    virtual PureRef<YPureData> GetContent() = 0;
    // The request's id.
    virtual QString GetId() = 0;
};

class TWapiResponse : public TPureObject, public virtual YWapiResponse
{
    PURE_CLASS(TWapiResponse, TPureObject, YWapiResponse)
public:
    // Takes the parts without copying them. The headers must not be nil, since GetContentType uses
    // them unchecked.
    TWapiResponse(YWapiResponseStatus* status, QString id, YPureData* content, YWapiHeaders* headers);
    // Without headers.
    TWapiResponse(int code, const QString& text, YPureData* content, QString id);

    PureRef<YWapiResponseStatus> GetStatus() override { return FStatus; }
    // Swaps the reference only; whoever fetched the earlier status keeps it unchanged.
    void SetStatus(YWapiResponseStatus* status) override { FStatus = PureRef<YWapiResponseStatus>(status); }
    // The response's own dictionary: a change to its "Content-Type" also changes what
    // GetContentType returns.
    PureRef<YWapiHeaders> GetHeaders() override { return FHeaders; }
    TWapiContentType GetContentType() override;
    PureRef<YPureData> GetContent() override { return FContent; }
    QString GetId() override { return FId; }
    QString GetDescription() override;

private:
    PureRef<YWapiResponseStatus> FStatus;
    PureRef<YWapiHeaders> FHeaders;
    PureRef<YPureData> FContent;
    QString FId;
};
