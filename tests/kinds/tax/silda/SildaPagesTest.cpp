/*
 * Checks the vehicles, summary and header pages of the road-tax return against small XML records.
 * A test loads a document from the records, asks it for the page's location and opens the page
 * there through TTaxPage. It then types into fields, saves or computes, and looks either at the
 * page's reports or at the attributes of the document behind it. Page and document share one XML
 * tree, so a value has to be stored by the page before SildaValue can find it, and a change made
 * in the tree has to be announced to the document.
 */
#include "formengine/TBlankButton.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/tax/silda/TSildaHeaderBlank2022.h"
#include "kinds/tax/silda/TSildaSummaryBlank2022.h"
#include "kinds/tax/silda/TSildaVozidlaBlank2022.h"
#include "tests/kinds/tax/TaxPage.h"
#include "tests/kinds/tax/silda/SildaTestKinds.h"

#include <gtest/gtest.h>

namespace {

template <class Page>
TTaxPage<TSildaDocument2022, Page> PageOf(PureRef<TSildaDocument2022> document, const PureRef<YLocation>& location)
{
    return TTaxPage<TSildaDocument2022, Page>(std::move(document), location, &RegisterSildaKinds, [](Page&) {});
}

using TVehicles = TTaxPage<TSildaDocument2022, TSildaVozidlaBlank2022>;
using TSummary = TTaxPage<TSildaDocument2022, TSildaSummaryBlank2022>;
using THeader = TTaxPage<TSildaDocument2022, TSildaHeaderBlank2022>;

// The page is a zero-based index into the locations the vehicle table gives, so 1 opens the second
// page. The index has to fit the number of records passed in.
TVehicles VehiclesPage(const QString& records, int page = 0)
{
    PureRef<TSildaDocument2022> document = LoadSildaDocument(records);
    const PureRef<YLocationList> pages = document->GetVehicleTable().GetPageLocations(false, QString());
    return PageOf<TSildaVozidlaBlank2022>(document, pages->GetItem(page));
}

TSummary SummaryPage(const QString& records)
{
    PureRef<TSildaDocument2022> document = LoadSildaDocument(records);
    // The document goes in as a copy of the reference and is not moved, because the second
    // argument still calls through it and C++ leaves the order of evaluating arguments open.
    return PageOf<TSildaSummaryBlank2022>(document, document->GetTaxLocation());
}

THeader HeaderPage(const QString& records)
{
    PureRef<TSildaDocument2022> document = LoadSildaDocument(records);
    return PageOf<TSildaHeaderBlank2022>(document, document->GetSubjectLocation());
}

// Takes the caption of the first label among the line's controls as its number, so the number
// label has to come before any other label of the line. A line without a label gives "(none)".
QString LineNumber(const TBlankTableLine& line)
{
    for (TBlankItem* control : line.Controls.Items())
        if (auto* label = dynamic_cast<TBlankLabel*>(control))
            return label->Caption();
    return QStringLiteral("(none)");
}

// Looks for a part of a message, while QStringList::contains wants the whole text. Tests use this
// one where the rest of the wording does not matter.
bool Contains(const QStringList& reports, const QString& part)
{
    for (const QString& report : reports)
        if (report.contains(part))
            return true;
    return false;
}

// Kept as the full text because the report of a missing line type names the same item, and only
// the whole sentence tells the two apart.
const QString LineTypeOnlyInCorrective =
    QStringLiteral("Položka Typ řádku se vyplňuje jen v opravném nebo dodatečném přiznání.");

} // namespace

TEST(TSildaVozidlaBlank2022, FortyOneVehiclesShowOnTwoPagesWithTheButtonOnTheLast)
{
    // One vehicle more than the 40 a page holds, so that the second page has a single line.
    const QString records = QStringLiteral("<VetaD/>") + SildaVehicles(41, "spz=\"AB12\"");
    TVehicles first = VehiclesPage(records, 0);
    EXPECT_EQ(first.Blank->Table().GetLineCount(), 40);
    EXPECT_EQ(LineNumber(*first.Blank->Table().Lines().first()), "1");
    EXPECT_EQ(LineNumber(*first.Blank->Table().Lines().last()), "40");
    // A new line is added at the end of the table, so a page followed by another one does not
    // offer the button.
    EXPECT_FALSE(first.Field<TBlankButton>("btnNewLine").Wanted());

    TVehicles second = VehiclesPage(records, 1);
    // An assertion and not an expectation, since first() on an empty list below would be invalid.
    ASSERT_EQ(second.Blank->Table().GetLineCount(), 1);
    // Numbers run on across the pages: the first line of the second page is 41, not 1.
    EXPECT_EQ(LineNumber(*second.Blank->Table().Lines().first()), "41");
    EXPECT_EQ(second.Blank->Cell(*second.Blank->Table().Lines().first(), "edtSpz").GetValue(), "AB12");
    EXPECT_TRUE(second.Field<TBlankButton>("btnNewLine").Wanted());
}

TEST(TSildaVozidlaBlank2022, TheLineTypeIsFilledOnlyInCorrectiveAndSupplementaryReturns)
{
    struct TCase
    {
        const char* Form;
        const char* LineType;
        bool Refused;
        bool Missing;
    };
    // Form B must leave the line type empty, while O and E are shown to need one. B with V draws
    // the refusal, O with nothing draws the report of a missing item, and D with R draws neither.
    const QList<TCase> cases = {{"B", "V", true, false}, {"B", "", false, false}, {"O", "", false, true},
                                {"E", "", false, true},  {"D", "R", false, false}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.Form) + test.LineType);
        TVehicles page = VehiclesPage(
            QStringLiteral(R"(<VetaD dapdsl_forma="%1"/><VetaO spz="AB12" typ_rdapdsl2="%2"/>)")
                .arg(test.Form, test.LineType));
        const QStringList reports = page.Reports();
        EXPECT_EQ(reports.contains(LineTypeOnlyInCorrective), test.Refused) << reports.join('\n').toStdString();
        // Both messages contain the item's name, so finding it is not enough. For B with V the
        // name is found in the refusal itself, and the second half keeps that from counting as a
        // missing item.
        EXPECT_EQ(Contains(reports, "Typ řádku") && !reports.contains(LineTypeOnlyInCorrective), test.Missing)
            << reports.join('\n').toStdString();
    }
}

TEST(TSildaVozidlaBlank2022, MonthsAndAxlesOutOfRangeAreReported)
{
    // Both values are wrong in one record, so the test also shows that the first report does not
    // hide the second.
    TVehicles page = VehiclesPage(QStringLiteral(R"(<VetaD/><VetaO spz="AB12" md_dpovin="13" p_naprav="10"/>)"));
    const QStringList reports = page.Reports();
    EXPECT_TRUE(Contains(reports, "Počet kalendářních měsíců")) << reports.join('\n').toStdString();
    EXPECT_TRUE(Contains(reports, "Počet náprav")) << reports.join('\n').toStdString();
}

TEST(TSildaVozidlaBlank2022, ThePlateIsUpperCaseLettersAndDigitsOfAtMostEight)
{
    TVehicles page = VehiclesPage(QStringLiteral("<VetaD/><VetaO/>"));
    // The cast is not checked at run time, so the edtSpz cell has to remain a TBlankTextEdit for
    // the calls below to be valid.
    auto& plate = static_cast<TBlankTextEdit&>(page.Blank->Cell(*page.Blank->Table().Lines().first(), "edtSpz"));
    EXPECT_EQ(plate.MaxEnabledLength(), 8);
    // Seven characters stay within the limit of eight, so nothing is cut and the only change
    // expected is from lower to upper case.
    TypeInto(plate, "1ab2345");
    // The check reads the document and not the field, so the page is saved first.
    page.Blank->SaveData();
    EXPECT_EQ(SildaValue(*page.Document, "VetaO/@spz"), "1AB2345");
}

TEST(TSildaVozidlaBlank2022, AChangedPartialTaxChangesTheTotalThroughTheDocument)
{
    TVehicles page = VehiclesPage(QStringLiteral(R"(<VetaD/><VetaO kc_dpovin="100.40"/><VetaO kc_dpovin="200.20"/>)"));
    page.Document->ComputeTotals();
    // 100.40 + 200.20 = 300.60, which the total rounds to 301.00.
    EXPECT_EQ(SildaValue(*page.Document, "VetaD/@vysldan_po"), "301.00");
    TypeInto(page.Blank->Cell(*page.Blank->Table().Lines().last(), "edtKcDpovin"), "300.00");
    page.Blank->SaveData();
    // XPath counts from 1, so VetaO[2] is the record of the table's last line.
    EXPECT_EQ(SildaValue(*page.Document, "VetaO[2]/@kc_dpovin"), "300.00");
    // 100.40 + 300.00 = 400.40 gives 401.00, so the total is rounded up and not to the nearest
    // whole number. ComputeTotals is not called again here: saving the page has to be enough to
    // bring the total up to date.
    EXPECT_EQ(SildaValue(*page.Document, "VetaD/@vysldan_po"), "401.00");
}

TEST(TSildaSummaryBlank2022, ARegularReturnKeepsTheSupplementaryBlockEmpty)
{
    TSummary page = SummaryPage(QStringLiteral(R"(<VetaD dapdsl_forma="B"/>)"));
    // The loaded record has no reasons, so the text put into the memo is what the regular form B
    // has to refuse.
    page.Field<TBlankMemo>("mmDuvodyDodatecnehoPriznani").SetText("důvod");
    const QStringList reports = page.Reports();
    EXPECT_TRUE(reports.contains("V řádném přiznání se položka Důvody podání dodatečného přiznání nevyplňuje."))
        << reports.join('\n').toStdString();
}

TEST(TSildaSummaryBlank2022, ASupplementaryReturnCopiesLine28AndWantsItsBlock)
{
    TSummary page = SummaryPage(QStringLiteral(R"(<VetaD dapdsl_forma="D"/><VetaO kc_dpovin="999.50"/>)"));
    page.Document->ComputeTotals();
    // The totals were computed after the page was made, so the box is loaded again from the tax
    // node to let the fields below show the new total.
    page.Blank->Box().LoadData(page.Document->GetTaxLocation()->GetNode(), true);
    EXPECT_EQ(page.Field<TBlankNumberEdit>("edtVysldanPo").GetValue(), "1000.00");
    // Compared as amounts, so a different way of writing the same number in the copy would not
    // matter.
    EXPECT_EQ(page.Field<TBlankNumberEdit>("edtVysldanPoKopie").GetAsCurrency(),
              page.Field<TBlankNumberEdit>("edtVysldanPo").GetAsCurrency());
    const QStringList reports = page.Reports();
    // The record gives neither the last known tax nor the reasons, and form D wants both, so each
    // has to be reported.
    EXPECT_TRUE(Contains(reports, "Poslední známá daň silniční")) << reports.join('\n').toStdString();
    EXPECT_TRUE(Contains(reports, "Důvody podání dodatečného přiznání")) << reports.join('\n').toStdString();
}

TEST(TSildaSummaryBlank2022, TypingTheLastKnownTaxRecomputesTheDifferenceOnce)
{
    TSummary page = SummaryPage(QStringLiteral(R"(<VetaD dapdsl_forma="D"/><VetaO kc_dpovin="1000"/>)"));
    page.Document->ComputeTotals();
    int loads = 0;
    // Set only after the page is made and the totals are computed, so earlier loads are not
    // counted and the counter covers just the typing and the computation.
    page.Blank->Box().OnAfterLoadData = [&loads](QObject*, const TXmlNode&, const TXmlNode&) { ++loads; };
    TypeInto(page.Field<TBlankNumberEdit>("edtKcPoznpopo"), "1200");
    page.Blank->Compute();
    // A second load would mean that refreshing the fields had set off another computation. One
    // load is enough to show the new difference.
    EXPECT_EQ(loads, 1);
    // 1000.00 less the last known 1200.00 is -200.00. The document and the field are both checked,
    // as the result has to be stored and also shown.
    EXPECT_EQ(SildaValue(*page.Document, "VetaD/@kc_rozdil"), "-200.00");
    EXPECT_EQ(page.Field<TBlankNumberEdit>("edtKcRozdil").GetValue(), "-200.00");
}

TEST(TSildaSummaryBlank2022, AnUnlockedTotalKeepsTheUsersValue)
{
    TSummary page = SummaryPage(QStringLiteral(R"(<VetaD/><VetaO kc_dpovin="10"/>)"));
    auto& total = page.Field<TBlankNumberEdit>("edtVysldanPo");
    // Unlocked before typing: from then on the total belongs to the user and is no longer derived
    // from the vehicles.
    total.SetLocked(false);
    TypeInto(total, "5000");
    page.Blank->Compute();
    // The amount is changed directly in the tree, past the page, so the document learns of it only
    // through Changed. A total still computed would become 20.00 here; the expected value stays
    // 5000.00.
    page.Document->GetFormElement().SelectSingleNode("VetaO").SetAttribute("kc_dpovin", "20");
    page.Document->Changed(0);
    EXPECT_EQ(SildaValue(*page.Document, "VetaD/@vysldan_po"), "5000.00");
}

TEST(TSildaHeaderBlank2022, TheFormYearAndTypeDecideTheirDates)
{
    struct TCase
    {
        const char* Header;
        const char* Expected;
    };
    // Each header breaks one rule: a discovery date on form O, a year before 2022, a start of
    // period other than 1.1. for type A, a date given with type R, and the same date missing with
    // type B.
    const QList<TCase> cases = {
        {R"(dapdsl_forma="O" d_zjist="1.2.2023")",
         "V řádném přiznání se položka Datum zjištění důvodů pro podání dodatečného daňového přiznání nevyplňuje."},
        {R"(rok="2021")",
         "Tento formulář lze použít pouze pro období od roku 2022 (pro jiné období zvolte odpovídající formulář)."},
        {R"(rok="2023" typ_dapdsl="A" zdobd_od="1.2.2023")",
         "Pro zvolený typ přiznání \"A\" a zadaný rok 2023 by měl být počátek zdaňovacího období 1.1.2023."},
        {R"(rok="2023" typ_dapdsl="R" d_lku="1.2.2023")", "Pro zvolený typ přiznání \"R\" se datum nevyplňuje."},
        {R"(rok="2023" typ_dapdsl="B")",
         "Pro zvolený typ přiznání \"B\" musí být vyplněno datum skutečnosti dle typu přiznání."},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Header);
        THeader page = HeaderPage(QStringLiteral("<VetaD %1/><VetaP/>").arg(QString::fromUtf8(test.Header)));
        const QStringList reports = page.Reports();
        // These headers leave most fields out and may draw other reports too, so only the expected
        // message is looked for.
        EXPECT_TRUE(Contains(reports, QString::fromUtf8(test.Expected))) << reports.join('\n').toStdString();
    }
}

TEST(TSildaHeaderBlank2022, TheDataBoxIdAndTheSubjectsTypeAreChecked)
{
    struct TCase
    {
        const char* Subject;
        const char* Type;
        const char* Expected;
    };
    // The data box identifier must have seven characters. Six, as in abc123, get the longer
    // message suggesting that a user name was entered instead, while eight, as in abcd1234, get
    // the plain one. The last two cases pair a kind of subject with a type of return it may not
    // use.
    const QList<TCase> cases = {
        {R"(id_dats="abc123")", "A",
         "Položka ID datové schránky musí mít délku 7 znaků (ověřte zda není chybně, místo ID datové schránky, "
         "vyplněno uživatelské jméno pro přihlášování do datové schránky)."},
        {R"(id_dats="abcd1234")", "A", "Položka ID datové schránky musí mít délku 7 znaků."},
        {R"(typ_ds="P")", "I", "Typ daňového přiznání nesmí být \"I\" pokud je daňovým subjektem právnická osoba."},
        {R"(typ_ds="F")", "B", "Typ daňového přiznání nesmí být \"B\" pokud je daňovým subjektem fyzická osoba."},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Subject);
        // The type fills %1 in the header and the subject's attributes fill %2, the reverse of
        // their order in TCase.
        THeader page = HeaderPage(QStringLiteral(R"(<VetaD rok="2023" typ_dapdsl="%1"/><VetaP %2/>)")
                                      .arg(QString::fromUtf8(test.Type), QString::fromUtf8(test.Subject)));
        const QStringList reports = page.Reports();
        EXPECT_TRUE(reports.contains(QString::fromUtf8(test.Expected))) << reports.join('\n').toStdString();
    }
    // The counterpart of the cases above: seven characters and type A for a legal person draw
    // neither message. Parts of the messages are searched for, so both length messages are covered
    // at once.
    THeader fine = HeaderPage(QStringLiteral(R"(<VetaD rok="2023" typ_dapdsl="A"/><VetaP id_dats="abc1234" typ_ds="P"/>)"));
    EXPECT_FALSE(Contains(fine.Reports(), "ID datové schránky"));
    EXPECT_FALSE(Contains(fine.Reports(), "Typ daňového přiznání nesmí"));
}

TEST(TSildaHeaderBlank2022, SavingThePageDropsTheMunicipalityCode)
{
    THeader page = HeaderPage(QStringLiteral(R"(<VetaD/><VetaP c_obce="554782" naz_obce="Praha"/>)"));
    page.Blank->SaveData();
    // "(none)" means that the attribute is gone. One that was merely emptied would read as an
    // empty string and fail here.
    EXPECT_EQ(SildaValue(*page.Document, "VetaP/@c_obce"), "(none)");
    EXPECT_EQ(SildaValue(*page.Document, "VetaP/@naz_obce"), "Praha");
}

TEST(TSildaHeaderBlank2022, TheDicMustFitTheKindOfSubject)
{
    const QString natural = QStringLiteral("Daňové identifikační číslo neodpovídá druhu daňového subjektu (DIČ fyzické "
                                           "osoby musí být rodné číslo nebo vlastní číslo plátce).");
    const QString legal = QStringLiteral("Daňové identifikační číslo neodpovídá druhu daňového subjektu (DIČ právnické "
                                         "osoby musí být IČ organizace nebo vlastní číslo plátce).");
    struct TCase
    {
        const char* Subject;
        bool NaturalWarning;
        bool LegalWarning;
    };
    // The eight-digit number fits a legal person (P) and the ten-digit one a natural person (F).
    // The first two cases swap them, the last two match. Both warnings are checked every time, so
    // the wrong one appearing is also caught.
    const QList<TCase> cases = {{R"(typ_ds="F" dic="25596641")", true, false},
                                {R"(typ_ds="P" dic="7103192745")", false, true},
                                {R"(typ_ds="P" dic="25596641")", false, false},
                                {R"(typ_ds="F" dic="7103192745")", false, false}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Subject);
        THeader page = HeaderPage(QStringLiteral(R"(<VetaD rok="2023"/><VetaP %1/>)").arg(QString::fromUtf8(test.Subject)));
        const QStringList reports = page.Reports();
        EXPECT_EQ(reports.contains(natural), test.NaturalWarning) << reports.join('\n').toStdString();
        EXPECT_EQ(reports.contains(legal), test.LegalWarning) << reports.join('\n').toStdString();
    }
}

TEST(TSildaHeaderBlank2022, ADicOrABirthNumberIsRequired)
{
    // The match is exact, so the leading "E: " belongs to the expected report.
    const QString missing = QStringLiteral(
        "E: Alespoň jedna z položek Daňové identifikační číslo nebo Rodné číslo musí být vyplněna.");
    EXPECT_TRUE(HeaderPage(QStringLiteral("<VetaD/><VetaP/>")).Reports().contains(missing));
    EXPECT_FALSE(HeaderPage(QStringLiteral(R"(<VetaD/><VetaP dic="25596641"/>)")).Reports().contains(missing));
}
