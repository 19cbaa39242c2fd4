/*
 * Builds the reports that windows read about a submission and its shipments. CreateFromShipments
 * turns a shipment list into a report list, which can be narrowed to the reports with a protocol.
 * An available report takes over a filled field structure and replaces its nil lists once, at
 * construction, so readers need no nil test for them.
 */
#include "jmhz/JehlaSubmissionReport.h"

#include "foundation/text/PureFormat.h"

PureRef<YJehlaShipmentReportList> TJehlaShipmentReportList::CreateFromShipments(YJehlaShipmentList* shipments)
{
    const int count = shipments->GetCount();
    const PureRef<TJehlaShipmentReportList> list = PureNew<TJehlaShipmentReportList>(count);
    for (int index = 0; index < count; ++index)
        list->Add(shipments->GetShipment(index)->CreateReport(count).get());
    return list;
}

PureRef<YJehlaShipmentReport> TJehlaShipmentReportList::GetReport(int index)
{
    return JehlaItemAs<YJehlaShipmentReport>(GetItem(index));
}

// Reports must not be nil, as each is asked for its protocol. With protocols at 0 and 2 of three
// reports, the new list holds those two, now at 0 and 1.
PureRef<YJehlaShipmentReportList> TJehlaShipmentReportList::GetReportsWithProtocol()
{
    const PureRef<TJehlaShipmentReportList> list = PureNew<TJehlaShipmentReportList>();
    for (int index = 0; index < GetCount(); ++index)
        if (const PureRef<YJehlaShipmentReport> report = GetReport(index); report->GetProtocol())
            list->Add(report.get());
    return list;
}

PureRef<TPureList> TJehlaShipmentReportList::CreateSized(int capacity)
{
    return PureNew<TJehlaShipmentReportList>(capacity);
}

namespace {

template <class L, class I>
PureRef<I> OrEmpty(PureRef<I> list)
{
    return list ? list : PureRef<I>(PureNew<L>());
}

} // namespace

TJehlaAvailableSubmissionReport::TJehlaAvailableSubmissionReport(TJehlaSubmissionReportFields fields)
    : F([&fields] {
          fields.Errors = OrEmpty<TJehlaProcessingErrorList>(std::move(fields.Errors));
          fields.ComponentReports = OrEmpty<TJehlaComponentReportList>(std::move(fields.ComponentReports));
          fields.Identifications = OrEmpty<TJehlaEmploymentIdentificationList>(std::move(fields.Identifications));
          fields.ShipmentReports = OrEmpty<TJehlaShipmentReportList>(std::move(fields.ShipmentReports));
          return std::move(fields);
      }())
{
}

QString TJehlaAvailableSubmissionReport::ToString()
{
    return PureFormat(QStringLiteral("State=%s, Headline=%s, Errors=%d, ComponentReports=%d, Identifications=%d"),
                      JehlaName(F.State), F.Headline, F.Errors->GetCount(), F.ComponentReports->GetCount(),
                      F.Identifications->GetCount());
}

QString TJehlaUnavailableSubmissionReport::ToString()
{
    return PureFormat(QStringLiteral("Unavailable: %s"), FError ? FError->ToString() : QString());
}
