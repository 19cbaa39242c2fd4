/*
 * Checks the registration page for fields that the action and the kind of employment make
 * necessary, and for addresses filled only in part. ReadEmployment condenses the action, kind,
 * detail and end date controls into a few flags, Applies matches them against each table line, and
 * the empty controls of a matching line are reported. The address check needs no action: it
 * compares the filled fields of each group with its required ones. Both tables name controls by
 * object name, so renaming a control on the page means changing its entry here too.
 */
#include "kinds/social/regzec/RegzecPageRules.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/object/Exception.h"

#include <QObject>
#include <vector>

namespace {

// Splits a blank-separated list; adjoining literals are joined by the compiler first, so each
// piece but the last has to end in a blank.
QStringList Fields(const char* names)
{
    return QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts);
}

// The type counts as well as the name: a control of another class under this name raises just as a
// missing one does.
template <class T>
T& Named(QObject* box, const QString& name)
{
    T* item = box->findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The registration page has no ") + name);
    return *item;
}

// The key as a number, when the combo holds a valid value whose key is one.
std::optional<int> NumericKey(const TBlankDictionaryCombo& combo)
{
    if (!combo.IsFilledAndValid())
        return std::nullopt;
    bool number = false;
    // Text keys such as "M" fail the conversion and give no number instead of 0, which is a valid
    // action.
    const int key = combo.GetKey().toInt(&number);
    return number ? std::optional<int>(key) : std::nullopt;
}

// What the lines' conditions read of the page.
struct TEmployment
{
    // -1: no action the lines know.
    int Action = -1;
    bool Preparation = false;
    bool Exempt = false;
    bool EndDateFilled = false;
};

TEmployment ReadEmployment(QObject* box)
{
    // Starts from "no known action, no condition met", so an empty or invalid control simply
    // leaves its flag as it is.
    TEmployment employment;
    const std::optional<int> action = NumericKey(Named<TBlankDictionaryCombo>(box, QStringLiteral("cbxAct")));
    if (action && *action >= 0 && *action <= 15)
        employment.Action = *action;
    auto& kind = Named<TBlankDictionaryCombo>(box, QStringLiteral("cbxJobRel"));
    // Without a valid kind both flags stay false, and the lines marked NotPreparation or NotExempt
    // then apply in full.
    if (kind.IsFilledAndValid()) {
        const QString key = kind.GetKey();
        employment.Preparation = key == u"10";
        const std::optional<int> number = NumericKey(kind);
        const auto& detail = Named<TBlankDictionaryCombo>(box, QStringLiteral("cbxJobRelDetail"));
        const bool prison = detail.IsFilledAndValid() && detail.GetKey() == u"2";
        // Kind "M" and kinds 11 to 14 are exempt by themselves, kinds 1 to 9 only with detail "2".
        // So kind 3 with detail "2" is exempt, kind 3 with detail "1" is not, and kind 10 never
        // is; that one is covered by Preparation.
        employment.Exempt = key == u"M" || (number && *number >= 11 && *number <= 14)
                            || (number && *number >= 1 && *number <= 9 && prison);
    }
    employment.EndDateFilled = Named<TBlankCustomEdit>(box, QStringLiteral("edtJobTo")).IsFilledAndValid();
    return employment;
}

// Each flag of a line only narrows it; a false flag asks for nothing. With action 1 and kind "10"
// the first table line applies, while the lines marked NotPreparation are passed over.
bool Applies(const TRegzecRequirement& line, const TEmployment& employment)
{
    return line.Actions.contains(employment.Action) && !(line.NotPreparation && employment.Preparation)
           && !(line.NotExempt && employment.Exempt) && !(line.EndDateFilled && !employment.EndDateFilled);
}

} // namespace

std::span<const TRegzecRequirement> RegzecRequirements2026()
{
    // With action 2, kind "3" and no detail, the lines ask for edtJobTo, cbxJobEndByDeath,
    // cbxJobRel, cbxJobRelDetail, edtClientIkmpsv and edtJobOid. A static, because the span
    // returned refers to it.
    static const std::vector<TRegzecRequirement> lines{
        {{1}, false, false, false,
         Fields("edtJobFro edtClientNameFir edtClientNameSur cbxClientStatCnt cbxClientStatMal cbxClientBirthStat "
                "edtClientBirthCit edtClientBirthNam edtClientBirthDat")},
        {{1}, true, false, false, Fields("cbxClientTaxidrezidStat edtJobContractPlace edtJobCit edtJobMunicode")},
        {{1}, true, true, false,
         Fields("cbxForinregJuris cbxJobSme edtJobContractFro cbxJobRelat cbxJobWorkMode cbxJobCont edtJobProfClas "
                "edtJobPositionName cbxJobPositionLead cbxPensEarly cbxInshCnr cbxFactHighedu cbxPensReducedAge")},
        {{2}, false, false, false, Fields("edtJobTo")},
        {{2}, true, true, false, Fields("cbxJobEndByDeath")},
        {{1, 4}, true, true, true, Fields("cbxJobEndByDeath")},
        {{1, 2, 3, 4}, false, false, false, Fields("cbxJobRel")},
        {{1, 2, 3, 4}, true, false, false, Fields("cbxJobRelDetail")},
        {{2, 3, 4, 5, 6, 7, 8}, false, false, false, Fields("edtClientIkmpsv edtJobOid")},
        {{5}, false, false, false, Fields("edtCompNvs")},
    };
    return lines;
}

std::span<const TRegzecAddressGroup> RegzecAddressGroups2026()
{
    // An empty name stands for a field the address does not have: secClientFdr has no country and
    // secClientRdr no RUIAN code. The checks skip such names and never look for a control.
    static const std::vector<TRegzecAddressGroup> groups{
        {QStringLiteral("secClientAdr"), QStringLiteral("edtClientAdrStr"), QStringLiteral("edtClientAdrNum"),
         QStringLiteral("edtClientAdrOnum"), QStringLiteral("edtClientAdrCit"), QStringLiteral("edtClientAdrPnu"),
         QStringLiteral("cbxClientAdrCnt"), QStringLiteral("edtClientAdrRuianPoint")},
        {QStringLiteral("secClientCdr"), QStringLiteral("edtClientCdrStr"), QStringLiteral("edtClientCdrNum"),
         QStringLiteral("edtClientCdrOnum"), QStringLiteral("edtClientCdrCit"), QStringLiteral("edtClientCdrPnu"),
         QStringLiteral("cbxClientCdrCnt"), QStringLiteral("edtClientCdrRuianpoint")},
        {QStringLiteral("secClientFdr"), QStringLiteral("edtClientFdrStr"), QStringLiteral("edtClientFdrNum"),
         QStringLiteral("edtClientFdrOnum"), QStringLiteral("edtClientFdrCit"), QStringLiteral("edtClientFdrPnu"),
         QString(), QStringLiteral("edtClientFdrRuianpoint")},
        {QStringLiteral("secClientRdr"), QStringLiteral("edtClientRdrStr"), QStringLiteral("edtClientRdrNum"),
         QStringLiteral("edtClientRdrOnum"), QStringLiteral("edtClientRdrCit"), QStringLiteral("edtClientRdrPnu"),
         QStringLiteral("cbxClientRdrCnt"), QString()},
    };
    return groups;
}

void CheckRegzecRequirements(QObject* box, std::span<const TRegzecRequirement> requirements,
                             TBlankReportList& reports)
{
    const TEmployment employment = ReadEmployment(box);
    // Actions 9 to 15 pass this test, yet no line of the 2026 table lists them, so they give no
    // warnings either.
    if (employment.Action < 0)
        return;
    auto& action = Named<TBlankDictionaryCombo>(box, QStringLiteral("cbxAct"));
    // "Nástup do zaměstnání, Oznámení o zahájení přípravy …" names the action
    // by its first part.
    const QString actionName = action.GetEntryValue().section(u',', 0, 0).trimmed();
    for (const TRegzecRequirement& line : requirements) {
        if (!Applies(line, employment))
            continue;
        // A control named by two applying lines would be reported twice, as nothing removes
        // duplicates between lines.
        for (const QString& name : line.Controls) {
            auto& field = Named<TBlankCustomEdit>(box, name);
            if (field.IsEmpty())
                reports.AddWarningFmt(QStringLiteral("Položka %s musí být vyplněna pro akci %s (%s)."),
                                      {field.GetFriendlyName(), actionName, action.GetKey()}, &field);
        }
    }
}

void CheckRegzecAddressGroups(QObject* box, std::span<const TRegzecAddressGroup> groups, TBlankReportList& reports)
{
    // The empty name has to be tested first, since Named raises when it finds no control.
    const auto filled = [box](const QString& name) {
        return !name.isEmpty() && Named<TBlankCustomEdit>(box, name).IsFilled();
    };
    for (const TRegzecAddressGroup& group : groups) {
        const QString all[] = {group.Street,   group.Number,  group.OrientationNumber, group.Municipality,
                               group.PostCode, group.Country, group.RuianCode};
        // An untouched address is fine. Any single field wakes the check, even one that is itself
        // optional, such as the street or the RUIAN code.
        if (std::none_of(std::begin(all), std::end(all), filled))
            continue;
        // With only the street filled, the number is missing and the section gets its warning;
        // with number, municipality, post code and country filled, the group passes without a
        // street. A name that is empty counts as met here, unlike above, or secClientFdr could
        // never be complete.
        const QString required[] = {group.Number, group.Municipality, group.PostCode, group.Country};
        if (std::all_of(std::begin(required), std::end(required),
                        [&filled](const QString& name) { return name.isEmpty() || filled(name); }))
            continue;
        // The section is looked up only once a warning is due.
        auto& section = Named<TBlankSection>(box, group.Section);
        reports.AddWarningFmt(QStringLiteral("Pokud je uveden některý údaj ze skupiny %s musí být vyplněny všechny "
                                             "údaje adresy (kromě nepovinných Ulice, Čísla orientačního a Kódu "
                                             "adresy)."),
                              {section.GetFriendlyName()}, &section);
    }
}
