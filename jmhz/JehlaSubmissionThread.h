#pragma once

#include "jmhz/JehlaSubmission.h"

#include <cstdint>
#include <functional>

// The worker of one processing pass of a submission and its calls to the
// GUI thread.

// What the worker itself asks of the GUI thread beyond its exchanges' calls.
class YJehlaSupervisorCallbacks : public virtual YJehlaMonitorCallbacks
{
    PURE_INTERFACE("{4F92A6D1-08E3-4B5C-A7F0-D1C28E63B954}")
public:
    // Nil when the submission was stored, else why it was not.
    virtual PureRef<YJehlaOperationError> StoreSubmission() = 0;
    virtual void Finish(YJehlaOperationError* processError, YJehlaSubmissionReport* report) = 0;
};

enum class TJehlaCallKind : std::uint8_t { StepBegin, StepEnd, SignAndEncrypt, GetDataBoxLogin, StoreSubmission, Finish };

// Carries one call at a time from the worker to the submission on the GUI
// thread, which it reaches through a weak reference resolved there: a call
// to a submission that is gone is dropped and its result stays nil.
class TJehlaSubmissionThreadCallbacks : public TPureObject, public virtual YJehlaSupervisorCallbacks
{
    PURE_CLASS(TJehlaSubmissionThreadCallbacks, TPureObject, YJehlaSupervisorCallbacks, YJehlaMonitorCallbacks)
public:
    // Synchronize runs its call on the GUI thread and returns when it has run;
    // pause is the worker's wait after a step line.
    TJehlaSubmissionThreadCallbacks(YJehlaSubmissionCallbacks* submission,
                                    std::function<void(const std::function<void()>&)> synchronize,
                                    std::function<void(int milliseconds)> pause);

    void StepBegin(int imageIndex, const QString& text) override;
    void StepEnd(const QString& text) override;
    PureRef<YPureObject> SignAndEncrypt(const TJehlaHandlingPayload& payload) override;
    PureRef<YPureObject> GetDataBoxLogin() override;
    PureRef<YJehlaOperationError> StoreSubmission() override;
    void Finish(YJehlaOperationError* processError, YJehlaSubmissionReport* report) override;

    // The pause after a step line, in milliseconds.
    static constexpr int StepPause = 800;

private:
    // Runs the call of the fields on the GUI thread, then empties them.
    void Call(TJehlaCallKind kind);
    // On the GUI thread.
    void Dispatch();

    const PureRef<YPureWeakReference> FSubmission;
    const std::function<void(const std::function<void()>&)> FSynchronize;
    const std::function<void(int milliseconds)> FPause;
    TJehlaCallKind FCallKind = TJehlaCallKind::StepBegin;
    QString FText;
    int FImageIndex = 0;
    PureRef<YPureObject> FResult;
    PureRef<YJehlaOperationError> FProcessError;
    PureRef<YJehlaSubmissionReport> FReport;
    const TJehlaHandlingPayload* FPayload = nullptr;
};

// One processing pass of a submission's situation, run on a worker thread of
// its own: the pass, the store of the submission whatever its outcome, a
// short wait after a pass without error (cut short by the cancel flag), the
// report and the end of the pass on the GUI thread.
class TJehlaSubmissionThread
{
public:
    // On the GUI thread: builds the callbacks and the proxy routing.
    TJehlaSubmissionThread(PureRef<YJehlaSituation> situation, YJehlaSubmissionCallbacks* submission,
                           PureRef<YJehlaThreadMediator> mediator, std::function<void(int milliseconds)> pause);

    // The pass on the worker. Returns the report handed to Finish; an
    // exception that escapes it is the caller's to end the pass with.
    PureRef<YPureObject> Execute();

    // The checks of the final wait and the pause between two.
    static constexpr int FinalWaitChecks = 11;
    static constexpr int FinalWaitPause = 100;

    // Starts the pass of the submission on a worker (GUI thread). The worker
    // holds the submission until the pass has ended, so that every pass is
    // stored; the submission is let go on the GUI thread.
    static void Start(YJehlaSubmission* submission, PureRef<YJehlaSituation> situation,
                      PureRef<YJehlaThreadMediator> mediator, std::function<void(int milliseconds)> pause);

private:
    const PureRef<YJehlaSituation> FSituation;
    const PureRef<YJehlaThreadMediator> FMediator;
    const std::function<void(int milliseconds)> FPause;
    const PureRef<YJehlaSupervisorCallbacks> FCallbacks;
    const PureRef<YProxyConfig> FRouting;
};
