#pragma once

#include "store/TSubmission.h"
#include "ui/windows/TBaseForm.h"

class TMessageFrame;

// Where the submission window goes in a work area: narrower and lower than
// the area by parts of the width's excess over 1024 pixels, never below the
// minimum, centred.
QRect SubmissionFormPlacement(const QRect& workArea, const QSize& minimum);

// The modal window of one submission: nothing but the message frame that the
// submission makes. Esc and the title bar's close ask the presenter, and only
// the presenter closes the window; closing frees it.
class TSubmissionForm : public TBaseForm
{
    Q_OBJECT
    PURE_CLASS(TSubmissionForm, TBaseForm)
public:
    static constexpr QSize DesignSize{894, 512};
    static constexpr QSize MinimumSize{910, 550};

    // The frame is made with the transaction; the caller commits it before
    // showing the window.
    TSubmissionForm(YSubmission* submission, YDbaseTransaction* transaction);

    // Modal to the whole program until the window has closed.
    void ShowModal();

    TMessageFrame* GetMessageFrame() const { return FMessageFrame; }

protected:
    void AfterShow() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CloseRequest();

    TMessageFrame* FMessageFrame;
};

// Prepares the submission in a transaction of its own (a new one with
// InitNew, a stored one opened), makes its window, commits and shows the
// window modally.
void ShowSubmissionForm(YSubmission* submission);
