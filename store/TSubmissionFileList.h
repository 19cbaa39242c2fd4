/*
 * Declares the list of submission files as a read-only interface, an editable one and the class
 * behind both. A list is filled through the editable side, then ToImmutable freezes it and returns
 * it through the read-only one.
 */
#pragma once

#include "store/TSubmissionFile.h"

class YImmutableSubmissionFileList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{29D98DBA-3BEE-41FB-ABD4-70690B5F54EA}")
public:
    virtual PureRef<YSubmissionFile> GetItem(int index) = 0;
    // Nil for an empty list.
    virtual PureRef<YSubmissionFile> GetFirstItem() = 0;
};

class YSubmissionFileList : public virtual YPureList, public virtual YImmutableSubmissionFileList
{
    PURE_INTERFACE("{D1C40977-C41B-4CFC-AC7D-BCC1626683A5}")
public:
    // Freezes the list.
    virtual PureRef<YImmutableSubmissionFileList> ToImmutable() = 0;
};

class TSubmissionFileList : public TPureList, public virtual YSubmissionFileList
{
    PURE_CLASS(TSubmissionFileList, TPureList, YSubmissionFileList, YImmutableSubmissionFileList)
public:
    using TPureList::TPureList;

    PureRef<YSubmissionFile> GetItem(int index) override;
    PureRef<YSubmissionFile> GetFirstItem() override;
    PureRef<YImmutableSubmissionFileList> ToImmutable() override;

    // A list created through the base class thus has this type too.
    PureRef<TPureList> CreateSized(int capacity) override;
};
