// The shipment's processing protocol read from stored or received bytes:
// nothing raises but the message kind of an answer that names none; every
// error has a text, no code repeats among the shipment's errors nor among a
// component report's errors after its first (the first takes the number the
// answer gives beside the text, which a later error may carry too), every
// component report has errors, an identification names an employment, and
// the submission identifier holds only lower-case hexadecimal digits and
// hyphens. The stored bytes read back give the same protocol. The receipt
// of a shipment with this protocol, with or without its handling, is built
// whole from whatever the protocol holds.
//
// Input: the protocol's bytes.

#include "FuzzSupport.h"

#include "channels/govtalk/GovTalkTypes.h"
#include "foundation/object/NullValues.h"
#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaReceiptPresenter.h"
#include "jmhz/JehlaShipment.h"
#include "jmhz/JehlaShipmentProtocol.h"
#include "jmhz/JehlaSubmissionReport.h"
#include "tests/support/JehlaReportGenerator.h"

#include <QSet>
#include <QTemporaryDir>

namespace {

// Codes are unique from the error at firstUnique on.
void CheckErrors(YJehlaProcessingErrorList* errors, int firstUnique)
{
    QSet<int> codes;
    for (int index = 0; index < errors->GetCount(); ++index) {
        const PureRef<YJehlaProcessingError> error = errors->GetError(index);
        if (error->GetText().isEmpty())
            FuzzFailure("every error has a text");
        if (index < firstUnique)
            continue;
        if (codes.contains(error->GetCode()))
            FuzzFailure("no code repeats among the errors", QString::number(error->GetCode()));
        codes.insert(error->GetCode());
    }
}

// The stored report the receipts are of: three forms, made once.
YJehlaDocument* ReceiptDocument()
{
    static const PureRef<YJehlaDocument> document = [] {
        const QTemporaryDir folder;
        const QString fileName = folder.filePath(QStringLiteral("report.xml"));
        WriteJehlaReport(fileName, TJehlaTestReport());
        return TJehlaDocument::CreateFromFile(fileName);
    }();
    return document.get();
}

void CheckReceipt(const PureRef<YJehlaShipmentProtocol>& protocol)
{
    const PureRef<YJehlaHandlingReport> handlings[] = {
        nullptr, PureNew<TJehlaApepHandlingReport>(TJehlaHandlingState::Done, 0, nullptr, QStringLiteral("corr"))};
    for (const PureRef<YJehlaHandlingReport>& handling : handlings) {
        TJehlaSubmissionReportFields fields;
        fields.State = TJehlaSituationState::ShipmentRejected;
        fields.Errors = protocol->GetErrors();
        fields.ComponentReports = protocol->GetComponentReports();
        fields.Identifications = protocol->GetEmploymentIdentifications();
        const PureRef<TJehlaShipmentReportList> shipments = PureNew<TJehlaShipmentReportList>();
        shipments->Add(PureNew<TJehlaShipmentReport>(0, 1, handling, protocol, NullInteger).get());
        fields.ShipmentReports = shipments;
        TJehlaBrowserPage page;
        try {
            PureNew<TJehlaSubmissionReportPresenter>(PureNew<TJehlaAvailableSubmissionReport>(std::move(fields)),
                                                     PureRef<YJehlaDocument>(ReceiptDocument()))
                ->GetPage(page);
        } catch (const std::exception& failure) {
            FuzzFailure("building the receipt never raises", ExceptionMessage(failure));
        }
        if (!page.Html.endsWith(QStringLiteral("</html>")))
            FuzzFailure("the receipt is built whole");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = FuzzInput(data, size);
    PureRef<YJehlaShipmentProtocol> protocol;
    try {
        protocol = TJehlaShipmentProtocol::CreateFromData(DataOfByteArray(input).get());
        CheckErrors(protocol->GetErrors().get(), 0);
        const PureRef<YJehlaComponentReportList> reports = protocol->GetComponentReports();
        for (int index = 0; index < reports->GetCount(); ++index) {
            if (reports->GetReport(index)->GetErrors()->GetCount() == 0)
                FuzzFailure("every component report has errors");
            CheckErrors(reports->GetReport(index)->GetErrors().get(), 1);
        }
        const PureRef<YJehlaEmploymentIdentificationList> identifications = protocol->GetEmploymentIdentifications();
        for (int index = 0; index < identifications->GetCount(); ++index)
            if (identifications->GetIdentification(index)->GetLocator()->GetKind() != TJehlaComponentKind::Employment)
                FuzzFailure("an identification names an employment");
        for (const QChar c : protocol->GetSubmissionId())
            if (!QStringLiteral("0123456789abcdef-").contains(c))
                FuzzFailure("the identifier holds only lower-case hexadecimal digits and hyphens");
        if (protocol->HasOutcome() && protocol->GetSubmissionId().isEmpty())
            FuzzFailure("an outcome has an identifier");
    } catch (const std::exception& failure) {
        FuzzFailure("reading the protocol never raises", ExceptionMessage(failure));
    }
    try {
        protocol->IsRejected();
        CheckReceipt(protocol);
    } catch (const EGovTalkParseError&) {
        // An answer that names no known message kind.
    }
    const PureRef<YJehlaShipmentProtocol> again = TJehlaShipmentProtocol::CreateFromData(protocol->GetXmlData().get());
    if (!protocol->GetXmlText().isEmpty() && again->GetXmlText() != protocol->GetXmlText())
        FuzzFailure("the stored bytes read back as the same document");
    if (again->GetSubmissionId() != protocol->GetSubmissionId() || again->HasOutcome() != protocol->HasOutcome())
        FuzzFailure("the stored bytes read back as the same protocol");
    return 0;
}
