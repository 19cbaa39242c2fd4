#pragma once

#include "foundation/collections/TPureDictionary.h"
#include "tests/foundation/TMemoryStorage.h"

#include <QStringList>

// The memory storage for the items and pairs of sets and dictionaries. Each key,
// value or item is stored as its class name and its scalar; reading makes it
// as the class the collection asks for, or, when it asks for none, as the
// stored class. Written lists the printable forms of what was written,
// ClassesAsked the classes the collection asked the reader for.
class TCollectionStorage : public TMemoryStorage
{
    PURE_CLASS(TCollectionStorage, TMemoryStorage)
public:
    using TMemoryStorage::TMemoryStorage;

    QStringList Written;
    QStringList ClassesAsked;

    void WriteItem(YPureStorable* item) override
    {
        Written.append(ObjectToText(item));
        ++FItemCount;
        StoreValue(item);
    }
    void WritePair(YPureStorable* key, YPureStorable* value) override
    {
        Written.append(ObjectToText(key) + u'=' + ObjectToText(value));
        ++FItemCount;
        StoreValue(key);
        StoreValue(value);
    }
    void WriteNamedPair(const QString& key, YPureStorable* value) override
    {
        Written.append(key + u':' + ObjectToText(value));
        ++FItemCount;
        FValues.append(key);
        StoreValue(value);
    }

    PureRef<YPureEnumerator> ReadItems(const TPureObjectClass* itemClass) override
    {
        ClassesAsked.append(NameOf(itemClass));
        const auto items = PureNew<TPureObjectList>();
        for (int i = 0; i < FItemCount; ++i)
            items->Add(RestoreValue(itemClass).get());
        return items->GetEnumerator();
    }
    PureRef<YPurePairEnumerator> ReadPairs(const TPureObjectClass* keyClass, const TPureObjectClass* valueClass) override
    {
        ClassesAsked.append(NameOf(keyClass) + u'/' + NameOf(valueClass));
        const auto pairs = PureNew<TPureDictionary>(1);
        for (int i = 0; i < FItemCount; ++i) {
            const PureRef<YPureObject> key = RestoreValue(keyClass);
            pairs->SetValue(key.get(), RestoreValue(valueClass).get());
        }
        return pairs->GetPairEnumerator();
    }
    PureRef<YPurePairEnumerator> ReadNamedPairs(const TPureObjectClass* valueClass) override
    {
        ClassesAsked.append(NameOf(valueClass));
        const auto pairs = PureNew<TPureDictionary>(1);
        for (int i = 0; i < FItemCount; ++i) {
            const auto key = PureNew<TPureString>(Take().toString());
            pairs->SetValue(key.get(), RestoreValue(valueClass).get());
        }
        return pairs->GetPairEnumerator();
    }

private:
    static QString NameOf(const TPureObjectClass* objectClass) { return objectClass ? objectClass->Name() : "nil"; }

    void StoreValue(YPureStorable* value)
    {
        FValues.append(value->ClassName());
        value->As<YPureStorableValue>()->Store(this);
    }

    PureRef<YPureObject> RestoreValue(const TPureObjectClass* objectClass)
    {
        const QString stored = Take().toString();
        if (!objectClass)
            objectClass = stored == "TPureString" ? PureClassOf<TPureString>() : PureClassOf<TPureInteger>();
        EXPECT_EQ(objectClass->Name(), stored);
        const PureRef<YPureObject> value = objectClass->CreateInstance();
        value->As<YPureStorableValue>()->Restore(this);
        return value;
    }
};
