/*
 * Supplies empty button columns by default and links a presenter to its frame, whose first refresh
 * it starts.
 */
#include "shell/submission/TMessagePresenter.h"

#include "shell/submission/TMessageFrame.h"
#include "ui/commands/TUserCommandList.h"

PureRef<YImmutableUserCommandList> TMessagePresenter::GetLeftCommands()
{
    return EmptyUserCommandList();
}

PureRef<YImmutableUserCommandList> TMessagePresenter::GetRightCommands()
{
    return EmptyUserCommandList();
}

void TMessagePresenter::AttachFrame(TMessageFrame* frame)
{
    // Stored before Refresh, which calls back into the presenter, where GetFrame may already be
    // needed.
    FFrame = frame;
    FFrame->Refresh();
}

TMessageFrame* TMessagePresenter::GetFrame()
{
    return FFrame.data();
}
