#pragma once

#include "foundation/object/Exception.h"

#include <QString>

PURE_EXCEPTION(EKeyNotFound, Exception)

// One code of a code list.
struct TEntry
{
    QString Key;
    // The key of the parent entry in another group (a workplace's office).
    QString ForeignKey;
    QString Value;
    // A second text (the data box of a tax office).
    QString Value2;
    // No longer valid, still read in old documents.
    bool Canceled = false;
};

// Code lists by group. A group specification names the list to look in: a
// group name (all its entries), a name, "|" and a key (the entries whose
// foreign key is that key) or a name and "|" alone (the entries without a
// foreign key). Lookups compare keys case-sensitively; the first match wins.
class TDictionary
{
public:
    virtual ~TDictionary() = default;

    virtual TEntry GetEntryAt(const QString& group, int index) const = 0;
    virtual int GetCount(const QString& group) const = 0;
    // -1 when no entry has the key.
    virtual int IndexOfKey(const QString& group, const QString& key) const;
    // With ignoreCase the Czech locale's case rules apply; -1 when none.
    virtual int IndexOfValue(const QString& group, const QString& value, bool ignoreCase) const;
    // foundPattern filled with the entry's key and value ("%1:s" is the
    // value), or notFoundPattern filled with the key.
    virtual QString FormatEntry(const QString& group, const QString& key, const QString& notFoundPattern,
                                const QString& foundPattern) const;

    bool HasKey(const QString& group, const QString& key) const { return IndexOfKey(group, key) >= 0; }
    // Raises EKeyNotFound when no entry has the key.
    TEntry GetEntry(const QString& group, const QString& key) const;
};
