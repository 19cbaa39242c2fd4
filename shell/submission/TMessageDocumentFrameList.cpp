/*
 * Owns the document frames it holds, deleting them at its end or singly, and finds or hides them.
 */
#include "shell/submission/TMessageDocumentFrameList.h"

#include "store/widgets/TMessageDocumentFrame.h"

TMessageDocumentFrameList::~TMessageDocumentFrameList()
{
    for (TMessageDocumentFrame* frame : FFrames)
        delete frame;
}

void TMessageDocumentFrameList::Delete(int index)
{
    const auto position = FFrames.begin() + index;
    TMessageDocumentFrame* frame = *position;
    // Taken out before it is deleted, so the list holds no dangling pointer while the frame's
    // destructor runs.
    FFrames.erase(position);
    delete frame;
}

TMessageDocumentFrame* TMessageDocumentFrameList::FindShowing(YMessageTab* tab) const
{
    for (TMessageDocumentFrame* frame : FFrames)
        if (frame->ShowsTab(tab))
            return frame;
    return nullptr;
}

void TMessageDocumentFrameList::HideAllBut(TMessageDocumentFrame* frame) const
{
    // The given frame is left as it is, not shown; null hides them all.
    for (TMessageDocumentFrame* other : FFrames)
        if (other != frame)
            other->hide();
}
