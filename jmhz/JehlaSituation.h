#pragma once

#include "jmhz/Jehla.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaQuery.h"
#include "jmhz/JehlaShipment.h"
#include "jmhz/JehlaSubmissionReport.h"
#include "jmhz/JehlaThreadMediator.h"

#include <functional>

// Where a submission stands on its way through the authority's systems: its
// shipments with their protocols, the status queries and the time of the
// last check. One processing pass at a time moves it on (on the
// submission's worker); its report tells the user where it stands.

// What a situation takes from outside and tests replace: the clock of the
// last check, the shipments of a document and the making of a status query.
struct TJehlaSituationSeams
{
    std::function<TDateTime()> Clock;
    std::function<PureRef<YJehlaShipmentList>(YJehlaDocument* document, YJehlaChannel* channel)> CreateShipments;
    std::function<PureRef<YJehlaQuery>(YJehlaSeason* season, YJehlaChannel* channel, const QString& title,
                                       const QString& variableSymbol)>
        CreateQuery;

    static TJehlaSituationSeams Standard();
};

class YJehlaSituation : public virtual YPureObject
{
    PURE_INTERFACE("{81B5E2D4-0C7A-4F39-9E62-D3A14B8F5C07}")
public:
    virtual TJehlaSituationState GetState() = 0;
    virtual void SetState(TJehlaSituationState value) = 0;
    virtual PureRef<YJehlaChannel> GetChannel() = 0;
    virtual void SetChannel(YJehlaChannel* value) = 0;
    virtual TDateTime GetLastCheckTime() = 0;
    virtual void SetLastCheckTime(TDateTime value) = 0;
    virtual PureRef<YJehlaDocument> GetDocument() = 0;
    virtual void SetDocument(YJehlaDocument* value) = 0;
    virtual PureRef<YJehlaShipmentList> GetShipments() = 0;
    virtual void SetShipments(YJehlaShipmentList* value) = 0;
    virtual PureRef<YJehlaQuery> GetCurrentQuery() = 0;
    virtual void SetCurrentQuery(YJehlaQuery* value) = 0;
    virtual PureRef<YJehlaQuery> GetPreviousQuery() = 0;
    virtual void SetPreviousQuery(YJehlaQuery* value) = 0;
    // The overall result of the state; the value past the last for a state
    // that is none.
    virtual TJehlaSubmissionState GetSubmissionState() = 0;
    // The first shipment's sent time; 0 without shipments.
    virtual TDateTime GetShipmentTime() = 0;
    // Never raises: a failure gives the unavailable report with its error.
    virtual PureRef<YJehlaSubmissionReport> GetReport() = 0;
    virtual PureRef<YJehlaShipmentReportList> GetShipmentReports() = 0;
    virtual PureRef<YJehlaQueryReport> GetCurrentQueryReport() = 0;
    virtual PureRef<YJehlaQueryReport> GetPreviousQueryReport() = 0;
    // One processing pass; its failure is the result, never raised. The
    // mediator is not asked: a pass always runs to its end.
    virtual PureRef<YJehlaOperationError> Process(YJehlaThreadMediator* mediator, YJehlaMonitorCallbacks* callbacks,
                                                  YProxyConfig* routing) = 0;
};

class TJehlaSituation : public TPureObject, public virtual YJehlaSituation
{
    PURE_CLASS(TJehlaSituation, TPureObject, YJehlaSituation)
public:
    explicit TJehlaSituation(TJehlaSituationSeams seams = TJehlaSituationSeams::Standard());

    TJehlaSituationState GetState() override { return FState; }
    void SetState(TJehlaSituationState value) override { FState = value; }
    PureRef<YJehlaChannel> GetChannel() override { return FChannel; }
    void SetChannel(YJehlaChannel* value) override { FChannel = PureRef<YJehlaChannel>(value); }
    TDateTime GetLastCheckTime() override { return FLastCheckTime; }
    void SetLastCheckTime(TDateTime value) override { FLastCheckTime = value; }
    PureRef<YJehlaDocument> GetDocument() override { return FDocument; }
    void SetDocument(YJehlaDocument* value) override { FDocument = PureRef<YJehlaDocument>(value); }
    PureRef<YJehlaShipmentList> GetShipments() override { return FShipments; }
    void SetShipments(YJehlaShipmentList* value) override { FShipments = PureRef<YJehlaShipmentList>(value); }
    PureRef<YJehlaQuery> GetCurrentQuery() override { return FCurrentQuery; }
    void SetCurrentQuery(YJehlaQuery* value) override { FCurrentQuery = PureRef<YJehlaQuery>(value); }
    PureRef<YJehlaQuery> GetPreviousQuery() override { return FPreviousQuery; }
    void SetPreviousQuery(YJehlaQuery* value) override { FPreviousQuery = PureRef<YJehlaQuery>(value); }
    TJehlaSubmissionState GetSubmissionState() override;
    TDateTime GetShipmentTime() override;
    PureRef<YJehlaSubmissionReport> GetReport() override;
    PureRef<YJehlaShipmentReportList> GetShipmentReports() override;
    PureRef<YJehlaQueryReport> GetCurrentQueryReport() override;
    PureRef<YJehlaQueryReport> GetPreviousQueryReport() override;
    PureRef<YJehlaOperationError> Process(YJehlaThreadMediator* mediator, YJehlaMonitorCallbacks* callbacks,
                                          YProxyConfig* routing) override;
    QString ToString() override;

    // The steps of one pass; raises what the exchanges raise.
    void ProcessSituation(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing);
    // The next status query: the previous one reused, or a new one, reset to
    // count its wait from the last accepted query.
    void NewQuery();
    void SetSeams(TJehlaSituationSeams seams) { FSeams = std::move(seams); }

private:
    // Raises when the report cannot be made.
    PureRef<YJehlaSubmissionReport> MakeReport();
    // The answer that holds the submission's protocol: the current query's,
    // or the previous one's while the current has none; nil without either.
    PureRef<YJehlaProcessingStatus> ReportedStatus();
    PureRef<YJehlaProcessingProtocol> ReportedProtocol();
    QString SubmissionIdentifier();
    QString LastCheck();
    QString Waiting();
    PureRef<YJehlaEmploymentIdentificationList> AssignedIdentifications();

    TJehlaSituationSeams FSeams;
    TJehlaSituationState FState = TJehlaSituationState::ReadyToSubmit;
    PureRef<YJehlaChannel> FChannel;
    TDateTime FLastCheckTime = 0;
    PureRef<YJehlaDocument> FDocument;
    PureRef<YJehlaShipmentList> FShipments = PureNew<TJehlaShipmentList>();
    PureRef<YJehlaQuery> FCurrentQuery;
    PureRef<YJehlaQuery> FPreviousQuery;
};

// The texts of the situation's reports that are built of parts: the check's
// time in the locale's short date and long time, the contact advice with its
// two links (machine settings), the advice on fixing the report.
QString JehlaLastCheckText(TDateTime lastCheckTime);
// A moment in the locale's short date and long time.
QString JehlaDateTimeText(TDateTime value);
QString JehlaContactAdvice();
QString JehlaFixAdvice();
// The ministry's helpdesk form (MpsvHelpdeskFormUrl) with the label of the
// employer reports as its query; empty while the setting is.
QString JehlaHelpdeskFormUrl();
