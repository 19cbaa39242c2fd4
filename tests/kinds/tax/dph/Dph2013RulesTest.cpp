/*
 * Checks what the pages of the 2013 and 2015 DPH returns report, which code lists and labels they
 * carry and how they treat text attachments. The case tables list changes to a clean return; Page
 * merges them over default dates and opens the result as a TDphPage, whose Reports() gives the
 * messages to compare. The attachment tests go further and follow edits through SaveData into the
 * document and back onto a page.
 */
#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "filing/editor/FilingWindows.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/TBlankMemo.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "tests/kinds/tax/dph/DphTestPage.h"

#include <gtest/gtest.h>

// The checks of the 2013 and 2015 pages: what each version reports and where
// the two differ.

namespace {

// Merges attribute by attribute into its own copy: a name in both sets takes the value of the
// second, and everything else stays. With(NaturalPerson, {{"VetaP", {{"dic", "25596641"}}}})
// replaces the number and keeps the surname.
TDphRecords With(TDphRecords records, const TDphRecords& more)
{
    for (const auto& [record, attributes] : more)
        for (const auto& [name, value] : attributes)
            records[record][name] = value;
    return records;
}

// Changes that turn the clean return into one of a natural person. The number in dic is one the
// 2015 page accepts for that kind of subject, so these records must stay free of reports on both
// pages; other cases build on them.
const TDphRecords NaturalPerson{
    {"VetaP",
     {{"typ_ds", "F"}, {"dic", "7103192745"}, {"zkrobchjm", "-"}, {"prijmeni", "Nováková"}, {"jmeno", "Jana"},
      {"opr_prijmeni", "-"}, {"opr_jmeno", "-"}, {"opr_postaveni", "-"}}}};

// A clean regular return of 6/2014 (2013 form) or 6/2015 (2015 form).
TDphPage Page(const PureRef<TKindFactory>& kind, const TDphRecords& changes = {})
{
    // The version is recognised by the identity of the factory object, so a kind other than the
    // 2013 one gets the 2015 dates.
    const bool older = kind.get() == DphKind2013Instance().get();
    TDphRecords records{
        {"VetaD", {{"rok", older ? "2014" : "2015"}, {"mesic", "6"}, {"d_poddp", older ? "14.7.2014" : "14.7.2015"}}}};
    // The changes go on top of the dates above, which lets a case replace rok or d_poddp as well.
    return TDphPage(LoadDphReturn(CleanDphReturn(With(records, changes)), kind));
}

} // namespace

TEST(TDphBlank2013Rules, ACleanReturnOfEitherVersionIsReportedNothing)
{
    for (const PureRef<TKindFactory>& kind : {DphKind2013Instance(), DphKind2015Instance()}) {
        SCOPED_TRACE(kind->Id().toStdString());
        // This is the baseline for the other tests: those that compare the whole list of reports
        // can blame a message on their own change only while the unchanged return gives an empty
        // list.
        EXPECT_EQ(Page(kind).Reports(), QStringList());
        EXPECT_EQ(Page(kind, NaturalPerson).Reports(), QStringList());
    }
}

TEST(TDphBlank2013Rules, EachVersionReportsTheSigningPersonInItsOwnWords)
{
    // One change to the clean return and the message each version must give for it. The messages
    // are UTF-8 bytes and have to go through QString::fromUtf8 before they are compared.
    struct TCase
    {
        const char* Name;
        TDphRecords Changes;
        const char* Report2013;
        const char* Report2015;
    };
    // The expected texts agree in both versions for the dates, the subject's name, the period and
    // the general attachment. They differ where the signing person is named: 2013 says "Zástupce"
    // and 2015 says "Podepisující osoba".
    const QList<TCase> cases = {
        {"1: date of the reasons in a regular return",
         {{"VetaD", {{"d_zjist", "1.5.2014"}}}},
         "Položka Důvody pro podání dodatečného daňového přiznání zjištěny dne se vyplňuje jen u dodatečného přiznání.",
         "Položka Důvody pro podání dodatečného daňového přiznání zjištěny dne se vyplňuje jen u dodatečného přiznání."},
        {"2: a natural person's legal name",
         With(NaturalPerson, {{"VetaP", {{"zkrobchjm", "Firma"}}}}),
         "Položka Název právnické osoby se vyplňuje jen pro právnickou osobu.",
         "Položka Název právnické osoby se vyplňuje jen pro právnickou osobu."},
        {"4: a signing legal person's name with a natural person signing",
         {{"VetaP", {{"zast_typ", "F"}, {"zast_prijmeni", "Malý"}, {"zast_jmeno", "Petr"},
                     {"zast_dat_nar", "1.1.1970"}, {"zast_nazev", "Poradci a.s."}}}},
         "Položka Zástupce - Název právnické osoby se vyplňuje pouze pokud je zástupce právnická osoba.",
         "Položka Podepisující osoba - Název právnické osoby se vyplňuje pouze pokud je podepisující osobou "
         "právnická osoba."},
        {"5: a signing natural person without birth date and number",
         {{"VetaP", {{"zast_typ", "F"}, {"zast_prijmeni", "Malý"}, {"zast_jmeno", "Petr"}}}},
         "Pokud je zástupce fyzická osoba musí být vyplněna položka Zástupce - Datum narození nebo Zástupce - Evid. "
         "číslo daňového poradce.",
         "Pokud je podepisující osobou fyzická osoba musí být vyplněna položka Podepisující osoba - Datum narození "
         "nebo Podepisující osoba - Evid. číslo daňového poradce."},
        {"5: a signing person's surname with a legal person signing",
         {{"VetaP", {{"zast_typ", "P"}, {"zast_nazev", "Poradci a.s."}, {"zast_ic", "25596641"},
                     {"zast_prijmeni", "Malý"}}}},
         "Položka Zástupce - Příjmení se vyplňuje pouze pokud je zástupce fyzická osoba.",
         "Položka Podepisující osoba - Příjmení se vyplňuje pouze pokud je podepisující osobou fyzická osoba."},
        {"6: the authorised person where a natural person signs for the legal person",
         {{"VetaP", {{"zast_typ", "F"}, {"zast_prijmeni", "Malý"}, {"zast_jmeno", "Petr"},
                     {"zast_dat_nar", "1.1.1970"}}}},
         "Je-li zástupcem fyzická osoba, tak se položka Oprávněná osoba - Příjmení nevyplňuje.",
         "Je-li podepisující osobou fyzická osoba, tak se položka Oprávněná osoba - Příjmení nevyplňuje."},
        {"7: an empty general attachment",
         {{"VetaR", {{"kod_sekce", "O"}, {"poradi", "1"}}}},
         "Obecná příloha není vyplněna (pokud přílohu nechcete použít odstraňte ji z podání).",
         "Obecná příloha není vyplněna (pokud přílohu nechcete použít odstraňte ji z podání)."},
        {"after 2: month and quarter",
         {{"VetaD", {{"ctvrt", "2"}}}},
         "Vyplněna může být pouze jedna z položek Zdaňovací období - měsíc nebo Zdaňovací období - čtvrtletí.",
         "Vyplněna může být pouze jedna z položek Zdaňovací období - měsíc nebo Zdaňovací období - čtvrtletí."},
        {"after 4: a code only a natural person signs with",
         {{"VetaP", {{"zast_typ", "P"}, {"zast_kod", "4b"}, {"zast_nazev", "Poradci a.s."}, {"zast_ic", "25596641"}}}},
         "Zástupce nemůže být Právnická osoba pokud je vybrán Kód zástupce 4b: fyzická osoba daňový poradce nebo "
         "advokát.",
         "Podepisující osobou nemůže být Právnická osoba pokud je vybrán Kód podepisující osoby 4b: fyzická osoba "
         "daňový poradce nebo advokát."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Only the presence of the message is required, since one change may break several rules
        // at once. The streamed part is evaluated on failure alone and then opens a second page to
        // print everything reported.
        EXPECT_TRUE(Page(DphKind2013Instance(), c.Changes).Reports().contains(QString::fromUtf8(c.Report2013)))
            << Page(DphKind2013Instance(), c.Changes).Reports().join(u'\n').toStdString();
        EXPECT_TRUE(Page(DphKind2015Instance(), c.Changes).Reports().contains(QString::fromUtf8(c.Report2015)))
            << Page(DphKind2015Instance(), c.Changes).Reports().join(u'\n').toStdString();
    }
}

TEST(TDphBlank2013Rules, TheYearMustBeTheFormsOwn)
{
    const QString form2013 = QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2013 do 31.12.2014 (pro "
                                            "jiné období zvolte odpovídající formulář).");
    const QString form2015 = QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2015 do 31.12.2015 (pro "
                                            "jiné období zvolte odpovídající formulář).");
    struct TCase
    {
        PureRef<TKindFactory> Kind;
        const char* Year;
        QString Warning;
    };
    // Each page is tried on both sides of its limits. For 2013 the years 2012 and 2015 must warn
    // while 2013 and 2014 pass; for 2015 only the year itself passes. An empty Warning means that
    // no such message may appear.
    const QList<TCase> cases = {
        {DphKind2013Instance(), "2012", form2013}, {DphKind2013Instance(), "2013", QString()},
        {DphKind2013Instance(), "2014", QString()}, {DphKind2013Instance(), "2015", form2013},
        {DphKind2015Instance(), "2014", form2015}, {DphKind2015Instance(), "2015", QString()},
        {DphKind2015Instance(), "2016", form2015},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind->Id().toStdString() + " " + c.Year);
        // The filing date lies after all the years in the table, so it does not have to change
        // with them.
        TDphPage page = Page(c.Kind, {{"VetaD", {{"rok", c.Year}, {"d_poddp", "1.1.2020"}}}});
        // The filter drops messages about anything but the period, and comparing the rest as a
        // list also catches a warning given twice.
        EXPECT_EQ(page.Reports().filter(QStringLiteral("Tento formulář")),
                  c.Warning.isEmpty() ? QStringList() : QStringList{c.Warning});
    }
}

TEST(TDphBlank2013Rules, Only2015ChecksTheDicAgainstTheKindOfSubject)
{
    const QString legal = QStringLiteral("Daňové identifikační číslo neodpovídá druhu daňového subjektu (DIČ "
                                         "právnické osoby musí být IČ organizace nebo vlastní číslo plátce).");
    const QString natural = QStringLiteral("Daňové identifikační číslo neodpovídá druhu daňového subjektu (DIČ "
                                           "fyzické osoby musí být rodné číslo nebo vlastní číslo plátce).");
    struct TCase
    {
        const char* Name;
        TDphRecords Changes;
        QString Warning2015;
    };
    // Empty Changes leave the number of the clean return, which belongs to a legal person. The
    // first three cases try a company number, a birth number and an own number on a legal person,
    // and the last three try the same kinds on a natural person; an own number must pass for
    // either.
    const QList<TCase> cases = {
        {"legal person, company number", {}, QString()},
        {"legal person, birth number", {{"VetaP", {{"dic", "7103192745"}}}}, legal},
        {"legal person, own number", {{"VetaP", {{"dic", "600100016"}}}}, QString()},
        {"natural person, birth number", NaturalPerson, QString()},
        {"natural person, company number", With(NaturalPerson, {{"VetaP", {{"dic", "25596641"}}}}), natural},
        {"natural person, own number", With(NaturalPerson, {{"VetaP", {{"dic", "698999999"}}}}), QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The filter looks for the words both warnings share, so the warning meant for the other
        // kind of subject would fail the case too.
        EXPECT_EQ(Page(DphKind2015Instance(), c.Changes).Reports().filter(QStringLiteral("neodpovídá druhu")),
                  c.Warning2015.isEmpty() ? QStringList() : QStringList{c.Warning2015});
        // The same records must leave the 2013 page without a single report, so the list is
        // compared here unfiltered.
        EXPECT_EQ(Page(DphKind2013Instance(), c.Changes).Reports(), QStringList());
    }
    // 2013 takes any ten digits; 2015 validates the number.
    EXPECT_EQ(Page(DphKind2013Instance(), {{"VetaP", {{"dic", "12345678"}}}}).Reports(), QStringList());
    // This checks only that something is reported, not the wording.
    EXPECT_FALSE(Page(DphKind2015Instance(), {{"VetaP", {{"dic", "12345678"}}}}).Reports().isEmpty());
}

TEST(TDphBlank2013Rules, NoDataForPageTwoWarnsOfEveryAmountButZeroAndTheLockedRows)
{
    // The placeholder takes the full label of the offending field, as the second case below shows
    // for the base of row 1.
    const QString warning = QStringLiteral("Položka %1 musí být prázdná nebo nulová, pokud je zaškrtnuto, že "
                                           "neexistují údaje pro 2. stranu formuláře.");
    struct TCase
    {
        const char* Name;
        TDphRecords Changes;
        QStringList Reports;
    };
    // Zero counts as no data and 1 is enough to be reported. The third case loads row 62 as 0,
    // which matches the empty rows and keeps it locked; its 900 is put in later, on the page.
    const QList<TCase> cases = {
        {"row 1 base holding 0", {{"Veta1", {{"obrat23", "0"}}}}, {}},
        {"row 1 base holding 1",
         {{"Veta1", {{"obrat23", "1"}}}},
         {warning.arg(QStringLiteral("Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku ř.1 - základ "
                                     "daně"))}},
        {"a locked row 62 holding 900", {{"Veta6", {{"dan_zocelk", "0"}}}}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDphPage page = Page(DphKind2013Instance(), With(c.Changes, {{"VetaD", {{"trans", "N"}}}}));
        // The name of the case decides about this extra step, so renaming the case without its
        // "900" would silently skip it. The amount is set on the field because a document loaded
        // with 900 against empty rows would unlock row 62, and then the case would no longer test
        // a locked row.
        if (QLatin1String(c.Name).contains(u"900")) {
            page.Field<TBlankNumberEdit>("edtDanZocelk").SetText(QStringLiteral("900"));
            // Without the lock the expectation below would say nothing about locked rows, so the
            // test stops here if it is missing.
            ASSERT_TRUE(page.Field<TBlankNumberEdit>("edtDanZocelk").Locked());
        }
        EXPECT_EQ(page.Reports(), c.Reports);
    }
}

TEST(TDphBlank2013Rules, TheOfficeAndItsWorkplaceFollowEachOther)
{
    // The return starts with neither an office nor a workplace chosen, so the office read below
    // can only come from choosing the workplace.
    TDphPage page = Page(DphKind2013Instance(), {{"VetaP", {{"c_ufo", "-"}, {"c_pracufo", "-"}}}});
    auto& office = page.Field<TBlankDictionaryCombo>("cbxCUfo");
    auto& workplace = page.Field<TBlankDictionaryCombo>("cbxCPracufo");
    // Choosing a workplace first fills in the office it belongs to, here 451 for 2005, and narrows
    // the workplace list to that office: the part of the group name after the bar is the office's
    // key.
    workplace.SelectKey(QStringLiteral("2005"), true);
    EXPECT_EQ(office.GetKey(), u"451");
    EXPECT_EQ(workplace.DictionaryGroup(), u"pracUfo2013|451");
    // In the other direction a new office empties the workplace, because 2005 belongs to 451 and
    // not to 461, and the list moves to the group of the new office.
    office.SelectKey(QStringLiteral("461"), true);
    EXPECT_EQ(workplace.GetKey(), u"");
    EXPECT_EQ(workplace.DictionaryGroup(), u"pracUfo2013|461");
}

TEST(TDphBlank2013Rules, ThePagesCarryTheirVersionsCodeListsAndLabels)
{
    struct TCase
    {
        PureRef<TKindFactory> Kind;
        const char* SigningCodes;
        const char* SignerSurname;
        const char* Footer;
    };
    // Each version has its own list of signing codes, its own name for the signer and its own
    // footer. The list behind cbxCOkec is the same for both and is therefore written into the
    // loop.
    const QList<TCase> cases = {
        {DphKind2013Instance(), "ZastKod2010", "Zástupce - Příjmení", "vzor č.18 (opis elektronického podání)"},
        {DphKind2015Instance(), "ZastKod2015", "Podepisující osoba - Příjmení",
         "vzor č.19 (opis elektronického podání)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind->Id().toStdString());
        TDphPage page = Page(c.Kind);
        EXPECT_EQ(page.Field<TBlankDictionaryCombo>("cbxZastKod").DictionaryGroup(), QLatin1String(c.SigningCodes));
        EXPECT_EQ(page.Field<TBlankDictionaryCombo>("cbxCOkec").DictionaryGroup(), u"nace2009");
        // The label holds Czech letters and is read as UTF-8; QLatin1String does for the code list
        // names because they are plain ASCII.
        EXPECT_EQ(page.Field<TBlankCustomEdit>("edtZastPrijmeni").FriendlyName(), QString::fromUtf8(c.SignerSurname));
        EXPECT_EQ(page.Field<TBlankLabel>("lblOpis").Caption(), QString::fromUtf8(c.Footer));
        // findChild searches by object name and gives null when there is no such item, so neither
        // version may have a page of file attachments.
        EXPECT_EQ(page.Page->Box().findChild<TBlankItem*>(QStringLiteral("PageFileAttachments")), nullptr);
    }
}

TEST(TDphBlank2013Rules, ThePeriodCodeOfAPlaceholderListRefusesNoKey)
{
    // Q is given as the period code, and the page must take it without a report while still using
    // the group of its own version.
    TDphPage page = Page(DphKind2013Instance(), {{"VetaD", {{"kod_zo", "Q"}}}});
    EXPECT_EQ(page.Reports(), QStringList());
    EXPECT_EQ(page.Field<TBlankDictionaryCombo>("cbxKodZo").DictionaryGroup(), u"KodZdObd2013");
}

TEST(TDphBlank2013Attachments, TheReasonsPageSavesOnlyWhatItHolds)
{
    // A supplementary return, form type D, is what makes the page of reasons visible.
    TDphPage page = Page(DphKind2013Instance(), {{"VetaD", {{"dapdph_forma", "D"}, {"d_zjist", "1.5.2014"}}}});
    EXPECT_TRUE(page.Field<TBlankItem>("PageAppendixReasons").IsVisible());
    // Saving must not create a record for an empty memo. The missing reasons are still reported,
    // so the check cannot rely on the record being there.
    page.Page->SaveData();
    EXPECT_FALSE(page.Document->HasTextAttachment(QStringLiteral("D"))) << "an empty memo saves no record";
    EXPECT_TRUE(page.Reports().contains(
        QStringLiteral("Povinná položka Důvody pro podání dodatečného daňového přiznání není vyplněna.")))
        << page.Reports().join(u'\n').toStdString();

    // Once the memo has text, the same save writes it to the document under the code "D".
    page.Field<TBlankMemo>("mmAppendixReasons").SetText(QStringLiteral("Oprava faktury"));
    page.Page->SaveData();
    EXPECT_EQ(page.Document->ReadTextAttachment(QStringLiteral("D")), u"Oprava faktury");

    // Changing the type to regular hides the page at once, but the stored reasons go only with the
    // following SaveData, so the order of these steps matters.
    page.Field<TBlankDictionaryCombo>("cbxDapDphForma").SelectKey(QStringLiteral("B"), true);
    EXPECT_FALSE(page.Field<TBlankItem>("PageAppendixReasons").IsVisible());
    page.Page->SaveData();
    EXPECT_FALSE(page.Document->HasTextAttachment(QStringLiteral("D"))) << "back to regular, the reasons go";
}

TEST(TDphBlank2013Attachments, TheAttachmentCommandsShowAndHideTheGeneralAttachmentPage)
{
    RegisterFilingWindows();
    for (const PureRef<TKindFactory>& kind : {DphKind2013Instance(), DphKind2015Instance()}) {
        SCOPED_TRACE(kind->Id().toStdString());
        // Only the document is kept. The temporary page is gone at the end of this statement, and
        // the command below works on the document without an open page.
        const PureRef<TDphDocument> document = Page(kind).Document;
        const PureRef<TMfdsAttachmentTools> tools = PureNew<TMfdsAttachmentTools>();
        tools->SetDocument(document.get());
        // The command has two effects to check: the document gains the attachment, and the tools'
        // location points to the page where its text is written.
        tools->ExecuteCommand(AddTextAttachmentCommand, nullptr, nullptr);
        EXPECT_TRUE(document->HasTextAttachment());
        EXPECT_EQ(tools->Location()->GetPagePath().GetText(), "PageGeneralAttachment");
        {
            // The block ends this page before the attachment is emptied and removed, so no open
            // page still holds the old text.
            TDphPage page(document);
            EXPECT_TRUE(page.Field<TBlankItem>("PageGeneralAttachment").IsVisible());
            page.Field<TBlankMemo>("mmGeneralAttachment").SetText(QStringLiteral("Dobropis č. 7."));
            page.Page->SaveData();
            EXPECT_EQ(document->GetTextAttachment(), "Dobropis č. 7.");
        }
        // An attachment with text is removed only after a question.
        document->SetTextAttachment(QString(), false);
        tools->ExecuteCommand(RemoveTextAttachmentCommand, nullptr, nullptr);
        EXPECT_FALSE(document->HasTextAttachment());
        // A newly opened page has to take the visibility from the document, which no longer has
        // the attachment.
        TDphPage page(document);
        EXPECT_FALSE(page.Field<TBlankItem>("PageGeneralAttachment").IsVisible());
    }
}

TEST(TDphBlank2013Rules, TheTaxOfRowOneMustFitThirtyTwoBits)
{
    const QString row1 =
        QStringLiteral("Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku ř.1 - daň na výstupu");
    struct TCase
    {
        const char* Tax;
        bool Refused;
    };
    // The limits are those of a signed 32-bit number, from -2147483648 to 2147483647; each is
    // accepted and the value one step beyond it is refused.
    const TCase cases[] = {{"2147483647", false}, {"2147483648", true}, {"-2147483648", false}, {"-2147483649", true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Tax);
        // Row 62 gets the same amount as row 1, so the total agrees with its only changed operand.
        // The filter by the row's label then leaves aside what other fields report about such
        // amounts.
        TDphPage page = Page(DphKind2013Instance(), {{"Veta1", {{"dan23", c.Tax}}}, {"Veta6", {{"dan_zocelk", c.Tax}}}});
        EXPECT_EQ(page.Reports().filter(row1).isEmpty(), !c.Refused) << page.Reports().join(u'\n').toStdString();
    }
}
