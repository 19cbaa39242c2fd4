/*
 * Plays both sides of a storage for tests of storable objects. Each scalar write appends one
 * variant to a single list and each read takes the next one through one cursor, so reads must
 * mirror the writes call for call. Unsupported operations record a test failure and carry on, with
 * a null or empty result where one is due.
 */
#pragma once

#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureObjectList.h"

#include <QVariant>
#include <gtest/gtest.h>

// A storage writer and reader over a list of values in memory: what is written
// is read back in the same order. Items of lists are scalar boxes, each
// written as a presence flag followed by its value.
class TMemoryStorage : public TPureObject, public virtual YPureStorageWriter, public virtual YPureStorageReader
{
    PURE_CLASS(TMemoryStorage, TPureObject, YPureStorageWriter, YPureStorageReader)
public:
    // knowsCount false: the reader answers NullInteger for the item count.
    explicit TMemoryStorage(bool knowsCount = true) : FKnowsCount(knowsCount) {}

    const QVariantList& Values() const { return FValues; }

    void WriteString(const QString& text) override { FValues.append(text); }
    void WriteInteger(int value) override { FValues.append(value); }
    void WriteBoolean(bool value) override { FValues.append(value); }
    void WriteExtended(double value) override { FValues.append(value); }
    void WriteDateTime(TDateTime value) override { FValues.append(value); }
    // Keeps just the class name, or an empty string for a null class. A test can look at it
    // through Values, while ReadClass reports a failure.
    void WriteClass(const TPureObjectClass* value) override { FValues.append(value ? value->Name() : QString()); }
    void WriteEntid(const QByteArray& bytes) override { FValues.append(bytes); }
    void WriteData(YPureData*) override { ADD_FAILURE() << "no data buffers in these tests"; }
    void WriteItem(YPureStorable* item) override
    {
        // Null items count too, so the total matches the number of presence flags. An integer box
        // holding 5 followed by a null item leaves true, 5, false and a count of 2.
        ++FItemCount;
        FValues.append(item != nullptr);
        if (item)
            item->As<YPureStorableValue>()->Store(this);
    }
    void WritePair(YPureStorable*, YPureStorable*) override { ADD_FAILURE() << "no pairs in these tests"; }
    void WriteNamedPair(const QString&, YPureStorable*) override { ADD_FAILURE() << "no pairs in these tests"; }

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
    int ReadCount() override { return FKnowsCount ? FItemCount : NullInteger; }
    // Reads the whole list before returning, which leaves the cursor just past its last value. The
    // loop goes by the real count even when ReadCount answers NullInteger. That count spans the
    // whole storage, so one storage serves one list.
    PureRef<YPureEnumerator> ReadItems(const TPureObjectClass* itemClass) override
    {
        const auto items = PureNew<TPureObjectList>();
        for (int i = 0; i < FItemCount; ++i) {
            if (!Take().toBool()) {
                items->Add(nullptr);
                continue;
            }
            const PureRef<YPureObject> item = itemClass->CreateInstance();
            item->As<YPureStorableValue>()->Restore(this);
            items->Add(item.get());
        }
        return items->GetEnumerator();
    }
    PureRef<YPurePairEnumerator> ReadPairs(const TPureObjectClass*, const TPureObjectClass*) override
    {
        ADD_FAILURE() << "no pairs in these tests";
        return EmptyPairEnumerator();
    }
    PureRef<YPurePairEnumerator> ReadNamedPairs(const TPureObjectClass*) override
    {
        ADD_FAILURE() << "no pairs in these tests";
        return EmptyPairEnumerator();
    }

protected:
    // The conversions in the callers are lenient: a text that is no number reads as integer 0
    // without a failure. Past the end the result is an invalid variant, which turns into 0, false
    // or an empty value.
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
    int FItemCount = 0;
};
