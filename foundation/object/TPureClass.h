#pragma once

#include "foundation/collections/PureBoxes.h"
#include "foundation/object/PureStorage.h"

// A class as a value, so that a class can be an item, key or value of the
// collections and be stored by name.
class YPureClass : public virtual YPureStorable
{
    PURE_INTERFACE("{F74DF1C9-D4D1-48A0-8378-17179DE988AA}")
public:
    // Nil only in a value made for a storage reader to restore.
    virtual const TPureObjectClass* GetValue() = 0;
    virtual void Store(YPureStorageWriter* writer) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

// Never changes after creation (Restore on a fresh value aside), so copies
// share it.
class TPureClass : public TPureValueBox, public virtual YPureClass
{
    PURE_CLASS(TPureClass, TPureValueBox, YPureClass)
public:
    explicit TPureClass(const TPureObjectClass* value = nullptr) : FValue(value) {}

    const TPureObjectClass* GetValue() override { return FValue; }
    void Store(YPureStorageWriter* writer) override;
    void Restore(YPureStorageReader* reader) override;
    // The class's name; "NULL (waiting for Restore)" for nil.
    QString ToString() override;
    // The same class (nil included) held by any class value.
    bool Equals(YPureObject* other) override;
    int Hash() override;

private:
    const TPureObjectClass* FValue;
};

// The class held by a class value, nil for nil.
const TPureObjectClass* ClassOfValue(YPureObject* value);
// Nil for nil, else a new class value.
PureRef<YPureObject> ClassValueOf(const TPureObjectClass* value);
