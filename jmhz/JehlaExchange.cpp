/*
 * Sends one request of the channel and gives back either a usable answer or an exception.
 * JehlaPost runs the call and lets the evaluator judge its outcome, within limits such as those
 * JehlaWapiTransport takes from the settings. JehlaOperationErrorOf goes the other way and gets
 * the error object back out of a caught exception.
 */
#include "jmhz/JehlaExchange.h"

#include "channels/wapi/TWapiRequest.h"
#include "foundation/object/Pure.h"

TJehlaExchangeSeams TJehlaExchangeSeams::Standard()
{
    TJehlaExchangeSeams seams;
    seams.Transport = JehlaWapiTransport;
    return seams;
}

TWapiTransport JehlaWapiTransport()
{
    TWapiTransport transport = TWapiTransport::Configured();
    transport.TotalSeconds = ConfiguredWapiTotalSeconds();
    return transport;
}

PureRef<YPureObject> JehlaPost(const QString& url, const QByteArray& body, YWapiConfig* config,
                               const TWapiTransport& transport, TJehlaOutcomeEvaluator* evaluator)
{
    const PureRef<YPureData> content = PureNew<TPureData>(body);
    const PureRef<YWapiRequest> request = TWapiRequest::New(TWapiMethod::Post, url, content.get(), config);
    const PureRef<YWapiOutcome> outcome = PureNew<TWapiWebCall>(request, transport)->Execute();
    PureRef<YPureObject> result;
    outcome->Accept(evaluator, result);
    // The evaluator returns a failure as an ordinary result object, so only its interface tells it
    // from an answer; the visit must have set result.
    if (const PureRef<YJehlaOperationError> error = result->TryAs<YJehlaOperationError>())
        throw EJehlaOperationError::Create(error.get());
    return result;
}

PureRef<YJehlaOperationError> JehlaOperationErrorOf(const std::exception& error)
{
    if (const auto* operation = dynamic_cast<const EJehlaOperationError*>(&error))
        return operation->GetError();
    return TJehlaOperationError::CreateFromException(error);
}
