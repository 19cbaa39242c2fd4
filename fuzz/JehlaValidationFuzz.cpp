// The online validation's reading of the service's answer: whatever comes
// back, the evaluator never raises and gives an operation error with a
// title and details, the marker of a passed report, or a protocol. In a
// protocol every component report names a component the report holds and has
// errors, every error has a text, and the errors add up to the answer's
// "Chyba" items.
//
// Input: the answer's body; a line "----"; the report that was checked.

#include "FuzzSupport.h"

#include "channels/wapi/TWapiResponse.h"
#include "foundation/object/Exception.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaEvaluators.h"
#include "jmhz/JehlaValidationProtocol.h"

namespace {

PureRef<YPureObject> Evaluate(const QByteArray& answer, YJehlaDocument* document)
{
    const PureRef<YWapiRequest> request =
        TWapiRequest::New(TWapiMethod::Post, QStringLiteral("https://127.0.0.1/ePodaniValidace.svc"),
                          PureNew<TPureData>().get(), PureNew<TWapiConfig>().get());
    const PureRef<YWapiOutcome> outcome = TWapiOutcome::SuccessHttpResponse(
        PureNew<TWapiResponse>(200, QStringLiteral("OK"), PureNew<TPureData>(answer).get(), QString()).get(), nullptr,
        request.get());
    PureRef<YPureObject> result;
    outcome->Accept(PureNew<TJehlaValidationEvaluator>(PureRef<YJehlaDocument>(document)).get(), result);
    return result;
}

int CountErrors(YJehlaValidationProtocol* protocol, YJehlaDocument* document)
{
    int count = protocol->GetErrors()->GetCount();
    const PureRef<YJehlaComponentReportList> reports = protocol->GetComponentReports();
    for (int index = 0; index < reports->GetCount(); ++index) {
        const PureRef<YJehlaComponentReport> report = reports->GetReport(index);
        if (!document->HasComponent(report->GetLocator().get()))
            FuzzFailure("a component report names a component of the report", report->GetLocator()->GetKey());
        if (report->GetErrors()->GetCount() == 0)
            FuzzFailure("a component report has errors");
        count += report->GetErrors()->GetCount();
        for (int error = 0; error < report->GetErrors()->GetCount(); ++error)
            if (report->GetErrors()->GetError(error)->GetText().isEmpty())
                FuzzFailure("every error has a text");
    }
    for (int error = 0; error < protocol->GetErrors()->GetCount(); ++error)
        if (protocol->GetErrors()->GetError(error)->GetText().isEmpty())
            FuzzFailure("every error has a text");
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts = FuzzInputParts(FuzzInput(data, size));
    TXmlDocument report = TXmlDocument::Create();
    if (!report.LoadUtf8(parts.value(1)))
        report = TXmlDocument::Create();
    const PureRef<YJehlaDocument> document = TJehlaDocument::Create(report);
    PureRef<YPureObject> result;
    try {
        result = Evaluate(parts.value(0), document.get());
    } catch (const std::exception& failure) {
        FuzzFailure("the evaluator never raises", ExceptionMessage(failure));
    }
    if (!result)
        FuzzFailure("every answer gives a result");
    if (const PureRef<YJehlaOperationError> error = result->TryAs<YJehlaOperationError>()) {
        if (error->GetTitle().isEmpty() || error->GetDetails()->GetCount() == 0)
            FuzzFailure("an error has a title and details");
        return 0;
    }
    const PureRef<YJehlaValidationProtocol> protocol = result->TryAs<YJehlaValidationProtocol>();
    if (!protocol)
        return 0;
    TXmlDocument answer = TXmlDocument::Create();
    if (!answer.LoadXml(protocol->GetXmlText()))
        FuzzFailure("the protocol's answer loads again");
    answer.AddSelectionNamespace(QStringLiteral("soap"), JehlaSoapNamespace);
    answer.AddSelectionNamespace(QStringLiteral("content"), JehlaValidationNamespace);
    const int items =
        static_cast<int>(answer.AsNode()
                             .SelectNodes(QStringLiteral("soap:Envelope/soap:Body/content:ValidujPodaniOdpoved/content:Chyba"))
                             .size());
    if (CountErrors(protocol.get(), document.get()) != items)
        FuzzFailure("the errors add up to the answer's items");
    return 0;
}
