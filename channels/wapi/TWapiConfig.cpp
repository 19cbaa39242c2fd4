/*
 * Builds, copies and prints the settings of web calls. The default constructor creates fresh
 * proxy, header and log level objects, while the other one takes the parts it is given. Copying
 * goes part by part through CopyOfValue, which lets a nil part stay nil. Printed forms mask the
 * password before it reaches the text.
 */
#include "channels/wapi/TWapiConfig.h"

#include "foundation/text/PureFormat.h"

// A user "ann" with the password "abc" prints as UserName="ann", Password="***", so the length of
// the password still shows.
QString TWapiAuthorization::GetDescription()
{
    return PureFormat(QStringLiteral("UserName=\"%s\", Password=\"%s\""), FUserName, MaskedSecret(FPassword));
}

// The setters can change this object later, so the copy must be a new one. A level added to the
// class needs a line here too, or copies would silently fall back to its default.
PureRef<YPureCopyable> TWapiLogLevels::Copy()
{
    const PureRef<TWapiLogLevels> copy = PureNew<TWapiLogLevels>();
    copy->FRequestHeaders = FRequestHeaders;
    copy->FRequestContent = FRequestContent;
    copy->FResponseSuccessHeaders = FResponseSuccessHeaders;
    copy->FResponseSuccessContent = FResponseSuccessContent;
    copy->FResponseErrorHeaders = FResponseErrorHeaders;
    copy->FResponseErrorContent = FResponseErrorContent;
    return copy;
}

QString TWapiLogLevels::GetDescription()
{
    return PureFormat(QStringLiteral("RequestHeaders=%s, RequestContent=%s, ResponseSuccessHeaders=%s, "
                                     "ResponseSuccessContent=%s, ResponseErrorHeaders=%s, ResponseErrorContent=%s"),
                      PureLogLevelName(FRequestHeaders), PureLogLevelName(FRequestContent),
                      PureLogLevelName(FResponseSuccessHeaders), PureLogLevelName(FResponseSuccessContent),
                      PureLogLevelName(FResponseErrorHeaders), PureLogLevelName(FResponseErrorContent));
}

TWapiConfig::TWapiConfig()
    : FProxy(PureNew<TProxyConfig>()), FHeaders(PureNew<TWapiHeaders>()), FLogLevels(PureNew<TWapiLogLevels>())
{
    FHeaders->SetHeader(QStringLiteral("User-Agent"), QStringLiteral("Mozilla/5.0 (compatible; Wapi/1.0)"));
    // A type without a q counts as q=1, so text/html at 0.5 and anything else at 0.2 are accepted
    // only as second choices.
    FHeaders->SetHeader(QStringLiteral("Accept"),
                        QStringLiteral("application/json, application/xml, application/octet-stream, text/plain, "
                                       "text/html;q=0.5, */*;q=0.2"));
}

TWapiConfig::TWapiConfig(YProxyConfig* proxy, YWapiAuthorization* authorization, YWapiHeaders* headers,
                         YWapiLogLevels* levels)
    : FProxy(proxy), FAuthorization(authorization), FHeaders(headers), FLogLevels(levels)
{
}

PureRef<YPureCopyable> TWapiConfig::Copy()
{
    // The temporary references from CopyOfValue live until the end of the whole expression, so the
    // raw pointers stay valid while the constructor takes its own references.
    return PureNew<TWapiConfig>(CopyOfValue(FProxy.get()).get(), CopyOfValue(FAuthorization.get()).get(),
                                CopyOfValue(FHeaders.get()).get(), CopyOfValue(FLogLevels.get()).get());
}

QString TWapiConfig::GetDescription()
{
    return PureFormat(QStringLiteral("Proxy=%o, Authorization=%o, Headers=%o, LogLevels=%o"), FProxy.get(),
                      FAuthorization.get(), FHeaders.get(), FLogLevels.get());
}
