#pragma once

#include "channels/wapi/TWapiWebCall.h"
#include "foundation/text/DateTime.h"
#include "jmhz/JehlaEvaluators.h"

#include <functional>

// What the exchanges of the channel take from outside and tests replace: the
// clock of their sent and acceptance times and the transport's limits.
struct TJehlaExchangeSeams
{
    std::function<TDateTime()> Clock = [] { return Now(); };
    std::function<TWapiTransport()> Transport;

    static TJehlaExchangeSeams Standard();
};

// The configured limits of the web calls plus the channel's limit of a whole
// call ("Channels/WapiTotalTimeout").
TWapiTransport JehlaWapiTransport();

// One POST through the web-call library, its outcome judged by the evaluator:
// the evaluator's answer, or the operation error it made raised as
// EJehlaOperationError.
PureRef<YPureObject> JehlaPost(const QString& url, const QByteArray& body, YWapiConfig* config,
                               const TWapiTransport& transport, TJehlaOutcomeEvaluator* evaluator);

// The standard error of an exception inside an exchange: what the exception
// carries when it is an operation error, else the unexpected error naming it.
PureRef<YJehlaOperationError> JehlaOperationErrorOf(const std::exception& error);
