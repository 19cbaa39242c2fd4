/*
 * Implements code-list lookups on top of GetCount and GetEntryAt, which a subclass supplies. An
 * index counts within the list its group specification selects, so it must be used with that same
 * specification.
 */
#include "filing/dictionaries/TDictionary.h"

#include "foundation/text/PureFormat.h"

#include <QLocale>

int TDictionary::IndexOfKey(const QString& group, const QString& key) const
{
    const int count = GetCount(group);
    for (int i = 0; i < count; ++i)
        if (GetEntryAt(group, i).Key == key)
            return i;
    return -1;
}

int TDictionary::IndexOfValue(const QString& group, const QString& value, bool ignoreCase) const
{
    // The case rules are fixed to Czech, so a match does not depend on the user's locale.
    static const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    const QString wanted = ignoreCase ? czech.toLower(value) : value;
    const int count = GetCount(group);
    for (int i = 0; i < count; ++i) {
        const QString entryValue = GetEntryAt(group, i).Value;
        if ((ignoreCase ? czech.toLower(entryValue) : entryValue) == wanted)
            return i;
    }
    return -1;
}

QString TDictionary::FormatEntry(const QString& group, const QString& key, const QString& notFoundPattern,
                                 const QString& foundPattern) const
{
    // The lookup is virtual, so a subclass with a key index speeds up this method, GetEntry and
    // HasKey alike.
    const int index = IndexOfKey(group, key);
    // Only the key is passed here, so this pattern cannot refer to a value.
    if (index < 0)
        return PureFormat(notFoundPattern, {key});
    const TEntry entry = GetEntryAt(group, index);
    return PureFormat(foundPattern, {entry.Key, entry.Value});
}

TEntry TDictionary::GetEntry(const QString& group, const QString& key) const
{
    const int index = IndexOfKey(group, key);
    if (index < 0)
        throw EKeyNotFound(
            PureFormat(QStringLiteral("The key \"%s\" does not exist in the group \"%s\"."), {key, group}));
    return GetEntryAt(group, index);
}
