/*
 * Turns the state of a front page into the filling modes and texts its fields are to get, without
 * touching any widget. The benefit decides first whether event marks matter at all. Where they do,
 * the period rules follow the marks as saved, while F4 and F5 follow the marks as they now stand
 * on the page.
 */
#include "kinds/social/nempri/NempriFrontRules2025.h"

namespace {

const QString OnlyAtStart = QStringLiteral("Položka %s se vyplňuje se jen při vzniku sociální události.");

TNempriFilling Mandatory()
{
    return {TFillingMode::fmMandatory, {}};
}

TNempriFilling Optional()
{
    return {TFillingMode::fmOptionally, {}};
}

TNempriFilling MustStayEmpty(const QString& text)
{
    return {TFillingMode::fmEmpty, text};
}

} // namespace

TNempriFrontRules NempriFrontRules2025(const TNempriFrontState& state)
{
    TNempriFrontRules rules;
    const bool care = NempriDruhHasEvents(state.Druh);
    // A benefit without event marks counts as a start in any case. A care benefit needs the saved
    // mark, so a change of the mark on the page alone does not alter F3.
    rules.EventStart = !care || (state.SavedActions & neaVznik) != 0;

    // F1
    if (care)
        rules.AkceEmptyError =
            QStringLiteral("Musíte označit jednu nebo více akcí vznik, trvání nebo ukončení sociální události.");

    // F2
    if (state.Druh == TNempriDruh2025::Vpm)
        rules.CisloRozhodnuti =
            MustStayEmpty(QStringLiteral("%s se pro ") + NempriDruh2025Caption(state.Druh) + QStringLiteral(" nevyplňuje."));
    else if (state.Zahranicni || state.Druh == TNempriDruh2025::Ppm || state.Druh == TNempriDruh2025::Opp)
        rules.CisloRozhodnuti = Optional();
    else
        rules.CisloRozhodnuti = Mandatory();

    // F3
    if (rules.EventStart) {
        rules.PeriodDates = Mandatory();
        rules.PeriodTotals = Optional();
    } else {
        rules.PeriodDates = MustStayEmpty(OnlyAtStart);
        rules.PeriodTotals = MustStayEmpty(OnlyAtStart);
        if (state.HasUsedRows)
            rules.PeriodTableWarning =
                QStringLiteral("Seznam měsíců v rozhodném období se vyplňuje jen při vzniku sociální události.");
    }

    // F4: the section test; an unmarked care form fails it silently, F1
    // already asks for a mark.
    const bool answered = state.PracovalA || state.PracovalN;
    const bool start = (state.Actions & neaVznik) != 0;
    const QString askStart = QStringLiteral("Musíte označit zda zaměstnanec pracoval v den vzniku sociální události.");
    if (care && start && !answered)
        rules.PracovalWarning = askStart;
    else if (care && !start && state.Actions != 0 && answered)
        rules.PracovalWarning = QStringLiteral("Vyplňuje se jen při vzniku sociální události.");
    else if (!care && !answered)
        rules.PracovalWarning = askStart;
    // With only neaTrvani marked and no answer there is no warning, the test passes, and hours and
    // shift must stay empty. With an answer the warning makes the test fail and the two fields
    // become optional, so F4 asks nothing more of them.
    const bool passes = rules.PracovalWarning.isEmpty() && !(care && state.Actions == 0);
    if (!passes)
        rules.HoursAndShift = Optional();
    else if (state.PracovalA)
        rules.HoursAndShift = Mandatory();
    else
        rules.HoursAndShift = MustStayEmpty(
            QStringLiteral("Položka %s se vyplňuje jen pokud zaměstnanec pracoval v den vzniku sociální události."));

    // F5
    if (care && !(state.Actions & neaVznik) && state.PrijemMalyRozsahValid)
        rules.PrijemMalyRozsahWarning = QStringLiteral("Položka %s se vyplňuje jen při vzniku sociální události.");
    return rules;
}
