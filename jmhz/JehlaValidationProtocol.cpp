/*
 * Sorts the errors of a validation answer into two places: a report for each component the
 * document holds, and one list for the submission as a whole. Build creates the protocol over the
 * answer, selects the error elements and passes them one at a time to Add, which reads the fields
 * and files each error in exactly one of the two. The document is only asked whether a component
 * exists.
 */
#include "jmhz/JehlaValidationProtocol.h"

#include "foundation/object/Pure.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaTexts.h"

#include <limits>

namespace {

// A missing child and an empty one both give an empty string, so callers need only one test. The
// "content" prefix resolves through the selection namespaces set on the answer.
QString ChildText(const TXmlNode& node, const QString& name)
{
    const TXmlNode child = node.SelectSingleNode(QStringLiteral("content:") + name);
    return child ? child.Text() : QString();
}

// The service's number of the error; one that is no integer reads as the
// smallest integer, as the authority's catalogue has no such code.
int ErrorCode(const QString& text)
{
    bool ok = false;
    const int code = text.toInt(&ok);
    return ok ? code : std::numeric_limits<int>::min();
}

} // namespace

TJehlaValidationProtocol::TJehlaValidationProtocol(TXmlDocument answer)
    : FAnswer(std::move(answer)),
      FErrors(PureNew<TJehlaProcessingErrorList>()),
      FComponentReports(PureNew<TJehlaComponentReportList>())
{
}

PureRef<YJehlaValidationProtocol> TJehlaValidationProtocol::Build(const TXmlDocument& answer,
                                                                  YJehlaDocument* document)
{
    const PureRef<TJehlaValidationProtocol> protocol = PureNew<TJehlaValidationProtocol>(answer);
    // An answer without such elements gives a protocol whose two lists are both empty.
    for (const TXmlNode& error : answer.AsNode().SelectNodes(
             QStringLiteral("soap:Envelope/soap:Body/content:ValidujPodaniOdpoved/content:Chyba")))
        protocol->Add(error, document);
    return protocol;
}

void TJehlaValidationProtocol::Add(const TXmlNode& error, YJehlaDocument* document)
{
    const QString identification = ChildText(error, QStringLiteral("FormularIdentifikace"));
    // Trimming comes before the test, so a description of blanks alone also gets the replacement
    // text.
    QString text = ChildText(error, QStringLiteral("Popis")).trimmed();
    if (text.isEmpty())
        text = JehlaText(TJehlaText::MissingDescriptionText);
    const int code = ErrorCode(ChildText(error, QStringLiteral("Kod")).trimmed());

    const PureRef<YJehlaLocator> locator = JehlaLocatorFromAnswer(identification.trimmed());
    // The locator is tested first because HasComponent is asked only about an identification that
    // could be read.
    if (locator && document->HasComponent(locator.get())) {
        // Later errors of the same component join the report its first error created, so a
        // component never gets two reports here.
        PureRef<YJehlaComponentReport> report = FComponentReports->FindByLocator(locator.get());
        if (!report) {
            report = PureNew<TJehlaComponentReport>(locator, PureNew<TJehlaProcessingErrorList>(),
                                                    TJehlaComponentResult::Rejected,
                                                    JehlaText(TJehlaText::RejectedFormText));
            FComponentReports->Add(report.get());
        }
        report->GetErrors()->Add(PureNew<TJehlaProcessingError>(text, code, TJehlaErrorKind::Unknown).get());
        return;
    }
    // Without a component of its own the error must say where it belongs.
    const QString category = ChildText(error, QStringLiteral("Kategorie")).trimmed();
    // With category "A", identification "7" and text "x" the error reads "A(7): x"; without an
    // identification it reads "A: x".
    if (category != QLatin1String("Podani"))
        text = identification.isEmpty() ? PureFormat(QStringLiteral("%s: %s"), category, text)
                                        : PureFormat(QStringLiteral("%s(%s): %s"), category, identification, text);
    FErrors->Add(PureNew<TJehlaProcessingError>(text, code, TJehlaErrorKind::Unknown).get());
}
