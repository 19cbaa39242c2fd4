/*
 * Gives combo tests a key-value source held in memory, so that they need no real code list. Key
 * lookups go through one linear search, and each conversion of a key to its value is counted for
 * tests that check how often it happens.
 */
#pragma once

#include "formengine/edits/TBlankKeyValueCombo.h"

#include <QList>
#include <utility>

// A key-value combo over a fixed list, counting its value lookups.
class TTestKeyValueCombo : public TBlankKeyValueCombo
{
public:
    explicit TTestKeyValueCombo(QList<std::pair<QString, QString>> entries, QObject* parent = nullptr)
        : TBlankKeyValueCombo(parent), FEntries(std::move(entries))
    {
    }

    QString GetKeyAt(int index) const override { return FEntries.at(index).first; }
    QString GetValueAt(int index) const override { return FEntries.at(index).second; }
    QString KeyToValue(const QString& key) const override
    {
        // Counted before the search, so a key that is not found counts too; it yields an empty
        // string.
        ++Lookups;
        const int index = IndexOfKey(key);
        return index < 0 ? QString() : FEntries.at(index).second;
    }
    // The first match wins when a key is repeated, and -1 means not found.
    int IndexOfKey(const QString& key) const override
    {
        for (int i = 0; i < FEntries.size(); ++i)
            if (FEntries.at(i).first == key)
                return i;
        return -1;
    }
    int GetCount() const override { return static_cast<int>(FEntries.size()); }

    // Mutable because KeyToValue is const.
    mutable int Lookups = 0;

private:
    QList<std::pair<QString, QString>> FEntries;
};

// Entries "1" to "count" with values "Položka 1" ...
inline QList<std::pair<QString, QString>> NumberedEntries(int count)
{
    QList<std::pair<QString, QString>> entries;
    for (int i = 1; i <= count; ++i)
        entries.append({QString::number(i), QStringLiteral("Položka %1").arg(i)});
    return entries;
}
