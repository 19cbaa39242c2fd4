/*
 * Registers the text, date, validated and key-value fields on top of the edit class registered
 * earlier. The chain runs from the custom combo through the text edit and the key-value combo to
 * the dictionary combo, and each step adds only its own properties. Name tables turn text into
 * enumerators, and set properties pass through one template that folds the listed members into a
 * flag set. TBlankCustomEdit must be in the registry before this code runs.
 */
#include "formengine/layout/BlankEditClasses.h"

#include "formengine/YBlankFieldHelpers.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/TBlankClassRegistry.h"

namespace {

// These names share the cs prefix with the combo styles below but belong to another enumeration.
// The separate tables keep csUpper from being accepted as a combo style, or csEditor as a letter
// case.
const TEnumNames<TCaseSensitive> CaseSensitiveNames = {{QStringLiteral("csNone"), TCaseSensitive::csNone},
                                                       {QStringLiteral("csUpper"), TCaseSensitive::csUpper},
                                                       {QStringLiteral("csLower"), TCaseSensitive::csLower},
                                                       {QStringLiteral("csFirstUpper"), TCaseSensitive::csFirstUpper}};
// Several groups can be enabled together, so the names feed a set property.
const TEnumNames<TCharsGroup> CharsGroupNames = {{QStringLiteral("cgAlpha"), TCharsGroup::cgAlpha},
                                                 {QStringLiteral("cgDiacritic"), TCharsGroup::cgDiacritic},
                                                 {QStringLiteral("cgSpace"), TCharsGroup::cgSpace},
                                                 {QStringLiteral("cgDigits"), TCharsGroup::cgDigits},
                                                 {QStringLiteral("cgSeparators"), TCharsGroup::cgSeparators},
                                                 {QStringLiteral("cgCustom"), TCharsGroup::cgCustom}};
const TEnumNames<TComboStyle> ComboStyleNames = {{QStringLiteral("csEditor"), TComboStyle::csEditor},
                                                 {QStringLiteral("csSelector"), TComboStyle::csSelector}};
const TEnumNames<TEntryPart> EntryPartNames = {{QStringLiteral("epKey"), TEntryPart::epKey},
                                               {QStringLiteral("epValue"), TEntryPart::epValue}};
const TEnumNames<TDropColumnsOrder> DropColumnsOrderNames = {
    {QStringLiteral("coValue"), TDropColumnsOrder::coValue},
    {QStringLiteral("coKey"), TDropColumnsOrder::coKey},
    {QStringLiteral("coValueKey"), TDropColumnsOrder::coValueKey},
    {QStringLiteral("coKeyValue"), TDropColumnsOrder::coKeyValue}};
const TEnumNames<TKeyFormalization> KeyFormalizationNames = {
    {QStringLiteral("kfTrimSpaces"), TKeyFormalization::kfTrimSpaces},
    {QStringLiteral("kfTrimLeftZeros"), TKeyFormalization::kfTrimLeftZeros}};

// Works for any enumeration that TBlankFlagSet supports, so character groups and key
// formalizations share it. With returns the extended set, hence the assignment on each pass. For
// cgAlpha, cgDigits the set holds the first after one pass and both after two; an empty list gives
// the default-constructed set.
template <typename E>
TBlankFlagSet<E> FlagSetOf(const QList<E>& members)
{
    TBlankFlagSet<E> set;
    for (const E member : members)
        set = set.With(member);
    return set;
}

} // namespace

void RegisterBlankEditClasses(TBlankClassRegistry& registry)
{
    // Contributes no properties, but must exist under this name because the text edit names it as
    // parent.
    registry.AddBaseClass<TBlankCustomCombo>("TBlankCustomCombo", "TBlankCustomEdit");
    registry.AddClass<TBlankTextEdit>("TBlankTextEdit", "TBlankCustomCombo")
        .String("DeleteChars", &TBlankTextEdit::SetDeleteChars)
        .Enum("CaseSensitive", CaseSensitiveNames, &TBlankTextEdit::SetCaseSensitive)
        .Set("EnabledCharsGroups", CharsGroupNames,
             [](TBlankTextEdit& edit, const QList<TCharsGroup>& groups) {
                 edit.SetEnabledCharsGroups(FlagSetOf(groups));
             })
        .String("CustomEnabledChars", &TBlankTextEdit::SetCustomEnabledChars)
        .Int("MaxEnabledLength", &TBlankTextEdit::SetMaxEnabledLength)
        .Int("MinEnabledLength", &TBlankTextEdit::SetMinEnabledLength)
        .String("ConvertKeysFrom", &TBlankTextEdit::SetConvertKeysFrom)
        .String("ConvertKeysTo", &TBlankTextEdit::SetConvertKeysTo);
    // Takes its parent straight from TBlankCustomEdit, so the character and length limits of the
    // text edit are not among its registered properties.
    registry.AddClass<TBlankDateTimeEdit>("TBlankDateTimeEdit", "TBlankCustomEdit")
        .String("DisplayFormat", &TBlankDateTimeEdit::SetDisplayFormat)
        .String("EditFormats", &TBlankDateTimeEdit::SetEditFormats)
        .String("DataFormats", &TBlankDateTimeEdit::SetDataFormats);
    // No entry is added for the validator or for OnGetValidator, so this registration offers only
    // the inherited field properties.
    registry.AddClass<TBlankValidatedEdit>("TBlankValidatedEdit", "TBlankCustomEdit");
    // Inherits the text edit's character and length properties and adds those of the drop-down,
    // ready for the dictionary combo below.
    registry.AddBaseClass<TBlankKeyValueCombo>("TBlankKeyValueCombo", "TBlankTextEdit")
        .Reference<IBlankMenuButton>("DropButton", "drop button",
                                     [](TBlankKeyValueCombo& combo, IBlankMenuButton* button) {
                                         // The setter wants a QObject while the reference is
                                         // matched by interface, so the cast crosses the
                                         // hierarchy; null stays null.
                                         combo.SetDropButton(dynamic_cast<QObject*>(button));
                                     })
        .Int("DropLeft", &TBlankKeyValueCombo::SetDropLeft)
        .Int("DropTop", &TBlankKeyValueCombo::SetDropTop)
        .Int("DropWidth", &TBlankKeyValueCombo::SetDropWidth)
        .Bool("ShowHint", &TBlankKeyValueCombo::SetShowHint)
        .Enum("Style", ComboStyleNames, &TBlankKeyValueCombo::SetStyle)
        .String("TextFormats", &TBlankKeyValueCombo::SetTextFormats)
        .String("HintFormats", &TBlankKeyValueCombo::SetHintFormats)
        .Bool("ChangeSelectNext", &TBlankKeyValueCombo::SetChangeSelectNext)
        .Enum("SearchEntryPart", EntryPartNames, &TBlankKeyValueCombo::SetSearchEntryPart)
        .Bool("KeyShowDrop", &TBlankKeyValueCombo::SetKeyShowDrop)
        .Int("DropMaxLines", &TBlankKeyValueCombo::SetDropMaxLines)
        .Enum("DropColumnsOrder", DropColumnsOrderNames, &TBlankKeyValueCombo::SetDropColumnsOrder)
        .Set("KeyFormalizations", KeyFormalizationNames,
             [](TBlankKeyValueCombo& combo, const QList<TKeyFormalization>& members) {
                 combo.SetKeyFormalizations(FlagSetOf(members));
             })
        .Handler("OnFormalizeKey", &TBlankKeyValueCombo::OnFormalizeKey);
    // Adds only the dictionary group; drop-down, search and formatting properties come from the
    // key-value combo.
    registry.AddClass<TBlankDictionaryCombo>("TBlankDictionaryCombo", "TBlankKeyValueCombo")
        .String("DictionaryGroup", &TBlankDictionaryCombo::SetDictionaryGroup);
}
