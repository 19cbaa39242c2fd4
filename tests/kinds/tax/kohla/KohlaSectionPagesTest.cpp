/*
 * Checks the line sections and the summary page against statements given as short XML records. A
 * test loads the records, shows a page, then types, saves or verifies through the page objects,
 * and compares either what the page shows or what reached the document's XML. The section tests go
 * through TKohlaSectionPage, while the summary tests build their page themselves from the
 * document's list of locations. Two tests walk the whole section table, so a section added there
 * is covered without a new test.
 */
#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "formengine/TBlankFlashButton.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/tables/TTableManager.h"
#include "kinds/tax/kohla/KohlaColumns.h"
#include "kinds/tax/kohla/TKohlaSouhrnBlank2016.h"
#include "kinds/tax/kohla/TKohlaTools2016.h"
#include "tests/kinds/tax/kohla/KohlaSectionPage.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Repeats one record with the same attributes, which are inserted as they stand and so must be
// valid XML. Lines("VetaA1", 2, "zakl_dane1='10'") gives two equal VetaA1 elements, and a count of
// 0 gives an empty string.
QString Lines(const QString& record, int count, const QString& attributes)
{
    QString lines;
    for (int i = 0; i < count; ++i)
        lines += QStringLiteral("<%1 %2/>").arg(record, attributes);
    return lines;
}

// Prepared on 10 February for January, so a line dated 31.01.2024 is within the period and one
// dated 01.02.2024 is after it.
const QString January2024 = QStringLiteral("<VetaD d_poddp='10.02.2024' rok='2024' mesic='1'/>");

} // namespace

TEST(KohlaSectionPages, AnEmptySectionShowsItsLabelAndButtonAndTheButtonAddsLineOne)
{
    TKohlaSectionPage page(LoadKohlaDocument(January2024), TKohlaSection::A1);
    EXPECT_EQ(page.LineCount(), 0);
    EXPECT_TRUE(page.EmptyLabelShown());
    EXPECT_TRUE(page.AddButtonShown());

    const PureRef<TKohlaTools2016> tools = PureNew<TKohlaTools2016>();
    tools->SetDocument(page.Document.get());
    // The command stores the shown page through this callback, so it has to be set before the
    // command runs.
    tools->OnSavePage = [&page](TKindTools*) { page.Page->SaveData(); };
    tools->ExecuteCommand(KohlaAddLineCommand, page.Page->SelectedLocation(), page.Page.get());
    // The command changes the document's lines; showing the page again is what brings the new line
    // into its table.
    page.Show(0);

    ASSERT_EQ(page.LineCount(), 1);
    EXPECT_EQ(page.NumberOf(0).Caption(), "1");
    EXPECT_FALSE(page.EmptyLabelShown());
    // The tools' location has moved to the added line, which is the first, hence index 0.
    EXPECT_EQ(page.Document->TableA1().IndexOfLocation(tools->Location()), 0);
}

TEST(KohlaSectionPages, TheLastPageAloneHasTheButtonAndNumbersItsLinesOnFromThePagesBefore)
{
    // A page of A1 holds 45 lines, so 46 make two pages, the second with a single line.
    TKohlaSectionPage page(LoadKohlaDocument(January2024 + Lines("VetaA1", 46, "c_evid_dd='FV'")), TKohlaSection::A1);
    ASSERT_EQ(page.Document->TableA1().GetPageLocations(false, QString())->GetCount(), 2);
    EXPECT_EQ(page.LineCount(), 45);
    EXPECT_EQ(page.NumberOf(44).Caption(), "45");
    EXPECT_FALSE(page.AddButtonShown());

    page.Show(1);
    ASSERT_EQ(page.LineCount(), 1);
    EXPECT_EQ(page.NumberOf(0).Caption(), "46");
    EXPECT_EQ(page.Cell(0, "edtCEvidDD").GetValue(), "FV");
    EXPECT_TRUE(page.AddButtonShown());
    EXPECT_FALSE(page.EmptyLabelShown());
}

TEST(KohlaSectionPages, SavingAPageWritesItsLinesAndRecomputesTheSectionsTotal)
{
    TKohlaSectionPage page(LoadKohlaDocument(January2024 + Lines("VetaA1", 2, "zakl_dane1='10'")), TKohlaSection::A1);
    page.Cell(1, "edtZaklDane1").SetText("1234,50");
    page.Page->SaveData();
    EXPECT_EQ(FormValue(*page.Document, "VetaA1[2]/@zakl_dane1"), "1234.50");
    // The untouched first line gives 10 and the typed one 1234.50, together 1244.50. Nothing but
    // SaveData is called, so the saving itself must renew the total.
    EXPECT_EQ(FormValue(*page.Document, "VetaC/@pln_rez_pren"), "1244.50");
}

TEST(KohlaSectionPages, EachSectionsLayoutHasTheColumnsOfItsTable)
{
    for (const TKohlaSectionRow& row : KohlaSections()) {
        SCOPED_TRACE(row.Caption.toStdString());
        TKohlaSectionPage page(LoadKohlaDocument(January2024 + Lines(row.Record, 1, QString())), row.Section);
        const QList<TKohlaColumn>& columns = KohlaColumns(row.Section);
        TBlankDynamicTable& table = page.Page->Table();
        // The extra cell is the line number in front, so column i of the column table stands in
        // cell i + 1 of the row.
        ASSERT_EQ(table.PatternRow().Cells().GetCount(), columns.size() + 1);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // A width of 0 in the column table is not compared with the layout.
            if (columns[i].Width != 0) {
                EXPECT_EQ(table.GetCellWidth(0, static_cast<int>(i) + 1), columns[i].Width)
                    << columns[i].Field.toStdString();
            }
            EXPECT_EQ(page.Cell(0, columns[i].Field).FriendlyName(), columns[i].FriendlyName);
        }
        // The table body has rows for a full page even though only one line is loaded.
        EXPECT_EQ(table.GetBodyRowCount(), row.LinesPerPage);
    }
}

// Each case: the statement's records, the section and page shown, the
// reports expected (field name and text, or the text of a line's report)
// and those that must not come.
TEST(KohlaSectionPages, TheSectionRules)
{
    // Expected and Absent hold pieces of text searched for in the joined reports. Other reports
    // may come as well without failing the case, so a statement needs only the data its own rule
    // looks at.
    struct TCase
    {
        const char* Name;
        QString Records;
        TKohlaSection Section;
        int Page;
        QStringList Expected;
        QStringList Absent;
    };
    // The first place names the missing item and the second the filled one, and the report stands
    // at the missing one. A country DE without a VAT ID is therefore reported at "VAT ID", and the
    // reverse case at "Kód státu".
    const QString pairText = QStringLiteral("Položka %1 musí být vyplněna pokud je vyplněná položka %2 (položky musí "
                                            "být vyplněny obě nebo žádná).");
    const QString amounts = QStringLiteral("zakl_dane1='100' dan1='21'");
    // The GB and XI cases lie right at the turn of the year: GB is refused on 01.01.2021, XI is
    // refused on 31.12.2020 and accepted on 01.01.2021.
    const QString gb = QStringLiteral("Kód státu: VAT ID Velké Británie (GB) lze zadat pouze pro Datum povinnosti "
                                      "přiznat daň do 31.12.2020.");
    const QString xi = QStringLiteral("Kód státu: VAT ID Severního Irska (XI) lze zadat pouze pro Datum povinnosti "
                                      "přiznat daň od 1.1.2021.");
    // Both cases of flag P have a dppd before October 2019, yet only the statement prepared on
    // 30.09.2019 is reported. The limit is thus held against d_poddp, the preparation date, and
    // 01.10.2019 itself already passes.
    const QString badDebt = QStringLiteral("Opravy u nedobytné pohledávky: Opravy nedobytné pohledávky s příznakem "
                                           "\"P\" je možné odesílat až od 1.10.2019");
    const QString customer = QStringLiteral("Řádek musí mít vyplněnu položku VAT ID odběratele (sloupec 2)");
    // Several rules come as a pair of cases, one where the report must appear and one just across
    // the limit where it must not. With zdph_44='A' a base may stand without its tax, with 'N' it
    // may not. The A2 case on page 1 has 30 complete lines before the incomplete one, so the
    // report must count through the section and say 31, not 1 as the position on the page would
    // give.
    const QList<TCase> cases = {
        {"A2 country without VAT ID",
         January2024 + "<VetaA2 k_stat='DE' dppd='15.01.2024' " + amounts + "/>", TKohlaSection::A2, 0,
         {"VAT ID: " + pairText.arg("VAT ID", "Kód státu")}, {}},
        {"A2 VAT ID without country",
         January2024 + "<VetaA2 vatid_dod='123456789' dppd='15.01.2024' " + amounts + "/>", TKohlaSection::A2, 0,
         {"Kód státu: " + pairText.arg("Kód státu", "VAT ID")}, {}},
        {"GB after 2020", "<VetaD rok='2021' mesic='1'/><VetaA2 k_stat='GB' vatid_dod='123456789' dppd='01.01.2021' " +
                              amounts + "/>",
         TKohlaSection::A2, 0, {gb}, {}},
        {"XI before 2021", "<VetaD rok='2020' mesic='12'/><VetaA2 k_stat='XI' vatid_dod='123456789' dppd='31.12.2020' " +
                               amounts + "/>",
         TKohlaSection::A2, 0, {xi}, {}},
        {"XI from 2021", "<VetaD rok='2021' mesic='1'/><VetaA2 k_stat='XI' vatid_dod='123456789' dppd='01.01.2021' " +
                             amounts + "/>",
         TKohlaSection::A2, 0, {}, {xi, gb}},
        {"A4 correction A with a base alone",
         January2024 + "<VetaA4 dppd='15.01.2024' zakl_dane1='100' kod_rezim_pl='0' zdph_44='A'/>", TKohlaSection::A4, 0,
         {}, {"Daň 1: " + pairText.arg("Daň 1", "Základ daně 1")}},
        {"A4 no correction with a base alone",
         January2024 + "<VetaA4 dppd='15.01.2024' zakl_dane1='100' kod_rezim_pl='0' zdph_44='N'/>", TKohlaSection::A4, 0,
         {"Daň 1: " + pairText.arg("Daň 1", "Základ daně 1")}, {}},
        {"flag P prepared on 30.9.2019",
         "<VetaD d_poddp='30.09.2019' rok='2019' mesic='8'/><VetaA4 dppd='15.08.2019' " + amounts + " zdph_44='P'/>",
         TKohlaSection::A4, 0, {badDebt}, {}},
        {"flag P prepared on 1.10.2019",
         "<VetaD d_poddp='01.10.2019' rok='2019' mesic='9'/><VetaA4 dppd='15.09.2019' " + amounts + " zdph_44='P'/>",
         TKohlaSection::A4, 0, {}, {badDebt}},
        {"a line without amounts on A2's second page",
         January2024 + Lines("VetaA2", 30, "dppd='15.01.2024' " + amounts) + "<VetaA2 dppd='15.01.2024'/>",
         TKohlaSection::A2, 1, {"Řádek 31 nemá vyplněnu žádnou z položek Základ daně / Daň."}, {"Řádek 1 "}},
        {"A3 customer without VAT ID and address",
         January2024 + "<VetaA3 jm_prijm_obch='John Smith' c_evid_dd='F1' dup='15.01.2024' osv_plneni='10'/>",
         TKohlaSection::A3, 0, {customer}, {}},
        {"A3 customer named by name and address",
         January2024 + "<VetaA3 jm_prijm_obch='John Smith' m_pobytu_sidlo='Boston' c_evid_dd='F1' dup='15.01.2024' "
                       "osv_plneni='10'/>",
         TKohlaSection::A3, 0, {}, {customer}},
        {"a date after the period",
         January2024 + "<VetaA1 dic_odb='25596641' c_evid_dd='F1' duzp='01.02.2024' zakl_dane1='100' kod_pred_pl='4'/>",
         TKohlaSection::A1, 0,
         {"Datum uskutečnění zdanitelného plnění: Datum uskutečnění zdanitelného plnění je pozdější než období za "
          "které je kontrolní hlášení podáváno."},
         {}},
        {"a date within the period",
         January2024 + "<VetaA1 dic_odb='25596641' c_evid_dd='F1' duzp='31.01.2024' zakl_dane1='100' kod_pred_pl='4'/>",
         TKohlaSection::A1, 0, {}, {"je pozdější než období"}},
        {"a supply before 2016",
         "<VetaD rok='2016' mesic='1'/><VetaB1 dic_dod='25596641' c_evid_dd='F1' duzp='31.12.2015' " + amounts +
             " kod_pred_pl='4'/>",
         TKohlaSection::B1, 0,
         {"Datum uskutečnění zdanitelného plnění: Datum uskutečnění zdanitelného plnění nesmí být starší než "
          "1.1.2016."},
         {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TKohlaSectionPage page(LoadKohlaDocument(test.Records), test.Section, test.Page);
        // Joining the reports lets a case look for just a part of one, such as "je pozdější než
        // období", without knowing its field.
        const QString reports = page.Reports().join(u'\n');
        for (const QString& expected : test.Expected)
            EXPECT_TRUE(reports.contains(expected)) << reports.toStdString();
        for (const QString& absent : test.Absent)
            EXPECT_FALSE(reports.contains(absent)) << reports.toStdString();
    }
}

TEST(KohlaSectionPages, A4AndB2DescribeTheirSectionByTheFormVersion)
{
    struct TCase
    {
        TKohlaSection Section;
        QString Prepared;
        QString Kind;
        QString Described;
    };
    // For A4 the wording changes with the preparation date, between 30.09.2019 and 01.10.2019. The
    // last case shows that the kind outweighs the date: a 2024 statement has the newer wording
    // even when prepared on 01.01.2019.
    const QList<TCase> cases = {
        {TKohlaSection::A4, "30.09.2019", Kohla2016, "provedené opravy podle § 44 bez ohledu na limit"},
        {TKohlaSection::A4, "01.10.2019", Kohla2016, "v souvislosti s nedobytnými pohledávkami"},
        {TKohlaSection::B2, "30.09.2019", Kohla2016, "přijaté opravy podle § 44 bez ohledu na limit"},
        {TKohlaSection::B2, "01.01.2019", Kohla2024, "opravy odpočtu v souvislosti s nedobytnými pohledávkami"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QString(test.Prepared + test.Kind).toStdString());
        // The statement has no lines at all; the description must be there on an empty section
        // too.
        TKohlaSectionPage page(LoadKohlaDocument("<VetaD d_poddp='" + test.Prepared + "'/>", test.Kind), test.Section);
        const auto* description = page.Page->Box().findChild<TBlankLabel*>(QStringLiteral("lblPageDescription"));
        ASSERT_TRUE(description);
        EXPECT_TRUE(description->Caption().contains(test.Described)) << description->Caption().toStdString();
    }
}

TEST(KohlaSummaryPage, ABaseTypedInA5ShowsTheNewTotalAtOnceButAnUnlockedTotalStays)
{
    // The A4 record gives a base of 100 in both rounds. In the second round the total obrat23 is
    // also stored as 7.00 and marked as not locked, which must keep it from being computed.
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        const PureRef<TKohlaDocument2016> document = LoadKohlaDocument(
            January2024 + "<VetaA4 zakl_dane1='100'/>" +
            (unlocked ? QStringLiteral("<VetaC obrat23='7.00' meta_locked_obrat23='no'/>") : QString()));
        const PureRef<YLocationList> locations = document->GetLocationList(lmVerification, nullptr);
        const PureRef<TKohlaSouhrnBlank2016> page = PureNew<TKohlaSouhrnBlank2016>();
        // The summary page is the last location of the verification list, after those of the
        // sections.
        page->ShowLocation(locations->GetItem(locations->GetCount() - 1).get());
        auto* base = page->Box().findChild<TBlankCustomEdit*>(QStringLiteral("edtA5ZaklDane1"));
        auto* total = page->Box().findChild<TBlankCustomEdit*>(QStringLiteral("edtObrat23"));
        ASSERT_TRUE(base && total);

        base->SetText(QStringLiteral("1000"));
        // No widget is made here to announce the edit, so the handler is called by hand. The
        // events are then processed so that work queued by it is done before the total is read.
        base->OnCompute(base);
        QCoreApplication::processEvents();
        // While locked, the total is 100 from A4 plus the typed 1000; unlocked, it keeps 7.00.
        EXPECT_EQ(total->GetValue(), unlocked ? "7.00" : "1100.00");
        // The typed base is already in the document although the test never calls SaveData.
        EXPECT_EQ(FormValue(*document, "VetaA5/@zakl_dane1"), "1000.00");
    }
}

TEST(KohlaSummaryPage, ChecksThePairsAndTheSectionsOfARapidAnswer)
{
    // With vyzva_odp filled, A5 and B3 ought to be empty. Each of them also fills just one half of
    // a pair, A5 a base without tax and B3 a tax without base, so two rules apply to each section.
    const PureRef<TKohlaDocument2016> document =
        LoadKohlaDocument("<VetaD rok='2024' mesic='1' vyzva_odp='P'/><VetaA5 zakl_dane1='100'/><VetaB3 dan2='5'/>");
    const PureRef<YLocationList> locations = document->GetLocationList(lmVerification, nullptr);
    const PureRef<TKohlaSouhrnBlank2016> page = PureNew<TKohlaSouhrnBlank2016>();
    page->ShowLocation(locations->GetItem(locations->GetCount() - 1).get());
    TDocumentReportList reports;
    page->VerifyPage(reports, QString());
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << reports.Items(i).Text;
    // The whole list is compared, not searched as for the section rules, so an additional report
    // or another order fails the test.
    const QString rapid = QStringLiteral("Pokud je vyplněna kolonka Rychlá odpověď na výzvu (viz. první strana "
                                         "formuláře) musí být Oddíl %1 prázdný.");
    // The sections come first in the page's tab order.
    EXPECT_EQ(texts, QStringList({rapid.arg("A5"), rapid.arg("B3"),
                                  "Položka A5 - Daň 1 musí být vyplněna pokud je vyplněná položka A5 - Základ daně 1 "
                                  "(položky musí být vyplněny obě nebo žádná).",
                                  "Položka B3 - Základ daně 2 musí být vyplněna pokud je vyplněná položka B3 - Daň 2 "
                                  "(položky musí být vyplněny obě nebo žádná)."}));
}

TEST(KohlaSectionPages, EachComboHasItsDropButtonBesideTheCellAndItsListOnTheSameSide)
{
    for (const TKohlaSectionRow& row : KohlaSections()) {
        const QList<TKohlaColumn>& columns = KohlaColumns(row.Section);
        TKohlaSectionPage page(LoadKohlaDocument(January2024 + Lines(row.Record, 1, QString())), row.Section);
        // In these three sections a combo's button stands left of its cell, whichever column it is
        // in. In the others only the last column does so.
        const bool leftwardsSection = row.Section == TKohlaSection::A4 || row.Section == TKohlaSection::B1
                                      || row.Section == TKohlaSection::B2;
        // How far a list opening rightwards begins before the left edge of its cell; A1 differs
        // from the rest by one point.
        const int offset = row.Section == TKohlaSection::A1 ? 5 : 6;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (columns[i].Kind != TKohlaCellKind::Combo)
                continue;
            SCOPED_TRACE(QString(row.Caption + u' ' + columns[i].Field).toStdString());
            auto& combo = dynamic_cast<TBlankDictionaryCombo&>(page.Cell(0, columns[i].Field));
            auto* button = qobject_cast<TBlankFlashButton*>(combo.DropButton());
            ASSERT_TRUE(button);
            EXPECT_EQ(button->Top(), combo.Top());
            // The field stands 4 points inside its cell on either side.
            const int cellLeft = combo.Left() - 4;
            const int cellRight = combo.Left() + combo.Width() + 4;
            // Take a combo at 104 with a width of 40, so its cell runs from 100 to 148. Leftwards,
            // the button ends at 100 and the list ends at 148. Otherwise the button begins at 148
            // and the list at 94, or at 95 in A1. DropLeft is relative to the combo, so
            // combo.Left() is added before comparing.
            if (leftwardsSection || i == columns.size() - 1) {
                EXPECT_EQ(button->Left() + button->Width(), cellLeft);
                EXPECT_EQ(combo.Left() + combo.DropLeft() + combo.DropWidth(), cellRight);
            } else {
                EXPECT_EQ(button->Left(), cellRight);
                EXPECT_EQ(combo.Left() + combo.DropLeft(), cellLeft - offset);
            }
        }
    }
}
