/*
 * Sends a report to the validation service on a worker and turns the answer into a validation
 * state. TJehlaValidation::Start copies the report into a TJehlaValidationThread, whose Execute
 * builds the SOAP request, makes the web call and lets an evaluator read the outcome. The
 * completion then calls Finish or Fail, which set the state and tell the observer. Each run has
 * its own mediator, and a run whose mediator was cancelled has its result dropped.
 */
#include "jmhz/JehlaValidation.h"

#include "channels/Endpoints.h"
#include "channels/wapi/TWapiRequest.h"
#include "foundation/object/Pure.h"
#include "foundation/xml/MsXml.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaEvaluators.h"
#include "jmhz/JehlaExchange.h"
#include "jmhz/JehlaGuid.h"
#include "jmhz/JehlaProxyRouting.h"
#include "jmhz/JehlaTexts.h"
#include "jmhz/JehlaWorker.h"

#include <QXmlStreamWriter>

namespace {

const QString ValidationPath = QStringLiteral("/ePodaniValidace.svc");

PureRef<YWapiConfig> ValidationConfig(YProxyConfig* routing)
{
    const PureRef<YWapiConfig> config = PureNew<TWapiConfig>();
    config->SetProxy(routing);
    const PureRef<YWapiHeaders> headers = config->GetHeaders();
    headers->SetHeader(QStringLiteral("Content-Type"), QStringLiteral("text/xml; charset=utf-8"));
    // The inner quotes are part of the header's value: SOAPAction is sent as a quoted string.
    headers->SetHeader(QStringLiteral("SOAPAction"), QStringLiteral("\"ePodaniValidace\""));
    return config;
}

} // namespace

TJehlaValidationSeams TJehlaValidationSeams::Standard()
{
    // Only the GUID source and the transport are set here; the other seams keep what default
    // construction gives them.
    TJehlaValidationSeams seams;
    seams.NewGuid = NewUpperGuid;
    seams.Transport = JehlaWapiTransport;
    return seams;
}

QByteArray BuildJehlaValidationRequest(const TXmlDocument& report, TDateTime time, const QString& guid)
{
    // The envelope is written around the report's own markup: the report, the
    // bulk of the request, is serialised once and never copied into a tree.
    QByteArray head;
    QXmlStreamWriter writer(&head);
    writer.writeStartElement(QStringLiteral("soap:Envelope"));
    writer.writeAttribute(QStringLiteral("xmlns:soap"), JehlaSoapNamespace);
    writer.writeStartElement(QStringLiteral("soap:Body"));
    writer.writeStartElement(QStringLiteral("content:ValidujPodani"));
    writer.writeAttribute(QStringLiteral("xmlns:content"), JehlaValidationNamespace);
    // Besides adding the request's own data, the two text elements complete the start tag before
    // them. The writer leaves a start tag without its closing bracket until something follows it,
    // and the report's markup is appended without the writer's knowledge.
    writer.writeTextElement(QStringLiteral("content:PozadavekId"), guid);
    writer.writeTextElement(QStringLiteral("content:PozadavekCas"), DateTimeToXmlText(time));
    if (writer.hasError())
        throw EPureError(QStringLiteral("The head of the validation request could not be written."));
    // The three elements opened above are never ended through the writer, so their end tags are
    // added by hand, innermost first. A change to the elements above needs the same change here.
    return head + report.DocumentElement().Utf8Xml() + "</content:ValidujPodani></soap:Body></soap:Envelope>";
}

QString JehlaValidationUrl()
{
    return EndpointUrl(TEndpointHost::CsszValidation, ValidationPath);
}

TJehlaValidationThread::TJehlaValidationThread(TXmlDocument report, PureRef<YProxyConfig> routing,
                                               TJehlaValidationSeams seams)
    : FReport(std::move(report)), FRouting(std::move(routing)), FSeams(std::move(seams))
{
}

PureRef<YPureObject> TJehlaValidationThread::Execute()
{
    // BeforeCall is optional and runs on the worker, ahead of the setting check and the request.
    if (FSeams.BeforeCall)
        FSeams.BeforeCall();
    // Without a host there is no URL to call, so the run ends before a request is built. The error
    // is returned as the result, which the completion hands to Fail.
    if (ConfiguredEndpointHost(TEndpointHost::CsszValidation).isEmpty())
        return TJehlaOperationError::Create(
            JehlaText(TJehlaText::CommunicationErrorTitle), JehlaText(TJehlaText::ValidationHostMissingText),
            PureFormat(QStringLiteral("Setting \"%s\" is empty."), EndpointHostSetting(TEndpointHost::CsszValidation)));
    // The time and the GUID are taken anew for each run, so repeated validations of one report
    // carry different request identifiers.
    const PureRef<YPureData> body =
        PureNew<TPureData>(BuildJehlaValidationRequest(FReport, FSeams.Clock(), FSeams.NewGuid()));
    const PureRef<YWapiRequest> request =
        TWapiRequest::New(TWapiMethod::Post, JehlaValidationUrl(), body.get(), ValidationConfig(FRouting.get()).get());
    const PureRef<YWapiOutcome> outcome = PureNew<TWapiWebCall>(request, FSeams.Transport())->Execute();
    const PureRef<TJehlaValidationEvaluator> evaluator =
        PureNew<TJehlaValidationEvaluator>(TJehlaDocument::Create(FReport));
    PureRef<YPureObject> result;
    // The outcome calls the evaluator back for its own kind, and the evaluator's verdict is left
    // in result.
    outcome->Accept(evaluator.get(), result);
    return result;
}

TJehlaValidation::TJehlaValidation(TJehlaValidationSeams seams) : FSeams(std::move(seams)) {}

// Nil when no observer is set, when it is gone, or when the object does not implement the observer
// interface; callers test for it each time.
PureRef<YJehlaValidationObserver> TJehlaValidation::GetObserver()
{
    const PureRef<YPureObject> observer = WeakReferenceTarget(FObserver.get());
    return observer ? observer->TryAs<YJehlaValidationObserver>() : nullptr;
}

void TJehlaValidation::SetObserver(YPureObject* observer)
{
    FObserver = WeakReferenceOf(observer);
}

void TJehlaValidation::Start(YJehlaDocument* document)
{
    // A run still under way is cancelled first, while FMediator is still its own; once the field
    // is replaced below, that run could no longer be reached.
    Cancel();
    FState = TJehlaValidationState::Validating;
    FProtocol = nullptr;
    if (const PureRef<YJehlaValidationObserver> observer = GetObserver())
        observer->ValidationStarted();
    FMediator = PureNew<TJehlaThreadMediator>();
    // The run gets a report of its own, copied here while no worker reads
    // the original: two runs never share a tree.
    auto run = std::make_shared<TJehlaValidationThread>(document->CloneXml(), BuildProxyRouting(), FSeams);
    const PureRef<YPureWeakReference> validation = WeakReferenceOf(this);
    // The completion captures this run's mediator and not the field. After a restart the field
    // belongs to the new run, and a late result of the old one would pass the check below.
    const PureRef<YJehlaThreadMediator> mediator = FMediator;
    JehlaWorkers::Run([run] { return run->Execute(); },
                      [validation, mediator](YPureObject* result) {
                          const PureRef<YPureObject> target = WeakReferenceTarget(validation.get());
                          // The validation is held only weakly, so it may be destroyed during the
                          // call; the result is then dropped, as after a cancel.
                          if (!target || mediator->IsCancelled())
                              return;
                          const PureRef<YJehlaValidationCompletion> completion =
                              target->As<YJehlaValidationCompletion>();
                          if (const PureRef<YJehlaOperationError> error = result->TryAs<YJehlaOperationError>())
                              completion->Fail(error.get());
                          else
                              completion->Finish(result->TryAs<YJehlaValidationProtocol>().get());
                      });
}

// Sets the flag and returns without waiting. Execute does not look at the flag, so the web call
// runs to its end and its result is discarded on completion. The observer is not told.
void TJehlaValidation::Cancel()
{
    if (FState != TJehlaValidationState::Validating)
        return;
    FState = TJehlaValidationState::NotValidated;
    FMediator->Cancel();
}

// A nil protocol means that nothing was found wrong and gives Valid; a protocol gives Invalid.
// State and protocol are set before the observer is told, so it can read both from its callback.
void TJehlaValidation::Finish(YJehlaValidationProtocol* protocol)
{
    FState = protocol ? TJehlaValidationState::Invalid : TJehlaValidationState::Valid;
    FProtocol = PureRef<YJehlaValidationProtocol>(protocol);
    if (const PureRef<YJehlaValidationObserver> observer = GetObserver())
        observer->ValidationCompleted();
}

// A failed call says nothing about the report, so the state returns to NotValidated rather than
// Invalid, and the protocol stays nil as Start left it.
void TJehlaValidation::Fail(YJehlaOperationError* error)
{
    FState = TJehlaValidationState::NotValidated;
    if (const PureRef<YJehlaValidationObserver> observer = GetObserver())
        observer->ValidationFailed(error);
}
