/*
 * Declares a list of classes in three layers: an interface for reading, one that adds the changing
 * calls, and a class that implements both over the general object list. The typed calls take and
 * answer TPureObjectClass pointers, so callers need no casts. Since the changing interface also
 * derives from the general list interface, code that knows just YPureList can work on the same
 * object.
 */
#pragma once

#include "foundation/collections/TPureList.h"
#include "foundation/object/TPureClass.h"

class YPureClassList;

// A list of classes, each held as a class value; a nil class is a nil item.
class YPureImmutableClassList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{77E9406F-751B-4577-A8A0-03466B92B075}")
public:
    // The answer can be nil even for a valid index, because a nil class may be stored, so check it
    // before use.
    virtual const TPureObjectClass* GetClass(int index) = 0;
    virtual int IndexOfClass(const TPureObjectClass* value) = 0;
    virtual int LastIndexOfClass(const TPureObjectClass* value) = 0;
    virtual bool ContainsClass(const TPureObjectClass* value) = 0;
    // Class names compared ignoring letter case; nil items are passed over.
    virtual int IndexOfName(const QString& name) = 0;
    virtual bool ContainsName(const QString& name) = 0;
    // Nil when no class has the name.
    virtual const TPureObjectClass* FindByName(const QString& name) = 0;
    // These forms have names of their own because C++ lets an override narrow its result type for
    // plain pointers and references, not for a PureRef.
    virtual PureRef<YPureClassList> CloneClasses() = 0;
    virtual PureRef<YPureImmutableClassList> ImmutableClasses() = 0;
    virtual PureRef<YPureClassList> CreateEmptyClasses() = 0;
};

class YPureClassList : public virtual YPureList, public virtual YPureImmutableClassList
{
    PURE_INTERFACE("{D750472E-B42E-4996-AC49-85A59B7356EE}")
public:
    virtual void SetClass(int index, const TPureObjectClass* value) = 0;
    virtual int AddClass(const TPureObjectClass* value) = 0;
    virtual void InsertClass(int index, const TPureObjectClass* value) = 0;
    // Every item of the class; answers how many were removed.
    virtual int RemoveClass(const TPureObjectClass* value) = 0;
    // The answer has no changing methods, so code handed just this result cannot call SetClass or
    // AddClass on it.
    virtual PureRef<YPureImmutableClassList> FreezeClasses() = 0;
};

// Adds no fields to TPureList and takes over its constructors, so a typed call and an untyped one
// see the same state.
class TPureClassList : public TPureList, public virtual YPureClassList, public virtual YPureCopyable
{
    PURE_CLASS(TPureClassList, TPureList, YPureClassList, YPureImmutableClassList, YPureCopyable)
public:
    using TPureList::TPureList;

    const TPureObjectClass* GetClass(int index) override;
    int IndexOfClass(const TPureObjectClass* value) override;
    int LastIndexOfClass(const TPureObjectClass* value) override;
    bool ContainsClass(const TPureObjectClass* value) override;
    int IndexOfName(const QString& name) override;
    bool ContainsName(const QString& name) override;
    const TPureObjectClass* FindByName(const QString& name) override;
    PureRef<YPureClassList> CloneClasses() override;
    PureRef<YPureImmutableClassList> ImmutableClasses() override;
    PureRef<YPureClassList> CreateEmptyClasses() override;
    void SetClass(int index, const TPureObjectClass* value) override;
    int AddClass(const TPureObjectClass* value) override;
    void InsertClass(int index, const TPureObjectClass* value) override;
    int RemoveClass(const TPureObjectClass* value) override;
    PureRef<YPureImmutableClassList> FreezeClasses() override;

    PureRef<YPureCopyable> Copy() override;
    const TPureObjectClass* ItemClass() override;
    // Must keep the general result type of TPureList to count as an override.
    PureRef<TPureList> CreateSized(int capacity) override;
};
