/*
 * Answers the key-value combo's questions about its list by passing them on to a dictionary,
 * narrowed to one group. No entries are kept here, so the dictionary must stay alive as long as it
 * is assigned. Without one the count is 0, no key is found and the texts are empty.
 */
#include "formengine/edits/TBlankDictionaryCombo.h"

#include "filing/dictionaries/TXmlDictionary.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"

#include <QSet>

void TBlankDictionaryCombo::SetDictionaryGroup(const QString& value)
{
    FDictionaryGroup = value;
    RefreshText();
}

void TBlankDictionaryCombo::SetDictionary(const TXmlDictionary* value)
{
    FDictionary = value;
    RefreshText();
}

QString TBlankDictionaryCombo::GetKeyAt(int index) const
{
    return FDictionary ? FDictionary->GetEntryAt(FDictionaryGroup, index).Key : QString();
}

QString TBlankDictionaryCombo::GetValueAt(int index) const
{
    return FDictionary ? FDictionary->GetEntryAt(FDictionaryGroup, index).Value : QString();
}

QString TBlankDictionaryCombo::KeyToValue(const QString& key) const
{
    return FDictionary ? FDictionary->FormatEntry(FDictionaryGroup, key, QString(), QStringLiteral("%1:s")) : QString();
}

int TBlankDictionaryCombo::IndexOfKey(const QString& key) const
{
    return FDictionary ? FDictionary->IndexOfKey(FDictionaryGroup, key) : -1;
}

int TBlankDictionaryCombo::GetCount() const
{
    return FDictionary ? FDictionary->GetCount(FDictionaryGroup) : 0;
}

bool TBlankDictionaryCombo::AcceptsUnlistedKey() const
{
    if (!FDictionary || !FDictionary->IsPlaceholder(FDictionaryGroup))
        return false;
    // Pages live on the GUI thread only.
    static QSet<QString> logged;
    // The parent key is cut off, so "A|1" and "A|2" share one warning. Without a bar indexOf gives
    // -1, and left(-1) returns the whole name.
    const QString group = FDictionaryGroup.left(FDictionaryGroup.indexOf(u'|'));
    if (!logged.contains(group)) {
        logged.insert(group);
        AppLog()->WarningFmt(QStringLiteral("The code list \"%s\" is not carried in full; values missing from it are "
                                            "not refused."),
                             group);
    }
    return true;
}
