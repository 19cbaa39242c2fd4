#include "channels/Endpoints.h"

#include "foundation/object/EDisplaingException.h"
#include "foundation/system/TApplicationVersionInfo.h"

#include <QMutex>
#include <QSettings>
#include <QUrl>
#include <algorithm>
#include <array>

namespace {

constexpr std::array<const char*, 4> HostNames{"CsszGatewayHost", "CsszGatewayTestHost", "EpoHost", "EpoTestHost"};

struct TConfiguredHosts
{
    QMutex Lock;
    std::array<QString, HostNames.size()> Values;
};

TConfiguredHosts& Configured()
{
    static TConfiguredHosts hosts;
    return hosts;
}

[[noreturn]] void RaiseSetupError(TEndpointHost host, const QString& problem)
{
    throw EDisplaingException::CreateFmtWithDetails(
        QStringLiteral("<b>Adresa serveru úřadu není správně nastavena.</b><br>Program nemůže spojení navázat. "
                       "Obraťte se na správce programu."),
        QStringLiteral("Setting \"%s\" %s."), {EndpointHostSetting(host), problem});
}

} // namespace

bool IsTestMode()
{
    return ApplicationVersionInfo()->GetFlags().test(vfDebug);
}

QString EndpointHostSetting(TEndpointHost host)
{
    return QStringLiteral("Endpoints/") + QLatin1StringView(HostNames.at(static_cast<std::size_t>(host)));
}

QString ConfiguredEndpointHost(TEndpointHost host)
{
    TConfiguredHosts& configured = Configured();
    QMutexLocker locker(&configured.Lock);
    return configured.Values.at(static_cast<std::size_t>(host));
}

void LoadEndpointHosts(const QSettings& settings)
{
    std::array<QString, HostNames.size()> values;
    for (std::size_t i = 0; i < HostNames.size(); ++i)
        values[i] = settings.value(EndpointHostSetting(static_cast<TEndpointHost>(i))).toString().trimmed();
    TConfiguredHosts& configured = Configured();
    QMutexLocker locker(&configured.Lock);
    configured.Values = std::move(values);
}

QString EndpointUrl(TEndpointHost host, const QString& path)
{
    const QString authority = ConfiguredEndpointHost(host);
    if (authority.isEmpty())
        RaiseSetupError(host, QStringLiteral("is empty"));
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(authority, QUrl::StrictMode);
    // Only a host and a port: a setting must not bring a path, a query or a login along.
    static const QString foreign = QStringLiteral("/?#@\\ ");
    const bool onlyHost = std::none_of(authority.begin(), authority.end(), [](QChar c) { return foreign.contains(c); });
    if (!onlyHost || !url.isValid() || url.host().isEmpty())
        RaiseSetupError(host, QStringLiteral("holds no host name"));
    url.setPath(path);
    return url.toString();
}

bool IsConfiguredEndpoint(const QString& url, std::initializer_list<TEndpointHost> hosts)
{
    const QUrl target(url, QUrl::StrictMode);
    if (!target.isValid() || target.scheme() != QLatin1String("https") || !target.userInfo().isEmpty())
        return false;
    for (const TEndpointHost host : hosts) {
        const QString authority = ConfiguredEndpointHost(host);
        if (authority.isEmpty())
            continue;
        QUrl configured;
        configured.setScheme(QStringLiteral("https"));
        configured.setAuthority(authority);
        if (configured.host().compare(target.host(), Qt::CaseInsensitive) == 0
            && configured.port(443) == target.port(443))
            return true;
    }
    return false;
}
