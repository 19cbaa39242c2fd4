/*
 * Checks the pages of two care forms against the stage of the social event and the answers already
 * marked. Each rule reads the page's values and only adds to the caller's TNempriPageRules:
 * warnings for sections, filling modes for single fields and error texts for a section left empty.
 * The second pages share one table of numbered rules, from which each form runs its own list; the
 * third pages spell their rules out in order and share a few helpers. The stage comes from the
 * event flags, which may be combined, so "at the start" and "during or at the end" are tested
 * separately.
 */
#include "kinds/social/nempri/NempriCareRules2025.h"

namespace {

// These two texts fit sections whose filling depends on the stage alone; rules that also depend on
// another answer bring their own text.
const QString OnlyAtStart = QStringLiteral("Vyplňuje se jen při vzniku sociální události.");
const QString OnlyDuringOrEnd = QStringLiteral("Vyplňuje se jen při trvání nebo ukončení sociální události.");

TNempriFilling Mandatory()
{
    return {TFillingMode::fmMandatory, {}};
}

TNempriFilling Optional()
{
    return {TFillingMode::fmOptionally, {}};
}

// The text belongs to the mode: it says why the field has to be empty, so each caller passes the
// reason of its own branch.
TNempriFilling MustStayEmpty(const QString& text)
{
    return {TFillingMode::fmEmpty, text};
}

// One mark is enough, and an empty list gives false. It doesn't tell whether more than one is set.
bool AnyChecked(const TNempriPageValues& values, const QStringList& marks)
{
    for (const QString& mark : marks)
        if (values.Checked.contains(mark))
            return true;
    return false;
}

// Builds the names of the yes and no marks: "JeStudentem" gives "mrkJeStudentemA" and
// "mrkJeStudentemN". The page's marks must follow this pattern or they count as not checked.
QStringList Pair(const QString& name)
{
    return {QStringLiteral("mrk") + name + u'A', QStringLiteral("mrk") + name + u'N'};
}

} // namespace

// Demands that a section is marked exactly when the condition holds. Condition true and nothing
// marked warns with the missing text, condition false and something marked warns with the extra
// text, and the two agreeing cases add nothing. One call therefore adds one warning at most.
void NempriSectionRule2025(const TNempriPageValues& values, const QString& section, const QStringList& marks,
                           bool condition, const QString& missing, const QString& extra, TNempriPageRules& rules)
{
    const bool marked = AnyChecked(values, marks);
    if (condition && !marked)
        rules.Warnings.append({section, missing});
    else if (!condition && marked)
        rules.Warnings.append({section, extra});
}

void NempriPairRule2025(const TNempriPageValues& values, const QString& name, bool condition, const QString& missing,
                        const QString& extra, TNempriPageRules& rules)
{
    // The section's name comes from the same word as its marks: "JeOsamely" warns at
    // "secJeOsamely". A section named otherwise has to use NempriSectionRule2025 directly.
    NempriSectionRule2025(values, QStringLiteral("sec") + name, Pair(name), condition, missing, extra, rules);
}

namespace {

// What a numbered rule of a care form's second page reads.
struct TCareInput
{
    // A reference, so the page values must outlive the input; the inputs built below last only for
    // the call that runs the rules.
    const TNempriPageValues& Values;
    // Not the opposite of Later: with flags for both stages the two are true together, and with
    // neither flag both are false. A rule must test the one it means.
    bool Start;
    bool Later;
    // The number of rows in the table of care days; only CareDaysRule reads it.
    int CareLines;
    // The relationship's combo: it differs between the benefits.
    const char* Relation;
};

using TCareRule = void (*)(const TCareInput&, TNempriPageRules&);

void StudentRule(const TCareInput& in, TNempriPageRules& rules)
{
    // Either answer satisfies the rule; which one was given matters to HolidaysRule.
    NempriPairRule2025(in.Values, QStringLiteral("JeStudentem"), in.Start,
                       QStringLiteral("Musíte označit zda je zaměstnanec studentem."), OnlyAtStart, rules);
}

// Depends on the student answer as well as on the stage, so a plain pair rule would not do. At the
// start "yes" requires an answer here and "no" forbids one; with the student question unanswered
// nothing is added, as StudentRule already warns about that. After the start any mark is too much.
void HolidaysRule(const TCareInput& in, TNempriPageRules& rules)
{
    const bool holidays = AnyChecked(in.Values, Pair(QStringLiteral("SpadaDoPrazdnin")));
    const QString holidaysSection = QStringLiteral("secSpadaDoPrazdnin");
    if (in.Start && in.Values.IsChecked("mrkJeStudentemA") && !holidays)
        rules.Warnings.append({holidaysSection, QStringLiteral("Musíte označit zda zaměstnání spadá výlučně do období "
                                                              "školních prázdnin.")});
    else if (in.Start && in.Values.IsChecked("mrkJeStudentemN") && holidays)
        rules.Warnings.append(
            {holidaysSection, QStringLiteral("Vyplňuje se jen pokud je zaměstnanec žákem (studentem).")});
    else if (!in.Start && holidays)
        rules.Warnings.append({holidaysSection, OnlyAtStart});
}

void UnpaidLeaveRule(const TCareInput& in, TNempriPageRules& rules)
{
    // Asks only for an answer; the dates that follow from "yes" are handled by
    // UnpaidLeaveDatesRule.
    NempriPairRule2025(in.Values, QStringLiteral("VolnoBezNahrady"), in.Start,
                       QStringLiteral("Musíte označit zda zaměstnanec má pracovní volno bez náhrady příjmu."),
                       OnlyAtStart, rules);
}

void UnpaidLeaveDatesRule(const TCareInput& in, TNempriPageRules& rules)
{
    // The stage is tested before the answer, so outside the start the dates must stay empty even
    // when "yes" is marked, and the reason given is the stage. At the start an unanswered question
    // counts like "no".
    if (!in.Start)
        rules.Fill({"edtVolnoBezNahradyOd", "edtVolnoBezNahradyDo"}, MustStayEmpty(OnlyAtStart));
    else if (in.Values.IsChecked("mrkVolnoBezNahradyA"))
        rules.Fill({"edtVolnoBezNahradyOd", "edtVolnoBezNahradyDo"}, Mandatory());
    else
        rules.Fill({"edtVolnoBezNahradyOd", "edtVolnoBezNahradyDo"},
                   MustStayEmpty(QStringLiteral("Položka %s se vyplňuje jen pokud má zaměstnanec v době vzniku "
                                                "potřeby péče volno bez náhrady příjmu.")));
}

void TransferRule(const TCareInput& in, TNempriPageRules& rules)
{
    NempriPairRule2025(
        in.Values, QStringLiteral("PrevedenaNaJinouPraci"), in.Start,
        QStringLiteral("Musíte označit zda byla pojištěnka převedena na jinou práci z důvodu těhotenství."),
        OnlyAtStart, rules);
}

void TransferDateRule(const TCareInput& in, TNempriPageRules& rules)
{
    // The same order as for the leave dates: the stage first, then the answer. The date becomes
    // mandatory only at the start with "yes" marked.
    if (!in.Start)
        rules.Fill({"edtDatumNaJinouPraci"}, MustStayEmpty(OnlyAtStart));
    else if (in.Values.IsChecked("mrkPrevedenaNaJinouPraciA"))
        rules.Fill({"edtDatumNaJinouPraci"}, Mandatory());
    else
        rules.Fill({"edtDatumNaJinouPraci"},
                   MustStayEmpty(QStringLiteral("Položka %s se vyplňuje jen když byla pojištěnka převedena ja jinou "
                                                "práci z důvodu těhotenství.")));
}

void PaymentRule(const TCareInput& in, TNempriPageRules& rules)
{
    // Payment has more ways than a yes and no pair, so whether one is marked is asked of the
    // shared payment check instead of Pair.
    const bool paid = NempriPaymentMarked2025(in.Values);
    if (in.Start && !paid)
        rules.Warnings.append({QStringLiteral("secPlatebniSpojeni"),
                               QStringLiteral("Musí být označen způsob vyplácení mzdy, platu nebo odměny.")});
    else if (!in.Start && paid)
        rules.Warnings.append({QStringLiteral("secPlatebniSpojeni"),
                               QStringLiteral("Způsob vyplácení mzdy, platu nebo odměny se vyplňuje jen při vzniku "
                                              "sociální události.")});
    // The flag is true when the marking fits the stage: marked at the start, or unmarked outside
    // it. It is false in exactly the two cases that added a warning above.
    NempriPaymentRules2025(in.Values, in.Start == paid, rules);
}

void ReasonRule(const TCareInput& in, TNempriPageRules& rules)
{
    // Four marks instead of a pair, hence the general section rule: any one of them answers the
    // question at the start.
    NempriSectionRule2025(in.Values, QStringLiteral("secDuvodZadosti"),
                          {QStringLiteral("mrkOnemocnela"), QStringLiteral("mrkNarizenaKarantena"),
                           QStringLiteral("mrkUzavrenaSkola"), QStringLiteral("mrkNemuzePecovatODite")},
                          in.Start, QStringLiteral("Musíte označit důvod ošetřování / péče"),
                          QStringLiteral("Důvod péče se označuje jen při vzniku sociální události."), rules);
}

void SchoolRule(const TCareInput& in, TNempriPageRules& rules)
{
    // Looks at the mark alone and not at the stage. A reason marked outside the start is already
    // reported by ReasonRule, and here the school's name stays mandatory as long as its mark is
    // set.
    if (in.Values.IsChecked("mrkUzavrenaSkola")) {
        rules.Fill({"edtNazevZarizeniSkoly"}, Mandatory());
        rules.Fill({"edtICZarizeniSkoly"}, Optional());
    } else {
        rules.Fill({"edtNazevZarizeniSkoly", "edtICZarizeniSkoly"},
                   MustStayEmpty(QStringLiteral("Položka %s se vyplňuje jen pokud je důvodem péče uzavření zařízení "
                                                "(školy).")));
    }
}

void PersonRule(const TCareInput& in, TNempriPageRules& rules)
{
    const QString person = QStringLiteral("secOsetrovanaOsobaRodneNarozeni");
    if (in.Start) {
        rules.Fill({"edtOsetrovanaOsobaPrijmeni", "edtOsetrovanaOsobaJmeno"}, Mandatory());
        // Neither field is mandatory by itself, because either identifies the person; the
        // section's entry below carries the demand for at least one of them.
        rules.Fill({"edtOsetrovanaOsobaRodneCislo", "edtOsetrovanaOsobaDatumNarozeni"}, Optional());
        rules.EmptyErrors.append({person, QStringLiteral("Alespoň jedna z položek Rodné číslo nebo Datum narození "
                                                         "ošetřované osoby musí být vyplněna.")});
    } else {
        rules.Fill({"edtOsetrovanaOsobaPrijmeni", "edtOsetrovanaOsobaJmeno", "edtOsetrovanaOsobaRodneCislo",
                    "edtOsetrovanaOsobaDatumNarozeni"},
                   MustStayEmpty(QStringLiteral("Položka %s se označuje jen při vzniku sociální události.")));
        // An entry for the section is added in both branches; only its text depends on the stage.
        rules.EmptyErrors.append({person, QString()});
    }
}

void RelationRule(const TCareInput& in, TNempriPageRules& rules)
{
    // The field's name comes from the input because the two forms name their combo differently. At
    // the start the relationship may be given but is never demanded.
    rules.Fill({in.Relation}, in.Start ? Optional()
                                       : MustStayEmpty(QStringLiteral("Položka %s se vyplňuje jen při vzniku "
                                                                      "sociální události.")));
}

void HouseholdRule(const TCareInput& in, TNempriPageRules& rules)
{
    NempriPairRule2025(in.Values, QStringLiteral("SpolecnaDomacnost"), in.Start,
                       QStringLiteral("Musíte označit zda má zaměstnanec společnou domácnost s ošetřovanou osobou."),
                       OnlyAtStart, rules);
}

void AloneRule(const TCareInput& in, TNempriPageRules& rules)
{
    NempriPairRule2025(in.Values, QStringLiteral("JeOsamely"), in.Start,
                       QStringLiteral("Musíte označit zda má zaměstnanec (ošetřující osoba) osamělý."), OnlyAtStart,
                       rules);
}

void ChildUnder16Rule(const TCareInput& in, TNempriPageRules& rules)
{
    NempriPairRule2025(in.Values, QStringLiteral("VPeciDiteDo16Let"), in.Start,
                       QStringLiteral("Musíte označit zda má zaměstnanec (ošetřující osoba) v péči dítě do 16 let."),
                       OnlyAtStart, rules);
}

void FromRule(const TCareInput& in, TNempriPageRules& rules)
{
    // Follows Start while ToRule follows Later, so a form reporting both stages needs both dates.
    rules.Fill({"edtOdeDne"}, in.Start ? Mandatory()
                                       : MustStayEmpty(QStringLiteral("Položka %s se vyplňuje se jen při vzniku "
                                                                      "sociální události.")));
}

void ToRule(const TCareInput& in, TNempriPageRules& rules)
{
    rules.Fill({"edtDoDne"}, in.Later ? Mandatory()
                                      : MustStayEmpty(QStringLiteral("Položka %s se vyplňuje se jen při trvání nebo "
                                                                     "ukončení sociální události.")));
}

void PersonalCareRule(const TCareInput& in, TNempriPageRules& rules)
{
    // Turned round against the questions above: it is asked once care has lasted or ended, and
    // must stay unmarked on a form that only reports the start.
    NempriPairRule2025(in.Values, QStringLiteral("PecovalOsobne"), in.Later,
                       QStringLiteral("Musíte označit zda zaměstnanec osobně poskytoval péči po celou dobu."),
                       OnlyDuringOrEnd, rules);
}

void CareDaysRule(const TCareInput& in, TNempriPageRules& rules)
{
    const QString care = QStringLiteral("secPecovalVeDnech");
    // Works on the row count as the pair rules do on marks: 0 rows during or at the end warns, and
    // so do 3 rows on a form that only reports the start.
    if (in.Later && in.CareLines == 0)
        rules.Warnings.append({care, QStringLiteral("Tabulka Pečoval ve dnech musí být vyplněna.")});
    else if (!in.Later && in.CareLines > 0)
        rules.Warnings.append({care, QStringLiteral("Tabulka Pečoval ve dnech se vyplňuje jen při trvání nebo "
                                                    "ukončení sociální události.")});
}

// The second page's rules by their numbers: both benefits run them from here.
const TCareRule CareRules[] = {
    nullptr,          // the rules count from 1
    StudentRule,      HolidaysRule,  UnpaidLeaveRule, UnpaidLeaveDatesRule, TransferRule, TransferDateRule,
    PaymentRule,      ReasonRule,    SchoolRule,      PersonRule,           RelationRule, HouseholdRule,
    AloneRule,        ChildUnder16Rule, FromRule,     ToRule,               PersonalCareRule, CareDaysRule,
};

void RunCareRules(std::initializer_list<int> numbers, const TCareInput& input, TNempriPageRules& rules)
{
    // The number is the index itself, without a check: 1 to 18 are valid, 0 would call the null
    // entry and 19 would read past the table. The rules run in the order listed, which is also the
    // order in which their warnings are added.
    for (const int number : numbers)
        CareRules[number](input, rules);
}

bool AtStart(TNempriEventActions events)
{
    // The events are bit flags, so this stays true when other stages are set beside the start.
    return (events & neaVznik) != 0;
}

bool DuringOrAtEnd(TNempriEventActions events)
{
    // One of the two flags is enough; rules that concern the end alone test neaUkonceni
    // themselves.
    return (events & (neaTrvani | neaUkonceni)) != 0;
}

// The third pages of both care forms ask these alike.
const QString OnlyOtherEntitled = QStringLiteral("Vyplňuje se jen pokud ma jiná osoba nárok na rodičovský přízpěvek.");

bool OtherEntitled(const TNempriPageValues& values)
{
    // Only the "yes" mark counts, so "no" and an unanswered question are treated alike: the
    // questions that depend on it must then stay unmarked.
    return values.IsChecked("mrkNarokNaPpmJinouOsobouA");
}

void OtherEntitledRule(const TNempriPageValues& values, bool start, TNempriPageRules& rules)
{
    NempriPairRule2025(values, QStringLiteral("NarokNaPpmJinouOsobou"), start,
                       QStringLiteral("Musíte označit zda má jiná osoba nárok na rodičovský přízpěvek."), OnlyAtStart,
                       rules);
}

void Paragraph57Rule(const TNempriPageValues& values, TNempriPageRules& rules)
{
    // The condition is the answer to the entitlement question and not the stage. When that answer
    // is changed from "yes" to "no", a mark left here starts to warn.
    NempriPairRule2025(values, QStringLiteral("JinaFOParagraf57"), OtherEntitled(values),
                       QStringLiteral("Musíte označit zda jiná osoba s nárokem na příspěvek onemocněla (nebo u ni "
                                      "nastala situace dle §57)."),
                       OnlyOtherEntitled, rules);
}

void PlannedShiftsRule(const TNempriPageValues& values, bool later, TNempriPageRules& rules)
{
    // Both third pages ask this, but its "yes" leads on to different checks: one asks whether the
    // shifts were worked, the other wants the table of shifts filled.
    NempriPairRule2025(values, QStringLiteral("PlanovaneSmeny"), later,
                       QStringLiteral("Musíte označit zda zaměstnanec měl v průběhu doby poskytování péče vykonávat "
                                      "zaměstnání."),
                       OnlyDuringOrEnd, rules);
}

} // namespace

void NempriOseRules2025(const TNempriPageValues& values, TNempriEventActions events, int careLines,
                        TNempriPageRules& rules)
{
    // This form uses the whole table in its own order. The values in braces fill TCareInput by
    // position, so its fields can't be reordered without changing both calls.
    RunCareRules({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
                 {values, AtStart(events), DuringOrAtEnd(events), careLines, "cbxKodRodVztah"}, rules);
}

void NempriDloRules2025(const TNempriPageValues& values, TNempriEventActions events, int careLines,
                        TNempriPageRules& rules)
{
    // Rules 8, 9, 13 and 14 are left out, so this form asks for no reason, school, lone carer or
    // child under 16. The dates (15 and 16) come right after the person (10), ahead of the
    // relationship and the household.
    RunCareRules({1, 2, 3, 4, 5, 6, 7, 10, 15, 16, 11, 12, 17, 18},
                 {values, AtStart(events), DuringOrAtEnd(events), careLines, "cbxKodVztah"}, rules);
}

void NempriOse2Rules2025(const TNempriPageValues& values, TNempriEventActions events, int workedLines,
                         TNempriPageRules& rules)
{
    const bool start = AtStart(events);
    const bool later = DuringOrAtEnd(events);
    // The end also counts as later, so whatever is demanded during the event is demanded at its
    // end too; this flag adds the questions about the last day.
    const bool end = (events & neaUkonceni) != 0;

    // 1 to 4
    OtherEntitledRule(values, start, rules);
    // Asked only when another person is entitled, like the question after it; neither looks at the
    // stage.
    NempriPairRule2025(values, QStringLiteral("NarokNaRPJinaOsobaNecerpaVolnoNeboOSVC"), OtherEntitled(values),
                       QStringLiteral("Musíte označit zda jiná osoba s nárokem na příspěvek je zaměstnancem a "
                                      "nečerpá volno nebo je OSVČ."),
                       OnlyOtherEntitled, rules);
    Paragraph57Rule(values, rules);
    PlannedShiftsRule(values, later, rules);
    // 5
    const bool worked = AnyChecked(values, Pair(QStringLiteral("PlanovaneSmenyOdpracoval")));
    // Whether all shifts were worked is demanded only after "yes" to planned shifts. With "no" or
    // no answer a mark here passes during or at the end, but outside those stages any mark warns.
    if (later && values.IsChecked("mrkPlanovaneSmenyA") && !worked)
        rules.Warnings.append({QStringLiteral("secPlanovaneSmenyOdpracoval"),
                               QStringLiteral("Pokud je označeno že zaměstnanec měl vykonávat zaměstnání musíte také "
                                              "označit zda odpracoval všechny naplánované směny.")});
    else if (!later && worked)
        rules.Warnings.append({QStringLiteral("secPlanovaneSmenyOdpracoval"), OnlyDuringOrEnd});
    // 6
    if (!later && workedLines > 0)
        rules.Warnings.append({QStringLiteral("secPraceVeDnech"),
                               QStringLiteral("Tabulka může být vyplněna jen při trvání nebo ukončení sociální "
                                              "události.")});
    // 7, 8
    NempriPairRule2025(values, QStringLiteral("PracovalPoslDenPD"), end,
                       QStringLiteral("Musíte označit zda zaměstnanec poslední den péče pracoval."),
                       QStringLiteral("Vyplňuje se jen při ukončení sociální události."), rules);
    // The hours follow the answer and not the stage: "yes" makes both fields mandatory. A "yes"
    // given before the end is reported by the pair rule just above.
    rules.Fill({"edtPocetOdpracHodinPoslDenPD", "edtPracovniDobaPoslDenPD"},
               values.IsChecked("mrkPracovalPoslDenPDA")
                   ? Mandatory()
                   : MustStayEmpty(QStringLiteral("Položka %s se vyplňuje jen pokud je označeno že zaměstnanec "
                                                  "pracoval poslední den péče.")));
    // 9
    NempriRemarksRule2025(values, rules);
}

// Three row counts come in because each table has a different rule. The schedule and the days off
// must have rows exactly when their question says "yes", whatever the stage. The table of work on
// single days is checked one way only: rows before the event has lasted or ended warn, but no rows
// never do.
void NempriDlo2Rules2025(const TNempriPageValues& values, TNempriEventActions events, const TNempriDloLines2025& lines,
                         TNempriPageRules& rules)
{
    const bool start = AtStart(events);
    const bool later = DuringOrAtEnd(events);
    // Decides alone whether the return date and the hours of the last day are mandatory; unlike
    // the other form's third page, no question about working that day comes first.
    const bool end = (events & neaUkonceni) != 0;

    // 1 to 5
    OtherEntitledRule(values, start, rules);
    Paragraph57Rule(values, rules);
    // Asked at the start, as the entitlement question is, while the two pairs after it wait for
    // the later stages.
    NempriPairRule2025(values, QStringLiteral("JeStridani"), start,
                       QStringLiteral("Musíte označit zda se bude v poskytování péče střídat více osob."), OnlyAtStart,
                       rules);
    PlannedShiftsRule(values, later, rules);
    // Its "yes" is read again below, where it requires at least one row of days off; "no" or no
    // answer makes such rows a warning.
    NempriPairRule2025(values, QStringLiteral("MaVolno"), later,
                       QStringLiteral("Musíte označit zda zaměstnanec čerpal pracovní volno bez náhrady příjmu."),
                       OnlyDuringOrEnd, rules);
    // 6
    rules.Fill({"edtDatumNavratDoPrace", "edtPocetOdpracHodinPoslDenPD", "edtPracovniDobaPoslDenPD"},
               end ? Mandatory()
                   : MustStayEmpty(QStringLiteral("Položka %s se vyplňuje jen při ukončení sociální události.")));
    // 7
    if (values.IsChecked("mrkPlanovaneSmenyA") && lines.Schedule == 0)
        rules.Warnings.append({QStringLiteral("secRozvrhSmen"),
                               QStringLiteral("Tabulka Rozvrh směn musí být vyplněna pokud je označeno, že zaměstnanec "
                                              "měl naplánované směny.")});
    else if (!values.IsChecked("mrkPlanovaneSmenyA") && lines.Schedule > 0)
        rules.Warnings.append({QStringLiteral("secRozvrhSmen"),
                               QStringLiteral("Tabulka Rozvrh směn se vyplňuje jen pokud je označeno, že zaměstnanec "
                                              "měl naplánované směny.")});
    // 8
    if (!later && lines.Worked > 0)
        rules.Warnings.append({QStringLiteral("secPraceVeDnech"),
                               QStringLiteral("Tabulku Práce ve dnech možné vyplnit jen při trvání nebo ukončení "
                                              "sociální události.")});
    // 9
    if (values.IsChecked("mrkMaVolnoA") && lines.DaysOff == 0)
        rules.Warnings.append({QStringLiteral("secPracovniVolno"),
                               QStringLiteral("Tabulka Pracovní volno musí být vyplněna pokud je označeno, že "
                                              "zaměstnanec čerpal pracovní volno.")});
    else if (!values.IsChecked("mrkMaVolnoA") && lines.DaysOff > 0)
        rules.Warnings.append({QStringLiteral("secPracovniVolno"),
                               QStringLiteral("Tabulka Pracovní volno se vyplňuje jen pokud je označeno, že "
                                              "zaměstnanec čerpal pracovní volno.")});
    // 10
    NempriRemarksRule2025(values, rules);
}
