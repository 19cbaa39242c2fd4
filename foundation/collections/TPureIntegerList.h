/*
 * Declares integer lists in two layers, one interface for reading and one that adds changes, with
 * a single class over TPureList behind both. A caller given only the reading interface can still
 * get a changeable list through CloneIntegers.
 */
#pragma once

#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureList.h"

// Declared ahead because the reading interface returns the changeable one, which derives from it.
class YPureIntegerList;

// A list of integers; NullInteger is kept as a nil item.
class YPureImmutableIntegerList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{2D030E28-2F63-4EDE-8F2C-A4D0C39D7785}")
public:
    virtual int GetInteger(int index) = 0;
    // The first match, or -1. NullInteger finds the first nil item.
    virtual int IndexOfInteger(int value) = 0;
    virtual int LastIndexOfInteger(int value) = 0;
    virtual bool ContainsInteger(int value) = 0;
    virtual PureRef<YPureIntegerList> CloneIntegers() = 0;
    // A list that is already frozen returns itself, otherwise a frozen clone is made.
    virtual PureRef<YPureImmutableIntegerList> ImmutableIntegers() = 0;
    virtual PureRef<YPureIntegerList> CreateEmptyIntegers() = 0;
};

class YPureIntegerList : public virtual YPureList, public virtual YPureImmutableIntegerList
{
    PURE_INTERFACE("{708B46BA-646D-4AB7-825C-B7E0C7EBCED2}")
public:
    virtual void SetInteger(int index, int value) = 0;
    virtual int AddInteger(int value) = 0;
    virtual void InsertInteger(int index, int value) = 0;
    // Removes every match and returns how many there were, not an index.
    virtual int RemoveInteger(int value) = 0;
    // Freezes this very list and returns it; no copy is made.
    virtual PureRef<YPureImmutableIntegerList> FreezeIntegers() = 0;
};

class TPureIntegerList : public TPureList, public virtual YPureIntegerList, public virtual YPureCopyable
{
    PURE_CLASS(TPureIntegerList, TPureList, YPureIntegerList, YPureImmutableIntegerList, YPureCopyable)
public:
    using TPureList::TPureList;

    int GetInteger(int index) override;
    int IndexOfInteger(int value) override;
    int LastIndexOfInteger(int value) override;
    bool ContainsInteger(int value) override;
    PureRef<YPureIntegerList> CloneIntegers() override;
    PureRef<YPureImmutableIntegerList> ImmutableIntegers() override;
    PureRef<YPureIntegerList> CreateEmptyIntegers() override;
    void SetInteger(int index, int value) override;
    int AddInteger(int value) override;
    void InsertInteger(int index, int value) override;
    int RemoveInteger(int value) override;
    PureRef<YPureImmutableIntegerList> FreezeIntegers() override;

    PureRef<YPureCopyable> Copy() override;
    const TPureObjectClass* ItemClass() override;
    PureRef<TPureList> CreateSized(int capacity) override;
};
