/*
 * Builds responses from a finished status or from a code and text, and gives their printable
 * forms.
 */
#include "channels/wapi/TWapiResponse.h"

#include "channels/wapi/TWapiRequest.h"
#include "foundation/text/PureFormat.h"

QString TWapiResponseStatus::ToString()
{
    return PureFormat(QStringLiteral("%d: %s"), FCode, FText);
}

TWapiResponse::TWapiResponse(YWapiResponseStatus* status, QString id, YPureData* content, YWapiHeaders* headers)
    : FStatus(status), FHeaders(headers), FContent(content), FId(std::move(id))
{
}

// Gives the response an empty dictionary, so that GetContentType always has headers to ask.
TWapiResponse::TWapiResponse(int code, const QString& text, YPureData* content, QString id)
    : FStatus(PureNew<TWapiResponseStatus>(code, text))
    , FHeaders(PureNew<TWapiHeaders>())
    , FContent(content)
    , FId(std::move(id))
{
}

TWapiContentType TWapiResponse::GetContentType()
{
    // Parsed anew at each call, so a changed header shows at once.
    return ParseContentType(FHeaders->GetHeader(QStringLiteral("Content-Type")));
}

QString TWapiResponse::GetDescription()
{
    return WithIdPart(FId, PureFormat(QStringLiteral("Status=%o, Content=%o"), FStatus.get(), FContent.get()));
}
