#pragma once

#include "formengine/edits/TBlankKeyValueCombo.h"

class TXmlDictionary;

// A key-value combo over a group of a code-list dictionary. The page assigns
// the dictionary in code; until then the list is empty.
class TBlankDictionaryCombo : public TBlankKeyValueCombo
{
    Q_OBJECT
public:
    explicit TBlankDictionaryCombo(QObject* parent = nullptr) : TBlankKeyValueCombo(parent) {}

    // A group name, optionally "|" and a parent key.
    QString DictionaryGroup() const { return FDictionaryGroup; }
    void SetDictionaryGroup(const QString& value);
    // Not owned.
    const TXmlDictionary* Dictionary() const { return FDictionary; }
    void SetDictionary(const TXmlDictionary* value);

    QString GetKeyAt(int index) const override;
    QString GetValueAt(int index) const override;
    QString KeyToValue(const QString& key) const override;
    int IndexOfKey(const QString& key) const override;
    int GetCount() const override;
    // True for a group the program carries only as a placeholder; logged
    // once per group.
    bool AcceptsUnlistedKey() const override;

private:
    QString FDictionaryGroup;
    const TXmlDictionary* FDictionary = nullptr;
};
