#pragma once

#include "foundation/PureBoxes.h"
#include "foundation/TPureDictionary.h"
#include "foundation/TPureObjectList.h"

#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

// A storage writer and reader for the items and pairs of sets and
// dictionaries: what is written is read back in the same order. Each key,
// value or item is stored as its class name and its scalar; reading makes it
// as the class the collection asks for, or, when it asks for none, as the
// stored class. Written lists the printable forms of what was written,
// ClassesAsked the classes the collection asked the reader for.
class TCollectionStorage : public TPureObject, public virtual YPureStorageWriter, public virtual YPureStorageReader
{
    PURE_CLASS(TCollectionStorage, TPureObject, YPureStorageWriter, YPureStorageReader)
public:
    // knowsCount false: the reader answers NullInteger for the count.
    explicit TCollectionStorage(bool knowsCount = true) : FKnowsCount(knowsCount) {}

    QStringList Written;
    QStringList ClassesAsked;

    void WriteString(const QString& text) override { FValues.append(text); }
    void WriteInteger(int value) override { FValues.append(value); }
    void WriteBoolean(bool value) override { FValues.append(value); }
    void WriteExtended(double value) override { FValues.append(value); }
    void WriteDateTime(TDateTime value) override { FValues.append(value); }
    void WriteClass(const TPureObjectClass*) override { ADD_FAILURE() << "no classes in these tests"; }
    void WriteEntid(const QByteArray& bytes) override { FValues.append(bytes); }
    void WriteData(YPureData*) override { ADD_FAILURE() << "no data buffers in these tests"; }
    void WriteItem(YPureStorable* item) override
    {
        Written.append(ObjectToText(item));
        ++FCount;
        StoreValue(item);
    }
    void WritePair(YPureStorable* key, YPureStorable* value) override
    {
        Written.append(ObjectToText(key) + u'=' + ObjectToText(value));
        ++FCount;
        StoreValue(key);
        StoreValue(value);
    }
    void WriteNamedPair(const QString& key, YPureStorable* value) override
    {
        Written.append(key + u':' + ObjectToText(value));
        ++FCount;
        FValues.append(key);
        StoreValue(value);
    }

    QString ReadString() override { return Take().toString(); }
    int ReadInteger() override { return Take().toInt(); }
    bool ReadBoolean() override { return Take().toBool(); }
    double ReadExtended() override { return Take().toDouble(); }
    TDateTime ReadDateTime() override { return Take().toDouble(); }
    const TPureObjectClass* ReadClass() override
    {
        ADD_FAILURE() << "no classes in these tests";
        return nullptr;
    }
    QByteArray ReadEntid() override { return Take().toByteArray(); }
    void ReadData(YPureData*) override { ADD_FAILURE() << "no data buffers in these tests"; }
    int ReadCount() override { return FKnowsCount ? FCount : NullInteger; }
    PureRef<YPureEnumerator> ReadItems(const TPureObjectClass* itemClass) override
    {
        ClassesAsked.append(NameOf(itemClass));
        const auto items = PureNew<TPureObjectList>();
        for (int i = 0; i < FCount; ++i)
            items->Add(RestoreValue(itemClass).get());
        return items->GetEnumerator();
    }
    PureRef<YPurePairEnumerator> ReadPairs(const TPureObjectClass* keyClass, const TPureObjectClass* valueClass) override
    {
        ClassesAsked.append(NameOf(keyClass) + u'/' + NameOf(valueClass));
        const auto pairs = PureNew<TPureDictionary>(1);
        for (int i = 0; i < FCount; ++i) {
            const PureRef<YPureObject> key = RestoreValue(keyClass);
            pairs->SetValue(key.get(), RestoreValue(valueClass).get());
        }
        return pairs->GetPairEnumerator();
    }
    PureRef<YPurePairEnumerator> ReadNamedPairs(const TPureObjectClass* valueClass) override
    {
        ClassesAsked.append(NameOf(valueClass));
        const auto pairs = PureNew<TPureDictionary>(1);
        for (int i = 0; i < FCount; ++i) {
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

    QVariant Take()
    {
        if (FRead >= FValues.size()) {
            ADD_FAILURE() << "reading past the stored values";
            return {};
        }
        return FValues[FRead++];
    }

    bool FKnowsCount;
    QVariantList FValues;
    qsizetype FRead = 0;
    int FCount = 0;
};
