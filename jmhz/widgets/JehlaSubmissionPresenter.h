#pragma once

#include "jmhz/JehlaManager.h"
#include "ui/commands/UserCommands.h"

// The progress window as its presenter drives it; every call on the GUI
// thread.
class YJehlaSubmissionView
{
public:
    // The abort button follows the presenter's abort command.
    virtual void UpdateAbortButton() = 0;
    virtual void ClearSteps() = 0;
    virtual void AddStep(int imageIndex, const QString& text) = 0;
    // Text may be empty: the step's line stays as it is.
    virtual void EndStep(const QString& text) = 0;
    virtual void CloseView() = 0;

protected:
    ~YJehlaSubmissionView() = default;
};

class YJehlaSubmissionPresenter : public virtual YPureObject
{
    PURE_INTERFACE("{13EAC9A0-ABDB-466F-A9C4-79714E7EC3EE}")
public:
    // Nil detaches: the submission then reports its progress to nobody.
    virtual void SetView(YJehlaSubmissionView* view) = 0;
    // One processing pass on the submission's worker; nothing while one runs.
    virtual void Start() = 0;
    // A new command, enabled until the user asked to abort.
    virtual PureRef<YUserCommand> GetAbortCommand() = 0;
};

// Runs one pass of a submission for the progress window and relays the
// worker's progress to it. The abort only sets the worker's cancel flag: the
// pass runs to its end and is stored.
class TJehlaSubmissionPresenter : public TPureObject,
                                  public virtual YJehlaSubmissionPresenter,
                                  public virtual YJehlaSubmissionProgressObserver
{
    PURE_CLASS(TJehlaSubmissionPresenter, TPureObject, YJehlaSubmissionPresenter, YJehlaSubmissionProgressObserver)
public:
    // The manager is kept alive with the presenter.
    TJehlaSubmissionPresenter(PureRef<YJehlaSubmission> submission, PureRef<YPureObject> manager);

    void SetView(YJehlaSubmissionView* view) override;
    void Start() override;
    PureRef<YUserCommand> GetAbortCommand() override;

    void SubmissionStarted() override;
    void StepBegin(int imageIndex, const QString& text) override;
    void StepEnd(const QString& text) override;
    void SubmissionFinished(YJehlaOperationError* error) override;

    bool IsAborting() const { return FAborting; }

private:
    void Abort();

    const PureRef<YJehlaSubmission> FSubmission;
    const PureRef<YPureObject> FManager;
    bool FAborting = false;
    YJehlaSubmissionView* FView = nullptr;
};
