/*
 * Narrows the generic list to submissions: items come back typed, and lists created by capacity
 * keep this class.
 */
#include "shell/submission/TSubmissionList.h"

PureRef<YSubmission> TSubmissionList::GetItem(int index)
{
    const PureRef<YPureObject> item = TPureList::GetItem(index);
    return item ? item->As<YSubmission>() : nullptr;
}

PureRef<TPureList> TSubmissionList::CreateSized(int capacity)
{
    return PureNew<TSubmissionList>(capacity);
}
