#pragma once

#include "jmhz/JehlaBrowserPresenter.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaSubmissionReport.h"

#include <functional>

class YJehlaHtmlBuilder;
class YJehlaHandlingReport;

// Puts a text on the clipboard; the windows register the system's clipboard.
using TJehlaCopyText = std::function<void(const QString& text)>;
void SetJehlaCopyText(TJehlaCopyText copyText);

// The receipt ("Doručenka") of a stored submission: where it stands, the
// errors found, the identifiers the authority assigned and every exchange.
class TJehlaSubmissionReportPresenter : public TJehlaBrowserPresenter
{
    PURE_CLASS(TJehlaSubmissionReportPresenter, TJehlaBrowserPresenter)
public:
    TJehlaSubmissionReportPresenter(PureRef<YJehlaSubmissionReport> report, PureRef<YJehlaDocument> document)
        : FReport(std::move(report)), FDocument(std::move(document))
    {
    }

    QString GetCaption() override { return QStringLiteral("Doručenka"); }
    // Raises what loading the earlier stored documents raises.
    void GetPage(TJehlaBrowserPage& page) override;

    // "link:<identifier>" puts the identifier on the clipboard.
    static void CopyLink(const QString& address);

private:
    // The document's component, or that of the earlier stored documents of
    // the report, which are read at the first miss.
    PureRef<YJehlaComponent> LookUp(YJehlaLocator* locator);
    void AddAvailableReport(YJehlaAvailableSubmissionReport* report, YJehlaHtmlBuilder* builder);
    void AddState(YJehlaAvailableSubmissionReport* report, YJehlaHtmlBuilder* builder);
    void AddErrors(YJehlaAvailableSubmissionReport* report, YJehlaHtmlBuilder* builder);
    void AddIdentifications(YJehlaEmploymentIdentificationList* identifications, YJehlaHtmlBuilder* builder);
    void AddShipment(YJehlaShipmentReport* shipment, YJehlaHtmlBuilder* builder);
    static void AddQuery(YJehlaQueryReport* query, const QString& which, YJehlaHtmlBuilder* builder);
    static void AddErrorPage(YJehlaOperationError* error, YJehlaHtmlBuilder* builder);

    const PureRef<YJehlaSubmissionReport> FReport;
    const PureRef<YJehlaDocument> FDocument;
    PureRef<YJehlaDocumentList> FEarlierDocuments;
};
