#pragma once

#include "foundation/collections/TPureDictionaryByString.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/PureStorage.h"

#include <QString>
#include <functional>

// The proxy model of the web calls: through which proxy server, if any, a
// connection to a host goes, and with which proxy credentials. Every value
// here is immutable except the two parts of a TProxyConfig.

// The log module of the proxy questions.
const PureRef<YPureLog>& ProxyLog();

class YProxyServer : public virtual YPureObject
{
    PURE_INTERFACE("{5510A1FB-4289-438B-ABF6-E4137194BA8B}")
public:
    virtual QString GetHost() = 0;
    virtual int GetPort() = 0;
};

class YProxyAuthorization : public virtual YPureStorable
{
    PURE_INTERFACE("{115A1E7F-ADEF-44BF-829D-96A248F152EF}")
public:
    virtual QString GetUserName() = 0;
    virtual QString GetPassword() = 0;
};

class YProxyRouting : public virtual YPureStorable
{
    PURE_INTERFACE("{4A00C293-0415-4106-9C40-9512A3CF053D}")
public:
    // Protocol is the URL's scheme ("https"), Host its host name; nil means
    // a direct connection.
    virtual PureRef<YProxyServer> ServerForConnectTo(const QString& protocol, const QString& host) = 0;
};

class YProxyCustomRouting : public virtual YProxyRouting
{
    PURE_INTERFACE("{3ABB9C05-297E-4582-A587-A1712B968A76}")
public:
    virtual QString GetHost() = 0;
    virtual int GetPort() = 0;
};

class YProxyConfig : public virtual YPureStorable
{
    PURE_INTERFACE("{852A117E-C9D9-4CC5-8B5C-55B7AA09210E}")
public:
    virtual PureRef<YProxyRouting> GetRouting() = 0;
    virtual void SetRouting(YProxyRouting* routing) = 0;
    // Nil when the proxy wants no credentials.
    virtual PureRef<YProxyAuthorization> GetAuthorization() = 0;
    virtual void SetAuthorization(YProxyAuthorization* authorization) = 0;
};

// What the storable values of the model share: they would be stored as named
// pairs, though nothing in the program stores them.
class TProxyStorable : public TPureObject, public virtual YPureStorable
{
    PURE_CLASS(TProxyStorable, TPureObject, YPureStorable)
public:
    int GetStorageKind() override { return StorageKindTextKeyedDictionary; }
};

class TProxyServer : public TPureObject, public virtual YProxyServer, public virtual YPureCopyable
{
    PURE_CLASS(TProxyServer, TPureObject, YProxyServer, YPureCopyable)
public:
    TProxyServer(QString host, int port) : FHost(std::move(host)), FPort(port) {}

    QString GetHost() override { return FHost; }
    int GetPort() override { return FPort; }
    PureRef<YPureCopyable> Copy() override { return PureRef<YPureCopyable>(this); }
    QString GetDescription() override;
    bool Equals(YPureObject* other) override;

private:
    QString FHost;
    int FPort;
};

class TProxyAuthorization : public TProxyStorable, public virtual YProxyAuthorization, public virtual YPureCopyable
{
    PURE_CLASS(TProxyAuthorization, TProxyStorable, YProxyAuthorization, YPureCopyable)
public:
    TProxyAuthorization(QString userName, QString password)
        : FUserName(std::move(userName)), FPassword(std::move(password))
    {
    }

    QString GetUserName() override { return FUserName; }
    QString GetPassword() override { return FPassword; }
    PureRef<YPureCopyable> Copy() override { return PureRef<YPureCopyable>(this); }
    // The password shows as one asterisk per character.
    QString GetDescription() override;

private:
    QString FUserName;
    QString FPassword;
};

// Proxy servers by protocol name, letter case ignored.
class TProxyServersByString : public TPureDictionaryByString
{
    PURE_CLASS(TProxyServersByString, TPureDictionaryByString)
public:
    TProxyServersByString();

    // Nil when none is stored under the protocol.
    PureRef<YProxyServer> GetServer(const QString& protocol);
    void SetServer(const QString& protocol, YProxyServer* server);
};

// Never a proxy.
class TProxyDirectRouting : public TProxyStorable, public virtual YProxyRouting, public virtual YPureCopyable
{
    PURE_CLASS(TProxyDirectRouting, TProxyStorable, YProxyRouting, YPureCopyable)
public:
    PureRef<YProxyServer> ServerForConnectTo(const QString& protocol, const QString& host) override;
    PureRef<YPureCopyable> Copy() override { return PureRef<YPureCopyable>(this); }
    QString ToString() override;
};

// Always the one configured server.
class TProxyCustomRouting : public TProxyStorable, public virtual YProxyCustomRouting, public virtual YPureCopyable
{
    PURE_CLASS(TProxyCustomRouting, TProxyStorable, YProxyCustomRouting, YProxyRouting, YPureCopyable)
public:
    TProxyCustomRouting(QString host, int port) : FHost(std::move(host)), FPort(port) {}

    PureRef<YProxyServer> ServerForConnectTo(const QString& protocol, const QString& host) override;
    QString GetHost() override { return FHost; }
    int GetPort() override { return FPort; }
    PureRef<YPureCopyable> Copy() override { return PureRef<YPureCopyable>(this); }
    QString GetDescription() override;

private:
    QString FHost;
    int FPort = 0;
};

// The desktop's proxy lists in the list form of the Windows internet options:
// "http=a:80 https=b:443" or "proxy:8080", and the bypass masks separated by
// blanks. Both empty when the desktop connects directly.
struct TSystemProxyLists
{
    QString ProxyDefinitions;
    QString BypassDefinitions;
};
using TSystemProxySource = std::function<TSystemProxyLists()>;

// Whatever the desktop's proxy settings say at the moment of each question:
// nothing is cached, so a change applies to the next web call.
class TProxySystemRouting : public TProxyStorable, public virtual YProxyRouting, public virtual YPureCopyable
{
    PURE_CLASS(TProxySystemRouting, TProxyStorable, YProxyRouting, YPureCopyable)
public:
    // The desktop's settings through the platform.
    TProxySystemRouting();
    explicit TProxySystemRouting(TSystemProxySource source) : FSource(std::move(source)) {}

    PureRef<YProxyServer> ServerForConnectTo(const QString& protocol, const QString& host) override;
    PureRef<YPureCopyable> Copy() override { return PureRef<YPureCopyable>(this); }
    QString ToString() override;

private:
    TSystemProxySource FSource;
};

class TProxyConfig : public TProxyStorable, public virtual YProxyConfig, public virtual YPureCopyable
{
    PURE_CLASS(TProxyConfig, TProxyStorable, YProxyConfig, YPureCopyable)
public:
    // The system routing without credentials.
    TProxyConfig();
    TProxyConfig(YProxyRouting* routing, YProxyAuthorization* authorization);

    PureRef<YProxyRouting> GetRouting() override { return FRouting; }
    void SetRouting(YProxyRouting* routing) override { FRouting = PureRef<YProxyRouting>(routing); }
    PureRef<YProxyAuthorization> GetAuthorization() override { return FAuthorization; }
    void SetAuthorization(YProxyAuthorization* authorization) override
    {
        FAuthorization = PureRef<YProxyAuthorization>(authorization);
    }
    PureRef<YPureCopyable> Copy() override;
    QString GetDescription() override;

private:
    PureRef<YProxyRouting> FRouting;
    PureRef<YProxyAuthorization> FAuthorization;
};

// One asterisk per character of a secret, for printable forms.
QString MaskedSecret(const QString& secret);

// Copies a value through YPureCopyable; nil stays nil.
template <class I>
PureRef<I> CopyOfValue(I* value)
{
    return value ? value->template As<YPureCopyable>()->Copy()->template As<I>() : PureRef<I>();
}
