/*
 * Orders archive filings by master time and hands them out under their own interface, so that
 * callers need no cast.
 */
#include "store/archive/TArchiveSubmissionList.h"

int TArchiveSubmissionList::CompareByMasterTime(YPureObject* a, YPureObject* b)
{
    const TDateTime timeA = a->As<YArchiveSubmission>()->GetMasterTime();
    const TDateTime timeB = b->As<YArchiveSubmission>()->GetMasterTime();
    // Equal times give 0, leaving their order to the sort.
    return timeA < timeB ? -1 : (timeA > timeB ? 1 : 0);
}

PureRef<YArchiveSubmission> TArchiveSubmissionList::GetSubmission(int index)
{
    return GetItem(index)->As<YArchiveSubmission>();
}

PureRef<TPureList> TArchiveSubmissionList::CreateSized(int capacity)
{
    return PureNew<TArchiveSubmissionList>(capacity);
}
