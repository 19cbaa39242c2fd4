#pragma once

#include "formengine/edits/TBlankFlagSet.h"
#include "formengine/edits/TBlankTextEdit.h"

#include <functional>

enum class TComboStyle : std::uint8_t { csEditor, csSelector };
enum class TEntryPart : std::uint8_t { epKey, epValue };
enum class TDropColumnsOrder : std::uint8_t { coValue, coKey, coValueKey, coKeyValue };
enum class TKeyFormalization : std::uint8_t { kfTrimSpaces, kfTrimLeftZeros };
using TKeyFormalizations = TBlankFlagSet<TKeyFormalization>;
// (sender, key): further normalisation of keys read from data.
using TFormalizeKeyEvent = std::function<void(QObject*, QString&)>;

// Whether entryText begins with typed, letter case and Czech diacritic marks
// aside ("c" matches "Čáslav").
bool SearchTextMatches(const QString& typed, const QString& entryText);

// A coded field: the document keeps a key, the field shows it with its text
// from a list, and a drop-down list offers every entry. In selector style
// the value is a key of the list, picked from the list, by its first letter
// or cleared with Delete; in editor style the field is a text field and the
// list only suggests values. Subclasses supply the list.
class TBlankKeyValueCombo : public TBlankTextEdit
{
    Q_OBJECT
public:
    static const QString DefaultFormats;

    explicit TBlankKeyValueCombo(QObject* parent = nullptr);

    virtual QString GetKeyAt(int index) const = 0;
    virtual QString GetValueAt(int index) const = 0;
    // Empty for an unknown key.
    virtual QString KeyToValue(const QString& key) const = 0;
    // -1 for an unknown key.
    virtual int IndexOfKey(const QString& key) const = 0;
    virtual int GetCount() const = 0;
    // A key the list lacks is still accepted (the list is not carried in full).
    virtual bool AcceptsUnlistedKey() const { return false; }

    TComboStyle Style() const { return FStyle; }
    void SetStyle(TComboStyle value);
    QString TextFormats() const { return FTextFormats; }
    // Empty restores the default.
    void SetTextFormats(const QString& value);
    QString HintFormats() const { return FHintFormats; }
    void SetHintFormats(const QString& value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    bool ChangeSelectNext() const { return FChangeSelectNext; }
    void SetChangeSelectNext(bool value) { FChangeSelectNext = value; }
    TEntryPart SearchEntryPart() const { return FSearchEntryPart; }
    void SetSearchEntryPart(TEntryPart value) { FSearchEntryPart = value; }
    bool KeyShowDrop() const { return FKeyShowDrop; }
    void SetKeyShowDrop(bool value) { FKeyShowDrop = value; }
    int DropMaxLines() const { return FDropMaxLines; }
    void SetDropMaxLines(int value) { FDropMaxLines = value; }
    TDropColumnsOrder DropColumnsOrder() const { return FDropColumnsOrder; }
    void SetDropColumnsOrder(TDropColumnsOrder value) { FDropColumnsOrder = value; }
    TKeyFormalizations KeyFormalizations() const { return FKeyFormalizations; }
    void SetKeyFormalizations(TKeyFormalizations value) { FKeyFormalizations = value; }
    TFormalizeKeyEvent OnFormalizeKey;

    // Selector style: the key the field holds; editor style: empty.
    QString GetKey() const;
    // The text of GetKey; empty without a key. (GetValue stays the field's data.)
    QString GetEntryValue() const;
    // Selector style: the field holds key; editor style: the key's value.
    void SelectKey(const QString& key, bool byUser);
    void SetKey(const QString& key) { SelectKey(key, false); }
    // The key shown by formats ("$v ($k)|??? ($k)"): the first when the key
    // has a value, the second otherwise.
    QString FormatKey(const QString& key, const QString& formats) const;
    // The hint of a selector; empty for other styles.
    QString SelectorHint() const;
    // Rows of the open list (the empty row first), at most DropMaxLines.
    int VisibleDropRows() const;
    // The text incremental search compares for the entry at index.
    QString SearchTextAt(int index) const;

    bool HasDrop() const override { return true; }
    TBlankKeyAction KeyPressed(int key, Qt::KeyboardModifiers modifiers) override;
    bool FilterTypedChar(QChar& typed, Qt::KeyboardModifiers modifiers) override;

protected:
    void TextToData(const QString& editText, QString& data, QString& errorMessage) const override;
    void DataToText(const QString& data, QString& editText, QString& displayText) const override;

private:
    bool IsSelector() const { return FStyle == TComboStyle::csSelector; }
    QString FormalizedKey(const QString& data) const;
    void PickByFirstChar(QChar typed);

    TComboStyle FStyle = TComboStyle::csSelector;
    QString FTextFormats = DefaultFormats;
    QString FHintFormats = DefaultFormats;
    bool FShowHint = true;
    bool FChangeSelectNext = false;
    TEntryPart FSearchEntryPart = TEntryPart::epValue;
    bool FKeyShowDrop = true;
    int FDropMaxLines = 8;
    TDropColumnsOrder FDropColumnsOrder = TDropColumnsOrder::coValueKey;
    TKeyFormalizations FKeyFormalizations;
};
