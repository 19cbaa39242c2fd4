#pragma once

#include "jmhz/JehlaHeader.h"
#include "jmhz/JehlaSituation.h"
#include "jmhz/JehlaStorer.h"

#include <functional>

// A report on its way through one channel: the situation that knows where it
// stands, its Submissions row and the reports the windows show. Each user
// action runs one processing pass of the situation on a worker of its own
// (JehlaSubmissionThread.h), which reaches the submission through the calls
// of YJehlaSubmissionCallbacks on the GUI thread.

inline const QString JehlaSubmissionCategory = QStringLiteral("Submission");

// The three items of a submission's Metadata: the situation's state, its
// channel and the time of its last check.
struct TJehlaSubmissionMetadata
{
    TJehlaSituationState State = TJehlaSituationState::ReadyToSubmit;
    PureRef<YJehlaChannel> Channel;
    TDateTime LastCheckTime = 0;
};

// The state by name (empty for none), "ISDS" or "APEP", the time as text
// (empty for 0).
PureRef<YStringTreeNodeList> WriteJehlaSubmissionMetadata(const TJehlaSubmissionMetadata& metadata);
// A name that is no state reads as the value past the last. EDbaseError for
// a channel that no name gives, EConvertError for a time that is no time.
TJehlaSubmissionMetadata ReadJehlaSubmissionMetadata(YStringTreeNodeList* metadata, int id);

// The window presenter that follows a pass; every call on the GUI thread.
class YJehlaSubmissionProgressObserver : public virtual YPureObject
{
    PURE_INTERFACE("{F2A2B0BD-DD72-41F4-BFC7-4DDFBD6EFB11}")
public:
    virtual void SubmissionStarted() = 0;
    virtual void StepBegin(int imageIndex, const QString& text) = 0;
    virtual void StepEnd(const QString& text) = 0;
    // Error nil when the pass succeeded; the observer shows it and closes.
    virtual void SubmissionFinished(YJehlaOperationError* error) = 0;
};

// Told after every pass, on the GUI thread.
class YJehlaSubmissionStatusObserver : public virtual YPureObject
{
    PURE_INTERFACE("{6A0D83F2-1B5C-4E97-A2D4-C8F13E07B95A}")
public:
    virtual void SubmissionStatusChanged() = 0;
};

// The submission's side of its worker's calls, all on the GUI thread.
class YJehlaSubmissionCallbacks : public virtual YPureObject
{
    PURE_INTERFACE("{B7E41C09-5D28-4A6F-93B1-0E6C2D8F47A5}")
public:
    virtual void StepBegin(int imageIndex, const QString& text) = 0;
    virtual void StepEnd(const QString& text) = 0;
    // An APEP envelope or an operation error.
    virtual PureRef<YPureObject> SignAndEncrypt(const TJehlaHandlingPayload& payload) = 0;
    // The company's data-box login or an operation error.
    virtual PureRef<YPureObject> GetDataBoxLogin() = 0;
    // Stores the submission in a transaction of its own; raises its failure.
    virtual void StoreNow() = 0;
    virtual void Finish(YJehlaOperationError* processError, YJehlaSubmissionReport* report) = 0;
};

class YJehlaSubmission : public virtual YJehlaDbaseStorable
{
    PURE_INTERFACE("{C3F58A26-E91B-4D70-8B4E-27A6D0F193C8}")
public:
    virtual PureRef<YJehlaSubmissionProgressObserver> GetProgressObserver() = 0;
    // Held weakly; nil clears.
    virtual void SetProgressObserver(YPureObject* observer) = 0;
    virtual PureRef<YJehlaSubmissionStatusObserver> GetStatusObserver() = 0;
    virtual void SetStatusObserver(YPureObject* observer) = 0;
    // Nil for a restored submission until Attach.
    virtual PureRef<YJehlaSubmissionReport> GetSubmissionReport() = 0;
    virtual PureRef<YJehlaShipmentReportList> GetShipmentReports() = 0;
    virtual PureRef<YJehlaQueryReport> GetCurrentQueryReport() = 0;
    virtual PureRef<YJehlaQueryReport> GetPreviousQueryReport() = 0;
    // One processing pass on a new worker, unless one runs.
    virtual void StartSubmissionThread() = 0;
    // The running pass ends without its final wait; nothing when none runs.
    virtual void Abort() = 0;
    virtual bool IsRunning() = 0;
    // Completes a restored submission.
    virtual void Attach(YJehlaHeader* header, YJehlaDocument* document) = 0;
};

// What a submission takes from outside and tests replace: the worker's pause
// (the program's 800 ms after a step line and the 100 ms steps of the final
// wait) and the situation's seams.
struct TJehlaSubmissionSeams
{
    std::function<void(int milliseconds)> Pause;
    TJehlaSituationSeams Situation;

    static TJehlaSubmissionSeams Standard();
};

class TJehlaSubmission : public TJehlaDbaseStorable,
                         public virtual YJehlaSubmission,
                         public virtual YJehlaSubmissionCallbacks
{
    PURE_CLASS(TJehlaSubmission, TJehlaDbaseStorable, YJehlaSubmission, YJehlaSubmissionCallbacks,
               YJehlaDbaseStorable)
public:
    // An empty submission, for the storer's virtual constructor.
    TJehlaSubmission() = default;

    static PureRef<YJehlaSubmission> Create(YJehlaChannel* channel, YJehlaHeader* header, YJehlaDocument* document,
                                            TJehlaSubmissionSeams seams = TJehlaSubmissionSeams::Standard());

    PureRef<YJehlaSubmissionProgressObserver> GetProgressObserver() override;
    void SetProgressObserver(YPureObject* observer) override;
    PureRef<YJehlaSubmissionStatusObserver> GetStatusObserver() override;
    void SetStatusObserver(YPureObject* observer) override;
    PureRef<YJehlaSubmissionReport> GetSubmissionReport() override { return FSubmissionReport; }
    PureRef<YJehlaShipmentReportList> GetShipmentReports() override { return FShipmentReports; }
    PureRef<YJehlaQueryReport> GetCurrentQueryReport() override { return FCurrentQueryReport; }
    PureRef<YJehlaQueryReport> GetPreviousQueryReport() override { return FPreviousQueryReport; }
    void StartSubmissionThread() override;
    void Abort() override;
    bool IsRunning() override { return static_cast<bool>(FMediator); }
    void Attach(YJehlaHeader* header, YJehlaDocument* document) override;

    void StepBegin(int imageIndex, const QString& text) override;
    void StepEnd(const QString& text) override;
    PureRef<YPureObject> SignAndEncrypt(const TJehlaHandlingPayload& payload) override;
    PureRef<YPureObject> GetDataBoxLogin() override;
    void StoreNow() override;
    void Finish(YJehlaOperationError* processError, YJehlaSubmissionReport* report) override;

    // The header's state and sent time, its row, the submission's row, the
    // shipments' and the queries' rows, in the caller's transaction.
    void Store(YDbaseTransaction* transaction);
    int GetId() const { return FId; }
    const PureRef<YJehlaHeader>& GetHeader() const { return FHeader; }
    const PureRef<YJehlaSituation>& GetSituation() const { return FSituation; }
    void SetSeams(TJehlaSubmissionSeams seams);
    QString ToString() override;

protected:
    void ReadFromDbase(const TJehlaDbaseRow& row) override;

private:
    void Refresh(PureRef<YJehlaSubmissionReport> report);

    int FId = NullInteger;
    PureRef<YJehlaHeader> FHeader;
    PureRef<YJehlaSituation> FSituation;
    PureRef<YJehlaSubmissionReport> FSubmissionReport;
    PureRef<YJehlaShipmentReportList> FShipmentReports;
    PureRef<YJehlaQueryReport> FCurrentQueryReport;
    PureRef<YJehlaQueryReport> FPreviousQueryReport;
    PureRef<YJehlaThreadMediator> FMediator;
    PureRef<YPureWeakReference> FProgressObserver;
    PureRef<YPureWeakReference> FStatusObserver;
    TJehlaSubmissionSeams FSeams = TJehlaSubmissionSeams::Standard();
};
