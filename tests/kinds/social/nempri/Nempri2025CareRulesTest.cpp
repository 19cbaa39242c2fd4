/*
 * Tests the rules behind the care and long-term care pages as plain functions, without a page or a
 * document. Each rule function takes the ticked marks, the event marks and, where the page has
 * tables, their line counts, and fills a rules object with warnings, a filling mode for each field
 * and errors for empty sections. The cases turn the warnings into "target: text" strings and look
 * up the modes by control name. The long-term care page is checked chiefly against the results of
 * the care page, so a change in the care rules moves the expectation with it.
 */
#include "kinds/social/nempri/NempriCareRules2025.h"

#include <gtest/gtest.h>

namespace {

// Only the set of ticked marks is filled; the other page values stay at their defaults. A rule
// tested this way sees an otherwise untouched page.
TNempriPageValues Checked(const QStringList& marks)
{
    TNempriPageValues values;
    for (const QString& mark : marks)
        values.Checked.insert(mark);
    return values;
}

// "target: text" of each warning.
QStringList Warnings(const TNempriPageRules& rules)
{
    QStringList texts;
    for (const TNempriWarning& warning : rules.Warnings)
        texts << warning.Target + QStringLiteral(": ") + warning.Text;
    return texts;
}

// Each of present among the rules' warnings ("target: text"), none of absent.
void ExpectWarnings(const TNempriPageRules& rules, const QStringList& present, const QStringList& absent)
{
    // Both lists may be partial: a warning in neither of them is let through. On failure of the
    // first loop the whole list is printed, which shows a text that differs only slightly.
    const QStringList warnings = Warnings(rules);
    for (const QString& warning : present)
        EXPECT_TRUE(warnings.contains(warning)) << warning.toStdString() << "\n" << warnings.join(u'\n').toStdString();
    for (const QString& warning : absent)
        EXPECT_FALSE(warnings.contains(warning)) << warning.toStdString();
}

// A control without a filling fails the test at the EXPECT. The optional mode returned then only
// spares the null pointer and lets the remaining checks run.
TFillingMode ModeOf(const TNempriPageRules& rules, const QString& control)
{
    const TNempriFilling* filling = rules.FillingOf(control);
    EXPECT_NE(filling, nullptr) << control.toStdString();
    return filling ? filling->Mode : TFillingMode::fmOptionally;
}

// Short names for the combinations in the case tables. None is a form on which no event is marked,
// which the rules must handle like any other.
const TNempriEventActions None = 0;
const TNempriEventActions Start = neaVznik;
const TNempriEventActions Duration = neaTrvani;
const TNempriEventActions End = neaUkonceni;
const TNempriEventActions StartAndEnd = neaVznik | neaUkonceni;

} // namespace

TEST(NempriSectionRule2025, AConditionAsksForAMarkAndItsAbsenceForNone)
{
    struct TCase
    {
        bool Condition;
        QStringList Marks;
        const char* Warning;
    };
    // The section X owns the marks whose names begin with mrkX, so either answer, mrkXA or mrkXN,
    // satisfies the condition, and mrkY counts for nothing. When the condition does not hold, the
    // same marks are surplus. Either warning is addressed to secX.
    const QList<TCase> cases = {
        {true, {}, "secX: chybí"},
        {true, {"mrkXN"}, nullptr},
        {false, {"mrkXA"}, "secX: navíc"},
        {false, {}, nullptr},
        {false, {"mrkY"}, nullptr},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Warning ? test.Warning : "none");
        TNempriPageRules rules;
        NempriPairRule2025(Checked(test.Marks), QStringLiteral("X"), test.Condition, QStringLiteral("chybí"),
                           QStringLiteral("navíc"), rules);
        // Compared as a whole list, so a null Warning demands that the rule stays silent and a
        // text demands exactly one warning.
        EXPECT_EQ(Warnings(rules), test.Warning ? QStringList{QString::fromUtf8(test.Warning)} : QStringList());
    }
}

// The event marks decide what page 2 of a care form asks; a form without
// marks is a form without start.
TEST(NempriOseRules2025, TheEventMarksDecideTheSecondPage)
{
    // The sections of page 2 that belong to the start share this text; the prefix with the
    // section's name is added in the cases.
    const QString onlyAtStart = QStringLiteral("Vyplňuje se jen při vzniku sociální události.");
    struct TCase
    {
        const char* Name;
        TNempriEventActions Events;
        QStringList Marks;
        int CareLines;
        // Warnings expected among the page's, and not expected.
        QStringList Present;
        QStringList Absent;
        // Controls with the mode each must have in this case; a field not listed is not checked.
        QList<std::pair<QString, TFillingMode>> Fillings;
    };
    const QString tableOnlyLater = QStringLiteral("secPecovalVeDnech: Tabulka Pečoval ve dnech se vyplňuje jen při "
                                                  "trvání nebo ukončení sociální události.");
    const QString tableNeeded = QStringLiteral("secPecovalVeDnech: Tabulka Pečoval ve dnech musí být vyplněna.");
    const QString wayOnlyAtStart = QStringLiteral("secPlatebniSpojeni: Způsob vyplácení mzdy, platu nebo odměny se "
                                                  "vyplňuje jen při vzniku sociální události.");
    // The first day, edtOdeDne, is mandatory with a start and must be empty otherwise. The last
    // day, edtDoDne, must be empty at a mere start and is mandatory for a duration or an end. The
    // account number depends on two things: without a way of payment it stays empty, with payment
    // to an account it is optional during a duration and mandatory at a start.
    const QList<TCase> cases = {
        {"start only, no days of care", Start, {}, 0, {}, {tableOnlyLater, tableNeeded},
         {{"edtOdeDne", TFillingMode::fmMandatory}, {"edtDoDne", TFillingMode::fmEmpty}}},
        {"start only, a day of care", Start, {}, 1, {tableOnlyLater}, {}, {}},
        {"duration only, a way of payment", Duration, {"mrkVyplatitUcetCR"}, 1, {wayOnlyAtStart}, {tableNeeded},
         {{"edtUcetCislo", TFillingMode::fmOptionally}, {"edtBankaKod", TFillingMode::fmOptionally},
          {"edtOdeDne", TFillingMode::fmEmpty}, {"edtDoDne", TFillingMode::fmMandatory}}},
        {"duration only, no way", Duration, {}, 1, {}, {wayOnlyAtStart},
         {{"edtUcetCislo", TFillingMode::fmEmpty}, {"edtCiziIBAN", TFillingMode::fmEmpty}}},
        {"end only, no days of care", End, {}, 0, {tableNeeded}, {}, {{"edtDoDne", TFillingMode::fmMandatory}}},
        {"start and end", StartAndEnd, {"mrkVyplatitUcetCR"}, 0,
         {tableNeeded, QStringLiteral("secJeStudentem: Musíte označit zda je zaměstnanec studentem.")},
         {wayOnlyAtStart},
         {{"edtUcetCislo", TFillingMode::fmMandatory}, {"edtOdeDne", TFillingMode::fmMandatory}}},
        {"no marks", None, {"mrkJeStudentemA", "mrkOnemocnela"}, 0,
         {QStringLiteral("secJeStudentem: ") + onlyAtStart,
          QStringLiteral("secDuvodZadosti: Důvod péče se označuje jen při vzniku sociální události.")},
         {tableNeeded},
         {{"edtOdeDne", TFillingMode::fmEmpty}, {"edtOsetrovanaOsobaPrijmeni", TFillingMode::fmEmpty}}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TNempriPageRules rules;
        // The rules object is new for each case, because the functions add to what is already in
        // it.
        NempriOseRules2025(Checked(test.Marks), test.Events, test.CareLines, rules);
        ExpectWarnings(rules, test.Present, test.Absent);
        // The control is streamed on failure, since one case may check several fields.
        for (const auto& [control, mode] : test.Fillings)
            EXPECT_EQ(ModeOf(rules, control), mode) << control.toStdString();
    }
}

TEST(NempriOseRules2025, TheSchoolAndThePersonFollowTheReasonAndTheStart)
{
    // With the school as the reason at a start, its name is required while edtICZarizeniSkoly may
    // stay blank.
    TNempriPageRules school;
    NempriOseRules2025(Checked({"mrkUzavrenaSkola"}), Start, 0, school);
    EXPECT_EQ(ModeOf(school, QStringLiteral("edtNazevZarizeniSkoly")), TFillingMode::fmMandatory);
    EXPECT_EQ(ModeOf(school, QStringLiteral("edtICZarizeniSkoly")), TFillingMode::fmOptionally);
    // EmptyErrors holds pairs of a section and its text. The entry for the person cared for is
    // searched for by section, so its place in the list does not matter here.
    const auto person = std::find_if(school.EmptyErrors.cbegin(), school.EmptyErrors.cend(), [](const auto& error) {
        return error.first == u"secOsetrovanaOsobaRodneNarozeni";
    });
    // Stops the test when there is no such entry, as the next line would otherwise read through
    // the end iterator.
    ASSERT_NE(person, school.EmptyErrors.cend());
    EXPECT_FALSE(person->second.isEmpty());

    // Illness during a duration is the opposite in both respects: no school and no start.
    TNempriPageRules illness;
    NempriOseRules2025(Checked({"mrkOnemocnela"}), Duration, 1, illness);
    // The text keeps its %s placeholder here. The name of the field is put in later, when a page
    // turns the rule into a report.
    EXPECT_EQ(illness.FillingOf(QStringLiteral("edtNazevZarizeniSkoly"))->EmptyText,
              "Položka %s se vyplňuje jen pokud je důvodem péče uzavření zařízení (školy).");
    // Without a start the entry is still added, as the last one, but with an empty text: the
    // section is known and nothing is demanded of it.
    EXPECT_EQ(illness.EmptyErrors.last(), std::make_pair(QStringLiteral("secOsetrovanaOsobaRodneNarozeni"), QString()));
}

TEST(NempriOse2Rules2025, TheLastDayOfCareIsAskedAtTheEndOnly)
{
    struct TCase
    {
        const char* Name;
        TNempriEventActions Events;
        QStringList Marks;
        // The number of lines in the table of worked days. One line at a mere start is enough to
        // have the table reported.
        int WorkedLines;
        QStringList Present;
        TFillingMode Hours;
    };
    // Both hour fields are mandatory only when the event has ended and the last day is answered as
    // worked; an end without that answer leaves them empty. The answers also form chains: planned
    // shifts lead to the question whether they were worked, and another person's entitlement leads
    // to the question about §57. An answer to the second question without the first is reported as
    // surplus.
    const QList<TCase> cases = {
        {"end only, unanswered", End, {}, 0,
         {QStringLiteral("secPracovalPoslDenPD: Musíte označit zda zaměstnanec poslední den péče pracoval.")},
         TFillingMode::fmEmpty},
        {"end only, worked", End, {"mrkPracovalPoslDenPDA", "mrkPlanovaneSmenyA"}, 0,
         {QStringLiteral("secPlanovaneSmenyOdpracoval: Pokud je označeno že zaměstnanec měl vykonávat zaměstnání "
                         "musíte také označit zda odpracoval všechny naplánované směny.")},
         TFillingMode::fmMandatory},
        {"start only, answered", Start, {"mrkPracovalPoslDenPDN"}, 1,
         {QStringLiteral("secPracovalPoslDenPD: Vyplňuje se jen při ukončení sociální události."),
          QStringLiteral("secPraceVeDnech: Tabulka může být vyplněna jen při trvání nebo ukončení sociální události."),
          QStringLiteral("secNarokNaPpmJinouOsobou: Musíte označit zda má jiná osoba nárok na rodičovský přízpěvek.")},
         TFillingMode::fmEmpty},
        {"another person entitled", Start, {"mrkNarokNaPpmJinouOsobouA"}, 0,
         {QStringLiteral("secJinaFOParagraf57: Musíte označit zda jiná osoba s nárokem na příspěvek onemocněla (nebo "
                         "u ni nastala situace dle §57).")},
         TFillingMode::fmEmpty},
        {"no other person, answered", Start, {"mrkNarokNaPpmJinouOsobouN", "mrkJinaFOParagraf57A"}, 0,
         {QStringLiteral("secJinaFOParagraf57: Vyplňuje se jen pokud ma jiná osoba nárok na rodičovský přízpěvek.")},
         TFillingMode::fmEmpty},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TNempriPageRules rules;
        NempriOse2Rules2025(Checked(test.Marks), test.Events, test.WorkedLines, rules);
        // Nothing is named as unwanted, so these cases show only that the listed warnings appear
        // among the others.
        ExpectWarnings(rules, test.Present, {});
        // The hours worked and the working time of the last day belong together and must share one
        // mode.
        EXPECT_EQ(ModeOf(rules, QStringLiteral("edtPocetOdpracHodinPoslDenPD")), test.Hours);
        EXPECT_EQ(ModeOf(rules, QStringLiteral("edtPracovniDobaPoslDenPD")), test.Hours);
    }
}

// Page 2 of a long-term care form runs the care benefit's rules of the same
// numbers: over every combination of the event marks and a spread of
// answers it says what the care page says, less the reason of care, the
// school and two household questions, with its own relationship combo.
TEST(NempriDloRules2025, TheSecondPageSaysWhatTheSameRulesOfTheCareBenefitSay)
{
    // Sections whose warnings the care page gives and the long-term care page must not give.
    const QStringList dropped{QStringLiteral("secDuvodZadosti"), QStringLiteral("secJeOsamely"),
                              QStringLiteral("secVPeciDiteDo16Let")};
    // Fields left out of the comparison. The first two concern the school; the relationship combo
    // has another name on the long-term care page and is compared separately below.
    const QStringList droppedFields{QStringLiteral("edtNazevZarizeniSkoly"), QStringLiteral("edtICZarizeniSkoly"),
                                    QStringLiteral("cbxKodRodVztah")};
    // No answer at all, then two sets that mix answers which are right for some events and surplus
    // for others, so that both kinds of warning arise.
    const QList<QStringList> answers = {
        {},
        {"mrkJeStudentemA", "mrkVolnoBezNahradyA", "mrkVyplatitUcetCR", "mrkPecovalOsobneN"},
        {"mrkJeStudentemN", "mrkSpadaDoPrazdninA", "mrkPrevedenaNaJinouPraciA", "mrkSpolecnaDomacnostA"},
    };
    // A combination of the three marks is never a greater number than all of them together, so
    // counting up to that sum passes through each combination, zero included.
    for (TNempriEventActions events = 0; events <= (neaVznik | neaTrvani | neaUkonceni); ++events)
        for (const QStringList& marks : answers)
            for (const int careLines : {0, 2}) {
                // Three nested loops share the checks below, so the trace has to name all three
                // values to identify a failing combination.
                SCOPED_TRACE(QStringLiteral("events %1, %2, %3 lines")
                                 .arg(events)
                                 .arg(marks.join(u' '))
                                 .arg(careLines)
                                 .toStdString());
                // The care rules run first on the same input and supply the expectation; no text
                // is repeated in this test.
                TNempriPageRules ose;
                NempriOseRules2025(Checked(marks), events, careLines, ose);
                TNempriPageRules dlo;
                NempriDloRules2025(Checked(marks), events, careLines, dlo);
                QStringList expected;
                for (const TNempriWarning& warning : ose.Warnings)
                    if (!dropped.contains(warning.Target))
                        expected << warning.Target + QStringLiteral(": ") + warning.Text;
                QStringList said = Warnings(dlo);
                // The two functions may give their warnings in a different order. Sorting removes
                // that difference but keeps duplicates, so a warning given twice by one side only
                // is still found.
                expected.sort();
                said.sort();
                EXPECT_EQ(said, expected);
                // Runs over the fields of the care page. A field that only the long-term care page
                // has would pass unnoticed, apart from the relationship combo checked below.
                for (const auto& [control, filling] : ose.Fillings) {
                    if (droppedFields.contains(control))
                        continue;
                    const TNempriFilling* own = dlo.FillingOf(control);
                    ASSERT_NE(own, nullptr) << control.toStdString();
                    EXPECT_EQ(own->Mode, filling.Mode) << control.toStdString();
                    // The explanation shown for a surplus value has to agree as well, not only the
                    // mode.
                    EXPECT_EQ(own->EmptyText, filling.EmptyText) << control.toStdString();
                }
                const TNempriFilling* relation = dlo.FillingOf(QStringLiteral("cbxKodVztah"));
                ASSERT_NE(relation, nullptr);
                // The renamed combo has to follow the same conditions as its counterpart on the
                // care page.
                EXPECT_EQ(relation->Mode, ose.FillingOf(QStringLiteral("cbxKodRodVztah"))->Mode);
                // No rule at all is expected for the school, which is different from a rule that
                // says the field must be empty.
                EXPECT_EQ(dlo.FillingOf(QStringLiteral("edtNazevZarizeniSkoly")), nullptr);
                // Compared without sorting, so here the order of the entries counts too.
                EXPECT_EQ(dlo.EmptyErrors, ose.EmptyErrors);
            }
}

// Page 3 of a long-term care form over the event marks, the answers and the
// lines of its three tables.
TEST(NempriDlo2Rules2025, TheEventMarksTheAnswersAndTheTablesDecideTheThirdPage)
{
    // Two opposite limits on the events: one for questions that belong to the start, the other for
    // those that make sense only once the care goes on or has ended.
    const QString onlyAtStart = QStringLiteral("Vyplňuje se jen při vzniku sociální události.");
    const QString onlyLater = QStringLiteral("Vyplňuje se jen při trvání nebo ukončení sociální události.");
    // The days off and the schedule of shifts each have a pair of texts: one for a table missing
    // although the answer is yes, one for a table filled without that answer.
    const QString daysOffNeeded = QStringLiteral("secPracovniVolno: Tabulka Pracovní volno musí být vyplněna pokud je "
                                                 "označeno, že zaměstnanec čerpal pracovní volno.");
    const QString daysOffExtra = QStringLiteral("secPracovniVolno: Tabulka Pracovní volno se vyplňuje jen pokud je "
                                                "označeno, že zaměstnanec čerpal pracovní volno.");
    const QString scheduleNeeded = QStringLiteral("secRozvrhSmen: Tabulka Rozvrh směn musí být vyplněna pokud je "
                                                  "označeno, že zaměstnanec měl naplánované směny.");
    const QString scheduleExtra = QStringLiteral("secRozvrhSmen: Tabulka Rozvrh směn se vyplňuje jen pokud je "
                                                 "označeno, že zaměstnanec měl naplánované směny.");
    // The table of worked days depends on the events alone and on no answer, so it has only this
    // one text.
    const QString workedExtra = QStringLiteral("secPraceVeDnech: Tabulku Práce ve dnech možné vyplnit jen při trvání "
                                               "nebo ukončení sociální události.");
    struct TCase
    {
        const char* Name;
        TNempriEventActions Events;
        QStringList Marks;
        // As the cases use them, the counts are in the order schedule of shifts, worked days, days
        // off: {0, 1, 0} brings the warning about worked days, and {3, 0, 1} those about the
        // schedule and the days off.
        TNempriDloLines2025 Lines;
        QStringList Present;
        QStringList Absent;
        // Of the return date, the last day's hours and its working time.
        TFillingMode LastDay;
    };
    // An answer out of place still has its consequences: days off answered yes at a mere start is
    // reported as too early, and its empty table is asked for as well. With shifts answered no,
    // three schedule lines are surplus; with yes, zero lines are missing. One line of worked days
    // is reported at a mere start and without any mark, but two lines at an end are not.
    const QList<TCase> cases = {
        {"start only, days off answered yes", Start, {"mrkMaVolnoA", "mrkNarokNaPpmJinouOsobouN", "mrkJeStridaniN"},
         {0, 0, 0}, {QStringLiteral("secMaVolno: ") + onlyLater, daysOffNeeded}, {daysOffExtra},
         TFillingMode::fmEmpty},
        {"start only, nothing answered", Start, {}, {0, 1, 0},
         {QStringLiteral("secNarokNaPpmJinouOsobou: Musíte označit zda má jiná osoba nárok na rodičovský přízpěvek."),
          QStringLiteral("secJeStridani: Musíte označit zda se bude v poskytování péče střídat více osob."),
          workedExtra},
         {QStringLiteral("secPlanovaneSmeny: Musíte označit zda zaměstnanec měl v průběhu doby poskytování péče "
                         "vykonávat zaměstnání.")},
         TFillingMode::fmEmpty},
        {"end only, unanswered", End, {"mrkJeStridaniA"}, {0, 2, 0},
         {QStringLiteral("secPlanovaneSmeny: Musíte označit zda zaměstnanec měl v průběhu doby poskytování péče "
                         "vykonávat zaměstnání."),
          QStringLiteral("secMaVolno: Musíte označit zda zaměstnanec čerpal pracovní volno bez náhrady příjmu."),
          QStringLiteral("secJeStridani: ") + onlyAtStart},
         {workedExtra},
         TFillingMode::fmMandatory},
        {"duration only, schedule answered no", Duration, {"mrkPlanovaneSmenyN", "mrkMaVolnoN"}, {3, 0, 1},
         {scheduleExtra, daysOffExtra}, {scheduleNeeded, daysOffNeeded}, TFillingMode::fmEmpty},
        {"duration only, schedule answered yes", Duration, {"mrkPlanovaneSmenyA", "mrkMaVolnoA"}, {0, 0, 2},
         {scheduleNeeded}, {scheduleExtra, daysOffNeeded, daysOffExtra}, TFillingMode::fmEmpty},
        {"another person entitled", StartAndEnd, {"mrkNarokNaPpmJinouOsobouA"}, {0, 0, 0},
         {QStringLiteral("secJinaFOParagraf57: Musíte označit zda jiná osoba s nárokem na příspěvek onemocněla (nebo "
                         "u ni nastala situace dle §57).")},
         {}, TFillingMode::fmMandatory},
        {"no marks", None, {"mrkJinaFOParagraf57A", "mrkPlanovaneSmenyN"}, {0, 1, 0},
         {QStringLiteral("secJinaFOParagraf57: Vyplňuje se jen pokud ma jiná osoba nárok na rodičovský přízpěvek."),
          QStringLiteral("secPlanovaneSmeny: ") + onlyLater, workedExtra},
         {}, TFillingMode::fmEmpty},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TNempriPageRules rules;
        // The three counts travel together in Lines, while the marks and events are passed as for
        // the care pages.
        NempriDlo2Rules2025(Checked(test.Marks), test.Events, test.Lines, rules);
        ExpectWarnings(rules, test.Present, test.Absent);
        // The return date and both hour fields depend only on the end being marked. Unlike on page
        // 3 of the care form, no answer about having worked the last day is needed to make the
        // hours mandatory.
        for (const char* field : {"edtDatumNavratDoPrace", "edtPocetOdpracHodinPoslDenPD", "edtPracovniDobaPoslDenPD"})
            EXPECT_EQ(ModeOf(rules, QLatin1String(field)), test.LastDay) << field;
    }
    // No marks ticked and default line counts, so the text checked below comes from the event
    // alone: during a duration the return date has to stay empty, and the explanation names the
    // end as the condition.
    TNempriPageRules duration;
    NempriDlo2Rules2025({}, Duration, {}, duration);
    EXPECT_EQ(duration.FillingOf(QStringLiteral("edtDatumNavratDoPrace"))->EmptyText,
              "Položka %s se vyplňuje jen při ukončení sociální události.");
}
