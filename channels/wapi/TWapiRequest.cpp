/*
 * Builds a request from a configuration, copies it, describes it and makes its web call. New and
 * Copy both pass copies of the parts to the constructor, which keeps what it gets and fills in
 * missing headers or content. The request then goes by reference into the web call, which reads it
 * when it is executed.
 */
#include "channels/wapi/TWapiRequest.h"

#include "channels/wapi/TWapiWebCall.h"
#include "foundation/text/PureFormat.h"

#include <array>

QString WapiMethodName(TWapiMethod method)
{
    // The order must match TWapiMethod, whose value is the index: Put is 2 and gives "PUT". A
    // value past Trace makes at() throw.
    static const std::array<QString, 8> names{QStringLiteral("GET"),    QStringLiteral("POST"),
                                              QStringLiteral("PUT"),    QStringLiteral("DELETE"),
                                              QStringLiteral("HEAD"),   QStringLiteral("OPTIONS"),
                                              QStringLiteral("PATCH"),  QStringLiteral("TRACE")};
    return names.at(static_cast<std::size_t>(method));
}

QString WithIdPart(const QString& id, const QString& rest)
{
    if (id.isEmpty())
        return rest;
    // Id 7 and rest "Status=x" give Id="7", Status=x; an empty rest leaves out the comma.
    const QString idPart = PureFormat(QStringLiteral("Id=\"%s\""), id);
    return rest.isEmpty() ? idPart : idPart + QStringLiteral(", ") + rest;
}

TWapiRequest::TWapiRequest(TWapiMethod method, QString url, YWapiHeaders* headers, YPureData* content,
                           YProxyConfig* proxy, YWapiAuthorization* authorization, YWapiLogLevels* logLevels,
                           QString id)
    : FMethod(method)
    , FUrl(std::move(url))
    , FHeaders(headers)
    , FContent(content)
    , FProxy(proxy)
    , FAuthorization(authorization)
    , FLogLevels(logLevels)
    , FId(std::move(id))
{
    // TWapiWebCall uses headers and content without a nil check, so both must exist; the other
    // parts may stay nil.
    if (!FHeaders)
        FHeaders = PureNew<TWapiHeaders>();
    if (!FContent)
        FContent = PureNew<TPureData>();
}

PureRef<YWapiRequest> TWapiRequest::New(TWapiMethod method, const QString& url, YPureData* content,
                                        YWapiConfig* config, const QString& id)
{
    // The temporary copies live until the end of this statement, by when the constructor holds its
    // own references. The configuration itself must not be nil.
    return PureNew<TWapiRequest>(method, url, CopyOfValue(config->GetHeaders().get()).get(), CopyOfValue(content).get(),
                                 CopyOfValue(config->GetProxy().get()).get(),
                                 CopyOfValue(config->GetAuthorization().get()).get(),
                                 CopyOfValue(config->GetLogLevels().get()).get(), id);
}

PureRef<YWapiWebCall> TWapiRequest::CreateWebCall(YWapiWebCallFactory* factory)
{
    if (factory)
        return factory->CreateWebCall(this);
    // No copy is made here, so a later SetUrl or SetMethod still reaches the call before it is
    // executed.
    return PureNew<TWapiWebCall>(PureRef<YWapiRequest>(this));
}

PureRef<YPureCopyable> TWapiRequest::Copy()
{
    return PureNew<TWapiRequest>(FMethod, FUrl, CopyOfValue(FHeaders.get()).get(), CopyOfValue(FContent.get()).get(),
                                 CopyOfValue(FProxy.get()).get(), CopyOfValue(FAuthorization.get()).get(),
                                 CopyOfValue(FLogLevels.get()).get(), FId);
}

QString TWapiRequest::GetDescription()
{
    return WithIdPart(FId, PureFormat(QStringLiteral("Method=%s, Url=%s, Headers=%o, Content=%o, Proxy=%o, "
                                                     "Authorization=%o"),
                                      WapiMethodName(FMethod), FUrl, FHeaders.get(), FContent.get(), FProxy.get(),
                                      FAuthorization.get()));
}
