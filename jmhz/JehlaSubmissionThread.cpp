/*
 * Runs one processing pass of a submission on a worker and relays its calls to the GUI thread.
 * TJehlaSubmissionThread::Start hands Execute to a worker, and Execute processes the situation,
 * stores the submission, waits briefly and ends the pass through TJehlaSubmissionThreadCallbacks.
 * There each method puts its arguments into fields, blocks while Dispatch uses them on the GUI
 * thread, and takes the answer from the same fields. No lock guards those fields: the blocking
 * call alone keeps the two threads apart, so one call has to end before the next begins.
 */
#include "jmhz/JehlaSubmissionThread.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaProxyRouting.h"
#include "jmhz/JehlaWorker.h"

namespace {

// An EJehlaOperationError already carries a complete error, which is passed on unchanged; an
// exception of another type gets a new error built from it.
PureRef<YJehlaOperationError> ErrorOf(const std::exception& error)
{
    if (const auto* operation = dynamic_cast<const EJehlaOperationError*>(&error))
        return operation->GetError();
    return TJehlaOperationError::CreateFromException(error);
}

} // namespace

TJehlaSubmissionThreadCallbacks::TJehlaSubmissionThreadCallbacks(
    YJehlaSubmissionCallbacks* submission, std::function<void(const std::function<void()>&)> synchronize,
    std::function<void(int milliseconds)> pause)
    : FSubmission(WeakReferenceOf(submission)), FSynchronize(std::move(synchronize)), FPause(std::move(pause))
{
}

// The calling method fills the fields beforehand and empties them afterwards. That works only
// because FSynchronize returns after Dispatch has run; a synchronizer that merely queued the call
// would let Dispatch read cleared fields.
void TJehlaSubmissionThreadCallbacks::Call(TJehlaCallKind kind)
{
    FCallKind = kind;
    FSynchronize([this] { Dispatch(); });
}

void TJehlaSubmissionThreadCallbacks::Dispatch()
{
    // Runs inside Qt's event handling, which no exception may cross.
    GuardedCall(QStringLiteral("TJehlaSubmissionThreadCallbacks"), [this] {
        // The weak reference is resolved here, on the GUI thread, and the strong one keeps the
        // submission alive until the call is over.
        const PureRef<YPureObject> target = WeakReferenceTarget(FSubmission.get());
        if (!target)
            return;
        const PureRef<YJehlaSubmissionCallbacks> submission = target->As<YJehlaSubmissionCallbacks>();
        try {
            switch (FCallKind) {
            case TJehlaCallKind::StepBegin:
                submission->StepBegin(FImageIndex, FText);
                break;
            case TJehlaCallKind::StepEnd:
                submission->StepEnd(FText);
                break;
            case TJehlaCallKind::SignAndEncrypt:
                FResult = submission->SignAndEncrypt(*FPayload);
                break;
            case TJehlaCallKind::GetDataBoxLogin:
                FResult = submission->GetDataBoxLogin();
                break;
            case TJehlaCallKind::StoreSubmission:
                submission->StoreNow();
                break;
            case TJehlaCallKind::Finish:
                submission->Finish(FProcessError.get(), FReport.get());
                break;
            }
        } catch (const std::exception& e) {
            // A call that failed answers nil, just as one whose submission is gone, so the worker
            // has a single case of a missing answer to handle.
            FResult = nullptr;
            // A failed store is the pass's error, told once with its end:
            // shown here too, it would read as two failures.
            if (FCallKind == TJehlaCallKind::StoreSubmission)
                FProcessError = ErrorOf(e);
            else
                ShowJehlaOperationError(TJehlaOperationError::CreateFromException(e).get());
        }
    });
}

void TJehlaSubmissionThreadCallbacks::StepBegin(int imageIndex, const QString& text)
{
    FImageIndex = imageIndex;
    FText = text;
    Call(TJehlaCallKind::StepBegin);
    FImageIndex = 0;
    FText.clear();
    // Runs on the worker after the GUI call has returned, so the step line stays readable for 800
    // ms while the GUI thread remains free.
    FPause(StepPause);
}

void TJehlaSubmissionThreadCallbacks::StepEnd(const QString& text)
{
    FText = text;
    Call(TJehlaCallKind::StepEnd);
    FText.clear();
}

PureRef<YPureObject> TJehlaSubmissionThreadCallbacks::SignAndEncrypt(const TJehlaHandlingPayload& payload)
{
    // Only the address is kept. The caller's payload outlives the blocking call, and the pointer
    // is cleared before the reference can end.
    FPayload = &payload;
    Call(TJehlaCallKind::SignAndEncrypt);
    FPayload = nullptr;
    // Taking the result also empties the field; otherwise a later call that is dropped would
    // return this answer as its own.
    return std::exchange(FResult, nullptr);
}

PureRef<YPureObject> TJehlaSubmissionThreadCallbacks::GetDataBoxLogin()
{
    Call(TJehlaCallKind::GetDataBoxLogin);
    return std::exchange(FResult, nullptr);
}

// FProcessError carries the store's error out here and the pass's error in for Finish. The
// exchange leaves it nil between the two uses.
PureRef<YJehlaOperationError> TJehlaSubmissionThreadCallbacks::StoreSubmission()
{
    Call(TJehlaCallKind::StoreSubmission);
    return std::exchange(FProcessError, nullptr);
}

void TJehlaSubmissionThreadCallbacks::Finish(YJehlaOperationError* processError, YJehlaSubmissionReport* report)
{
    // The fields hold references of their own to both objects for as long as the GUI thread works
    // with them.
    FProcessError = PureRef<YJehlaOperationError>(processError);
    FReport = PureRef<YJehlaSubmissionReport>(report);
    Call(TJehlaCallKind::Finish);
    FProcessError = nullptr;
    FReport = nullptr;
}

// The pause is copied into FPause, not moved, because the callbacks are built from the same
// parameter afterwards.
TJehlaSubmissionThread::TJehlaSubmissionThread(PureRef<YJehlaSituation> situation,
                                               YJehlaSubmissionCallbacks* submission,
                                               PureRef<YJehlaThreadMediator> mediator,
                                               std::function<void(int milliseconds)> pause)
    : FSituation(std::move(situation)), FMediator(std::move(mediator)), FPause(pause),
      FCallbacks(PureNew<TJehlaSubmissionThreadCallbacks>(submission, &JehlaWorkers::Synchronize, pause)),
      FRouting(BuildProxyRouting())
{
}

PureRef<YPureObject> TJehlaSubmissionThread::Execute()
{
    PureRef<YJehlaOperationError> error = FSituation->Process(FMediator.get(), FCallbacks.get(), FRouting.get());
    // The store is asked for even when Process returned an error, and a store error then replaces
    // that one, since Finish takes a single error.
    if (PureRef<YJehlaOperationError> storeError = FCallbacks->StoreSubmission())
        error = std::move(storeError);
    // Up to 11 pauses of 100 ms, about 1.1 seconds in all. The flag is read before each pause, so
    // a cancel ends the wait within roughly one pause.
    if (!error)
        for (int check = 0; check < FinalWaitChecks && !FMediator->IsCancelled(); ++check)
            FPause(FinalWaitPause);
    const PureRef<YJehlaSubmissionReport> report = FSituation->GetReport();
    FCallbacks->Finish(error.get(), report.get());
    return report;
}

void TJehlaSubmissionThread::Start(YJehlaSubmission* submission, PureRef<YJehlaSituation> situation,
                                   PureRef<YJehlaThreadMediator> mediator, std::function<void(int milliseconds)> pause)
{
    // The callbacks hold the submission only weakly. This reference, captured by the completion
    // below, is what keeps it there for the store and for Finish.
    const PureRef<YJehlaSubmission> held(submission);
    auto thread = std::make_shared<TJehlaSubmissionThread>(std::move(situation),
                                                            submission->As<YJehlaSubmissionCallbacks>().get(),
                                                            std::move(mediator), std::move(pause));
    JehlaWorkers::Run([thread] { return thread->Execute(); },
                      [held](YPureObject* result) {
                          // An exception escaped the pass before its end was told:
                          // the pass ends here, so that the submission is idle again.
                          if (const PureRef<YJehlaOperationError> error = result->TryAs<YJehlaOperationError>()) {
                              // Read before Finish is called, so that the decision does not depend
                              // on what Finish does to the observer.
                              const bool observed = static_cast<bool>(held->GetProgressObserver());
                              held->As<YJehlaSubmissionCallbacks>()->Finish(
                                  error.get(), PureNew<TJehlaUnavailableSubmissionReport>(error).get());
                              // The progress window shows the error; without one it
                              // would go untold.
                              if (!observed)
                                  ShowJehlaOperationError(error.get());
                          }
                      });
}
