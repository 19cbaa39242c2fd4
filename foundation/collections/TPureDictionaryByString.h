#pragma once

#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureDictionary.h"

// Dictionaries keyed by texts. A key is stored as a TPureString box;
// NullString stands for a nil key and is refused like one. They are stored as
// named pairs (storage kind 2): the key's text and the value.

class YPureImmutableDictionaryByString : public virtual YPureImmutableDictionary
{
    PURE_INTERFACE("{700FC371-A532-437D-B3F2-B39C411433FB}")
public:
    // The key as it was stored (under a comparator that ignores letter case,
    // in the letter case it was stored in); NullString for a missing key or
    // one that is not a text.
    virtual QString GetText(const QString& key) = 0;
};

class YPureDictionaryByString : public virtual YPureDictionary, public virtual YPureImmutableDictionaryByString
{
    PURE_INTERFACE("{9E4ACD07-FF57-4CB5-AE48-B569B5DDDA4E}")
public:
    using YPureDictionary::Remove;
    virtual PureRef<YPurePair> Remove(const QString& key) = 0;
};

class YPureStorableNamedPairs : public virtual YPureObject
{
    PURE_INTERFACE("{EB1EDE7E-8BCF-4E90-8958-EC587D6A6191}")
public:
    virtual void Store(YPureStorageWriter* writer) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

class TPureDictionaryByString : public TPureDictionary,
                                public virtual YPureDictionaryByString,
                                public virtual YPureStorableNamedPairs
{
    PURE_CLASS(TPureDictionaryByString, TPureDictionary, YPureDictionaryByString, YPureImmutableDictionaryByString,
               YPureStorableNamedPairs)
public:
    using TPureDictionary::TPureDictionary;

    using TPureDictionary::GetValue;
    using TPureDictionary::Remove;
    using TPureDictionary::SetValue;
    PureRef<YPureObject> GetValue(const QString& key);
    void SetValue(const QString& key, YPureObject* value);
    PureRef<YPurePair> Remove(const QString& key) override;
    QString GetText(const QString& key) override;

    int GetStorageKind() override;
    // Every pair as the key's text and the value.
    void Store(YPureStorageWriter* writer) override;
    void Restore(YPureStorageReader* reader) override;

    PureRef<TPureDictionary> CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                         YPureObject* defaultValue) override;

protected:
    // The box of a key: nil for NullString.
    static PureRef<YPureObject> KeyBox(const QString& key);
};

class YPointersByString;

class YImmutablePointersByString : public virtual YPureImmutableDictionaryByString
{
    PURE_INTERFACE("{384EC1C7-C2CF-4854-AD5A-433F5F4DF43F}")
public:
    // Nil for a missing name.
    virtual void* GetPointer(const QString& name) = 0;
    virtual PureRef<YPointersByString> CloneTyped() = 0;
    virtual PureRef<YImmutablePointersByString> ImmutableCopyTyped() = 0;
    virtual PureRef<YPointersByString> CreateEmptyTyped() = 0;
};

class YPointersByString : public virtual YPureDictionaryByString, public virtual YImmutablePointersByString
{
    PURE_INTERFACE("{91DEC328-C1CC-4589-BFB7-5557E6693DFF}")
public:
    // Nil removes the name.
    virtual void SetPointer(const QString& name, void* pointer) = 0;
    virtual PureRef<YImmutablePointersByString> FreezeTyped() = 0;
};

// Raw pointers by name, kept in TPurePointer boxes.
class TPointersByString : public TPureDictionaryByString,
                          public virtual YPointersByString,
                          public virtual YPureCopyable
{
    PURE_CLASS(TPointersByString, TPureDictionaryByString, YPointersByString, YImmutablePointersByString,
               YPureCopyable)
public:
    using TPureDictionaryByString::TPureDictionaryByString;

    void* GetPointer(const QString& name) override;
    void SetPointer(const QString& name, void* pointer) override;
    PureRef<YPointersByString> CloneTyped() override;
    PureRef<YImmutablePointersByString> ImmutableCopyTyped() override;
    PureRef<YPointersByString> CreateEmptyTyped() override;
    PureRef<YImmutablePointersByString> FreezeTyped() override;

    PureRef<YPureCopyable> Copy() override;
    PureRef<TPureDictionary> CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                         YPureObject* defaultValue) override;
};

class YPureIntegersByString;

class YPureImmutableIntegersByString : public virtual YPureImmutableDictionaryByString
{
    PURE_INTERFACE("{5B0E4C1D-7A52-4F3B-9C6E-2D8A1F47E903}")
public:
    // NullInteger for a missing key.
    virtual int GetValue(const QString& key) = 0;
    virtual PureRef<YPureIntegersByString> CloneTyped() = 0;
    virtual PureRef<YPureImmutableIntegersByString> ImmutableCopyTyped() = 0;
    virtual PureRef<YPureIntegersByString> CreateEmptyTyped() = 0;
};

class YPureIntegersByString : public virtual YPureDictionaryByString, public virtual YPureImmutableIntegersByString
{
    PURE_INTERFACE("{E2A97D30-1C6B-4E85-B4F1-6F03C9D8A271}")
public:
    // NullInteger removes the key.
    virtual void SetValue(const QString& key, int value) = 0;
    virtual PureRef<YPureImmutableIntegersByString> FreezeTyped() = 0;
};

// Integers by text keys, compared exactly: positions of lines by their key
// texts, for instance. There is no default value; a missing key reads as
// NullInteger.
class TPureIntegersByString : public TPureDictionaryByString,
                              public virtual YPureIntegersByString,
                              public virtual YPureCopyable
{
    PURE_CLASS(TPureIntegersByString, TPureDictionaryByString, YPureIntegersByString,
               YPureImmutableIntegersByString, YPureCopyable)
public:
    TPureIntegersByString() = default;
    explicit TPureIntegersByString(int capacity);
    TPureIntegersByString(int capacity, YPureHashEqualityComparator* keyComparator, YPureObject* defaultValue);

    int GetValue(const QString& key) override;
    void SetValue(const QString& key, int value) override;
    PureRef<YPureIntegersByString> CloneTyped() override;
    PureRef<YPureImmutableIntegersByString> ImmutableCopyTyped() override;
    PureRef<YPureIntegersByString> CreateEmptyTyped() override;
    PureRef<YPureImmutableIntegersByString> FreezeTyped() override;

    PureRef<YPureCopyable> Copy() override;
    TPureDictionaryItemClasses ItemClasses() override;
    PureRef<TPureDictionary> CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                         YPureObject* defaultValue) override;
};
