#include "formengine/edits/TBlankDictionaryCombo.h"

#include "filing/dictionaries/TXmlDictionary.h"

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
