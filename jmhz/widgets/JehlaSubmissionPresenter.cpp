/*
 * Relays a submission's progress to the window and the user's abort to the submission. SetView
 * makes the presenter the progress observer, Start launches the pass, and the callbacks fill the
 * step list until SubmissionFinished closes the window. Without a view the callbacks leave the
 * list alone.
 */
#include "jmhz/widgets/JehlaSubmissionPresenter.h"

#include "jmhz/JehlaOperationError.h"
#include "ui/commands/TMethodUserCommand.h"

TJehlaSubmissionPresenter::TJehlaSubmissionPresenter(PureRef<YJehlaSubmission> submission,
                                                     PureRef<YPureObject> manager)
    : FSubmission(std::move(submission)), FManager(std::move(manager))
{
}

void TJehlaSubmissionPresenter::SetView(YJehlaSubmissionView* view)
{
    FView = view;
    if (!FView) {
        FSubmission->SetProgressObserver(nullptr);
        return;
    }
    FSubmission->SetProgressObserver(this);
    FAborting = false;
    FView->UpdateAbortButton();
    FView->ClearSteps();
}

void TJehlaSubmissionPresenter::Start()
{
    FSubmission->StartSubmissionThread();
    // Each pass starts with the abort available again, even after an earlier one was aborted.
    FAborting = false;
    if (FView)
        FView->UpdateAbortButton();
}

PureRef<YUserCommand> TJehlaSubmissionPresenter::GetAbortCommand()
{
    // The enabled state is fixed when the command is made, so the view must fetch a new one after
    // FAborting changes.
    return PureNew<TMethodUserCommand>(PureRef<YPureObject>(this), TUserCommandMethod(this, &TJehlaSubmissionPresenter::Abort),
                                       QString(), QString(), QString(), !FAborting, false);
}

void TJehlaSubmissionPresenter::Abort()
{
    FSubmission->Abort();
    FAborting = true;
    if (FView)
        FView->UpdateAbortButton();
}

void TJehlaSubmissionPresenter::SubmissionStarted()
{
    if (FView)
        FView->ClearSteps();
}

void TJehlaSubmissionPresenter::StepBegin(int imageIndex, const QString& text)
{
    if (FView)
        FView->AddStep(imageIndex, text);
}

void TJehlaSubmissionPresenter::StepEnd(const QString& text)
{
    if (FView)
        FView->EndStep(text);
}

void TJehlaSubmissionPresenter::SubmissionFinished(YJehlaOperationError* error)
{
    if (FView)
        FView->EndStep(QString());
    if (error)
        ShowJehlaOperationError(error);
    // Tested again because the view may be detached while the error is displayed.
    if (FView)
        FView->CloseView();
}
