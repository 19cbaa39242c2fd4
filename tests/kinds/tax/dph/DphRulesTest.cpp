/*
 * Checks what the VAT return page reports for given data and how its fields react to each other.
 * The tests start from the clean return of CleanDphReturn, change a few attributes and let
 * TDphPage load the text and show it; then they compare Reports() or the state of fields found by
 * name. Some tables only ask that a report is among the others, while those comparing the whole
 * list also catch reports that should not be there. The tests that write go the other way: they
 * change fields, call SaveData and read the document again, since the page and the document are
 * separate copies of the data.
 */
#include "formengine/TBlankMark.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "tests/kinds/tax/dph/DphTestPage.h"

#include <gtest/gtest.h>

namespace {

// Changes that turn the clean return's legal person into a natural one. Setting typ_ds alone would
// not do: the company name must go, and the DIC must become a birth number, or the page would
// report both. The "-" values are carried along here and only take effect in CleanDphReturn, which
// removes those attributes.
const TDphRecords NaturalPerson{
    {"VetaP",
     {{"typ_ds", "F"}, {"dic", "7103192745"}, {"zkrobchjm", "-"}, {"prijmeni", "Nováková"}, {"jmeno", "Jana"},
      {"opr_prijmeni", "-"}, {"opr_jmeno", "-"}, {"opr_postaveni", "-"}}}};

// Lays more over records attribute by attribute; the later value wins and attributes not named in
// more stay. The first parameter is a copy, so the shared NaturalPerson is not changed. A "-" is
// an ordinary value here: With(NaturalPerson, {{"VetaP", {{"zkrobchjm", "Firma"}}}}) replaces the
// "-" by "Firma", and the name then reaches the return instead of being removed.
TDphRecords With(TDphRecords records, const TDphRecords& more)
{
    for (const auto& [record, attributes] : more)
        for (const auto& [name, value] : attributes)
            records[record][name] = value;
    return records;
}

} // namespace

// The baseline for the rest: the tests that compare the whole list of reports can only hold while
// the unchanged return gives none.
TEST(TDphBlank2025Rules, ACleanReturnIsReportedNothing)
{
    TDphPage page(CleanDphReturn());
    EXPECT_EQ(page.Reports(), QStringList());
}

// Asks only that the expected text is among the reports, because one change may break several
// rules at once. The list is searched for a whole entry, so a report of error kind, which
// Reports() starts with "E: ", would not match: these rules must give something milder than an
// error.
TEST(TDphBlank2025Rules, EveryFillingRuleReportsItsOwnText)
{
    struct TCase
    {
        const char* Name;
        TDphRecords Changes;
        const char* Report;
    };
    // Two of the cases guard limits that are easy to lose: row 14 is reported although it holds
    // just "0", so a zero counts as filled there, and row 48 is reported in form "O", so the rule
    // covers more than the "B" of the clean return.
    const QList<TCase> cases = {
        {"1: date of the reasons in a regular return",
         {{"VetaD", {{"d_zjist", "1.5.2025"}}}},
         "Položka Důvody pro podání dodatečného daňového přiznání zjištěny dne se vyplňuje jen u dodatečného přiznání."},
        {"2: a natural person's legal name",
         With(NaturalPerson, {{"VetaP", {{"zkrobchjm", "Firma"}}}}),
         "Položka Název právnické osoby se vyplňuje jen pro právnickou osobu."},
        {"3: a legal person's surname",
         {{"VetaP", {{"prijmeni", "Novák"}}}},
         "Položka Fyzická osoba - Příjmení se vyplňuje jen pro fyzickou osobu."},
        {"3: a legal person's title",
         {{"VetaP", {{"titul", "Ing."}}}},
         "Položka Fyzická osoba - Titul se vyplňuje jen pro fyzickou osobu."},
        {"4: a signing legal person's name with a natural person signing",
         {{"VetaP", {{"zast_typ", "F"}, {"zast_prijmeni", "Malý"}, {"zast_jmeno", "Petr"},
                     {"zast_dat_nar", "1.1.1970"}, {"zast_nazev", "Poradci a.s."}}}},
         "Položka Podepisující osoba - Název právnické osoby se vyplňuje pouze pokud je podepisující osobou "
         "právnická osoba."},
        {"5: a signing person's surname with a legal person signing",
         {{"VetaP", {{"zast_typ", "P"}, {"zast_nazev", "Poradci a.s."}, {"zast_ic", "25596641"},
                     {"zast_prijmeni", "Malý"}}}},
         "Položka Podepisující osoba - Příjmení se vyplňuje pouze pokud je podepisující osobou fyzická osoba."},
        {"5: a signing natural person without birth date and number",
         {{"VetaP", {{"zast_typ", "F"}, {"zast_prijmeni", "Malý"}, {"zast_jmeno", "Petr"}}}},
         "Pokud je podepisující osobou fyzická osoba musí být vyplněna položka Podepisující osoba - Datum narození "
         "nebo Podepisující osoba - Evid. číslo daňového poradce."},
        {"6: the authorised person where a natural person signs for the legal person",
         {{"VetaP", {{"zast_typ", "F"}, {"zast_prijmeni", "Malý"}, {"zast_jmeno", "Petr"},
                     {"zast_dat_nar", "1.1.1970"}}}},
         "Je-li podepisující osobou fyzická osoba, tak se položka Oprávněná osoba - Příjmení nevyplňuje."},
        {"7: an empty text attachment",
         {{"VetaR", {{"kod_sekce", "O"}, {"poradi", "1"}}}},
         "Textová příloha není vyplněna (pokud přílohu nechcete použít odstraňte ji z podání)."},
        {"8: a year before 2025",
         {{"VetaD", {{"rok", "2024"}}}},
         "Tento formulář lze použít pouze pro zdaňovací období od roku 2025 (pro jiné období zvolte odpovídající "
         "formulář)."},
        {"9: row 14 holding 0 in a regular return",
         {{"Veta1", {{"opr_dane_zd", "0"}}}},
         "Položku Oprava základu daně osobou povinnou k dani ř.14 - základ daně je možné vyplnit jen v dodatečném "
         "přiznání jinak musí být prázdná (nesmí obsahovat ani nulu)."},
        {"9: row 48 in a corrective return",
         {{"VetaD", {{"dapdph_forma", "O"}}}, {"Veta4", {{"kor_odp_krac", "10"}}}},
         "Položku Korekce odpočtů daně ř.48 - krácený odpočet je možné vyplnit jen v dodatečném přiznání jinak musí "
         "být prázdná (nesmí obsahovat ani nulu)."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDphPage page(CleanDphReturn(c.Changes));
        // On failure the reports that did come are printed, which shows whether the text differs
        // or the rule kept silent.
        EXPECT_TRUE(page.Reports().contains(QString::fromUtf8(c.Report))) << page.Reports().join(u'\n').toStdString();
    }
}

// The counterpart of the rule table: similar data where they are allowed must give no report at
// all. The second case holds the same "0" in row 14 that is reported in a regular return, and the
// form "D" makes it and the date of the reasons acceptable.
TEST(TDphBlank2025Rules, TheSameDataInTheirOwnCaseAreNotReported)
{
    const QList<TDphRecords> cases = {
        {{"VetaD", {{"rok", "2025"}}}},
        {{"VetaD", {{"dapdph_forma", "D"}, {"d_zjist", "1.5.2025"}}}, {"Veta1", {{"opr_dane_zd", "0"}}},
         {"VetaR", {{"kod_sekce", "D"}, {"poradi", "1"}, {"t_prilohy", "Oprava"}}}},
        NaturalPerson,
        {{"VetaP", {{"zast_typ", "P"}, {"zast_nazev", "Poradci a.s."}, {"zast_ic", "25596641"}}}},
    };
    for (const TDphRecords& changes : cases) {
        TDphPage page(CleanDphReturn(changes));
        // The cases have no names, so the changes themselves are written out to identify a failing
        // one.
        EXPECT_EQ(page.Reports(), QStringList()) << DphRecordsText(changes).toStdString();
    }
}

// Removes three required attributes at once to compare how severe their reports are: the office
// and the DIC give errors, the town a report without the prefix.
TEST(TDphBlank2025Rules, OnlyTheOfficeAndTheDicReportFillingErrorsAsErrors)
{
    TDphPage page(CleanDphReturn({{"VetaP", {{"c_ufo", "-"}, {"dic", "-"}, {"naz_obce", "-"}}}}));
    const QStringList reports = page.Reports();
    EXPECT_EQ(reports.filter(QStringLiteral("E: ")).size(), 2) << reports.join(u'\n').toStdString();
    EXPECT_EQ(reports.filter(QStringLiteral("Obec")).size(), 1);
    // Two filters in a row keep only reports with both parts. Together with the line before, this
    // means that the town is reported exactly once and not as an error.
    EXPECT_TRUE(reports.filter(QStringLiteral("E: ")).filter(QStringLiteral("Obec")).isEmpty());
}

TEST(TDphBlank2025Rules, TheWorkplaceAndItsOfficeFollowEachOther)
{
    // Both keys are removed so that the office found later can only have come from choosing the
    // workplace.
    TDphPage page(CleanDphReturn({{"VetaP", {{"c_ufo", "-"}, {"c_pracufo", "-"}}}}));
    auto& office = page.Field<TBlankDictionaryCombo>("cbxCUfo");
    auto& workplace = page.Field<TBlankDictionaryCombo>("cbxCPracufo");
    // Choosing workplace 2107 must fill in its office 452 and narrow the list of workplaces to
    // that office's group.
    workplace.SelectKey(QStringLiteral("2107"), true);
    EXPECT_EQ(office.GetKey(), u"452");
    EXPECT_EQ(workplace.DictionaryGroup(), u"pracUfo2013|452");
    // This has to be read before the office changes below, since that clears the workplace the
    // report is about.
    EXPECT_TRUE(page.Reports().contains(QStringLiteral("Uzemní pracoviště finančního úřadu v Českém Brodě bylo "
                                                       "zrušeno, zvolte pracoviště pod které daňový subjekt nově "
                                                       "spadá")));
    // Workplace 2107 belongs to office 452, so moving to 451 must empty it and switch its list to
    // the new office's group; otherwise the return would hold a pair that does not belong
    // together.
    office.SelectKey(QStringLiteral("451"), true);
    EXPECT_EQ(workplace.GetKey(), u"");
    EXPECT_EQ(workplace.DictionaryGroup(), u"pracUfo2013|451");
}

// A legal person may have a company number or an own number, a natural person a birth number or an
// own number. The own number 600100016 is therefore tried with both kinds of subject, while the
// company and birth numbers must each be refused for the other kind.
TEST(TDphBlank2025Rules, TheDicMustFitTheKindOfSubject)
{
    const QString legal = QStringLiteral("Daňové identifikační číslo neodpovídá druhu daňového subjektu (DIČ "
                                         "právnické osoby musí být IČ organizace nebo vlastní číslo plátce).");
    const QString natural = QStringLiteral("Daňové identifikační číslo neodpovídá druhu daňového subjektu (DIČ "
                                           "fyzické osoby musí být rodné číslo nebo vlastní číslo plátce).");
    struct TCase
    {
        const char* Name;
        TDphRecords Changes;
        QString Warning;
    };
    const QList<TCase> cases = {
        {"legal person, company number", {}, QString()},
        {"legal person, birth number", {{"VetaP", {{"dic", "7103192745"}}}}, legal},
        {"legal person, own number", {{"VetaP", {{"dic", "600100016"}}}}, QString()},
        {"natural person, birth number", NaturalPerson, QString()},
        {"natural person, company number", With(NaturalPerson, {{"VetaP", {{"dic", "25596641"}}}}), natural},
        {"natural person, own number", With(NaturalPerson, {{"VetaP", {{"dic", "600100016"}}}}), QString()},
        {"natural person, own number at the top", With(NaturalPerson, {{"VetaP", {{"dic", "698999999"}}}}),
         QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDphPage page(CleanDphReturn(c.Changes));
        // The phrase is common to both warnings and keeps unrelated reports out. Comparing the
        // filtered list still demands exactly one warning, and the one for the right kind of
        // subject.
        EXPECT_EQ(page.Reports().filter(QStringLiteral("neodpovídá druhu")),
                  c.Warning.isEmpty() ? QStringList() : QStringList{c.Warning});
    }
}

// The clean return is for month 3 of 2025 and filled on 15.4.2025, so each case changes just what
// it needs to touch the rule about the period or the date.
TEST(TDphBlank2025Rules, PeriodAndDateOfFilling)
{
    const QString both = QStringLiteral("Vyplněna může být pouze jedna z položek Zdaňovací období - měsíc nebo "
                                        "Zdaňovací období - čtvrtletí.");
    const QString early = QStringLiteral("Datum vyhotovení je před uplynutím zdaňovacího období.");
    struct TCase
    {
        const char* Name;
        TDphRecords Changes;
        QStringList Reports;
    };
    // The date of filling must lie after the end of the period. For March, 31.3.2025 is too early
    // and 1.4.2025 is not, with or without leading zeros. The second quarter ends on 30.6.2025, so
    // 15.6.2025 is too early; its month is removed, or the rule against having both would report
    // too. An end given in zdobd_do replaces that of the month: with 20.3.2025, filling on
    // 21.3.2025 is accepted though March is not over.
    const QList<TCase> cases = {
        {"month and quarter", {{"VetaD", {{"ctvrt", "1"}}}}, {both}},
        {"filled on the last day", {{"VetaD", {{"d_poddp", "31.3.2025"}}}}, {early}},
        {"filled on the last day as a new return writes it", {{"VetaD", {{"d_poddp", "31.03.2025"}}}}, {early}},
        {"filled the next day", {{"VetaD", {{"d_poddp", "01.04.2025"}}}}, {}},
        {"a quarter filled in it", {{"VetaD", {{"mesic", "-"}, {"ctvrt", "2"}, {"d_poddp", "15.6.2025"}}}}, {early}},
        {"the period's own end", {{"VetaD", {{"zdobd_do", "20.3.2025"}, {"d_poddp", "21.3.2025"}}}}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDphPage page(CleanDphReturn(c.Changes));
        EXPECT_EQ(page.Reports(), c.Reports);
    }
}

// Here a typed 0 counts as empty, unlike in the rule for rows 14 and 48 above. Computed amounts
// are not reported either: with 100 in row 1, the totals that follow from it in Veta6 are filled
// as well, yet only row 1 is named, because that is the one the user can clear.
TEST(TDphBlank2025Rules, NoDataForPageTwoWarnsOfEveryTypedAmountButZero)
{
    const QString warning = QStringLiteral("Položka %1 musí být prázdná, pokud je zaškrtnuto, že neexistují údaje pro "
                                           "2. stranu formuláře.");
    struct TCase
    {
        const char* Name;
        TDphRecords Changes;
        QStringList Reports;
    };
    const QList<TCase> cases = {
        {"row 20 holding 0", {{"Veta2", {{"dod_zb", "0"}}}}, {}},
        {"row 20 holding 5",
         {{"Veta2", {{"dod_zb", "5"}}}},
         {warning.arg(QStringLiteral("Dodání zboží do jiného členského státu ř.20"))}},
        {"row 1 and its computed row 62",
         {{"Veta1", {{"dan23", "100"}}}, {"Veta6", {{"dan_zocelk", "100"}, {"dano_da", "100"}}}},
         {warning.arg(QStringLiteral("Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku ř.1 - daň na "
                                     "výstupu"))}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The clean return has "A" in trans; "N" is what the page stores when the mark for no
        // second page is ticked.
        TDphPage page(CleanDphReturn(With(c.Changes, {{"VetaD", {{"trans", "N"}}}})));
        EXPECT_EQ(page.Reports(), c.Reports);
    }
}

TEST(TDphBlank2025Rules, TheSigningCodeMustFitTheSigningPerson)
{
    struct TCase
    {
        const char* Type;
        const char* Code;
        QString Warning;
    };
    const QList<TCase> cases = {
        {"P", "1",
         QStringLiteral("Podepisující osobou nemůže být Právnická osoba pokud je vybrán Kód podepisující osoby 1: "
                        "zákonný zástupce nebo opatrovník.")},
        {"P", "4b",
         QStringLiteral("Podepisující osobou nemůže být Právnická osoba pokud je vybrán Kód podepisující osoby 4b: "
                        "fyzická osoba daňový poradce nebo advokát.")},
        {"P", "4c", QString()},
        {"F", "4c",
         QStringLiteral("Podepisující osobou nemůže být Fyzická osoba pokud je vybrán Kód podepisující osoby 4c: "
                        "právnická osoba vykonávající daňové poradenství.")},
        {"F", "4b", QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Type) + c.Code);
        // The signer's other data must suit the type, because the whole list of reports is
        // compared. A legal person needs a name and a company number. A natural person needs a
        // birth date, and the authorised person must be removed, since it may not be filled when a
        // natural person signs.
        const TDphRecords signer =
            QLatin1String(c.Type) == u"P"
                ? TDphRecords{{"VetaP", {{"zast_nazev", "Poradci a.s."}, {"zast_ic", "25596641"}}}}
                : TDphRecords{{"VetaP", {{"zast_prijmeni", "Malý"}, {"zast_jmeno", "Petr"}, {"zast_dat_nar", "1.1.1970"},
                                         {"opr_prijmeni", "-"}, {"opr_jmeno", "-"}, {"opr_postaveni", "-"}}}};
        // Type and code join the signer's attributes in the same VetaP record, as With merges
        // attributes and does not replace records.
        TDphPage page(CleanDphReturn(With(signer, {{"VetaP", {{"zast_typ", c.Type}, {"zast_kod", c.Code}}}})));
        EXPECT_EQ(page.Reports(), c.Warning.isEmpty() ? QStringList() : QStringList{c.Warning});
    }
}

// The list of activities and the label for non-payers change at different kinds: 2026 already has
// the new activities but still the label of 2025, and only 2026B has the new label. Neither can be
// derived from the other.
TEST(TDphBlank2025Rules, ThePageAdaptsToTheKind)
{
    struct TCase
    {
        PureRef<TKindFactory> Kind;
        const char* Activities;
        const char* NonPayer;
    };
    const QList<TCase> cases = {
        {DphKind2025Instance(), "nace2009", "Neplátce daně § 19 nebo § 108"},
        {DphKind2026Instance(), "nace2025", "Neplátce daně § 19 nebo § 108"},
        {DphKind2026BInstance(), "nace2025", "Neplátce § 19b nebo § 19c nebo § 108"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind->Id().toStdString());
        TDphPage page(LoadDphDocument(CleanDphReturn(), c.Kind));
        EXPECT_EQ(page.Field<TBlankDictionaryCombo>("cbxCOkec").DictionaryGroup(), QLatin1String(c.Activities));
        EXPECT_EQ(page.Field<TBlankLabel>("lblTypPlatceN").Caption(), QString::fromUtf8(c.NonPayer));
    }
    // One page shows returns of two kinds in turn.
    TDphPage page(LoadDphDocument(CleanDphReturn(), DphKind2026BInstance()));
    const PureRef<TDphDocument2025> older = LoadDphDocument(CleanDphReturn(), DphKind2025Instance());
    // The page was built for a 2026B return, so showing a 2025 one must set both the label and the
    // list back. A page that set them only when created, or only for the newer kinds, would keep
    // the wrong ones.
    page.Page->ShowLocation(older->GetLocationList(lmVerification, nullptr)->GetItem(0).get());
    EXPECT_EQ(page.Field<TBlankLabel>("lblTypPlatceN").Caption(), QString::fromUtf8("Neplátce daně § 19 nebo § 108"));
    EXPECT_EQ(page.Field<TBlankDictionaryCombo>("cbxCOkec").DictionaryGroup(), u"nace2009");
}

// Begins with the regular form "B", where the page of reasons is hidden. Going from "D" to "O"
// then proves that it is hidden again and not merely left out at the start.
TEST(TDphBlank2025Rules, TheFormTypeShowsThePageOfReasons)
{
    TDphPage page(CleanDphReturn());
    auto& formType = page.Field<TBlankDictionaryCombo>("cbxDapDphForma");
    auto& reasons = page.Field<TBlankItem>("PageAppendixReasons");
    EXPECT_FALSE(reasons.IsVisible());
    formType.SelectKey(QStringLiteral("D"), true);
    EXPECT_TRUE(reasons.IsVisible());
    formType.SelectKey(QStringLiteral("O"), true);
    EXPECT_FALSE(reasons.IsVisible());
}

// The two kinds of subject exclude each other, so ticking F must clear P. Unticking mrkTrans must
// write "A" and not drop the attribute, so the return states either answer explicitly.
TEST(TDphBlank2025Rules, MarksWriteTheirData)
{
    TDphPage page(CleanDphReturn());
    page.Field<TBlankMark>("mrkTypDsF").SetChecked(true);
    page.Field<TBlankMark>("mrkTrans").SetChecked(true);
    // The values are read from the document below, so the page has to save first.
    page.Page->SaveData();
    EXPECT_FALSE(page.Field<TBlankMark>("mrkTypDsP").Checked());
    EXPECT_EQ(DphValue(*page.Document, "VetaP/@typ_ds"), u"F");
    EXPECT_EQ(DphValue(*page.Document, "VetaD/@trans"), u"N");
    page.Field<TBlankMark>("mrkTrans").SetChecked(false);
    page.Page->SaveData();
    EXPECT_EQ(DphValue(*page.Document, "VetaD/@trans"), u"A");
}

// Reasons and text attachment are both VetaR records, told apart by kod_sekce: "D" for the
// reasons, "O" for the attachment. Text must return to the section it came from, and a record of
// reasons must not open the page of the general attachment.
TEST(TDphBlank2025Attachments, TheReasonsAndTheTextAttachmentGoBackIntoTheirSections)
{
    TDphPage page(CleanDphReturn({{"VetaD", {{"dapdph_forma", "D"}, {"d_zjist", "1.5.2025"}}},
                                  {"VetaR", {{"kod_sekce", "D"}, {"poradi", "1"}, {"t_prilohy", "Oprava"}}}}));
    auto& reasons = page.Field<TBlankMemo>("mmAppendixReasons");
    EXPECT_EQ(reasons.Text(), u"Oprava");
    EXPECT_FALSE(page.Field<TBlankItem>("PageGeneralAttachment").IsVisible());

    reasons.SetText(QStringLiteral("Oprava faktury"));
    page.Page->SaveData();
    EXPECT_EQ(page.Document->ReadTextAttachment(QStringLiteral("D")), u"Oprava faktury");
    EXPECT_FALSE(page.Document->HasTextAttachment()) << "no text attachment of its own is made";

    // Back in a regular return the reasons have no place, so saving must remove their record
    // although the memo held text a moment ago.
    page.Field<TBlankDictionaryCombo>("cbxDapDphForma").SelectKey(QStringLiteral("B"), true);
    page.Page->SaveData();
    EXPECT_FALSE(page.Document->HasTextAttachment(QStringLiteral("D"))) << "a regular return has no reasons";
}

// Emptying the memo keeps the record with an empty text. That is the state which the page reports
// as an unfilled attachment, leaving it to the user to remove it.
TEST(TDphBlank2025Attachments, AnEmptyTextAttachmentStaysUntilItIsRemoved)
{
    TDphPage page(CleanDphReturn({{"VetaR", {{"kod_sekce", "O"}, {"poradi", "1"}, {"t_prilohy", "Text"}}}}));
    auto& attachment = page.Field<TBlankMemo>("mmGeneralAttachment");
    EXPECT_TRUE(page.Field<TBlankItem>("PageGeneralAttachment").IsVisible());
    EXPECT_EQ(attachment.Text(), u"Text");
    attachment.SetText(QString());
    page.Page->SaveData();
    EXPECT_TRUE(page.Document->HasTextAttachment());
    EXPECT_EQ(page.Document->GetTextAttachment(), u"");
}
