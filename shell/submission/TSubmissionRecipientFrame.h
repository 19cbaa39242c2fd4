#pragma once

#include "ui/windows/TBaseFrame.h"

#include <functional>

// The base of the frame in which a channel lets the user choose a submission's
// recipient, shown in the recipient drop-down below the channel.
class TSubmissionRecipientFrame : public TBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TSubmissionRecipientFrame, TBaseFrame)
public:
    explicit TSubmissionRecipientFrame(QObject* owner);

    // The user has finished choosing: fires OnDone.
    virtual void Done();

    int GetCaptionWidth() const { return FCaptionWidth; }
    // The width of the caption column, so that the fields line up with the
    // controls above the frame.
    void SetCaptionWidth(int width);

    std::function<void(QObject* sender)> OnDone;

protected:
    // Places the controls after the caption width changed.
    virtual void LayoutControls() {}

private:
    int FCaptionWidth = 0;
};
