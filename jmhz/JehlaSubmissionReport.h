#pragma once

#include "foundation/collections/TPureList.h"
#include "jmhz/JehlaComponents.h"
#include "jmhz/JehlaProcessingErrors.h"
#include "jmhz/JehlaQuery.h"
#include "jmhz/JehlaShipment.h"

// What a submission's situation says to the windows: the reports of its
// shipments, and the report of the submission as a whole, available or the
// failure that prevented it.

class YJehlaShipmentReportList : public virtual YPureList
{
    PURE_INTERFACE("{7C2A95E1-3F08-4B6D-A1E4-58D0C93B2F67}")
public:
    virtual PureRef<YJehlaShipmentReport> GetReport(int index) = 0;
    // A new list of the reports whose protocol is there, in order.
    virtual PureRef<YJehlaShipmentReportList> GetReportsWithProtocol() = 0;
};

class TJehlaShipmentReportList : public TPureList, public virtual YJehlaShipmentReportList
{
    PURE_CLASS(TJehlaShipmentReportList, TPureList, YJehlaShipmentReportList)
public:
    using TPureList::TPureList;

    // The report of each shipment, in order, made with the number of shipments.
    static PureRef<YJehlaShipmentReportList> CreateFromShipments(YJehlaShipmentList* shipments);

    PureRef<YJehlaShipmentReport> GetReport(int index) override;
    PureRef<YJehlaShipmentReportList> GetReportsWithProtocol() override;
    PureRef<TPureList> CreateSized(int capacity) override;
};

// Implemented by both reports; a reader asks for the interface to tell them
// apart.
class YJehlaSubmissionReport : public virtual YPureObject
{
    PURE_INTERFACE("{D14F6B82-9A3E-4C07-B5D1-2E8A70C46F93}")
};

class YJehlaAvailableSubmissionReport : public virtual YJehlaSubmissionReport
{
    PURE_INTERFACE("{3E8B1D47-C6F2-4A90-8D35-B7A02E914C6F}")
public:
    virtual TJehlaSituationState GetState() = 0;
    // Light HTML, the authority's texts escaped.
    virtual QString GetHeadline() = 0;
    // Plain text; may be empty.
    virtual QString GetStatusLine() = 0;
    // Light HTML; may be empty.
    virtual QString GetAdvice() = 0;
    virtual PureRef<YJehlaProcessingErrorList> GetErrors() = 0;
    virtual PureRef<YJehlaComponentReportList> GetComponentReports() = 0;
    virtual PureRef<YJehlaEmploymentIdentificationList> GetIdentifications() = 0;
    virtual PureRef<YJehlaShipmentReportList> GetShipmentReports() = 0;
    virtual PureRef<YJehlaQueryReport> GetCurrentQueryReport() = 0;
    virtual PureRef<YJehlaQueryReport> GetPreviousQueryReport() = 0;
};

class YJehlaUnavailableSubmissionReport : public virtual YJehlaSubmissionReport
{
    PURE_INTERFACE("{A9C03F58-72D1-4E6B-9B84-1F5E6D27A0C3}")
public:
    virtual PureRef<YJehlaOperationError> GetError() = 0;
};

// The fields of an available report, as the situation fills them.
struct TJehlaSubmissionReportFields
{
    TJehlaSituationState State = TJehlaSituationState::ReadyToSubmit;
    QString Headline;
    QString StatusLine;
    QString Advice;
    PureRef<YJehlaProcessingErrorList> Errors;
    PureRef<YJehlaComponentReportList> ComponentReports;
    PureRef<YJehlaEmploymentIdentificationList> Identifications;
    PureRef<YJehlaShipmentReportList> ShipmentReports;
    PureRef<YJehlaQueryReport> CurrentQueryReport;
    PureRef<YJehlaQueryReport> PreviousQueryReport;
};

class TJehlaAvailableSubmissionReport : public TPureObject, public virtual YJehlaAvailableSubmissionReport
{
    PURE_CLASS(TJehlaAvailableSubmissionReport, TPureObject, YJehlaAvailableSubmissionReport, YJehlaSubmissionReport)
public:
    // Lists left nil become empty ones.
    explicit TJehlaAvailableSubmissionReport(TJehlaSubmissionReportFields fields);

    TJehlaSituationState GetState() override { return F.State; }
    QString GetHeadline() override { return F.Headline; }
    QString GetStatusLine() override { return F.StatusLine; }
    QString GetAdvice() override { return F.Advice; }
    PureRef<YJehlaProcessingErrorList> GetErrors() override { return F.Errors; }
    PureRef<YJehlaComponentReportList> GetComponentReports() override { return F.ComponentReports; }
    PureRef<YJehlaEmploymentIdentificationList> GetIdentifications() override { return F.Identifications; }
    PureRef<YJehlaShipmentReportList> GetShipmentReports() override { return F.ShipmentReports; }
    PureRef<YJehlaQueryReport> GetCurrentQueryReport() override { return F.CurrentQueryReport; }
    PureRef<YJehlaQueryReport> GetPreviousQueryReport() override { return F.PreviousQueryReport; }
    QString ToString() override;

private:
    const TJehlaSubmissionReportFields F;
};

class TJehlaUnavailableSubmissionReport : public TPureObject, public virtual YJehlaUnavailableSubmissionReport
{
    PURE_CLASS(TJehlaUnavailableSubmissionReport, TPureObject, YJehlaUnavailableSubmissionReport,
               YJehlaSubmissionReport)
public:
    explicit TJehlaUnavailableSubmissionReport(PureRef<YJehlaOperationError> error) : FError(std::move(error)) {}

    PureRef<YJehlaOperationError> GetError() override { return FError; }
    QString ToString() override;

private:
    const PureRef<YJehlaOperationError> FError;
};
