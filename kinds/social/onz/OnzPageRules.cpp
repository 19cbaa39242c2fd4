/*
 * Checks a filled notice against a list of rules and puts what breaks them into the report list.
 * The lists are plain data: an entry names its rule, its controls in a fixed order, the actions it
 * is for and its flags. RunOnzChecks goes through a list in order; for each entry TRuleRunner
 * first decides in Applies whether the flags let it run, then Run picks the method, which finds
 * the controls by name in the page's box. The list of 2022 is derived from that of 2024.
 */
#include "kinds/social/onz/OnzPageRules.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/object/Exception.h"
#include "foundation/text/DateTime.h"
#include "kinds/social/common/BirthNumberDate.h"

#include <QDateTime>

#include <algorithm>

namespace {

class TRuleRunner
{
public:
    TRuleRunner(const TOnzCheckPage& page, TBlankReportList& reports) : FPage(page), FReports(reports) {}

    // Each rule reads its controls by position: the two date rules take the judged date first and
    // its bound second, the birth-number rule the number first and then the date.
    void Run(const TOnzCheck& check)
    {
        switch (check.Rule) {
        case TOnzRule::Action:
            ActionRule(check.Controls.at(0), check.Actions);
            break;
        case TOnzRule::DateOrder:
            DateOrder(check.Controls.at(0), check.Controls.at(1), true,
                      QStringLiteral("%s musí být dřívější nebo stejné jako %s."));
            break;
        case TOnzRule::AddressGroup:
            AddressGroupRule(check);
            break;
        case TOnzRule::From2009:
            for (const QString& name : check.Controls)
                From2009(name);
            break;
        case TOnzRule::EndNotBeforeStart:
            DateOrder(check.Controls.at(0), check.Controls.at(1), false,
                      QStringLiteral("%s nesmí být dřívější než %s."));
            break;
        case TOnzRule::BirthNumberDate:
            // BirthNumber is dereferenced below. A list with this rule on a page without a
            // validator is a set-up error, so it throws and does not warn the user.
            if (!FPage.BirthNumber)
                throw EPureError(QStringLiteral("The page checks a birth number without its validator."));
            CheckBirthNumberDate(*FPage.BirthNumber, Named<TBlankCustomEdit>(check.Controls.at(0)),
                                 Named<TBlankDateTimeEdit>(check.Controls.at(1)), FReports);
            break;
        case TOnzRule::NewVariableSymbol:
            NewVariableSymbol(check.Controls.at(0), check.Actions);
            break;
        }
    }

    bool Applies(const TOnzCheck& check)
    {
        // The two flags handled here are tested in turn, so an entry with both needs both to hold.
        // The post-office flags are left to AddressGroupRule.
        if ((check.Flags & ocfAddressInCzechia) && Named<TBlankDictionaryCombo>(FPage.AddressCountry).GetKey() != u"CZ")
            return false;
        // An empty or invalid action also keeps the entry from running: ocfNotStart waits for a
        // valid action other than 1.
        if (check.Flags & ocfNotStart) {
            auto& action = Named<TBlankDictionaryCombo>(FPage.Action);
            return action.IsFilledAndValid() && action.GetKey() != u"1";
        }
        return true;
    }

private:
    template <class T>
    T& Named(const QString& name)
    {
        // findChild matches name and type, so a control of another class under the right name
        // counts as missing too. The names in the lists have to follow the page's object names
        // exactly.
        T* item = FPage.Box->findChild<T*>(name);
        if (!item)
            throw EPureError(QStringLiteral("The page has no ") + name);
        return *item;
    }

    // The action's number 0 to 15; -1 for an empty, invalid or other key.
    int Action()
    {
        auto& action = Named<TBlankDictionaryCombo>(FPage.Action);
        if (!action.IsFilledAndValid())
            return -1;
        // toInt gives 0 for text that is no number, and 0 is itself an accepted action; the flag
        // tells the two apart.
        bool number = false;
        const int key = action.GetKey().toInt(&number);
        return number && key >= 0 && key <= 15 ? key : -1;
    }

    // Warns when the field is empty under a listed action: with {2}, an empty edtJobTo is reported
    // for action 2, but not for action 1 or while no valid action is chosen.
    void ActionRule(const QString& field, const QList<int>& actions)
    {
        auto& edit = Named<TBlankCustomEdit>(field);
        const int action = Action();
        if (edit.IsFilled() || action < 0 || !actions.contains(action))
            return;
        auto& combo = Named<TBlankDictionaryCombo>(FPage.Action);
        FReports.AddWarningFmt(QStringLiteral("Pro akci %s (%s) musí být položka %s vyplněna."),
                               {combo.GetEntryValue(), combo.GetKey(), edit.GetFriendlyName()}, &edit);
    }

    // Both dates valid and the field after the other (or, with fieldFirst
    // false, before it): the pattern names the field, then the other.
    void DateOrder(const QString& field, const QString& other, bool fieldFirst, const QString& pattern)
    {
        auto& date = Named<TBlankDateTimeEdit>(field);
        auto& bound = Named<TBlankDateTimeEdit>(other);
        if (!date.IsFilledAndValid() || !bound.IsFilledAndValid())
            return;
        const TDateTime value = date.GetAsDateTime();
        const TDateTime limit = bound.GetAsDateTime();
        // Equal values pass both ways. With fieldFirst, 5 March against a bound of 4 March is
        // reported; without it, 5 March against 6 March is.
        if (fieldFirst ? value > limit : value < limit)
            FReports.AddWarningFmt(pattern, {date.GetFriendlyName(), bound.GetFriendlyName()}, &date);
    }

    void From2009(const QString& name)
    {
        auto& date = Named<TBlankDateTimeEdit>(name);
        // 31.12.2008 is reported, 1.1.2009 is not.
        if (date.IsFilledAndValid() && DateTimeToQDateTime(date.GetAsDateTime()).date().year() < 2009)
            FReports.AddWarning(QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2009 (pro období do "
                                               "1.1.2009 použíjte formulář Přihláška k nemocenskému pojištění / "
                                               "odhláška)."),
                                &date);
    }

    void NewVariableSymbol(const QString& field, const QList<int>& actions)
    {
        auto& newVs = Named<TBlankCustomEdit>(field);
        auto& action = Named<TBlankDictionaryCombo>(FPage.Action);
        // A value under a valid action other than the listed one is reported here. The else branch
        // covers the opposite case, an empty field under the listed action. The text names action
        // 6 outright, so it has to change together with the list.
        if (newVs.IsFilled() && action.IsFilledAndValid() && action.GetKey() != QString::number(actions.at(0)))
            FReports.AddWarningFmt(
                QStringLiteral("Položka %s se vyplňuje pouze při převodu k jiné mzdové účtárně (Typ akce 6)."),
                {newVs.GetFriendlyName()}, &newVs);
        else
            ActionRule(field, actions);
    }

    // Controls: section, street, house number, post office, country, post
    // code, municipality.
    void AddressGroupRule(const TOnzCheck& check)
    {
        // Positions in check.Controls and in fields. All seven entries have to be present, since
        // index 6 is read below; a control the page lacks keeps its place as an empty name.
        enum { Section, Street, Number, PostOffice, Country, PostCode, Municipality };
        const QStringList& names = check.Controls;
        // The section and the fields with an empty name stay null, which the tests below allow
        // for. A null name must not reach Named, because findChild would then accept a child of
        // any name.
        QList<TBlankCustomEdit*> fields(names.size(), nullptr);
        for (int i = Street; i < names.size(); ++i)
            if (!names.at(i).isEmpty())
                fields[i] = &Named<TBlankCustomEdit>(names.at(i));
        const bool any = std::any_of(fields.begin(), fields.end(), [](TBlankCustomEdit* f) { return f && f->IsFilled(); });
        if (!any)
            return;
        bool postOfficeRequired = check.Flags & ocfPostOfficeRequired;
        // The country replaces the answer of the flag above: CZ makes the post office required,
        // any other key leaves it optional. The cast relies on the control at Country being a
        // dictionary combo; Named has looked it up only as an edit.
        if ((check.Flags & ocfPostOfficeInCzechia) && fields.at(Country))
            postOfficeRequired = static_cast<TBlankDictionaryCombo*>(fields.at(Country))->GetKey() == u"CZ";
        QList<int> required{Number, PostCode, Municipality, Country};
        if (postOfficeRequired)
            required.append(PostOffice);
        // Fields the page lacks are not asked for. With only the street filled in secForinAdr, the
        // number, post code and municipality are missing, the absent country and post office are
        // skipped, and the section gets one warning.
        const bool missing = std::any_of(required.begin(), required.end(), [&fields](int i) {
            return fields.at(i) && !fields.at(i)->IsFilled();
        });
        if (!missing)
            return;
        auto& section = Named<TBlankSection>(names.at(Section));
        // True picks the text that calls only the street optional: the post office is then either
        // required or not on the page.
        const bool withoutPostOffice = postOfficeRequired || !fields.at(PostOffice);
        FReports.AddWarningFmt(
            withoutPostOffice ? QStringLiteral("Pokud je uveden některý údaj ze skupiny %s musí musí být vyplněny "
                                               "všechny údaje adresy (kromě nepovinné Ulice)")
                              : QStringLiteral("Pokud je uveden některý údaj ze skupiny %s musí musí být vyplněny "
                                               "všechny údaje adresy (kromě nepovinné Ulice a Pošty)"),
            {section.FriendlyName()}, &section);
    }

    const TOnzCheckPage& FPage;
    TBlankReportList& FReports;
};

} // namespace

std::span<const TOnzCheck> OnzChecks2024()
{
    // The order here is the order of the warnings. For action 1 the permanent address is asked
    // field by field, and ocfNotStart keeps its group entry out, so a gap is not reported twice.
    // The other three groups run whatever the action.
    static const QList<TOnzCheck> checks{
        {TOnzRule::Action, {QStringLiteral("edtFro")}, {3, 5, 6, 9, 10}},
        {TOnzRule::From2009, {QStringLiteral("edtFro"), QStringLiteral("edtJobTo")}},
        {TOnzRule::DateOrder, {QStringLiteral("edtJobFro"), QStringLiteral("edtDat")}},
        {TOnzRule::Action, {QStringLiteral("edtJobTo")}, {2}},
        {TOnzRule::EndNotBeforeStart, {QStringLiteral("edtJobTo"), QStringLiteral("edtJobFro")}},
        {TOnzRule::DateOrder, {QStringLiteral("edtJobTo"), QStringLiteral("edtDat")}},
        {TOnzRule::BirthNumberDate, {QStringLiteral("edtClientBno"), QStringLiteral("edtClientBirthDat")}},
        {TOnzRule::Action, {QStringLiteral("edtClientAdrNum")}, {1}},
        {TOnzRule::Action, {QStringLiteral("edtClientAdrCit")}, {1}},
        {TOnzRule::Action, {QStringLiteral("edtClientAdrPnu")}, {1}},
        {TOnzRule::Action, {QStringLiteral("cbxClientAdrCnt")}, {1}},
        {TOnzRule::Action, {QStringLiteral("edtClientAdrPos")}, {1}, ocfAddressInCzechia},
        {TOnzRule::AddressGroup,
         {QStringLiteral("secClientAdr"), QStringLiteral("edtClientAdrStr"), QStringLiteral("edtClientAdrNum"),
          QStringLiteral("edtClientAdrPos"), QStringLiteral("cbxClientAdrCnt"), QStringLiteral("edtClientAdrPnu"),
          QStringLiteral("edtClientAdrCit")},
         {},
         ocfNotStart},
        {TOnzRule::AddressGroup,
         {QStringLiteral("secClientCdr"), QStringLiteral("edtClientCdrStr"), QStringLiteral("edtClientCdrNum"),
          QStringLiteral("edtClientCdrPos"), QStringLiteral("cbxClientCdrCnt"), QStringLiteral("edtClientCdrPnu"),
          QStringLiteral("edtClientCdrCit")},
         {},
         ocfPostOfficeInCzechia},
        {TOnzRule::Action, {QStringLiteral("cbxClientStatMal")}, {1}},
        {TOnzRule::Action, {QStringLiteral("edtClientBirthCit")}, {1}},
        {TOnzRule::Action, {QStringLiteral("cbxClientStatCnt")}, {1}},
        {TOnzRule::AddressGroup,
         {QStringLiteral("secClientFdr"), QStringLiteral("edtClientFdrStr"), QStringLiteral("edtClientFdrNum"),
          QStringLiteral("edtClientFdrPos"), QString(), QStringLiteral("edtClientFdrPnu"),
          QStringLiteral("edtClientFdrCit")},
         {},
         ocfPostOfficeRequired},
        {TOnzRule::NewVariableSymbol, {QStringLiteral("edtCompNvs")}, {6}},
        {TOnzRule::Action, {QStringLiteral("cbxJobPer")}, {1}},
        {TOnzRule::Action, {QStringLiteral("edtForinNam")}, {9, 10}},
        {TOnzRule::Action, {QStringLiteral("cbxForinCur")}, {9, 10}},
        {TOnzRule::Action, {QStringLiteral("cbxForinCnt")}, {9, 10}},
        {TOnzRule::Action, {QStringLiteral("edtForinId")}, {10}},
        {TOnzRule::AddressGroup,
         {QStringLiteral("secForinAdr"), QStringLiteral("edtForinStr"), QStringLiteral("edtForinNum"), QString(),
          QString(), QStringLiteral("edtForinPnu"), QStringLiteral("edtForinCit")}},
    };
    return checks;
}

std::span<const TOnzCheck> OnzChecks2022()
{
    // Those of 2024 without the address groups; the permanent address's post
    // office is asked before its post code.
    static const QList<TOnzCheck> checks = [] {
        // Copied from the list of 2024, so a change there reaches 2022 as well, unless it concerns
        // an address group.
        QList<TOnzCheck> lines;
        for (const TOnzCheck& check : OnzChecks2024())
            if (check.Rule != TOnzRule::AddressGroup)
                lines.append(check);
        const auto named = [&lines](const char* control) {
            return std::find_if(lines.begin(), lines.end(), [control](const TOnzCheck& check) {
                return check.Controls.constFirst() == QLatin1String(control);
            });
        };
        const auto postOffice = named("edtClientAdrPos");
        // Moves the post office in front of the post code: Num, Cit, Pnu, Cnt, Pos becomes Num,
        // Cit, Pos, Pnu, Cnt. Both entries have to be in the list, the post code first; otherwise
        // the iterators form no valid range.
        std::rotate(named("edtClientAdrPnu"), postOffice, postOffice + 1);
        return lines;
    }();
    return checks;
}

std::span<const TOnzCheck> OnzChecks2009()
{
    // Unlike 2024, edtFro is asked for actions 7 and 8 too and cbxInshCnr for action 1, and there
    // is no From2009 entry and no address group.
    static const QList<TOnzCheck> checks{
        {TOnzRule::Action, {QStringLiteral("edtFro")}, {3, 5, 6, 7, 8, 9, 10}},
        {TOnzRule::DateOrder, {QStringLiteral("edtJobFro"), QStringLiteral("edtDat")}},
        {TOnzRule::Action, {QStringLiteral("edtJobTo")}, {2}},
        {TOnzRule::EndNotBeforeStart, {QStringLiteral("edtJobTo"), QStringLiteral("edtJobFro")}},
        {TOnzRule::DateOrder, {QStringLiteral("edtJobTo"), QStringLiteral("edtDat")}},
        {TOnzRule::BirthNumberDate, {QStringLiteral("edtClientBno"), QStringLiteral("edtClientBirthDat")}},
        {TOnzRule::Action, {QStringLiteral("edtClientAdrNum")}, {1}},
        {TOnzRule::Action, {QStringLiteral("edtClientAdrCit")}, {1}},
        {TOnzRule::Action, {QStringLiteral("edtClientAdrPos")}, {1}, ocfAddressInCzechia},
        {TOnzRule::Action, {QStringLiteral("edtClientAdrPnu")}, {1}},
        {TOnzRule::Action, {QStringLiteral("cbxClientAdrCnt")}, {1}},
        {TOnzRule::Action, {QStringLiteral("cbxClientStatMal")}, {1}},
        {TOnzRule::Action, {QStringLiteral("edtClientBirthCit")}, {1}},
        {TOnzRule::Action, {QStringLiteral("cbxClientStatCnt")}, {1}},
        {TOnzRule::NewVariableSymbol, {QStringLiteral("edtCompNvs")}, {6}},
        {TOnzRule::Action, {QStringLiteral("cbxJobPer")}, {1}},
        {TOnzRule::Action, {QStringLiteral("edtForinNam")}, {9, 10}},
        {TOnzRule::Action, {QStringLiteral("cbxForinCur")}, {9, 10}},
        {TOnzRule::Action, {QStringLiteral("cbxForinCnt")}, {9, 10}},
        {TOnzRule::Action, {QStringLiteral("edtForinId")}, {10}},
        {TOnzRule::Action, {QStringLiteral("cbxInshCnr")}, {1}},
    };
    return checks;
}

void RunOnzChecks(const TOnzCheckPage& page, std::span<const TOnzCheck> checks, TBlankReportList& reports)
{
    TRuleRunner runner(page, reports);
    for (const TOnzCheck& check : checks)
        if (runner.Applies(check))
            runner.Run(check);
}
