/*
 * Takes the control statement document from loading through recomputing, verifying, merging and
 * listing its locations. Most tests load a few records, call one operation and read the outcome
 * back from the form's XML. Sums and totals live in VetaC: sums of the line tables are cached
 * there in meta_sum attributes, and the control totals are built from them together with the
 * single records A5 and B3. The helpers turn nodes, reports and locations into string lists, so
 * one comparison checks content, order and count.
 */
#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/text/DateTime.h"
#include "tests/kinds/tax/kohla/KohlaTestKinds.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace {

// Repeated names stay in the list, so it shows how many records there are as well as their order.
QStringList ChildNames(TKohlaDocument2016& document)
{
    QStringList names;
    for (const TXmlNode& child : document.GetFormElement().ChildNodes())
        names << child.NodeName();
    return names;
}

QStringList LineNumbers(TKohlaDocument2016& document, const QString& record)
{
    QStringList numbers;
    for (const TXmlNode& line : document.GetFormElement().SelectNodes(record))
        numbers << line.GetAttribute(QStringLiteral("c_radku"));
    return numbers;
}

// The place goes in front of the text, so a right message reported for the wrong section still
// fails.
QStringList ReportTexts(const TDocumentReportList& reports)
{
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << reports.Items(i).Place + QStringLiteral(": ") + reports.Items(i).Text;
    return texts;
}

// An empty location and an empty page list ask for the check of the whole document, across its
// sections.
QStringList WholeDocumentReports(TKohlaDocument2016& document)
{
    TDocumentReportList reports;
    TFormPageList pages;
    document.VerifyDocument(EmptyLocation().get(), pages, reports);
    return ReportTexts(reports);
}

QStringList Captions(const PureRef<YLocationList>& list)
{
    QStringList captions;
    for (int i = 0; i < list->GetCount(); ++i)
        captions << list->GetItem(i)->GetCaption();
    return captions;
}

// The two-argument arg fills both markers in one pass, so a percent sign in the attributes is not
// taken for a marker. A count of 0 gives an empty string.
QString Lines(const QString& record, int count, const QString& attributes)
{
    QString lines;
    for (int i = 0; i < count; ++i)
        lines += QStringLiteral("<%1 %2/>").arg(record, attributes);
    return lines;
}

} // namespace

// Setting up a new statement writes the date but must not count as an edit. The fixed codes are
// checked after PrepareForSave, the step that has to have them in place.
TEST(TKohlaDocument2016, ANewStatementIsDatedTodayAndSavedWithItsFixedCodes)
{
    const PureRef<TKohlaDocument2016> document = NewKohlaDocument();
    document->InitNew();
    EXPECT_EQ(ChildNames(*document), QStringList{"VetaD"});
    EXPECT_EQ(FormValue(*document, "VetaD/@d_poddp"), FormatDateTime("dd.mm.yyyy", Today()));
    EXPECT_FALSE(document->IsEdited());

    document->PrepareForSave();
    EXPECT_EQ(FormValue(*document, "VetaD/@k_uladis"), "DPH");
    EXPECT_EQ(FormValue(*document, "VetaD/@dokument"), "KH1");
}

// Loading replaces the stored numbers by position: 5, 9 and 2 become 1, 2 and 3. Saving then sorts
// the records into the form's order, from VetaD to VetaC. Numbering is separate for each section,
// so the one B1 line is number 1 although three A2 lines stand before it.
TEST(TKohlaDocument2016, LinesAreNumberedOnLoadingAndRecordsOrderedOnSaving)
{
    const PureRef<TKohlaDocument2016> document =
        LoadKohlaDocument("<VetaC/><VetaA2 c_radku='5'/><VetaB1/><VetaA2 c_radku='9'/><VetaP dic='1'/>"
                          "<VetaA2 c_radku='2'/><VetaA5/><VetaD rok='2024'/><VetaA1/>");
    EXPECT_EQ(LineNumbers(*document, "VetaA2"), (QStringList{"1", "2", "3"}));

    document->PrepareForSave();
    EXPECT_EQ(ChildNames(*document), (QStringList{"VetaD", "VetaP", "VetaA1", "VetaA2", "VetaA2", "VetaA2", "VetaA5",
                                                  "VetaB1", "VetaC"}));
    EXPECT_EQ(LineNumbers(*document, "VetaB1"), QStringList{"1"});
}

// A cached sum has three states: a number, empty for a table without lines, and the word null when
// an amount cannot be read. A null sum leaves its control total out instead of writing a wrong
// one. Cached sums carry no fixed decimals, as in 3000.3, while totals have two, as in 3005.30.
TEST(TKohlaDocument2016, RecomputesTheCachedSumsAndTheControlTotals)
{
    struct TCase
    {
        const char* Name;
        QString Records;
        // Maps a path below VetaC to its value. The text (none) stands for a missing attribute,
        // unlike the empty string of one that is there without a value.
        std::map<QString, QString> Expected;
    };
    // In the case with A4 and A5, the first column gives 1000.10 + 2000.20 = 3000.30, and A5 adds
    // 5 for 3005.30; the other two columns join in one total, 3 + 4 + 1 = 8.00. With B2 and B3, 10
    // - 2.5 = 7.50 and 10 + 5 + 1 = 16.00. The large amounts need decimal arithmetic: near
    // 100,000,000,000,000 a double moves in steps of 1/64, too coarse for 0.01. In the unlocked
    // case the total stays 999.00 though the cached sum becomes 10.
    const QList<TCase> cases = {
        {"an unreadable amount makes its sum null and drops its total",
         "<VetaA2 zakl_dane1='100'/><VetaA2 zakl_dane2='abc'/>",
         {{"@meta_sum_A2_zakl_dane123", "null"}, {"@celk_zd_a2", "(none)"}}},
        {"empty tables and sections write no total",
         "<VetaA5/><VetaB3/>",
         {{"@meta_sum_A4_zakl_dane1", ""},
          {"@obrat23", "(none)"},
          {"@obrat5", "(none)"},
          {"@pln23", "(none)"},
          {"@pln5", "(none)"},
          {"@pln_rez_pren", "(none)"},
          {"@rez_pren23", "(none)"},
          {"@rez_pren5", "(none)"},
          {"@celk_zd_a2", "(none)"}}},
        {"A5 alone", "<VetaA5 zakl_dane1='250.5'/>", {{"@obrat23", "250.50"}, {"@obrat5", "(none)"}}},
        {"A4 lines and A5",
         "<VetaA4 zakl_dane1='1000.10' zakl_dane2='3'/><VetaA4 zakl_dane1=' 2000.20 ' zakl_dane3='4'/>"
         "<VetaA5 zakl_dane1='5' zakl_dane2='1' zakl_dane3=''/>",
         {{"@meta_sum_A4_zakl_dane1", "3000.3"}, {"@meta_sum_A4_zakl_dane23", "7"}, {"@obrat23", "3005.30"},
          {"@obrat5", "8.00"}}},
        {"B2 lines and B3",
         "<VetaB2 zakl_dane1='10' zakl_dane2='10' zakl_dane3='5'/><VetaB3 zakl_dane1='-2.5' zakl_dane2='1'/>",
         {{"@pln23", "7.50"}, {"@pln5", "16.00"}}},
        {"A1, B1 and A2 columns",
         "<VetaA1 zakl_dane1='12'/><VetaB1 zakl_dane1='1' zakl_dane2='2' zakl_dane3='3'/>"
         "<VetaA2 zakl_dane1='1' zakl_dane2='2' zakl_dane3='3.25'/>",
         {{"@pln_rez_pren", "12.00"}, {"@rez_pren23", "1.00"}, {"@rez_pren5", "5.00"}, {"@celk_zd_a2", "6.25"}}},
        {"amounts past 2,147,483,647 crowns stay exact",
         "<VetaB1 zakl_dane1='2147483647'/><VetaB1 zakl_dane1='2147483647.01'/>"
         "<VetaA1 zakl_dane1='99999999999999.99'/><VetaA1 zakl_dane1='0.01'/>",
         {{"@rez_pren23", "4294967294.01"}, {"@pln_rez_pren", "100000000000000.00"}}},
        {"a total the user unlocked keeps its value",
         "<VetaA4 zakl_dane1='10'/><VetaC obrat23='999.00' meta_locked_obrat23='no'/>",
         {{"@obrat23", "999.00"}, {"@meta_sum_A4_zakl_dane1", "10"}}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const PureRef<TKohlaDocument2016> document = LoadKohlaDocument(test.Records);
        // No sums are cached yet, so a call without a changed manager works them out. The next
        // test shows that it leaves existing ones alone.
        document->Recompute(nullptr);
        for (const auto& [path, value] : test.Expected)
            EXPECT_EQ(FormValue(*document, "VetaC/" + path), value) << path.toStdString();
    }
}

// The argument of Recompute says which cached sums are stale: a table manager refreshes its own
// section, the document's location refreshes them all, and null refreshes none that are already
// there.
TEST(TKohlaDocument2016, RecomputesOnlyTheSectionWhoseManagerChanged)
{
    const PureRef<TKohlaDocument2016> document =
        LoadKohlaDocument("<VetaA1 zakl_dane1='1'/><VetaA4 zakl_dane1='10'/>");
    document->Recompute(nullptr);
    // Writing to the XML directly bypasses the managers, so no callback fires and both cached sums
    // are now out of date.
    document->GetFormElement().SelectSingleNode("VetaA1").SetAttribute("zakl_dane1", "2");
    document->GetFormElement().SelectSingleNode("VetaA4").SetAttribute("zakl_dane1", "20");

    document->Recompute(&document->TableA1());
    EXPECT_EQ(FormValue(*document, "VetaC/@meta_sum_A1_zakl_dane1"), "2");
    EXPECT_EQ(FormValue(*document, "VetaC/@meta_sum_A4_zakl_dane1"), "10");
    // The total is built from the cached A4 sum, so it still shows the old 10 although the line
    // already says 20.
    EXPECT_EQ(FormValue(*document, "VetaC/@obrat23"), "10.00");

    // A null argument must not pick up the changed line; that takes the document's location below.
    document->Recompute(nullptr);
    EXPECT_EQ(FormValue(*document, "VetaC/@meta_sum_A4_zakl_dane1"), "10");
    document->Recompute(document->GetDocumentLocation().get());
    EXPECT_EQ(FormValue(*document, "VetaC/@meta_sum_A4_zakl_dane1"), "20");
    EXPECT_EQ(FormValue(*document, "VetaC/@obrat23"), "20.00");

    // A manager's change (an added line) reaches the document through its callback.
    document->TableA4().AddLine();
    // The value is set after the first AddLine has already reported its change, so the sum does
    // not include it yet. The second AddLine triggers the next recomputation: 20 + 5 = 25, with
    // nothing from the new empty line.
    document->GetFormElement().SelectNodes("VetaA4").last().SetAttribute("zakl_dane1", "5");
    document->TableA4().AddLine();
    EXPECT_EQ(FormValue(*document, "VetaC/@meta_sum_A4_zakl_dane1"), "25");
}

// Three rules are checked together: duplicate lines, the filer's own DIČ given as the other party,
// and lines present beside a rapid answer. Whole lists are compared, so an extra report or a
// changed order fails too.
TEST(TKohlaDocument2016, ChecksTheWholeDocument)
{
    struct TCase
    {
        const char* Name;
        QString Records;
        QStringList Expected;
    };
    const QString b1 = "<VetaB1 dic_dod='25596641' c_evid_dd='F1' kod_pred_pl='1'/>";
    // The number 699001234 stands for a VAT group. As a supplier it exempts its B1 lines from the
    // duplicate check; as the filer it switches that check off for A1.
    const QString vatGroupB1 = "<VetaB1 dic_dod='699001234' c_evid_dd='F1' kod_pred_pl='1'/>";
    const QString a1 = "<VetaA1 dic_odb='25596641' c_evid_dd='F1' kod_pred_pl='1'/>";
    // The first arg call fills %1 with the later line and the second fills %2 with the line it
    // repeats. Three equal lines give 2 against 1 and 3 against 2, not 3 against 1, since the
    // latest equal line is the one named.
    const QString duplicateB1 = "Oddíl B1: Nepřípustná duplicita (řádek %1 má položky DIČ dodavatele, Evidenční číslo "
                                "daňového dokladu a Kód předmětu plnění vyplněny stejně jako řádek %2).";
    // The A1 key has two columns, without the customer's DIČ, whereas the B1 key includes the
    // supplier's.
    const QString duplicateA1 = "Oddíl A1: Nepřípustná duplicita (řádek 2 má položky Evidenční číslo daňového dokladu "
                                "a Kód předmětu plnění vyplněny stejně jako řádek 1).";
    const QString ownDic = "Vlastní DIČ podávajícího subjektu nemůže být uvedeno jako DIČ protistrany transakce.";
    // The section name is needed twice in the expected text: inside the message and, by prepend,
    // as the place that ReportTexts puts in front. Two A3 lines still give one warning.
    const QString rapid = "Pokud je vyplněna kolonka Rychlá odpověď na výzvu (viz. první strana formuláře) nesmí mít "
                          "%1 žádné řádky.";
    const QList<TCase> cases = {
        {"a B1 duplicate names its line and the latest equal one", b1 + b1 + b1,
         {duplicateB1.arg(2).arg(1), duplicateB1.arg(3).arg(2)}},
        {"keys are trimmed and a line with an empty key column has no key",
         b1 + "<VetaB1 dic_dod=' 25596641 ' c_evid_dd='F1 ' kod_pred_pl='1'/>" +
             "<VetaB1 dic_dod='25596641' c_evid_dd='F1'/><VetaB1 dic_dod='25596641' c_evid_dd='F1' kod_pred_pl=''/>",
         {duplicateB1.arg(2).arg(1)}},
        {"suppliers of a VAT group are skipped", vatGroupB1 + vatGroupB1, {}},
        {"A1 duplicates of a filer outside a VAT group", "<VetaP dic='25596641'/>" + a1 + a1,
         {"Oddíl A1: " + ownDic, "Oddíl A1: " + ownDic, duplicateA1}},
        {"A1 is not checked for duplicates of a VAT group's filer", "<VetaP dic='699001234'/>" + a1 + a1, {}},
        {"the own DIČ in A4, B1 and B2",
         "<VetaP dic=' 25596641 '/><VetaA4 dic_odb='25596641'/><VetaB1 dic_dod='25596641 '/>"
         "<VetaB2 dic_dod='25596642'/><VetaB2 dic_dod='25596641'/>",
         {"Oddíl A4: " + ownDic, "Oddíl B1: " + ownDic, "Oddíl B2: " + ownDic}},
        {"one rapid-answer warning per section with lines",
         "<VetaD vyzva_odp='B'/><VetaA3/><VetaA3/><VetaB2/>", {rapid.arg("Oddíl A3").prepend("Oddíl A3: "),
                                                              rapid.arg("Oddíl B2").prepend("Oddíl B2: ")}},
        {"no rapid answer, no warning", "<VetaD vyzva_odp=''/><VetaA3/>", {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const PureRef<TKohlaDocument2016> document = LoadKohlaDocument(test.Records);
        // DIČ values are compared trimmed, which is why the cases carry blanks on either side.
        EXPECT_EQ(WholeDocumentReports(*document), test.Expected);
    }
}

TEST(TKohlaDocument2016, DuplicateReportsLeadToTheDuplicateLine)
{
    const QString b1 = "<VetaB1 dic_dod='25596641' c_evid_dd='F1' kod_pred_pl='1'/>";
    // The 40 filler lines have no key columns and so cannot be duplicates of one another. The
    // equal pair sits at indexes 40 and 41, and the report must lead to 41, the later one.
    const PureRef<TKohlaDocument2016> document = LoadKohlaDocument(Lines("VetaB1", 40, "x='1'") + b1 + b1);
    TDocumentReportList reports;
    TFormPageList pages;
    document->VerifyDocument(EmptyLocation().get(), pages, reports);
    // Items(0) is read below, so the test stops here unless there is exactly one report.
    ASSERT_EQ(reports.GetCount(), 1);
    EXPECT_EQ(document->TableB1().IndexOfLocation(reports.Items(0).Location().get()), 41);
    EXPECT_EQ(reports.Items(0).Kind, rkWarning);
}

// Lines are appended and the amounts of A5 and B3 are added up: 2 + 3 lines make 5, and 100.5 +
// 0.5 makes 101. An amount found in one statement alone is carried over, like dan1 and zakl_dane3,
// and one that is empty on one side and absent on the other stays empty. The filer's data stay
// those of the edited statement.
TEST(TKohlaDocument2016, MergesTheLinesAndAmountsOfAnotherStatement)
{
    const PureRef<TKohlaDocument2016> edited = LoadKohlaDocument(
        "<VetaD rok='2023'/><VetaP dic='25596641' zkrobchjm='Firma'/>" + Lines("VetaA1", 2, "zakl_dane1='10'") +
        "<VetaA5 zakl_dane1='100.5' dan1='21' zakl_dane2=''/><VetaB3 dan3='1'/><VetaC/>");
    const PureRef<TKohlaDocument2016> other = LoadKohlaDocument(
        "<VetaD rok='2023'/><VetaP dic='12345679'/>" + Lines("VetaA1", 3, "zakl_dane1='1'") +
        "<VetaA5 zakl_dane1='0.5' zakl_dane3='7'/><VetaB2 zakl_dane1='3'/><VetaC/>");
    edited->Merge(*other);

    EXPECT_EQ(edited->TableA1().GetLineCount(), 5);
    EXPECT_EQ(edited->TableB2().GetLineCount(), 1);
    EXPECT_EQ(FormValue(*edited, "VetaA5/@zakl_dane1"), "101");
    EXPECT_EQ(FormValue(*edited, "VetaA5/@dan1"), "21");
    EXPECT_EQ(FormValue(*edited, "VetaA5/@zakl_dane2"), "");
    EXPECT_EQ(FormValue(*edited, "VetaA5/@zakl_dane3"), "7");
    EXPECT_EQ(FormValue(*edited, "VetaB3/@dan3"), "1");
    EXPECT_EQ(FormValue(*edited, "VetaP/@dic"), "25596641");
    EXPECT_EQ(FormValue(*edited, "VetaP/@zkrobchjm"), "Firma");
    // Merge has to bring the totals up to date itself, as no Recompute is called here: 2 times 10
    // plus 3 times 1 is 23.00.
    EXPECT_EQ(FormValue(*edited, "VetaC/@pln_rez_pren"), "23.00");
    EXPECT_EQ(FormValue(*edited, "VetaC/@obrat23"), "101.00");
    EXPECT_EQ(FormValue(*edited, "VetaC/@pln23"), "3.00");
    EXPECT_TRUE(edited->IsEdited());

    edited->PrepareForSave();
    // The appended lines must continue the numbering instead of bringing their own 1 to 3 along.
    EXPECT_EQ(LineNumbers(*edited, "VetaA1"), (QStringList{"1", "2", "3", "4", "5"}));
}

// A merge is all or nothing: a bad amount on either side must be found before lines move or sums
// change. Both statements have A1 lines, so a merge that stopped halfway would show.
TEST(TKohlaDocument2016, RefusesToMergeAnAmountThatIsNoNumber)
{
    struct TCase
    {
        QString EditedA5;
        QString OtherB3;
        QString Message;
    };
    // A decimal comma is not accepted, so 1,5 is no number. In the second case the parsed value
    // contains angle brackets, and the message must carry them escaped again, so that markup in a
    // value stays plain text.
    const QList<TCase> cases = {
        {"<VetaA5 dan2='1,5'/>", "<VetaB3/>",
         "Kontrolní hlášení nelze sloučit: hodnota \"1,5\" položky dan2 v oddílu A5 není číslo."},
        {"<VetaA5/>", "<VetaB3 zakl_dane3='&lt;b&gt;x1'/>",
         "Kontrolní hlášení nelze sloučit: hodnota \"&lt;b&gt;x1\" položky zakl_dane3 v oddílu B3 není číslo."},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Message.toStdString());
        const PureRef<TKohlaDocument2016> edited = LoadKohlaDocument("<VetaA1/>" + test.EditedA5);
        const PureRef<TKohlaDocument2016> other = LoadKohlaDocument("<VetaA1/><VetaA1/>" + test.OtherB3);
        // The complete XML is kept as text, so a change to one attribute would be noticed after
        // the refusal.
        const QString before = edited->Xml().Xml();
        try {
            edited->Merge(*other);
            // Reports a merge that returns normally. It does not end the test, so the comparisons
            // after the catch still run.
            ADD_FAILURE() << "merged";
        } catch (const EDisplaingException& e) {
            EXPECT_EQ(e.FriendlyText(), test.Message);
        }
        EXPECT_EQ(edited->Xml().Xml(), before);
        EXPECT_EQ(other->TableA1().GetLineCount(), 2);
    }
}

// The 2016 kind has version 0 up to 30.09.2019 and version 1 from 01.10.2019. A date that is
// missing, impossible like 31.02.2019, or not a date at all counts as version 1. The 2024 kind
// gives version 2 even with a date from 2019.
TEST(TKohlaDocument2016, FormVersionFollowsTheKindAndTheDateOfPreparation)
{
    struct TCase
    {
        QString Kind;
        QString Records;
        int Version;
    };
    const QList<TCase> cases = {
        {Kohla2016, "<VetaD d_poddp='30.09.2019'/>", 0}, {Kohla2016, "<VetaD d_poddp='01.10.2019'/>", 1},
        {Kohla2016, "<VetaD/>", 1},                      {Kohla2016, "<VetaD d_poddp='31.02.2019'/>", 1},
        {Kohla2016, "<VetaD d_poddp='zítra'/>", 1},      {Kohla2024, "<VetaD d_poddp='30.09.2019'/>", 2},
        {Kohla2024, "<VetaD/>", 2},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(LoadKohlaDocument(test.Records, test.Kind)->GetFormVersion(), test.Version)
            << test.Records.toStdString();
    // An attribute that is present but empty counts as no rapid answer.
    EXPECT_TRUE(LoadKohlaDocument("<VetaD vyzva_odp='P'/>")->HasRapidAnswer());
    EXPECT_FALSE(LoadKohlaDocument("<VetaD vyzva_odp=''/>")->HasRapidAnswer());
}

// A month is written as a number and a quarter as a Roman numeral, so quarter 2 of 2023 becomes
// II/2023. The regular form B adds nothing, and neither does the unknown code X. Without a period
// the name of the form stands alone, with no dash before it.
TEST(TKohlaDocument2016, SubtitleNamesThePeriodAndAnyKindButTheRegularOne)
{
    const QList<std::pair<QString, QString>> cases = {
        {"<VetaD mesic='3' rok='2024' khdph_forma='B'/>", "3/2024"},
        {"<VetaD ctvrt='2' rok='2023' khdph_forma='N'/>", "II/2023 - následné"},
        {"<VetaD mesic='12' rok='2023' khdph_forma='E'/>", "12/2023 - následné/opravné"},
        {"<VetaD khdph_forma='O'/>", "opravné"},
        {"<VetaD mesic='1' rok='2024' khdph_forma='X'/>", "1/2024"},
    };
    for (const auto& [records, subtitle] : cases)
        EXPECT_EQ(LoadKohlaDocument(records)->GetSubtitle(), subtitle) << records.toStdString();
}

// The contents form a tree of three levels: the statement, its sections and their pages. Asking
// with null gives the top, and asking with a location gives its children. Pages hold 45 lines, so
// 46 lines make a second page captioned 46-46.
TEST(TKohlaDocument2016, ContentsListTheSectionsAndTheirPages)
{
    const PureRef<TKohlaDocument2016> document =
        LoadKohlaDocument("<VetaD/><VetaP/>" + Lines("VetaA1", 46, "x='1'") + Lines("VetaB2", 2, "x='1'"));
    const PureRef<YLocationList> top = document->GetLocationList(lmContents, nullptr);
    ASSERT_EQ(Captions(top), QStringList{"Kontrolní hlášení DPH"});
    const PureRef<YLocation> whole = top->GetItem(0);
    EXPECT_EQ(whole->GetFlags(), LocationHasChildren | LocationExpanded);

    const PureRef<YLocationList> sections = document->GetLocationList(lmContents, whole.get());
    // Sections without lines are listed too, with a count of 0. A5, B3 and C share one page and
    // therefore one entry.
    EXPECT_EQ(Captions(sections), (QStringList{"Daňový subjekt", "Oddíl A1 (46)", "Oddíl A2 (0)", "Oddíl A3 (0)",
                                               "Oddíl A4 (0)", "Oddíl B1 (0)", "Oddíl B2 (2)", "Oddíly A5, B3, C"}));
    EXPECT_EQ(sections->GetItem(0)->GetPageClass()->Name(), "TKohlaHeaderBlank2016");
    EXPECT_EQ(sections->GetItem(7)->GetPageClass()->Name(), "TKohlaSouhrnBlank2016");
    EXPECT_EQ(sections->GetItem(1)->GetFlags(), LocationHasChildren);
    EXPECT_EQ(sections->GetItem(6)->GetPagePath().GetText(), "Page");

    const PureRef<YLocationList> pages = document->GetLocationList(lmContents, sections->GetItem(1).get());
    EXPECT_EQ(Captions(pages), (QStringList{"řádky 1-45", "řádky 46-46"}));
    EXPECT_EQ(pages->GetItem(1)->GetPageClass()->Name(), "TKohlaOddilA1Blank2016");

    // The list for verification is flat, with one location per page: A1 appears twice because of
    // its 46 lines, and empty sections still appear once. Its captions carry no counts.
    const PureRef<YLocationList> all = document->GetLocationList(lmVerification, nullptr);
    EXPECT_EQ(Captions(all), (QStringList{"Daňový subjekt", "Oddíl A1", "Oddíl A1", "Oddíl A2", "Oddíl A3",
                                          "Oddíl A4", "Oddíl B1", "Oddíl B2", "Oddíly A5, B3, C"}));
}

// A location belongs to its line, not to a fixed index. With 50 lines, deleting index 10 moves the
// last line from 49 to 48, and its location must follow. Deleting the line of a location leaves
// that location empty after validation, instead of pointing at the next line.
TEST(TKohlaDocument2016, LocationsOfLinesFollowTheirLines)
{
    const PureRef<TKohlaDocument2016> document = LoadKohlaDocument(Lines("VetaA1", 50, "x='1'"));
    // Both locations are taken before the deletions, as the test is about locations that someone
    // already holds.
    const PureRef<YLocation> last = document->TableA1().GetLineLocation(49, QString());
    const PureRef<YLocation> first = document->TableA1().GetLineLocation(0, QString());
    document->TableA1().DeleteLine(document->TableA1().GetLineLocation(10, QString()).get());

    document->ValidateLocation(last.get());
    EXPECT_EQ(document->TableA1().IndexOfLocation(last.get()), 48);
    document->TableA1().DeleteLine(first.get());
    document->ValidateLocation(first.get());
    EXPECT_TRUE(first->IsEmpty());
}
