/*
 * Carries two signals between the drop-down and a channel's frame: completion outwards, the
 * caption width inwards.
 */
#include "shell/submission/TSubmissionRecipientFrame.h"

#include "foundation/events/NotifyEvent.h"

TSubmissionRecipientFrame::TSubmissionRecipientFrame(QObject* owner) : TBaseFrame(owner) {}

void TSubmissionRecipientFrame::Done()
{
    FireNotifyEvent(this, OnDone);
}

void TSubmissionRecipientFrame::SetCaptionWidth(int width)
{
    // Stored before the layout call, since overrides read it through GetCaptionWidth.
    FCaptionWidth = width;
    LayoutControls();
}
