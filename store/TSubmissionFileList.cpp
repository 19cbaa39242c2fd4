/*
 * Gives TPureList typed access to submission files, with nil passed through where the base returns
 * none.
 */
#include "store/TSubmissionFileList.h"

PureRef<YSubmissionFile> TSubmissionFileList::GetItem(int index)
{
    const PureRef<YPureObject> item = TPureList::GetItem(index);
    return item ? item->As<YSubmissionFile>() : nullptr;
}

PureRef<YSubmissionFile> TSubmissionFileList::GetFirstItem()
{
    const PureRef<YPureObject> item = First();
    return item ? item->As<YSubmissionFile>() : nullptr;
}

PureRef<YImmutableSubmissionFileList> TSubmissionFileList::ToImmutable()
{
    // The result is this same object, not a copy, so the caller's own list is frozen too.
    Freeze();
    return PureRef<YImmutableSubmissionFileList>(this);
}

PureRef<TPureList> TSubmissionFileList::CreateSized(int capacity)
{
    return PureNew<TSubmissionFileList>(capacity);
}
