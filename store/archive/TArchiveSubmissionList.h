/*
 * A list of archive filings with typed access on top of the general list, and a comparison
 * function for sorting them by time.
 */
#pragma once

#include "foundation/collections/TPureList.h"
#include "store/archive/TArchiveSubmission.h"

class YArchiveSubmissionList : public virtual YPureList
{
    PURE_INTERFACE("{09870660-9D89-434E-BF44-B6C3D4F6E157}")
public:
    // The index follows the rules of the base list's GetItem.
    virtual PureRef<YArchiveSubmission> GetSubmission(int index) = 0;
};

class TArchiveSubmissionList : public TPureList, public virtual YArchiveSubmissionList
{
    PURE_CLASS(TArchiveSubmissionList, TPureList, YArchiveSubmissionList)
public:
    using TPureList::TPureList;

    // Oldest first.
    static int CompareByMasterTime(YPureObject* a, YPureObject* b);

    PureRef<YArchiveSubmission> GetSubmission(int index) override;

    // Gives the same class, so the new list has GetSubmission too.
    PureRef<TPureList> CreateSized(int capacity) override;
};
