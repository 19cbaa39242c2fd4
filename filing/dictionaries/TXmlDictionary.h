#pragma once

#include "filing/dictionaries/TDictionary.h"
#include "foundation/xml/TXmlDocument.h"

#include <QHash>
#include <QList>
#include <optional>

// Code lists read from an XML document: a root "Dictionary" with "Group"
// elements named by "name", each holding "Entry" elements with "key",
// "value" and optionally "value2", "foreignKey" and "canceled". The list of
// the last group asked for is kept with an index of its keys, so many
// lookups in one list select it once and find a key without a scan. A group
// whose leading comment says "status: placeholder" stands for a list that the
// program does not carry; checks do not refuse a value on its ground. Not for
// use from several threads at once.
class TXmlDictionary : public TDictionary
{
public:
    TXmlDictionary();

    // Raises EXmlParseError when the text is not well-formed XML.
    void LoadFromText(const QString& text);
    // The program's resource ":/<type>/<name>"; raises EResNotFound when it
    // is missing.
    void LoadFromResource(const QString& name, const QString& type);

    // An index outside the group's list raises.
    TEntry GetEntryAt(const QString& group, int index) const override;
    int GetCount(const QString& group) const override;
    int IndexOfKey(const QString& group, const QString& key) const override;

    // The group (or the group of a group specification) is carried only as
    // a placeholder.
    bool IsPlaceholder(const QString& group) const;

private:
    struct TSelection
    {
        QList<TXmlNode> Entries;
        // The index of the first entry with each key.
        QHash<QString, int> FirstIndexOfKey;
    };
    const TSelection& Select(const QString& group) const;
    void IndexGroups();

    TXmlDocument FDocument;
    // Every group element by name, the first of a name winning.
    QHash<QString, TXmlNode> FGroups;
    // Each group specification's entries once selected: a page's combos of
    // several lists ask in turn.
    mutable QHash<QString, TSelection> FSelections;
};
