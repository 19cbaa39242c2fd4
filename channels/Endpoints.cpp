/*
 * Decides which hosts the channels send to and which ones they may be redirected to. The carried
 * hosts come from the authority table and stand in a shared, mutex-guarded list from its first
 * use; LoadEndpointHosts replaces that list with what the settings hold. EndpointUrl builds the
 * address to send to from the first host of an endpoint, while IsConfiguredEndpoint tests a
 * foreign URL against all hosts of the given endpoints. Both pass the configured text through
 * HostUrl, so an entry with more than a host and a port is usable in neither.
 */
#include "channels/Endpoints.h"

#include "filing/authority/AuthorityTable.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/system/TApplicationVersionInfo.h"

#include <QMutex>
#include <QSettings>
#include <QUrl>
#include <algorithm>
#include <array>

namespace {

// One endpoint's settings key, without the "Endpoints/" prefix, and the source of its default
// hosts.
struct THostSetting
{
    const char* Name;
    // The rows of the carried endpoint table that give the hosts, in order;
    // an unused place is null.
    std::array<const char*, 2> Facts;
};

// The rows must stand in the order of TEndpointHost, because HostSetting uses the enum value as
// the index. A new endpoint needs a row at the same place here. A row with two nulls has no
// default, so its host list is empty until a setting gives one.
const std::array<THostSetting, 5> HostSettings{{
    {"CsszGatewayHost", {"cssz.vrep.submission", nullptr}},
    {"CsszGatewayTestHost", {"cssz.vrep.submission.test", nullptr}},
    {"EpoHost", {"epo.submission", "epo.submission.alt"}},
    {"EpoTestHost", {"epo.submission.test", nullptr}},
    {"CsszValidationHost", {nullptr, nullptr}},
}};

const THostSetting& HostSetting(TEndpointHost host)
{
    // The checked access throws std::out_of_range for an enum value beyond the table.
    return HostSettings.at(static_cast<std::size_t>(host));
}

using THostLists = std::array<QStringList, HostSettings.size()>;

THostLists CarriedHostLists()
{
    THostLists lists;
    for (std::size_t i = 0; i < lists.size(); ++i)
        lists[i] = CarriedEndpointHosts(static_cast<TEndpointHost>(i));
    return lists;
}

// The hosts in force. They start as the carried ones, so queries made before LoadEndpointHosts
// already get an answer.
struct TConfiguredHosts
{
    QMutex Lock;
    THostLists Values = CarriedHostLists();
};

TConfiguredHosts& Configured()
{
    // Created at the first call, which C++ makes safe between threads; the lock then guards the
    // later reads and writes.
    static TConfiguredHosts hosts;
    return hosts;
}

// An administrator may write the list unquoted, which the INI format reads
// as a list of its own.
QStringList SettingHosts(const QVariant& value)
{
    // QSettings gives a string list for an unquoted "a, b" and one string for a quoted one; both
    // come out as "a" and "b". Blank parts are dropped below, so an empty value gives an empty
    // list.
    const QStringList parts = value.typeId() == QMetaType::QStringList ? value.toStringList()
                                                                        : value.toString().split(u',');
    QStringList hosts;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            hosts.append(part.trimmed());
    return hosts;
}

// The authority as an HTTPS URL; an invalid URL when the text holds more
// than a host and a port: a setting must not bring a path, a query or a
// login along.
QUrl HostUrl(const QString& authority)
{
    static const QString foreign = QStringLiteral("/?#@\\ ");
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(authority, QUrl::StrictMode);
    // Needed beside the strict parsing, since an authority with a login before "@" is valid for
    // QUrl.
    const bool onlyHost = std::none_of(authority.begin(), authority.end(), [](QChar c) { return foreign.contains(c); });
    return onlyHost && url.isValid() && !url.host().isEmpty() ? url : QUrl();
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
    return QStringLiteral("Endpoints/") + QLatin1StringView(HostSetting(host).Name);
}

QStringList CarriedEndpointHosts(TEndpointHost host)
{
    QStringList hosts;
    // Only the authority of the table's URL is taken, which keeps a port that differs from the
    // default and drops the path.
    for (const char* fact : HostSetting(host).Facts)
        if (fact)
            hosts.append(QUrl(TAuthorityTable::Endpoints().Value(QLatin1String(fact))).authority());
    return hosts;
}

QStringList ConfiguredEndpointHosts(TEndpointHost host)
{
    TConfiguredHosts& configured = Configured();
    // The list is copied into the return value while the lock is still held, so a concurrent load
    // cannot change it under the caller.
    QMutexLocker locker(&configured.Lock);
    return configured.Values.at(static_cast<std::size_t>(host));
}

QString ConfiguredEndpointHost(TEndpointHost host)
{
    const QStringList hosts = ConfiguredEndpointHosts(host);
    return hosts.isEmpty() ? QString() : hosts.first();
}

void LoadEndpointHosts(const QSettings& settings)
{
    THostLists values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto host = static_cast<TEndpointHost>(i);
        const QString key = EndpointHostSetting(host);
        // Tests for the key and not for its value: a key that is present but empty gives an empty
        // list, which EndpointUrl later reports, and does not fall back to the carried hosts.
        values[i] = settings.contains(key) ? SettingHosts(settings.value(key)) : CarriedEndpointHosts(host);
    }
    TConfiguredHosts& configured = Configured();
    QMutexLocker locker(&configured.Lock);
    // The whole set is built before the lock is taken and replaced at once, so no reader sees old
    // and new hosts mixed.
    configured.Values = std::move(values);
}

QString EndpointUrl(TEndpointHost host, const QString& path)
{
    const QString authority = ConfiguredEndpointHost(host);
    if (authority.isEmpty())
        RaiseSetupError(host, QStringLiteral("is empty"));
    QUrl url = HostUrl(authority);
    if (url.isEmpty())
        RaiseSetupError(host, QStringLiteral("holds no host name"));
    // The path has to begin with a slash, because QUrl treats a relative path after an authority
    // as invalid.
    url.setPath(path);
    return url.toString();
}

bool IsConfiguredEndpoint(const QString& url, std::initializer_list<TEndpointHost> hosts)
{
    // Strict mode refuses a malformed URL where the default mode would try to repair it.
    const QUrl target(url, QUrl::StrictMode);
    if (!target.isValid() || target.scheme() != QLatin1String("https") || !target.userInfo().isEmpty())
        return false;
    for (const TEndpointHost host : hosts)
        for (const QString& authority : ConfiguredEndpointHosts(host)) {
            const QUrl configured = HostUrl(authority);
            // A missing port counts as 443 on both sides, so "host" matches "host:443" but not
            // "host:8443".
            if (!configured.isEmpty() && configured.host().compare(target.host(), Qt::CaseInsensitive) == 0
                && configured.port(443) == target.port(443))
                return true;
        }
    return false;
}
