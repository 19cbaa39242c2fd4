/*
 * Applies a header table to the fields of a built page: it links the office with its workplace,
 * sets filling modes and adds warnings to a report list. Fields are looked up by name at each use,
 * and a missing item or one of the wrong class raises an error instead of skipping the rule. Marks
 * gathers the ticked marks once per pass for the conditions of ApplyFillingModes, while the checks
 * ask for single marks through IsTicked. The checks that read a field's value first require it to
 * be filled and valid, so an empty field gives no warning here.
 */
#include "kinds/tax/common/TTaxHeaderRules.h"

#include "filing/dictionaries/TXmlDictionary.h"
#include "filing/mfds/TMfdsDocument.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"

#include <span>
#include <vector>

// Box and table are both held by reference and must outlive the rules object.
TTaxHeaderRules::TTaxHeaderRules(TBlankBox& box, const TTaxHeaderTable& table) : FBox(box), FTable(table) {}

QObject& TTaxHeaderRules::Item(const QString& name) const
{
    // findChild searches the whole tree below the box by object name, so a field may sit inside
    // nested sections.
    QObject* item = FBox.findChild<QObject*>(name);
    if (!item)
        throw EPureError(PureFormat(QStringLiteral("The header page has no item \"%s\"."), name));
    return *item;
}

void TTaxHeaderRules::RaiseWrongClass(const QString& name)
{
    throw EPureError(PureFormat(QStringLiteral("The header page's item \"%s\" is not of the class its rule needs."),
                                name));
}

bool TTaxHeaderRules::IsTicked(const QString& mark) const
{
    // A table may leave a mark's name empty; the mark then counts as not ticked and no item is
    // looked up.
    return !mark.isEmpty() && Field<TBlankMark>(mark).Checked();
}

void TTaxHeaderRules::OfficeDataChange()
{
    auto& office = Field<TBlankDictionaryCombo>(FTable.Office);
    auto& workplace = Field<TBlankDictionaryCombo>(FTable.Workplace);
    const QString key = office.GetKey();
    const bool known = !key.isEmpty() && office.Dictionary()->HasKey(FTable.OfficeGroup, key);
    // The part after "|" narrows the group to one office, as in "pracUfo2013|" followed by the
    // office key. An empty or unknown office offers the whole group.
    workplace.SetDictionaryGroup(known ? FTable.WorkplaceGroup + u'|' + key : FTable.WorkplaceGroup);
}

void TTaxHeaderRules::OfficeCompute()
{
    auto& office = Field<TBlankDictionaryCombo>(FTable.Office);
    auto& workplace = Field<TBlankDictionaryCombo>(FTable.Workplace);
    const TXmlDictionary& dictionary = *office.Dictionary();
    const QString officeKey = office.GetKey();
    const QString workplaceKey = workplace.GetKey();
    if (workplaceKey.isEmpty())
        return;
    // The order of the tests matters: GetEntry is reached only for a workplace key the dictionary
    // has. An unknown office clears the workplace as well, since no link between the two can be
    // confirmed.
    const bool clear = !dictionary.HasKey(FTable.OfficeGroup, officeKey) ||
                       !dictionary.HasKey(FTable.WorkplaceGroup, workplaceKey) ||
                       dictionary.GetEntry(FTable.WorkplaceGroup, workplaceKey).ForeignKey != officeKey;
    if (clear)
        workplace.ClearData();
}

void TTaxHeaderRules::WorkplaceCompute()
{
    auto& workplace = Field<TBlankDictionaryCombo>(FTable.Workplace);
    const QString key = workplace.GetKey();
    // An unknown workplace leaves the office as it is.
    if (key.isEmpty() || !workplace.Dictionary()->HasKey(FTable.WorkplaceGroup, key))
        return;
    Field<TBlankDictionaryCombo>(FTable.Office)
        .SetKey(workplace.Dictionary()->GetEntry(FTable.WorkplaceGroup, key).ForeignKey);
}

TTaxHeaderMarks TTaxHeaderRules::Marks() const
{
    return {IsTicked(FTable.LegalPersonMark), IsTicked(FTable.NaturalPersonMark), IsTicked(FTable.SignerLegalPersonMark),
            IsTicked(FTable.SignerNaturalPersonMark)};
}

void TTaxHeaderRules::SetFilling(const QStringList& fields, TFillingMode mode, const QString& message)
{
    // The lookup goes through the interface, so items of different classes can share one rule as
    // long as they implement it.
    for (const QString& name : fields)
        Field<IBlankFillable>(name).SetFilling(mode, message);
}

void TTaxHeaderRules::ApplyFillingModes()
{
    const TTaxHeaderMarks marks = Marks();
    // Rules run in table order and a later one overwrites the mode an earlier one gave the same
    // field. A rule that does not hold and has no ModeOtherwise touches nothing.
    for (const TTaxFillingRule& rule : FTable.Filling) {
        const bool holds = rule.When(marks);
        if (holds || rule.ModeOtherwise) {
            const TFillingMode mode = holds ? rule.ModeWhen : *rule.ModeOtherwise;
            // The rule's message speaks of a field that must stay empty, so it is not passed along
            // with the other modes.
            SetFilling(rule.Fields, mode, mode == TFillingMode::fmEmpty ? rule.EmptyMessage : QString());
        }
    }
    for (const TTaxSectionRule& rule : FTable.Sections) {
        QString error;
        if (rule.When(marks)) {
            std::vector<TPureFormatArg> names;
            for (const QString& argument : rule.Arguments)
                names.emplace_back(Field<TBlankCustomEdit>(argument).FriendlyName());
            // A text without arguments bypasses PureFormat. Otherwise the arguments must follow
            // the order of its "%s".
            error = names.empty() ? rule.EmptyError : PureFormat(rule.EmptyError, std::span<const TPureFormatArg>(names));
        }
        // Set on every pass, also with an empty text, so that a report from an earlier choice of
        // marks does not linger.
        Field<TBlankSection>(rule.Section).SetEmptyError(error);
    }
}

void TTaxHeaderRules::CheckSigningCode(TBlankReportList& reports)
{
    auto& code = Field<TBlankDictionaryCombo>(FTable.SigningCode);
    if (!code.IsFilledAndValid())
        return;
    const QString key = code.GetKey();
    // More than one rule can warn, one for each ticked mark that rules out the key; the warning is
    // attached to the mark, not to the code.
    for (const TTaxSigningCodeRule& rule : FTable.SigningCodes)
        if (IsTicked(rule.Mark) && rule.Codes.contains(key))
            reports.AddWarningFmt(FTable.SigningCodeMessage,
                                  {rule.MarkCaption, code.FriendlyName(), key, code.GetEntryValue()},
                                  &Field<TBlankMark>(rule.Mark));
}

void TTaxHeaderRules::CheckDicVariant(TBlankReportList& reports)
{
    auto& dic = Field<TBlankValidatedEdit>(FTable.Dic);
    if (!dic.IsFilledAndValid())
        return;
    // Kind is the variant number that the Accepted lists are compared with. A mark accepting only
    // 1 warns on a DIČ of variant 0.
    const int variant = TEuroVatIdValidator::ValidateCzechVatId(dic.GetValue(), dic.FriendlyName()).Details.Kind;
    for (const TTaxDicVariantRule& rule : FTable.DicVariants)
        if (IsTicked(rule.Mark) && !rule.Accepted.contains(variant))
            reports.AddWarningFmt(rule.Message, {dic.FriendlyName()}, &dic);
}

void TTaxHeaderRules::CheckPeriod(TBlankReportList& reports)
{
    auto& year = Field<TBlankCustomEdit>(FTable.Year);
    if (!year.IsFilledAndValid())
        return;
    bool isNumber = false;
    const int value = year.GetValue().toInt(&isNumber);
    // Both limits belong to the allowed range. With FirstYear 2016 and no LastYear, 2015 warns and
    // 2016 or any later year passes.
    if (isNumber && (value < FTable.FirstYear || (FTable.LastYear && value > *FTable.LastYear)))
        reports.AddWarning(FTable.PeriodMessage, &year);
}

void TTaxHeaderRules::CheckMonthOrQuarter(TBlankReportList& reports)
{
    auto& month = Field<TBlankCustomEdit>(FTable.Month);
    auto& quarter = Field<TBlankCustomEdit>(FTable.Quarter);
    // Only both together are reported; a page with neither passes this check.
    if (month.IsFilledAndValid() && quarter.IsFilledAndValid())
        reports.AddWarningFmt(FTable.MonthAndQuarterMessage, {month.FriendlyName(), quarter.FriendlyName()},
                              &Field<TBlankSection>(FTable.MonthOrQuarterSection));
}

void TTaxHeaderRules::CheckFillingDate(TBlankReportList& reports, TDateTime periodEnd)
{
    auto& filled = Field<TBlankCustomEdit>(FTable.FillingDate);
    if (periodEnd == 0 || !filled.IsFilledAndValid())
        return;
    const TDateTime date = ReadMfdsDate(filled.GetValue());
    // The last day of the period is still too early: the return covers it.
    if (date != 0 && periodEnd >= date)
        reports.AddWarningFmt(FTable.EarlyFillingMessage, {filled.FriendlyName()}, &filled);
}

void TTaxHeaderRules::CheckCancelledWorkplace(TBlankReportList& reports)
{
    // A form that names no message does not look at cancelled workplaces.
    if (FTable.CancelledWorkplaceMessage.isEmpty())
        return;
    auto& workplace = Field<TBlankDictionaryCombo>(FTable.Workplace);
    if (!workplace.IsFilledAndValid())
        return;
    const TXmlDictionary& dictionary = *workplace.Dictionary();
    const QString key = workplace.GetKey();
    // HasKey guards GetEntry, so a key the dictionary does not have gives no warning here.
    if (dictionary.HasKey(FTable.WorkplaceGroup, key) && dictionary.GetEntry(FTable.WorkplaceGroup, key).Canceled)
        reports.AddWarningFmt(FTable.CancelledWorkplaceMessage, {workplace.GetEntryValue()}, &workplace);
}
