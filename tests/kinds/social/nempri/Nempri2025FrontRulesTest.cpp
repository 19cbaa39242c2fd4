/*
 * Checks, without any page or document, the rules computed for the front page from a small state:
 * the benefit, its event marks and the answers given. Each table row passes one state to
 * NempriFrontRules2025 and compares the filling modes and warning texts that come back. Texts are
 * compared whole, with %s still in place of the field's name, so a change of wording in the rules
 * has to be repeated here.
 */
#include "kinds/social/nempri/NempriFrontRules2025.h"

#include <gtest/gtest.h>

using enum TFillingMode;

TEST(NempriFrontRules2025, FollowTheBenefitAndTheEventMarks)
{
    const QString onlyAtStart = QStringLiteral("Položka %s se vyplňuje se jen při vzniku sociální události.");
    const QString askStart = QStringLiteral("Musíte označit zda zaměstnanec pracoval v den vzniku sociální události.");
    const QString notAtStart = QStringLiteral("Vyplňuje se jen při vzniku sociální události.");
    // One state and what it must give. Akce and SmallIncomeWarned tell only whether a text is
    // present; Table and Pracoval hold the exact warning, where an empty string means that none is
    // expected.
    struct TCase
    {
        const char* Name;
        TNempriFrontState State;
        bool Akce;
        TFillingMode Decision;
        TFillingMode Dates;
        QString Table;
        QString Pracoval;
        TFillingMode Hours;
        bool SmallIncomeWarned;
    };
    // The states are filled by position, and members left out keep their defaults. The two numbers
    // after the benefit are separate inputs: the last row has 0 and neaVznik, and there the period
    // dates are still empty while the hours are already mandatory. A rule reading the wrong one of
    // the two would fail on that row.
    const QList<TCase> cases = {
        {"NEM worked", {TNempriDruh2025::Nem, 0, 0, false, true}, false, fmMandatory, fmMandatory, {}, {}, fmMandatory,
         false},
        {"NEM unanswered", {TNempriDruh2025::Nem}, false, fmMandatory, fmMandatory, {}, askStart, fmOptionally, false},
        {"NEM abroad, did not work", {TNempriDruh2025::Nem, 0, 0, true, false, true}, false, fmOptionally, fmMandatory,
         {}, {}, fmEmpty, false},
        {"PPM", {TNempriDruh2025::Ppm, 0, 0, false, false, true}, false, fmOptionally, fmMandatory, {}, {}, fmEmpty,
         false},
        {"OPP", {TNempriDruh2025::Opp, 0, 0, false, true}, false, fmOptionally, fmMandatory, {}, {}, fmMandatory, false},
        {"VPM", {TNempriDruh2025::Vpm, 0, 0, true, true}, false, fmEmpty, fmMandatory, {}, {}, fmMandatory, false},
        {"OSE no mark", {TNempriDruh2025::Ose}, true, fmMandatory, fmEmpty, {}, {}, fmOptionally, false},
        {"OSE start unanswered", {TNempriDruh2025::Ose, neaVznik, neaVznik}, true, fmMandatory, fmMandatory, {},
         askStart, fmOptionally, false},
        {"OSE duration only, answered, rows, small income",
         {TNempriDruh2025::Ose, neaTrvani, neaTrvani, false, false, true, true, true}, true, fmMandatory, fmEmpty,
         QStringLiteral("Seznam měsíců v rozhodném období se vyplňuje jen při vzniku sociální události."), notAtStart,
         fmOptionally, true},
        {"DLO duration only, unanswered", {TNempriDruh2025::Dlo, neaTrvani, neaTrvani}, true, fmMandatory, fmEmpty, {},
         {}, fmEmpty, false},
        {"DLO start marked but not yet saved", {TNempriDruh2025::Dlo, 0, neaVznik, false, true}, true, fmMandatory,
         fmEmpty, {}, {}, fmMandatory, false},
    };
    for (const TCase& test : cases) {
        // Adds the row's name to any failure in this pass, as the expectations below are shared by
        // all rows.
        SCOPED_TRACE(test.Name);
        const TNempriFrontRules rules = NempriFrontRules2025(test.State);
        EXPECT_EQ(!rules.AkceEmptyError.isEmpty(), test.Akce);
        EXPECT_EQ(rules.CisloRozhodnuti.Mode, test.Decision);
        EXPECT_EQ(rules.PeriodDates.Mode, test.Dates);
        // The totals have no column of their own because they follow the dates: mandatory dates
        // make them optional, and otherwise they must be empty.
        EXPECT_EQ(rules.PeriodTotals.Mode, test.Dates == fmMandatory ? fmOptionally : fmEmpty);
        if (test.Dates == fmEmpty) {
            EXPECT_EQ(rules.PeriodDates.EmptyText, onlyAtStart);
        }
        EXPECT_EQ(rules.PeriodTableWarning, test.Table);
        EXPECT_EQ(rules.PracovalWarning, test.Pracoval);
        EXPECT_EQ(rules.HoursAndShift.Mode, test.Hours);
        EXPECT_EQ(!rules.PrijemMalyRozsahWarning.isEmpty(), test.SmallIncomeWarned);
    }
    // For this benefit the decision number has its own explanation, which the table does not cover
    // since it compares only the mode.
    EXPECT_EQ(NempriFrontRules2025({TNempriDruh2025::Vpm}).CisloRozhodnuti.EmptyText,
              "%s se pro vyrovnávací příspěvek v těhotenství a mateřství nevyplňuje.");
}
