#pragma once

#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureDictionary.h"

// Dictionaries keyed by integers. A key is stored as a TPureInteger box;
// NullInteger stands for a nil key and is refused like one.

class YPureImmutableDictionaryByInteger : public virtual YPureImmutableDictionary
{
    PURE_INTERFACE("{D6852370-6A14-41DB-975C-EC58853A68FC}")
};

class YPureDictionaryByInteger : public virtual YPureDictionary, public virtual YPureImmutableDictionaryByInteger
{
    PURE_INTERFACE("{1E48A87B-F39E-4026-9D02-F103876B7B4F}")
public:
    using YPureDictionary::Remove;
    virtual PureRef<YPurePair> Remove(int key) = 0;
};

class TPureDictionaryByInteger : public TPureDictionary, public virtual YPureDictionaryByInteger
{
    PURE_CLASS(TPureDictionaryByInteger, TPureDictionary, YPureDictionaryByInteger, YPureImmutableDictionaryByInteger)
public:
    using TPureDictionary::TPureDictionary;

    using TPureDictionary::GetValue;
    using TPureDictionary::Remove;
    using TPureDictionary::SetValue;
    PureRef<YPureObject> GetValue(int key);
    void SetValue(int key, YPureObject* value);
    PureRef<YPurePair> Remove(int key) override;

    PureRef<TPureDictionary> CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                         YPureObject* defaultValue) override;

protected:
    // The box of a key: nil for NullInteger.
    static PureRef<YPureObject> KeyBox(int key);
};

class YPureObjectsByInteger;

class YPureImmutableObjectsByInteger : public virtual YPureImmutableDictionaryByInteger
{
    PURE_INTERFACE("{84FC3C8A-C633-49ED-9C43-015076704F46}")
public:
    // Nil for a missing key.
    virtual PureRef<YPureObject> GetObject(int key) = 0;
    virtual PureRef<YPureObjectsByInteger> ShallowCloneTyped() = 0;
};

class YPureObjectsByInteger : public virtual YPureDictionaryByInteger, public virtual YPureImmutableObjectsByInteger
{
    PURE_INTERFACE("{42D05B35-3912-4355-B430-8D55BE4936DD}")
public:
    // Nil removes the key.
    virtual void SetObject(int key, YPureObject* value) = 0;
};

// Objects by integer keys, such as the subjects by their ids.
class TPureObjectsByInteger : public TPureDictionaryByInteger, public virtual YPureObjectsByInteger
{
    PURE_CLASS(TPureObjectsByInteger, TPureDictionaryByInteger, YPureObjectsByInteger, YPureImmutableObjectsByInteger)
public:
    using TPureDictionaryByInteger::TPureDictionaryByInteger;

    PureRef<YPureObject> GetObject(int key) override;
    void SetObject(int key, YPureObject* value) override;
    PureRef<YPureObjectsByInteger> ShallowCloneTyped() override;

    PureRef<TPureDictionary> CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                         YPureObject* defaultValue) override;
};

class YPureIntegersByInteger;

class YPureImmutableIntegersByInteger : public virtual YPureImmutableDictionaryByInteger
{
    PURE_INTERFACE("{13066A19-081E-4AE7-97F9-5E8C5F36BB51}")
public:
    // The default value for a missing key: NullInteger when there is none.
    virtual int GetValue(int key) = 0;
    virtual PureRef<YPureIntegersByInteger> CloneTyped() = 0;
    virtual PureRef<YPureImmutableIntegersByInteger> ImmutableCopyTyped() = 0;
    virtual PureRef<YPureIntegersByInteger> CreateEmptyTyped() = 0;
};

class YPureIntegersByInteger : public virtual YPureDictionaryByInteger, public virtual YPureImmutableIntegersByInteger
{
    PURE_INTERFACE("{4F914C52-AAD5-4CFB-8466-BB2BD5ED7436}")
public:
    // NullInteger and the default value remove the key.
    virtual void SetValue(int key, int value) = 0;
    virtual PureRef<YPureImmutableIntegersByInteger> FreezeTyped() = 0;
};

// Integers by integer keys. With the default 0 it keeps counters: only the
// keys whose counter is not 0 are stored.
class TPureIntegersByInteger : public TPureDictionaryByInteger,
                               public virtual YPureIntegersByInteger,
                               public virtual YPureCopyable
{
    PURE_CLASS(TPureIntegersByInteger, TPureDictionaryByInteger, YPureIntegersByInteger,
               YPureImmutableIntegersByInteger, YPureCopyable)
public:
    // No default value: a missing key reads as NullInteger.
    TPureIntegersByInteger() = default;
    // The default value; NullInteger means none. (The capacity is that of the
    // class; SetCapacity sizes the dictionary afterwards.)
    explicit TPureIntegersByInteger(int defaultValue);
    TPureIntegersByInteger(int capacity, YPureHashEqualityComparator* keyComparator, YPureObject* defaultValue);

    int GetValue(int key) override;
    void SetValue(int key, int value) override;
    PureRef<YPureIntegersByInteger> CloneTyped() override;
    PureRef<YPureImmutableIntegersByInteger> ImmutableCopyTyped() override;
    PureRef<YPureIntegersByInteger> CreateEmptyTyped() override;
    PureRef<YPureImmutableIntegersByInteger> FreezeTyped() override;

    PureRef<YPureCopyable> Copy() override;
    TPureDictionaryItemClasses ItemClasses() override;
    PureRef<TPureDictionary> CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                         YPureObject* defaultValue) override;
};
