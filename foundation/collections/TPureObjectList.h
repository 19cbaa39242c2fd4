/*
 * Gives the general list typed item access and a typed shallow copy through two interfaces, one
 * for reading and one that also writes. Storage and search stay in TPureList, to which item access
 * is forwarded.
 */
#pragma once

#include "foundation/collections/TPureList.h"

class YPureObjectList;

// A list of any library objects, nil allowed.
class YPureImmutableObjectList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{37C158AF-FA2D-4FA1-A4A4-66E220088962}")
public:
    virtual PureRef<YPureObject> GetItem(int index) = 0;
    virtual PureRef<YPureObjectList> ShallowCloneObjects() = 0;
};

class YPureObjectList : public virtual YPureList, public virtual YPureImmutableObjectList
{
    PURE_INTERFACE("{2F9025AE-EDDF-4A8B-B5E8-905D1CB8233D}")
public:
    virtual void SetItem(int index, YPureObject* item) = 0;
};

class TPureObjectList : public TPureList, public virtual YPureObjectList
{
    PURE_CLASS(TPureObjectList, TPureList, YPureObjectList, YPureImmutableObjectList)
public:
    using TPureList::TPureList;

    PureRef<YPureObject> GetItem(int index) override { return TPureList::GetItem(index); }
    void SetItem(int index, YPureObject* item) override { TPureList::SetItem(index, item); }
    PureRef<YPureObjectList> ShallowCloneObjects() override;

    // Copies are made through this method, so a subclass needs its own override to keep its class.
    PureRef<TPureList> CreateSized(int capacity) override;
};
