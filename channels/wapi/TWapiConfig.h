/*
 * Holds what a web call is set up with: proxy, credentials, headers and log levels. TWapiConfig
 * refers to these parts and hands out the same objects through its getters, so a header or level
 * changed on a returned object changes the configuration itself. Copy is the way to separate two
 * configurations. It asks each part that is set for YPureCopyable, so another implementation of a
 * part interface has to support that one as well.
 */
#pragma once

#include "channels/wapi/TProxyConfig.h"
#include "channels/wapi/TWapiHeaders.h"

// The user name and password of HTTP basic authentication. Immutable.
class YWapiAuthorization : public virtual YPureObject
{
    PURE_INTERFACE("{77A0FD2B-B0A4-4007-9FEE-65543B04A0F5}")
public:
    virtual QString GetUserName() = 0;
    virtual QString GetPassword() = 0;
};

// Without setters, one object can serve several configurations at once. New credentials mean a new
// object passed to SetAuthorization.
class TWapiAuthorization : public TPureObject, public virtual YWapiAuthorization, public virtual YPureCopyable
{
    PURE_CLASS(TWapiAuthorization, TPureObject, YWapiAuthorization, YPureCopyable)
public:
    // The texts are taken by value and moved into the fields, so a temporary argument is not
    // copied a second time.
    TWapiAuthorization(QString userName, QString password)
        : FUserName(std::move(userName)), FPassword(std::move(password))
    {
    }

    QString GetUserName() override { return FUserName; }
    QString GetPassword() override { return FPassword; }
    // Gives back this same object: no field can change after construction, so a second one could
    // never differ from it.
    PureRef<YPureCopyable> Copy() override { return PureRef<YPureCopyable>(this); }
    // The password shows as one asterisk per character.
    QString GetDescription() override;

private:
    QString FUserName;
    QString FPassword;
};

// At which level a caller logs the headers and bodies of requests and of
// successful and failed responses; the web call itself does not consult them.
class YWapiLogLevels : public virtual YPureObject
{
    PURE_INTERFACE("{91A53ECF-34BF-4A7F-9ECA-1599120BA6CB}")
public:
    // The levels are independent of each other. Setting the one for request headers leaves the
    // request content as it was, and successful and failed responses have their own pairs.
    virtual TPureLogLevel GetRequestHeaders() = 0;
    virtual void SetRequestHeaders(TPureLogLevel level) = 0;
    virtual TPureLogLevel GetRequestContent() = 0;
    virtual void SetRequestContent(TPureLogLevel level) = 0;
    virtual TPureLogLevel GetResponseSuccessHeaders() = 0;
    virtual void SetResponseSuccessHeaders(TPureLogLevel level) = 0;
    virtual TPureLogLevel GetResponseSuccessContent() = 0;
    virtual void SetResponseSuccessContent(TPureLogLevel level) = 0;
    virtual TPureLogLevel GetResponseErrorHeaders() = 0;
    virtual void SetResponseErrorHeaders(TPureLogLevel level) = 0;
    virtual TPureLogLevel GetResponseErrorContent() = 0;
    virtual void SetResponseErrorContent(TPureLogLevel level) = 0;
};

// Plain storage for the levels, changeable at any time. A configuration and whoever obtained this
// object from it see the same changes.
class TWapiLogLevels : public TPureObject, public virtual YWapiLogLevels, public virtual YPureCopyable
{
    PURE_CLASS(TWapiLogLevels, TPureObject, YWapiLogLevels, YPureCopyable)
public:
    TPureLogLevel GetRequestHeaders() override { return FRequestHeaders; }
    void SetRequestHeaders(TPureLogLevel level) override { FRequestHeaders = level; }
    TPureLogLevel GetRequestContent() override { return FRequestContent; }
    void SetRequestContent(TPureLogLevel level) override { FRequestContent = level; }
    TPureLogLevel GetResponseSuccessHeaders() override { return FResponseSuccessHeaders; }
    void SetResponseSuccessHeaders(TPureLogLevel level) override { FResponseSuccessHeaders = level; }
    TPureLogLevel GetResponseSuccessContent() override { return FResponseSuccessContent; }
    void SetResponseSuccessContent(TPureLogLevel level) override { FResponseSuccessContent = level; }
    TPureLogLevel GetResponseErrorHeaders() override { return FResponseErrorHeaders; }
    void SetResponseErrorHeaders(TPureLogLevel level) override { FResponseErrorHeaders = level; }
    TPureLogLevel GetResponseErrorContent() override { return FResponseErrorContent; }
    void SetResponseErrorContent(TPureLogLevel level) override { FResponseErrorContent = level; }

    // Makes a new object, unlike the Copy of TWapiAuthorization, because this one can still
    // change.
    PureRef<YPureCopyable> Copy() override;
    QString GetDescription() override;

private:
    // Info stands until a setter or Copy writes another level, so a fresh object treats headers
    // and bodies, successes and failures alike.
    TPureLogLevel FRequestHeaders = TPureLogLevel::Info;
    TPureLogLevel FRequestContent = TPureLogLevel::Info;
    TPureLogLevel FResponseSuccessHeaders = TPureLogLevel::Info;
    TPureLogLevel FResponseSuccessContent = TPureLogLevel::Info;
    TPureLogLevel FResponseErrorHeaders = TPureLogLevel::Info;
    TPureLogLevel FResponseErrorContent = TPureLogLevel::Info;
};

// The template of one kind of call: a request made from it copies every part,
// so the configuration may change or be reused afterwards.
class YWapiConfig : public virtual YPureObject
{
    PURE_INTERFACE("{22C0BDBF-75F6-49B2-AE65-00C35ED6A8D1}")
public:
    virtual PureRef<YProxyConfig> GetProxy() = 0;
    virtual void SetProxy(YProxyConfig* proxy) = 0;
    virtual PureRef<YWapiAuthorization> GetAuthorization() = 0;
    // Nil removes it.
    virtual void SetAuthorization(YWapiAuthorization* authorization) = 0;
    // The configuration's own dictionary.
    virtual PureRef<YWapiHeaders> GetHeaders() = 0;
    // Replaces the whole dictionary: the default User-Agent and Accept are gone unless the new one
    // has them. To change a single header, call SetHeader on what GetHeaders returns.
    virtual void SetHeaders(YWapiHeaders* headers) = 0;
    virtual PureRef<YWapiLogLevels> GetLogLevels() = 0;
    virtual void SetLogLevels(YWapiLogLevels* levels) = 0;
};

// Ties the parts together without checking them. The setters accept nil for each part, and the
// getter then returns nil, so code that reads a part has to allow for that when the configuration
// did not come from the default constructor.
class TWapiConfig : public TPureObject, public virtual YWapiConfig, public virtual YPureCopyable
{
    PURE_CLASS(TWapiConfig, TPureObject, YWapiConfig, YPureCopyable)
public:
    // The system's proxy, no authorization, the default User-Agent and
    // Accept, the default log levels.
    TWapiConfig();
    // Refers to the given objects without copying them and adds no default headers. Nil headers
    // leave GetHeaders returning nil.
    TWapiConfig(YProxyConfig* proxy, YWapiAuthorization* authorization, YWapiHeaders* headers,
                YWapiLogLevels* levels);

    PureRef<YProxyConfig> GetProxy() override { return FProxy; }
    // Holds the caller's object itself, so a routing set on that object afterwards also applies
    // here. The same goes for the setters of headers and log levels.
    void SetProxy(YProxyConfig* proxy) override { FProxy = PureRef<YProxyConfig>(proxy); }
    PureRef<YWapiAuthorization> GetAuthorization() override { return FAuthorization; }
    void SetAuthorization(YWapiAuthorization* authorization) override
    {
        FAuthorization = PureRef<YWapiAuthorization>(authorization);
    }
    PureRef<YWapiHeaders> GetHeaders() override { return FHeaders; }
    void SetHeaders(YWapiHeaders* headers) override { FHeaders = PureRef<YWapiHeaders>(headers); }
    PureRef<YWapiLogLevels> GetLogLevels() override { return FLogLevels; }
    void SetLogLevels(YWapiLogLevels* levels) override { FLogLevels = PureRef<YWapiLogLevels>(levels); }

    // Copies the parts as well, so log levels changed in the copy leave this configuration alone.
    // The immutable authorization may be shared by both.
    PureRef<YPureCopyable> Copy() override;
    QString GetDescription() override;

private:
    PureRef<YProxyConfig> FProxy;
    // The one part that the default constructor leaves nil.
    PureRef<YWapiAuthorization> FAuthorization;
    PureRef<YWapiHeaders> FHeaders;
    PureRef<YWapiLogLevels> FLogLevels;
};
