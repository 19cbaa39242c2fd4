#include "channels/epo/EpoSetup.h"

#include "channels/Endpoints.h"
#include "channels/crypto/TCryptoApiSigner.h"

#include "foundation/system/MachineSettings.h"

#include <QUrl>

QString GetEpoUrl()
{
    return EndpointUrl(IsTestMode() ? TEndpointHost::EpoTest : TEndpointHost::Epo, QStringLiteral("/dpr/epo_podani"));
}

bool IsEpoRedirectTarget(const QString& url)
{
    const QUrl target(url, QUrl::StrictMode);
    if (!target.isValid() || target.scheme() != QLatin1String("https") || !target.userInfo().isEmpty())
        return false;
    for (const TEndpointHost host : {TEndpointHost::Epo, TEndpointHost::EpoTest}) {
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

QString ConfiguredEpoSigningAlgorithm()
{
    return RegReadStringDef(QStringLiteral("Software\\Orbo\\Dokalis"), QStringLiteral("EpoSigningAlgorithm"), {});
}

QString EpoHashAlgorithm(const QString& configured)
{
    for (const QString& known : {Sha256RsaOid, Sha1RsaOid, Md5Oid})
        if (configured == known)
            return known;
    return Sha256RsaOid;
}
