// What the form's checked fields read from documents and from typing: the
// identifier validators, the date and text fields' parse and format steps,
// and code-list lookups by group and key. Nothing here may raise; a result
// is valid exactly when it has no message; what a date field writes reads
// back the same; a key found is the key asked for.
//
// Input: the text, a line break, a code-list group specification, a line
// break, a key.

#include "FuzzSupport.h"

#include "filing/dictionaries/TXmlDictionary.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "formengine/validators/TEmailValidator.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "formengine/validators/TPartialDateValidator.h"

namespace {

// Must not be empty: every string contains the empty one, so the check that a message names the
// field would pass for any message.
const QString Name = QStringLiteral("Pole");

// Takes any result type with Valid and Message, so the birth number and VAT results, which carry
// more, go through the same check.
template <typename Result>
void CheckResult(const Result& result, const QString& text)
{
    // Comparing the two flags catches both mismatches: valid with a message, and invalid without
    // one.
    if (result.Valid != result.Message.isEmpty())
        FuzzFailure("a result is valid exactly when it has no message", text);
    if (!result.Valid && !result.Message.contains(Name))
        FuzzFailure("a message names the field", text + u'\n' + result.Message);
}

void CheckValidators(const QString& text)
{
    // 0 to 7 is every combination of the low three bits.
    for (std::uint8_t options = 0; options < 8; ++options) {
        CheckResult(TCzechPostCodeValidator::ValidatePostCode(text, options, Name), text);
        const TCzechBirthNumberValidationResult birth =
            TCzechBirthNumberValidator::ValidateBirthNumber(text, options, Name);
        CheckResult(birth, text);
        // Stands inside the loop, so no option value may accept a number and leave its date at 0.
        if (birth.Valid && birth.BirthDate == 0)
            FuzzFailure("a valid birth number has a birth date", text);
    }
    CheckResult(TCzechCompanyIdValidator::ValidateCompanyId(text, Name), text);
    CheckResult(TEmailValidator::ValidateEmail(text, Name), text);
    const TEuroVatIdValidationResult vat = TEuroVatIdValidator::ValidateEuroVatIdText(text, Name);
    CheckResult(vat, text);
    // The comparison is exact: if "cz12" were accepted with the details "CZ" and "12", it would
    // fail.
    if (vat.Valid && vat.Details.CountryCode + vat.Details.Number != text)
        FuzzFailure("a valid VAT id's details are its country and number", text);
    // Zero lies outside both ranges, so a parse that returns without setting a value is caught
    // below.
    int day = 0;
    int month = 0;
    // EConvertError is the one accepted refusal; any other exception leaves the function and ends
    // the run.
    try {
        TPartialDateValidator::ParseDayMonth(text, day, month);
        if (day < 1 || day > 31 || month < 1 || month > 12)
            FuzzFailure("a day and month read lie in their ranges", text);
    } catch (const EConvertError&) {
    }
}

void CheckFields(const QString& text)
{
    TBlankDateTimeEdit date;
    date.SetFriendlyName(Name);
    date.SetText(text);
    const QString data = date.GetValue();
    if (date.IsValid()) {
        // A fresh field holds nothing of the typed text, so the data alone must carry the date.
        // Data is compared with data, as the typed text may be spelled differently.
        TBlankDateTimeEdit again;
        again.SetValue(data);
        if (again.GetValue() != data)
            FuzzFailure("a date the field writes reads back the same", text + u'\n' + data);
    }
    TBlankTextEdit edit;
    edit.SetFriendlyName(Name);
    edit.SetEnabledCharsGroups({TCharsGroup::cgAlpha, TCharsGroup::cgDiacritic, TCharsGroup::cgDigits});
    edit.SetDeleteChars(QStringLiteral(" /"));
    edit.SetCaseSensitive(TCaseSensitive::csFirstUpper);
    edit.SetMaxEnabledLength(10);
    edit.SetText(text);
    // The space is one of the characters set for deletion above; change the two together.
    if (edit.GetValue().contains(u' '))
        FuzzFailure("deleted characters are gone from the data", text);
}

void CheckLookup(const QString& group, const QString& key)
{
    // Built once and const, so every input meets the same entries.
    static const TXmlDictionary dictionary = [] {
        TXmlDictionary made;
        // Key "1" is in both groups with different values, and the third entry's key and foreign
        // key are the two quote characters.
        made.LoadFromText(QStringLiteral(
            "<Dictionary version=\"1.0\"><Group name=\"a\"><Entry key=\"1\" value=\"jedna\"/>"
            "<Entry key=\"2\" value=\"dva\" foreignKey=\"1\"/><Entry key='\"' value=\"uvozovka\" foreignKey=\"'\"/>"
            "</Group><Group name=\"b\"><Entry key=\"1\" value=\"jiná\" canceled=\"true\"/></Group></Dictionary>"));
        return made;
    }();
    const int count = dictionary.GetCount(group);
    const int index = dictionary.IndexOfKey(group, key);
    // -1 means not found; for a group with no entries it is the only index that passes.
    if (index < -1 || index >= count)
        FuzzFailure("an index found lies in the group", group + u'\n' + key);
    if (index >= 0 && dictionary.GetEntryAt(group, index).Key != key)
        FuzzFailure("a key found is the key asked for", group + u'\n' + key);
    // Group "a" has 3 entries and "b" has 1, so a count of 4 would mean both were matched. Adding
    // entries means raising this limit.
    if (count > 3)
        FuzzFailure("no group specification reaches beyond its group", group);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Missing lines read as empty strings through value(), so input without a line break still
    // runs the lookup, with an empty group and key.
    const QStringList lines = QString::fromUtf8(FuzzInput(data, size)).split(u'\n');
    CheckValidators(lines.value(0));
    CheckFields(lines.value(0));
    CheckLookup(lines.value(1), lines.value(2));
    return 0;
}
