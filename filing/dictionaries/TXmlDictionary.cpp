/*
 * Serves code lists from an XML document by indexing its groups on loading and selecting entries
 * on demand. A lookup passes its group specification to Select, which filters the group's entries,
 * indexes their keys and caches the result under the full specification. Loading must come before
 * lookups, and a new load discards both the groups and the cached selections.
 */
#include "filing/dictionaries/TXmlDictionary.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"

namespace {

const QString GroupName = QStringLiteral("Group");
const QString EntryName = QStringLiteral("Entry");
const QString KeyName = QStringLiteral("key");
const QString ForeignKeyName = QStringLiteral("foreignKey");

bool IsElementNamed(const TXmlNode& node, const QString& name)
{
    // NodeName is the qualified name, so an element with a namespace prefix does not match.
    return node.NodeType() == TXmlNodeType::Element && node.NodeName() == name;
}

} // namespace

TXmlDictionary::TXmlDictionary() : FDocument(GlobalMsXml().CreateDocument()) {}

void TXmlDictionary::LoadFromText(const QString& text)
{
    // The cached nodes belong to the previous content, so they go before the document is reloaded.
    // If parsing then fails, the groups stay empty and lookups find nothing.
    FSelections.clear();
    FGroups.clear();
    FDocument.LoadXml(text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text);
    CheckXmlParseError(FDocument.ParseError(), QStringLiteral("Code-list dictionary is not valid XML: %s"));
    IndexGroups();
}

void TXmlDictionary::IndexGroups()
{
    const TXmlNode root = FDocument.DocumentElement();
    for (TXmlNode node = root ? root.FirstChild() : TXmlNode(); node; node = node.NextSibling())
        if (IsElementNamed(node, GroupName))
            FGroups.insert(node.GetAttribute(QStringLiteral("name")), node);
}

void TXmlDictionary::LoadFromResource(const QString& name, const QString& type)
{
    LoadFromText(LoadResourceText(name, type));
}

// The group name and the key are compared as values: they come from
// documents, which other programs may have written, so they never become
// part of a query's text. Groups named twice are read from the first only.
const TXmlDictionary::TSelection& TXmlDictionary::Select(const QString& group) const
{
    // The reference returned is good only until another specification is selected, because an
    // insertion may move the hash's values. Callers use it at once and do not keep it.
    if (const auto cached = FSelections.constFind(group); cached != FSelections.cend())
        return *cached;
    // The first bar divides the specification: "Offices|12" selects the entries of Offices whose
    // foreign key is 12. "Offices|" gives an empty key, which differs from no bar at all, where
    // every entry is taken.
    const qsizetype bar = group.indexOf(u'|');
    const std::optional<QString> foreignKey = bar < 0 ? std::nullopt : std::optional(group.mid(bar + 1));
    TSelection selection;
    // An unknown group yields a null node and so an empty selection, which is cached like any
    // other.
    const TXmlNode groupNode = FGroups.value(bar < 0 ? group : group.left(bar));
    for (TXmlNode entry = groupNode ? groupNode.FirstChild() : TXmlNode(); entry; entry = entry.NextSibling())
        if (IsElementNamed(entry, EntryName) && (!foreignKey || entry.GetAttribute(ForeignKeyName) == *foreignKey))
            selection.Entries.append(entry);
    selection.FirstIndexOfKey.reserve(selection.Entries.size());
    // Going backwards lets the earliest entry overwrite later ones: for the keys A, B, A the hash
    // ends with A at 0 and B at 1.
    for (qsizetype index = selection.Entries.size() - 1; index >= 0; --index)
        selection.FirstIndexOfKey.insert(selection.Entries[index].GetAttribute(KeyName), static_cast<int>(index));
    return *FSelections.insert(group, std::move(selection));
}

TEntry TXmlDictionary::GetEntryAt(const QString& group, int index) const
{
    const QList<TXmlNode>& entries = Select(group).Entries;
    if (index < 0 || index >= entries.size())
        throw EPureError(PureFormat(QStringLiteral("Index %d is out of the group \"%s\" (%d entries)."),
                                    {index, group, static_cast<int>(entries.size())}));
    const TXmlNode node = entries[index];
    TEntry entry;
    entry.Key = node.GetAttribute(KeyName);
    entry.ForeignKey = node.GetAttribute(ForeignKeyName);
    entry.Value = node.GetAttribute(QStringLiteral("value"));
    entry.Value2 = node.GetAttribute(QStringLiteral("value2"));
    const QString canceled = node.GetAttribute(QStringLiteral("canceled"));
    // A missing or empty attribute means the entry is still valid, and the text is converted only
    // when there is one.
    entry.Canceled = !canceled.isEmpty() && TextToBool(canceled);
    return entry;
}

int TXmlDictionary::GetCount(const QString& group) const
{
    return static_cast<int>(Select(group).Entries.size());
}

int TXmlDictionary::IndexOfKey(const QString& group, const QString& key) const
{
    return Select(group).FirstIndexOfKey.value(key, -1);
}

bool TXmlDictionary::IsPlaceholder(const QString& group) const
{
    // Without a bar indexOf gives -1, for which left returns the whole string.
    const TXmlNode groupNode = FGroups.value(group.left(group.indexOf(u'|')));
    for (TXmlNode node = groupNode ? groupNode.FirstChild() : TXmlNode(); node; node = node.NextSibling()) {
        // The first comment or element decides, and text between them is skipped. A comment placed
        // after the first entry therefore does not mark the group.
        if (node.NodeType() == TXmlNodeType::Comment)
            return node.Text().contains(QStringLiteral("status: placeholder"));
        if (node.NodeType() == TXmlNodeType::Element)
            return false;
    }
    return false;
}
