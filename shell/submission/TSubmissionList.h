/*
 * Gives commands a list whose items are read directly as submissions, through an interface that
 * redeclares GetItem with the narrower return type.
 */
#pragma once

#include "foundation/collections/TPureList.h"
#include "store/TSubmission.h"

class YSubmissionList : public virtual YPureList
{
    PURE_INTERFACE("{053B9930-0121-4516-B42E-0331225C76F1}")
public:
    virtual PureRef<YSubmission> GetItem(int index) = 0;
};

// The submissions a command works on.
class TSubmissionList : public TPureList, public virtual YSubmissionList
{
    PURE_CLASS(TSubmissionList, TPureList, YSubmissionList)
public:
    using TPureList::TPureList;

    PureRef<YSubmission> GetItem(int index) override;

    // Overridden so that a list created through the base is again a submission list.
    PureRef<TPureList> CreateSized(int capacity) override;
};
