#pragma once

#include "filing/dictionaries/TDictionary.h"
#include "foundation/xml/TXmlDocument.h"

#include <QList>
#include <QStringList>
#include <optional>

// Code lists read from an XML document: a root "Dictionary" with "Group"
// elements named by "name", each holding "Entry" elements with "key",
// "value" and optionally "value2", "foreignKey" and "canceled". The list of
// the last group asked for is kept, so many lookups in one list select it
// once. Not for use from several threads at once.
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

private:
    struct TSelection
    {
        QList<TXmlNode> Entries;
        QStringList Keys;
    };
    const TSelection& Select(const QString& group) const;

    TXmlDocument FDocument;
    mutable std::optional<QString> FSelectedGroup;
    mutable TSelection FSelection;
};
