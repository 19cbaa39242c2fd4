#pragma once

#include "filing/document/TLocation.h"
#include "foundation/collections/TPureList.h"

// The locations of a document: the pages and parts of its contents, the
// places a check visits, the forms of a multi-form filing.
class YLocationList : public virtual YPureList
{
    PURE_INTERFACE("{2726D9F9-7A12-417E-BEF5-A6F87424C2EB}")
public:
    // The list's own search for an item stays beside the search by page.
    using YPureList::IndexOf;

    // An item that is no location raises EPureError.
    virtual PureRef<YLocation> GetItem(int index) = 0;
    // Nil for an empty list.
    virtual PureRef<YLocation> First() = 0;
    virtual PureRef<YLocation> Last() = 0;
    // Every item lies on the first one's page; true for fewer than two.
    virtual bool AllSamePage() = 0;
    virtual bool AnyHasChildren() = 0;
    virtual int CountValid() = 0;
    // The first item on the same page as the location (not necessarily the
    // same place on it); nil, or -1, when none.
    virtual PureRef<YLocation> Find(YLocation* location) = 0;
    virtual int IndexOf(YLocation* location) = 0;
    // The first item whose full path stands in one of the relations to the
    // location's full path (the item's path compared to the location's).
    virtual int IndexOfRelation(TPathRelations relations, YLocation* location) = 0;
    virtual PureRef<YLocation> FindRelation(TPathRelations relations, YLocation* location) = 0;
    // Appends a new copy of every location of the other list.
    virtual void AddCopies(YLocationList* other) = 0;
    virtual void ValidateAll() = 0;
    virtual void RemoveInvalid() = 0;
};

class TLocationList : public TPureList, public virtual YLocationList
{
    PURE_CLASS(TLocationList, TPureList, YLocationList)
public:
    using TPureList::TPureList;
    using TPureList::IndexOf;

    PureRef<YLocation> GetItem(int index) override;
    PureRef<YLocation> First() override;
    PureRef<YLocation> Last() override;
    bool AllSamePage() override;
    bool AnyHasChildren() override;
    int CountValid() override;
    PureRef<YLocation> Find(YLocation* location) override;
    int IndexOf(YLocation* location) override;
    int IndexOfRelation(TPathRelations relations, YLocation* location) override;
    PureRef<YLocation> FindRelation(TPathRelations relations, YLocation* location) override;
    void AddCopies(YLocationList* other) override;
    void ValidateAll() override;
    void RemoveInvalid() override;

    PureRef<TPureList> CreateSized(int capacity) override;
};

// The captions of two locations in the user's collation, letter case ignored:
// -1, 0 or 1. A sort comparator for location lists.
int CompareLocationCaptions(YPureObject* a, YPureObject* b);
