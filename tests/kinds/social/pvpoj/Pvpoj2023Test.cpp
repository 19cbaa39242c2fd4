// The premium report of 2023 and 2024: the report of 2025 with the premiums
// of ordinary employees and rescuers, one discount and its own save.

#include "filing/kinds/TKindFactory.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "kinds/social/pvpoj/TPvpojDocument2023.h"
#include "kinds/social/pvpoj/TPvpojTools2025.h"
#include "tests/kinds/social/pvpoj/Pvpoj2025TestPage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QString Kind2023 = QStringLiteral("CSSZ_PVPOJ_2023");

QString Text2023(const QString& inner)
{
    // The inner text is joined in as markup, so it must be well formed; tests that need further
    // attributes on prehled write out the whole text themselves.
    return QStringLiteral("<pvpoj><prehled verze=\"2023.0\">") + inner + QStringLiteral("</prehled></pvpoj>");
}

// The children of "prehled" in document order.
QStringList ReportChildren(const TPvpojDocument2025& report)
{
    QStringList names;
    const TXmlNode prehled = report.Xml().DocumentElement().SelectSingleNode(QStringLiteral("prehled"));
    // Text and comment nodes are passed over, so whitespace between elements can't upset a
    // comparison of their order. Deeper levels are not visited.
    for (TXmlNode child = prehled.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element)
            names << child.NodeName();
    return names;
}

// A regular report of the month that the page finds nothing wrong with.
void FillRegular(TPvpoj2025MainPage& page, const QString& month, const QString& year)
{
    page.Type(QStringLiteral("edtMesic"), month);
    page.Type(QStringLiteral("edtRok"), year);
    page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).SetKey(QStringLiteral("220"));
    page.Tick(QStringLiteral("mrkRadny"));
    page.Type(QStringLiteral("edtNazev"), QStringLiteral("Modrá louka s.r.o."));
    page.Type(QStringLiteral("edtVS"), QStringLiteral("1234567890"));
    page.Type(QStringLiteral("edtObec"), QStringLiteral("Benešov"));
    page.Type(QStringLiteral("edtPSC"), QStringLiteral("25601"));
    page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxStat")).SetKey(QStringLiteral("CZ"));
    // One filled base is enough for the rule that wants at least one; the test of that rule
    // empties just this field.
    page.Type(QStringLiteral("edtUhrnVymerovacichZakladuBezni"), QStringLiteral("10000"));
    page.Type(QStringLiteral("edtPojistneZamestnance"), QStringLiteral("650"));
    // Gives the tenth day of the month after the period: 12/2024 becomes 1.12.2024, then 1.1.2025,
    // then 10.1.2025. addMonths carries the year over, so December needs no special case.
    const QDate after = QDate(year.toInt(), month.toInt(), 1).addMonths(1).addDays(9);
    page.Type(QStringLiteral("edtDatumVyplneni"), after.toString(QStringLiteral("d.M.yyyy")));
}

QString Shown(TPvpoj2025MainPage& page, const char* field)
{
    // Amounts may be shown with their thousands grouped by a space or a no-break space (0xA0).
    // Both are removed so that the tables can hold plain digits such as 2680.
    return page.Field<TBlankCustomEdit>(QLatin1String(field)).Text().remove(u' ').remove(QChar(0xA0));
}

} // namespace

TEST(TPvpojKind2023, TheRowNamesTheKindItsEnvelopeAndPages)
{
    const TKindRow& row = PvpojKindRow(Kind2023);
    EXPECT_EQ(PvpojListKind(Kind2023)->GetFullTitle(), QStringLiteral("Přehled o výši pojistného (od 1.2023 do 12.2024)"));
    EXPECT_EQ(row.Manual, QStringLiteral("CsszPvpoj2023.htm"));
    // No public source gives the namespace of 2023.
    EXPECT_EQ(row.AnswerPrefixes, QStringLiteral("PVPOJ:|PVPOJ23:|PVPOJ23_LT:|PVPOJ23_LT_G:"));
    // ASSERT, because the next line calls the maker.
    ASSERT_TRUE(row.ToolsMaker);
    // The tools are those of 2025, while the document and the main page below are classes of
    // 2023's own. A change to the 2025 tools therefore reaches this kind too.
    EXPECT_TRUE(dynamic_cast<TPvpojTools2025*>(row.ToolsMaker().get()));
    const PureRef<TPvpojDocument2025> report = NewPvpojListReport(Kind2023);
    EXPECT_TRUE(dynamic_cast<TPvpojDocument2023*>(report.get()));
    EXPECT_EQ(report->FormType(), QStringLiteral("PVPOJ23"));
    EXPECT_EQ(report->SenderMode(), smDataBoxReport);
    EXPECT_EQ(report->CreateMainPageLocation()->GetPageClass()->Name(), QStringLiteral("TPvpojBlank2023"));
}

// A new report has neither the envelope's elements nor an employee list.
TEST(TPvpojDocument2023, ANewReportIsTheTemplateWithoutEnvelopeAndList)
{
    const PureRef<TPvpojDocument2025> report = NewPvpojListReport(Kind2023);
    // The order is part of the expectation: the discount stands between the premiums and the
    // premium due. The template has no slevaZamestnanci, not even an empty one.
    EXPECT_EQ(ReportChildren(*report),
              (QStringList{"okres", "obdobi", "zamestnavatel", "pojistne", "sleva", "pojistneUhrada", "platebniUdaje",
                           "pracovnik", "datumVyplneni", "poznamka"}));
    EXPECT_FALSE(report->Xml().DocumentElement().SelectSingleNode(QStringLiteral("SENDER")));
    EXPECT_EQ(Value2025(*report, QStringLiteral("datumVyplneni")),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(Value2025(*report, QStringLiteral("@verze")), QStringLiteral("2023.0"));
}

// Rows 8 to 10 come from the list, row 11 from rows 7 and 10; a row the user
// unlocked ("meta_locked_" and the path's last step) keeps its value.
TEST(TPvpojDocument2023, TheDiscountAndThePremiumDueFollowTheList)
{
    // The bases 20000 and 10001 make 30001. Five per cent of that is 1500.05, rounded up to 1501,
    // and 5000 - 1501 leaves 3499 to pay.
    const PureRef<TPvpojDocument2025> report = LoadPvpojListReport(
        Kind2023, Text2023(QStringLiteral("<pojistne><pojistneCelkem>5000</pojistneCelkem></pojistne>") +
                           EmployeeLines({QStringLiteral("20000"), QStringLiteral("10001")})));
    report->Recompute();
    EXPECT_EQ(Value2025(*report, QStringLiteral("sleva/pocetZamestnancu")), QStringLiteral("2"));
    EXPECT_EQ(Value2025(*report, QStringLiteral("sleva/uhrnVymerovacichZakladu")), QStringLiteral("30001"));
    EXPECT_EQ(Value2025(*report, QStringLiteral("sleva/pojistneSleva")), QStringLiteral("1501"));
    EXPECT_EQ(Value2025(*report, QStringLiteral("pojistneUhrada")), QStringLiteral("3499"));
    // "(none)" means that the element is missing, as opposed to an empty text. The name is the one
    // the 2025 report uses for its discount, and recomputing a 2023 report must not create it.
    EXPECT_EQ(Value2025(*report, QStringLiteral("slevaZamestnavatele")), QStringLiteral("(none)"));

    // The lock is an attribute of prehled with the value "no". Computed from the base of 20000 the
    // discount would be 1000; the stored 100 stays instead, and the unlocked row 11 still follows
    // it: 5000 - 100 = 4900.
    const PureRef<TPvpojDocument2025> unlocked = LoadPvpojListReport(
        Kind2023, QStringLiteral("<pvpoj><prehled verze=\"2023.0\" meta_locked_pojistneSleva=\"no\"><pojistne>"
                                 "<pojistneCelkem>5000</pojistneCelkem></pojistne><sleva><pojistneSleva>100"
                                 "</pojistneSleva></sleva>") +
                      EmployeeLines({QStringLiteral("20000")}) + QStringLiteral("</prehled></pvpoj>"));
    unlocked->Recompute();
    EXPECT_EQ(Value2025(*unlocked, QStringLiteral("sleva/pojistneSleva")), QStringLiteral("100"));
    EXPECT_EQ(Value2025(*unlocked, QStringLiteral("pojistneUhrada")), QStringLiteral("4900"));
}

// The ordinary employees' premium is 24.8 %, the rescuers' that of the year,
// both rounded up; row 5 sums them with an empty one as 0.
TEST(TPvpojBlank2023, SectionBIsComputedByTheYearsRates)
{
    struct TCase
    {
        const char* Year;
        const char* Ordinary;
        const char* Rescuers;
        const char* OrdinaryPremium;
        const char* RescuersPremium;
        const char* Employer;
        const char* Total;
    };
    // Rescuers' rates read from the rows: 26.8 % in 2023, 27.8 % in 2024, 28.8 % in 2025 and 29.8
    // % in 2026. In the third row 10001 gives 2480.248 and 2780.278, rounded up to 2481 and 2781;
    // their sum is 5262, and with the employees' 650 the total is 5912. Without a year the
    // rescuers' premium stays empty, but the ordinary one is still computed. Years outside the
    // form's period have rates as well, since the period is a separate rule.
    const TCase cases[] = {
        {"2023", "", "10000", "", "2680", "2680", "3330"},
        {"2024", "", "10000", "", "2780", "2780", "3430"},
        {"2024", "10001", "10001", "2481", "2781", "5262", "5912"},
        {"2025", "", "10000", "", "2880", "2880", "3530"},
        {"2026", "", "10000", "", "2980", "2980", "3630"},
        {"", "10000", "10000", "2480", "", "2480", "3130"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1: %2 + %3")
                         .arg(QLatin1String(test.Year), QLatin1String(test.Ordinary), QLatin1String(test.Rescuers))
                         .toStdString());
        // The fields are typed on a new page each time, so no premium computed for an earlier row
        // can remain.
        TPvpoj2025MainPage page(NewPvpojListReport(Kind2023));
        page.Type(QStringLiteral("edtRok"), QLatin1String(test.Year));
        // The employees' own premium is typed in, not derived from the bases; it enters the total
        // as it is.
        page.Type(QStringLiteral("edtPojistneZamestnance"), QStringLiteral("650"));
        page.Type(QStringLiteral("edtUhrnVymerovacichZakladuBezni"), QLatin1String(test.Ordinary));
        page.Type(QStringLiteral("edtUhrnVymerovacichZakladuZachranari"), QLatin1String(test.Rescuers));
        EXPECT_EQ(Shown(page, "edtPojistneZamestnavateleBezni"), QString::fromUtf8(test.OrdinaryPremium));
        EXPECT_EQ(Shown(page, "edtPojistneZamestnavateleZachranari"), QString::fromUtf8(test.RescuersPremium));
        EXPECT_EQ(Shown(page, "edtPojistneZamestnavateleCelkem"), QString::fromUtf8(test.Employer));
        EXPECT_EQ(Shown(page, "edtPojistneCelkem"), QString::fromUtf8(test.Total));
        // Stored at once: the premium due follows without a save.
        EXPECT_EQ(Shown(page, "edtPojistneUhrada"), QString::fromUtf8(test.Total));
    }
}

TEST(TPvpojBlank2023, ThePeriodTheBasesAndTheReportTypesRulesAreChecked)
{
    const QString period = QStringLiteral("Tento formulář je určen pouze pro období od 1.2023 do 12.2024 (pro jiné "
                                          "období použíjte odpovídající formulář).");
    const QString noBases = QStringLiteral("Není vyplněna žádná z položek pro úhrn vyměřovacích základů zaměstnanců.");
    {
        TPvpoj2025MainPage page(NewPvpojListReport(Kind2023));
        FillRegular(page, QStringLiteral("12"), QStringLiteral("2024"));
        // The starting point has to give no report at all, otherwise the exact comparison after
        // the change of year would prove nothing.
        EXPECT_EQ(page.Reports(), QStringList());
        page.Type(QStringLiteral("edtRok"), QStringLiteral("2025"));
        // The date moves along with the year, to the tenth after December 2025. That leaves the
        // period as the one rule broken.
        page.Type(QStringLiteral("edtDatumVyplneni"), QStringLiteral("10.1.2026"));
        EXPECT_EQ(page.Reports(), QStringList{period});
        page.Type(QStringLiteral("edtRok"), QStringLiteral("2023"));
        // This was the only base filled in. The date is still that of the earlier step, so the
        // test looks for its report among whatever else the page says.
        page.Type(QStringLiteral("edtUhrnVymerovacichZakladuBezni"), QString());
        EXPECT_TRUE(page.Reports().contains(noBases));
    }
    struct TCase
    {
        const char* Field;
        // řádný, oprava, storno
        std::array<TFillingMode, 3> Modes;
    };
    constexpr TFillingMode M = TFillingMode::fmMandatory;
    constexpr TFillingMode O = TFillingMode::fmOptionally;
    constexpr TFillingMode E = TFillingMode::fmEmpty;
    // A regular report must not refer to an earlier submission, while a correction or a
    // cancellation must, and must explain itself in the note. A cancellation carries no amounts,
    // so fields mandatory in the other two types have to be empty there. Contact details are
    // optional throughout.
    const TCase cases[] = {
        {"edtCorrIdStorna", {E, M, M}},
        {"edtPoznamka", {O, M, M}},
        {"edtUhrnVymerovacichZakladuZachranari", {O, O, E}},
        {"edtPojistneZamestnavateleBezni", {O, O, E}},
        {"edtPojistneZamestnavateleCelkem", {M, M, E}},
        {"edtPojistneCelkem", {M, M, E}},
        {"edtSlevaZamestnavatelePojistneSleva", {O, O, E}},
        {"edtPojistneUhrada", {M, M, E}},
        {"edtBankaCisloUctu", {O, O, E}},
        {"edtKontaktPrijmeni", {O, O, O}},
    };
    // The order must match the columns of Modes, as one index serves both.
    const QStringList marks = {QStringLiteral("mrkRadny"), QStringLiteral("mrkOprava"), QStringLiteral("mrkStorno")};
    // One page goes through all three types, so this also shows that the modes change when another
    // type is ticked and don't stick from the type before.
    TPvpoj2025MainPage page(NewPvpojListReport(Kind2023));
    for (int type = 0; type < 3; ++type) {
        page.Tick(marks[type]);
        // The result is dropped on purpose: the call runs the page's checks, and the filling modes
        // are read after them.
        page.Reports();
        for (const TCase& test : cases)
            EXPECT_EQ(page.Field<TBlankCustomEdit>(QLatin1String(test.Field)).FillingMode(),
                      test.Modes[static_cast<std::size_t>(type)])
                << test.Field << " " << marks[type].toStdString();
    }
}

// The page rebuilds the report from the template before it saves; the list
// of employees stays as it was, and does not appear when there was none.
TEST(TPvpojBlank2023, SavingThePageKeepsTheEmployeeList)
{
    // The element neznamy is not in the template. It is there to show that the page really
    // rebuilds the report: it has to vanish while the list, which the template lacks too,
    // survives.
    const PureRef<TPvpojDocument2025> report = LoadPvpojListReport(
        Kind2023, Text2023(QStringLiteral("<neznamy>x</neznamy>") + EmployeeLines({QStringLiteral("20000")}) +
                           QStringLiteral("<poznamka>P</poznamka>")));
    TPvpoj2025MainPage page(report);
    page.Blank->SaveData();
    EXPECT_EQ(Value2025(*report, QStringLiteral("neznamy")), QStringLiteral("(none)"));
    EXPECT_EQ(Value2025(*report, QStringLiteral("slevaZamestnanci/zamestnanec/vymerovaciZaklad")),
              QStringLiteral("20000"));
    EXPECT_EQ(Value2025(*report, QStringLiteral("poznamka")), QStringLiteral("P"));
    // The list must come back directly before the note, not merely somewhere in the report.
    EXPECT_EQ(ReportChildren(*report).indexOf(QStringLiteral("slevaZamestnanci")),
              ReportChildren(*report).indexOf(QStringLiteral("poznamka")) - 1);

    // Saving a page with no list behind it must not leave an empty slevaZamestnanci.
    const PureRef<TPvpojDocument2025> without = NewPvpojListReport(Kind2023);
    TPvpoj2025MainPage empty(without);
    empty.Blank->SaveData();
    EXPECT_FALSE(ReportChildren(*without).contains(QStringLiteral("slevaZamestnanci")));
}

// Saving moves the discount after the premiums and the premium due after the
// discount, drops them empty, and keeps the list only with employees, before
// the note.
TEST(TPvpojDocument2023, SavingPutsTheDerivedElementsInPlace)
{
    struct TCase
    {
        const char* Name;
        QString Inner;
        QStringList Children;
    };
    // Each row gives the children before and the exact order after the save. With no premiums to
    // follow, the discount goes after the employer and still ahead of the date. Elements without
    // content disappear, the list included. With no note to stand before, the list goes to the
    // end, even past a date that was written after it.
    const TCase cases[] = {
        {"written last",
         QStringLiteral("<zamestnavatel><vs>1</vs></zamestnavatel><pojistne><pojistneCelkem>1</pojistneCelkem>"
                        "</pojistne><platebniUdaje><bankaCisloUctu>1</bankaCisloUctu></platebniUdaje><poznamka>N"
                        "</poznamka><pojistneUhrada>1</pojistneUhrada><sleva><pojistneSleva>1</pojistneSleva></sleva>") +
             EmployeeLines({QStringLiteral("1")}),
         {"zamestnavatel", "pojistne", "sleva", "pojistneUhrada", "platebniUdaje", "slevaZamestnanci", "poznamka"}},
        {"no premiums",
         QStringLiteral("<zamestnavatel><vs>1</vs></zamestnavatel><datumVyplneni>2024-01-01</datumVyplneni>"
                        "<pojistneUhrada>1</pojistneUhrada><sleva><pojistneSleva>1</pojistneSleva></sleva>"),
         {"zamestnavatel", "sleva", "pojistneUhrada", "datumVyplneni"}},
        {"empty ones and an empty list",
         QStringLiteral("<zamestnavatel><vs>1</vs></zamestnavatel><sleva><pojistneSleva/></sleva><pojistneUhrada/>"
                        "<slevaZamestnanci/>"),
         {"zamestnavatel"}},
        {"a list and no note",
         QStringLiteral("<zamestnavatel><vs>1</vs></zamestnavatel>") + EmployeeLines({QStringLiteral("1")}) +
             QStringLiteral("<datumVyplneni>2024-01-01</datumVyplneni>"),
         {"zamestnavatel", "datumVyplneni", "slevaZamestnanci"}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const PureRef<TPvpojDocument2025> report = LoadPvpojListReport(Kind2023, Text2023(test.Inner));
        // Called on the loaded document without a page, so the moves are the document's own work
        // and not a result of the page's rebuild.
        report->PrepareForSave();
        EXPECT_EQ(ReportChildren(*report), test.Children);
    }
}

// A cancellation keeps none of the empty parts of a regular report.
TEST(TPvpojDocument2023, ACancellationSavesWithoutTheListAndEmptyPremiums)
{
    TPvpoj2025MainPage page(NewPvpojListReport(Kind2023));
    page.Type(QStringLiteral("edtMesic"), QStringLiteral("3"));
    page.Type(QStringLiteral("edtRok"), QStringLiteral("2024"));
    page.Tick(QStringLiteral("mrkStorno"));
    page.Type(QStringLiteral("edtCorrIdStorna"), QStringLiteral("ABC123"));
    // The order matters: SaveData writes the page's fields into the report, and PrepareForSave
    // then removes what was left empty. The other way round, the page would write after the
    // clean-up.
    page.Blank->SaveData();
    page.Report->PrepareForSave();
    const QByteArray saved = page.Report->Xml().SaveToBytes();
    EXPECT_FALSE(saved.contains("slevaZamestnanci")) << saved.toStdString();
    // Without a closing bracket the text also matches longer names such as pojistneUhrada, so one
    // check covers both the premiums and the premium due.
    EXPECT_FALSE(saved.contains("<pojistne")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("platebniUdaje")) << saved.toStdString();
    // S is the stored code of the cancellation ticked above.
    EXPECT_TRUE(saved.contains("typPrehledu=\"S\""));
}

// The list of 2023 is captioned as its section and its surname starts with
// a capital letter.
TEST(TPvpojZamestnanciBlank2023, TheListIsCaptionedAndCapitalisesTheSurname)
{
    const PureRef<TPvpojDocument2025> report =
        LoadPvpojListReport(Kind2023, Text2023(EmployeeLines({QStringLiteral("10000")})));
    // One employee makes one page, and its caption has no range of lines.
    const PureRef<YLocationList> pages = report->GetTableManager().GetPageLocations(false, report->ListPaths().EmployeesCaption);
    ASSERT_EQ(pages->GetCount(), 1);
    EXPECT_EQ(pages->GetItem(0)->GetCaption(), QStringLiteral("Údaje o zaměstnancích"));
    TPvpoj2025EmployeePage employees(report, 0);
    EXPECT_EQ(employees.Blank->ClassName(), QStringLiteral("TPvpojZamestnanciBlank2023"));
    // A cast to a reference throws if the cell is of another type, so the check below can't run on
    // a wrong field.
    auto& surname = dynamic_cast<TBlankTextEdit&>(employees.Cell(0, QStringLiteral("edtPrijmeni")));
    EXPECT_EQ(surname.CaseSensitive(), TCaseSensitive::csFirstUpper);
    employees.Type(0, QStringLiteral("edtVymerovaciZaklad"), QStringLiteral("30000"));
    employees.Blank->SaveData();
    // Nobody calls Recompute here: saving the employee page is enough to bring the discount up to
    // date. The new base of 30000 replaces 10000, and 5 % of it is 1500.
    EXPECT_EQ(Value2025(*report, QStringLiteral("sleva/uhrnVymerovacichZakladu")), QStringLiteral("30000"));
    EXPECT_EQ(Value2025(*report, QStringLiteral("sleva/pojistneSleva")), QStringLiteral("1500"));
}
