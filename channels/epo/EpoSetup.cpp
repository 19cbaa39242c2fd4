/*
 * Supplies the EPO's address, the check of redirect targets and the signature algorithm, from the
 * run's mode and the machine's settings.
 */
#include "channels/epo/EpoSetup.h"

#include "channels/Endpoints.h"
#include "channels/crypto/TCryptoApiSigner.h"
#include "foundation/system/MachineSettings.h"

QString GetEpoUrl()
{
    return EndpointUrl(IsTestMode() ? TEndpointHost::EpoTest : TEndpointHost::Epo, QStringLiteral("/dpr/epo_podani"));
}

bool IsEpoRedirectTarget(const QString& url)
{
    return IsConfiguredEndpoint(url, {TEndpointHost::Epo, TEndpointHost::EpoTest});
}

QString ConfiguredEpoSigningAlgorithm()
{
    return RegReadStringDef(QStringLiteral("Software\\Orbo\\Dokalis"), QStringLiteral("EpoSigningAlgorithm"), {});
}

QString EpoHashAlgorithm(const QString& configured)
{
    // The comparison is exact: an identifier with a stray blank matches none of the three and ends
    // as Sha256RsaOid.
    for (const QString& known : {Sha256RsaOid, Sha1RsaOid, Md5Oid})
        if (configured == known)
            return known;
    return Sha256RsaOid;
}
