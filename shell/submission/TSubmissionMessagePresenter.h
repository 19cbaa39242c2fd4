#pragma once

#include "shell/submission/TMessagePresenter.h"
#include "shell/submission/TSubmissionHeaderFrame.h"
#include "store/TSubmission.h"

#include <QPointer>

class YSubmissionMessagePresenter : public virtual YMessagePresenter
{
    PURE_INTERFACE("{CE6B9F4D-E7B6-43C4-BCF9-BC0E75230158}")
public:
    // The submission changed: the header and the frame show it again.
    virtual void Changed(YPureObject* sender) = 0;
};

// What every submission's window shows and does: the caption, the header
// with "Od", "Komu" and "Věc", storing a new submission or dropping it, the
// storage moves of a stored one, and closing.
class TSubmissionMessagePresenter : public TMessagePresenter, public virtual YSubmissionMessagePresenter
{
    PURE_CLASS(TSubmissionMessagePresenter, TMessagePresenter, YSubmissionMessagePresenter, YMessagePresenter)
public:
    explicit TSubmissionMessagePresenter(PureRef<YSubmission> submission);
    ~TSubmissionMessagePresenter() override;

    QString GetCaption() override;
    QWidget* CreateHeaderControl(YDbaseTransaction* transaction, QWidget* owner) override;
    PureRef<YImmutableUserCommandList> GetRightCommands() override;
    // A stored submission is saved where it is; a new one asks first.
    void CloseRequest() override;
    void Changed(YPureObject* sender) override;

    // Stores the submission (a new one into work in progress) and closes the
    // window; without a company it only warns.
    void SaveToWorkInProgress();
    // Closes the window and stores nothing.
    void Cancel();
    // Ends the window's open of the submission in the transaction and closes
    // the window.
    void CloseWindow(YDbaseTransaction* transaction);
    // False, after a warning, when no company is chosen.
    bool CheckSender();

    const PureRef<YSubmission>& GetSubmission() const { return FSubmission; }
    TSubmissionHeaderFrame* GetHeaderFrame() const { return FHeaderFrame.data(); }

private:
    const PureRef<YSubmission> FSubmission;
    QPointer<TSubmissionHeaderFrame> FHeaderFrame;
};
