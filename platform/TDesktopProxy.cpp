/*
 * Reads the proxy settings from one of two sources, never a mix: the environment variables or,
 * when none of them is set, Qt's system proxy lookup. Both roads join entries such as
 * "http=proxy:8080" with blanks into ProxyList; only the environment road fills BypassList.
 */
#include "platform/TDesktopProxy.h"

#include <QNetworkProxyFactory>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <array>

namespace {

struct TVariable
{
    const char* Name;
    // Whether the upper-case name counts too.
    bool UpperCase;
};

constexpr std::array<TVariable, 2> ProxyVariables{{{"http_proxy", false}, {"https_proxy", true}}};
constexpr TVariable BypassVariable{"no_proxy", true};

bool IsSet(const TVariable& variable)
{
    return qEnvironmentVariableIsSet(variable.Name) ||
           (variable.UpperCase && qEnvironmentVariableIsSet(QByteArray(variable.Name).toUpper().constData()));
}

// The lower-case name wins; the upper-case one is read only when the first is missing or blank and
// the variable allows it.
QString Value(const TVariable& variable)
{
    const QString value = qEnvironmentVariable(variable.Name).trimmed();
    if (!value.isEmpty() || !variable.UpperCase)
        return value;
    return qEnvironmentVariable(QByteArray(variable.Name).toUpper().constData()).trimmed();
}

// "host:port" of a proxy URL; the scheme, a login and a path are dropped.
QString HostAndPort(const QString& value)
{
    const QUrl url(value.contains(QStringLiteral("://")) ? value : QStringLiteral("http://") + value);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    // QUrl gives -1 when the text names no port; the host then stands alone.
    const int port = url.port();
    return port >= 0 ? url.host() + u':' + QString::number(port) : url.host();
}

// The no_proxy names as file masks: a name stands for itself and its
// subdomains, a leading dot for the subdomains only.
QStringList BypassMasks(const QString& noProxy)
{
    QStringList masks;
    for (QString name : noProxy.split(u',', Qt::SkipEmptyParts)) {
        name = name.trimmed();
        // Cuts a port, so "example.com:8080" gives "example.com" and "*.example.com". A name with
        // several colons or a bracket is an IPv6 address and stays whole.
        if (const qsizetype colon = name.lastIndexOf(u':'); colon > 0 && !name.contains(u']') && name.count(u':') == 1)
            name.truncate(colon);
        if (name.isEmpty())
            continue;
        if (name == QStringLiteral("*") || name.startsWith(QStringLiteral("*.")))
            masks.append(name);
        else if (name.startsWith(u'.'))
            masks.append(u'*' + name);
        else
            masks << name << QStringLiteral("*.") + name;
    }
    return masks;
}

TDesktopProxy FromEnvironment()
{
    TDesktopProxy proxy;
    QStringList items;
    for (const TVariable& variable : ProxyVariables) {
        const QString hostAndPort = HostAndPort(Value(variable));
        // The entry's scheme is the variable's name up to the underscore: "https_proxy" gives
        // "https=".
        if (!hostAndPort.isEmpty())
            items.append(QString::fromLatin1(variable.Name).section(u'_', 0, 0) + u'=' + hostAndPort);
    }
    proxy.ProxyList = items.join(u' ');
    proxy.BypassList = BypassMasks(Value(BypassVariable)).join(u' ');
    return proxy;
}

TDesktopProxy FromProxyService()
{
    TDesktopProxy proxy;
    QStringList items;
    for (const char* scheme : {"http", "https"}) {
        const QNetworkProxyQuery query(QUrl(QString::fromLatin1(scheme) + QStringLiteral("://example.com/")));
        for (const QNetworkProxy& found : QNetworkProxyFactory::systemProxyForQuery(query))
            if (found.type() == QNetworkProxy::HttpProxy && !found.hostName().isEmpty()) {
                items.append(QString::fromLatin1(scheme) + u'=' + found.hostName() + u':' +
                             QString::number(found.port()));
                // One entry per scheme: the first HTTP proxy offered counts, and other types such
                // as SOCKS are passed over.
                break;
            }
    }
    proxy.ProxyList = items.join(u' ');
    return proxy;
}

} // namespace

TDesktopProxy TDesktopProxy::Read()
{
    // A variable that is set but empty counts too, so an empty http_proxy alone yields an empty
    // ProxyList without asking the proxy service.
    const bool fromEnvironment =
        IsSet(BypassVariable) || std::any_of(ProxyVariables.begin(), ProxyVariables.end(), IsSet);
    return fromEnvironment ? FromEnvironment() : FromProxyService();
}
