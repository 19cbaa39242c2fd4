#pragma once

#include "channels/govtalk/TGovTalkRequest.h"
#include "channels/govtalk/TGovTalkResponse.h"

#include <functional>

// One HTTPS exchange of a GovTalk message with the ČSSZ gateway: the request
// posted to its endpoint, the answer read into Response.
class TGovTalker
{
public:
    using TProgressEvent = std::function<void(const QString& text, int maximum, int position)>;
    using TProxyLoginEvent =
        std::function<void(QString& userName, QString& password, bool& accepted, bool& remember)>;

    const PureRef<TGovTalkRequest> Request = PureNew<TGovTalkRequest>();
    const PureRef<TGovTalkResponse> Response = PureNew<TGovTalkResponse>();
    TProgressEvent OnProgress;
    TProxyLoginEvent OnProxyLogin;
    // The whole of one request, in milliseconds.
    int Timeout = 210000;

    // EGovTalkConnectError when the exchange fails, EGovTalkParseError when
    // the answer is no GovTalk message.
    void Send();

private:
    void Progress(const QString& text, int maximum, int position);
};
