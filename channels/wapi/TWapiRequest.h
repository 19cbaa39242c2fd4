#pragma once

#include "channels/wapi/TWapiConfig.h"
#include "foundation/data/TPureData.h"

#include <cstdint>

enum class TWapiMethod : std::uint8_t { Get, Post, Put, Delete, Head, Options, Patch, Trace };

// The name that goes on the wire ("GET" ...).
QString WapiMethodName(TWapiMethod method);

class YWapiRequest;
class YWapiWebCall;

// Makes the web call of a request in place of TWapiWebCall.
class YWapiWebCallFactory : public virtual YPureObject
{
    PURE_INTERFACE("{CA6F993B-EC33-472E-AD4D-1294056B9A16}")
public:
    virtual PureRef<YWapiWebCall> CreateWebCall(YWapiRequest* request) = 0;
};

// One call: method, absolute URL, headers, body, proxy, basic credentials,
// log levels and the caller's id. It owns copies of all it was made from.
class YWapiRequest : public virtual YPureObject
{
    PURE_INTERFACE("{A588ED7D-852D-4C3D-8FC8-E1DC72616356}")
public:
    virtual TWapiMethod GetMethod() = 0;
    virtual void SetMethod(TWapiMethod method) = 0;
    virtual QString GetUrl() = 0;
    virtual void SetUrl(const QString& url) = 0;
    // Nil for none.
    virtual PureRef<YWapiAuthorization> GetAuthorization() = 0;
    virtual void SetAuthorization(YWapiAuthorization* authorization) = 0;
    // The request's own dictionary: changing it changes the request.
    virtual PureRef<YWapiHeaders> GetHeaders() = 0;
    // Never nil; empty for a call without a body.
    virtual PureRef<YPureData> GetContent() = 0;
    virtual PureRef<YProxyConfig> GetProxy() = 0;
    virtual PureRef<YWapiLogLevels> GetLogLevels() = 0;
    virtual QString GetId() = 0;
    // The factory's web call, or without one a TWapiWebCall.
    virtual PureRef<YWapiWebCall> CreateWebCall(YWapiWebCallFactory* factory) = 0;
};

class TWapiRequest : public TPureObject, public virtual YWapiRequest, public virtual YPureCopyable
{
    PURE_CLASS(TWapiRequest, TPureObject, YWapiRequest, YPureCopyable)
public:
    // Takes the parts as they are; callers make requests with New.
    TWapiRequest(TWapiMethod method, QString url, YWapiHeaders* headers, YPureData* content, YProxyConfig* proxy,
                 YWapiAuthorization* authorization, YWapiLogLevels* logLevels, QString id);

    // A request with copies of the configuration's parts, the configuration's
    // headers as its own, and a copy of the content.
    static PureRef<YWapiRequest> New(TWapiMethod method, const QString& url, YPureData* content, YWapiConfig* config,
                                     const QString& id = QString());

    TWapiMethod GetMethod() override { return FMethod; }
    void SetMethod(TWapiMethod method) override { FMethod = method; }
    QString GetUrl() override { return FUrl; }
    void SetUrl(const QString& url) override { FUrl = url; }
    PureRef<YWapiAuthorization> GetAuthorization() override { return FAuthorization; }
    void SetAuthorization(YWapiAuthorization* authorization) override
    {
        FAuthorization = PureRef<YWapiAuthorization>(authorization);
    }
    PureRef<YWapiHeaders> GetHeaders() override { return FHeaders; }
    PureRef<YPureData> GetContent() override { return FContent; }
    PureRef<YProxyConfig> GetProxy() override { return FProxy; }
    PureRef<YWapiLogLevels> GetLogLevels() override { return FLogLevels; }
    QString GetId() override { return FId; }
    PureRef<YWapiWebCall> CreateWebCall(YWapiWebCallFactory* factory) override;

    PureRef<YPureCopyable> Copy() override;
    // The log levels are left out.
    QString GetDescription() override;

private:
    TWapiMethod FMethod;
    QString FUrl;
    PureRef<YWapiHeaders> FHeaders;
    PureRef<YPureData> FContent;
    PureRef<YProxyConfig> FProxy;
    PureRef<YWapiAuthorization> FAuthorization;
    PureRef<YWapiLogLevels> FLogLevels;
    QString FId;
};

// "Id=\"x\", " in front of a printable form when the id is not empty.
QString WithIdPart(const QString& id, const QString& rest);
