/*
 * Decides which proxy server, if any, a connection goes through: none, a fixed one, or one taken
 * from the desktop's settings. A TProxyConfig pairs such a routing with an optional authorization
 * and starts with the system routing. That routing reads the desktop's lists on every question,
 * parses them into servers and bypass masks, and picks a server for the protocol and host. A null
 * server means a connection without a proxy.
 */
#include "channels/wapi/TProxyConfig.h"

#include "channels/inet/TInetSetup.h"
#include "foundation/collections/PureComparators.h"
#include "foundation/text/PureFormat.h"
#include "platform/TDesktopProxy.h"

#include <QStringList>
#include <algorithm>

namespace {

TSystemProxyLists DesktopLists()
{
    const TDesktopProxy desktop = TDesktopProxy::Read();
    return {desktop.ProxyList.trimmed(), desktop.BypassList.trimmed()};
}

// The outcome of parsing a definition list. For "http=a:80 b:3128" the dictionary maps http to
// a:80 and the default is b:3128. Either member stays null when the list has no usable entry of
// its kind.
struct TParsedServers
{
    PureRef<YProxyServer> DefaultServer;
    PureRef<TProxyServersByString> ServersByProtocol;
};

// "host:port" with a non-empty host and a decimal port; nil otherwise.
PureRef<YProxyServer> ParseServer(QString text)
{
    if (text.startsWith(QStringLiteral("http://")))
        text.remove(0, 7);
    const QStringList parts = text.split(u':');
    // Exactly one colon is accepted, so a bare host name or an IPv6 address gives nil.
    if (parts.size() != 2 || parts.at(0).isEmpty())
        return {};
    bool ok = false;
    const int port = parts.at(1).toInt(&ok, 10);
    if (!ok)
        return {};
    return PureNew<TProxyServer>(parts.at(0), port);
}

TParsedServers ParseServers(const QString& definitions)
{
    TParsedServers parsed;
    for (const QString& item : definitions.split(u' ')) {
        // One part is a server for every protocol, two are a protocol and its server. An entry
        // with more than one "=" is skipped, and so is one whose server does not parse, such as
        // the empty item between two spaces; the rest of the list still counts.
        const QStringList parts = item.split(u'=');
        if (parts.size() > 2)
            continue;
        const PureRef<YProxyServer> server = ParseServer(parts.last());
        if (!server)
            continue;
        if (parts.size() == 1) {
            // With several entries that name no protocol, the last one wins.
            parsed.DefaultServer = server;
        } else {
            if (!parsed.ServersByProtocol)
                parsed.ServersByProtocol = PureNew<TProxyServersByString>();
            parsed.ServersByProtocol->SetServer(parts.first(), server.get());
        }
    }
    return parsed;
}

// With the definitions "p:80", a bypass text "p:80 *.local p:80" loses the front copy, then the
// back one, and leaves the single mask "*.local".
QStringList ParseBypassMasks(const QString& proxyDefinitions, QString bypass)
{
    // The system's answer may repeat the proxy list around the bypass list.
    if (!proxyDefinitions.isEmpty() && bypass.startsWith(proxyDefinitions))
        bypass = bypass.mid(proxyDefinitions.size()).trimmed();
    if (!proxyDefinitions.isEmpty() && bypass.endsWith(proxyDefinitions))
        bypass = bypass.left(bypass.size() - proxyDefinitions.size()).trimmed();
    // Entries with angle brackets, such as "<local>", are dropped and never compared with a host.
    QStringList masks;
    for (const QString& item : bypass.split(u' '))
        if (!item.contains(u'<') && !item.contains(u'>'))
            masks.append(item);
    return masks;
}

} // namespace

// One log shared by all callers, created on the first call; the returned reference stays valid
// between calls.
const PureRef<YPureLog>& ProxyLog()
{
    static const PureRef<YPureLog> log = PureNew<TPureLog>(QStringLiteral("Proxy"));
    return log;
}

// One asterisk for each character, so the text keeps the secret's length but none of its content.
QString MaskedSecret(const QString& secret)
{
    return QString(secret.size(), u'*');
}

QString TProxyServer::GetDescription()
{
    return PureFormat(QStringLiteral("Host=\"%s\", Port=%d"), FHost, FPort);
}

// Compares host and port only; a null object or one that is no proxy server is unequal.
bool TProxyServer::Equals(YPureObject* other)
{
    const PureRef<YProxyServer> server = other ? other->TryAs<YProxyServer>() : PureRef<YProxyServer>();
    return server && server->GetHost() == FHost && server->GetPort() == FPort;
}

QString TProxyAuthorization::GetDescription()
{
    return PureFormat(QStringLiteral("UserName=\"%s\", Password=\"%s\""), FUserName, MaskedSecret(FPassword));
}

TProxyServersByString::TProxyServersByString()
    : TPureDictionaryByString(std::nullopt, CreateStringComparator(true).get(), std::nullopt)
{
}

// Null for a protocol without an entry, which lets the system routing fall back to its default
// server.
PureRef<YProxyServer> TProxyServersByString::GetServer(const QString& protocol)
{
    const PureRef<YPureObject> value = GetValue(protocol);
    return value ? value->As<YProxyServer>() : PureRef<YProxyServer>();
}

void TProxyServersByString::SetServer(const QString& protocol, YProxyServer* server)
{
    SetValue(protocol, server);
}

PureRef<YProxyServer> TProxyDirectRouting::ServerForConnectTo(const QString&, const QString&)
{
    return {};
}

QString TProxyDirectRouting::ToString()
{
    return PureFormat(QStringLiteral("<%s>"), ClassName());
}

// The same host and port whatever the protocol and target, as a new object on each call.
PureRef<YProxyServer> TProxyCustomRouting::ServerForConnectTo(const QString&, const QString&)
{
    return PureNew<TProxyServer>(FHost, FPort);
}

QString TProxyCustomRouting::GetDescription()
{
    return PureFormat(QStringLiteral("Host=\"%s\", Port=%d"), FHost, FPort);
}

// FSource keeps the function, not its result, so the lists are asked for again at each connection.
TProxySystemRouting::TProxySystemRouting() : FSource(DesktopLists) {}

PureRef<YProxyServer> TProxySystemRouting::ServerForConnectTo(const QString& protocol, const QString& host)
{
    const PureRef<YPureLog>& log = ProxyLog();
    const QString source = ClassName();
    log->WriteSeparator(TPureLogLevel::Info);
    // Both lists come from one reading, since the bypass list is cleaned with the help of the
    // proxy list.
    const TSystemProxyLists lists = FSource();
    log->WriteFromFmt(TPureLogLevel::Progress, source, QStringLiteral("ProxyDefinitions=\"%s\""),
                      lists.ProxyDefinitions);
    log->WriteFromFmt(TPureLogLevel::Progress, source, QStringLiteral("BypassDefinitions=\"%s\""),
                      lists.BypassDefinitions);

    const TParsedServers servers = ParseServers(lists.ProxyDefinitions);
    log->WriteFromFmt(TPureLogLevel::Progress, source, QStringLiteral("DefaultServer=%o"), servers.DefaultServer.get());
    log->WriteFromFmt(TPureLogLevel::Progress, source, QStringLiteral("ServersByProtocol=%o"),
                      servers.ServersByProtocol.get());
    const QStringList masks = ParseBypassMasks(lists.ProxyDefinitions, lists.BypassDefinitions);
    log->WriteFromFmt(TPureLogLevel::Progress, source, QStringLiteral("BypassMasks=%s"), masks.join(u' '));

    PureRef<YProxyServer> answer;
    // One matching mask is enough; the answer then stays null even though servers are defined.
    const bool bypassed = std::any_of(masks.begin(), masks.end(),
                                      [&host](const QString& mask) { return HostMatchesMask(host, mask); });
    if (!bypassed) {
        // The protocol's own server goes before the default. With "http=a:80 b:3128", http gets
        // a:80 and https gets b:3128.
        if (servers.ServersByProtocol)
            answer = servers.ServersByProtocol->GetServer(protocol);
        if (!answer)
            answer = servers.DefaultServer;
    }
    log->WriteFromFmt(TPureLogLevel::Info, source, QStringLiteral("ServerForConnectTo(aProtocol:\"%s\", aHost:\"%s\") -> %o"),
                      protocol, host, answer.get());
    return answer;
}

QString TProxySystemRouting::ToString()
{
    return PureFormat(QStringLiteral("<%s>"), ClassName());
}

// The authorization stays null here, so code using a configuration has to expect that.
TProxyConfig::TProxyConfig() : FRouting(PureNew<TProxySystemRouting>()) {}

TProxyConfig::TProxyConfig(YProxyRouting* routing, YProxyAuthorization* authorization)
    : FRouting(routing), FAuthorization(authorization)
{
}

// The new configuration is built from CopyOfValue of both parts, not from the references held
// here.
PureRef<YPureCopyable> TProxyConfig::Copy()
{
    return PureNew<TProxyConfig>(CopyOfValue(FRouting.get()).get(), CopyOfValue(FAuthorization.get()).get());
}

QString TProxyConfig::GetDescription()
{
    return PureFormat(QStringLiteral("Routing=%o, Authorization=%o"), FRouting.get(), FAuthorization.get());
}
