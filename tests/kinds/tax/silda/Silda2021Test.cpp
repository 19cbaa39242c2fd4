/*
 * Checks the 2021 road tax return and its 2015 and 2016 variants by loading small XML records,
 * running the document or a page on them, and comparing the result with fixed texts. The page
 * helpers load a document of the requested kind, pick a location from it and wrap both as a page,
 * which a test then reads through fields, reports or saved values. Document tests skip the page
 * and call the computing or saving step before reading attributes back. An expected "(none)"
 * stands for a value that must be absent, as opposed to an empty one. Many tables therefore
 * preload stale values, so that a step which merely leaves them alone fails.
 */
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/tax/silda/TSildaDocument2015.h"
#include "kinds/tax/silda/TSildaDocument2021.h"
#include "kinds/tax/silda/TSildaHeaderBlank2015.h"
#include "kinds/tax/silda/TSildaHeaderBlank2021.h"
#include "kinds/tax/silda/TSildaSummaryBlank2021.h"
#include "kinds/tax/silda/TSildaVozidlaBlank2021.h"
#include "tests/kinds/tax/TaxPage.h"
#include "tests/kinds/tax/silda/SildaTestKinds.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <gtest/gtest.h>

namespace {

// Page has to be named by the caller, since no argument reveals it. The document arrives as a copy
// and is moved only inside the body, so a caller may pass it and ask it for a location in the same
// argument list.
template <class Page>
TTaxPage<TSildaDocument2022, Page> PageOf(PureRef<TSildaDocument2022> document, const PureRef<YLocation>& location)
{
    return TTaxPage<TSildaDocument2022, Page>(std::move(document), location, &RegisterSildaKinds, [](Page&) {});
}

using TSummary = TTaxPage<TSildaDocument2022, TSildaSummaryBlank2021>;
using TVehicles = TTaxPage<TSildaDocument2022, TSildaVozidlaBlank2021>;

// The location comes from the loaded document itself, so page and document cannot belong to
// different returns. The page class is fixed here, whatever kind is passed.
TSummary SummaryPage(const QString& records, const QString& kind = Silda2021)
{
    PureRef<TSildaDocument2022> document = LoadSildaDocumentOf(kind, records);
    return PageOf<TSildaSummaryBlank2021>(document, document->GetTaxLocation());
}

// The first vehicles page of the kind's own class.
TVehicles VehiclesPage(const QString& records, const QString& kind = Silda2021)
{
    // This path creates the blank itself instead of going through PageOf, so it has to do the
    // registration that PageOf hands over to TTaxPage.
    RegisterSildaKinds();
    PureRef<TSildaDocument2022> document = LoadSildaDocumentOf(kind, records);
    // Item 0 is taken without a check of the count. The tests that come here all supply at least
    // one VetaO record.
    const PureRef<YLocation> location = document->GetVehicleTable().GetPageLocations(false, QString())->GetItem(0);
    // The location names the page class, so a 2015 or 2016 document gets its own blank. The
    // conversion below then treats it as a TSildaVozidlaBlank2021, which the older classes must
    // therefore remain convertible to.
    const PureRef<TBlank> page = CreateBlank(location->GetPageClass());
    // The location is shown before wrapping, because the wrapper used here receives just the
    // document and the finished blank, and no location to open.
    page->ShowLocation(location.get());
    return TVehicles(document, PureRef<TSildaVozidlaBlank2021>(page->AsObject<TSildaVozidlaBlank2021>()));
}

// The caller must choose a Page that suits the kind: nothing here derives the header class from
// the document, unlike VehiclesPage, which asks the location.
template <class Page>
TTaxPage<TSildaDocument2022, Page> HeaderPage(const QString& kind, const QString& records)
{
    PureRef<TSildaDocument2022> document = LoadSildaDocumentOf(kind, records);
    return PageOf<Page>(document, document->GetSubjectLocation());
}

QString Joined(const QStringList& reports)
{
    return reports.join(u'\n');
}

// The text of the message box the action shows, which is then closed.
QString MessageOf(const std::function<void()>& action)
{
    // The callback owns a share of the string, so writing to it stays valid even if the callback
    // is kept longer than this function runs. Without a dialog the result is an empty string.
    const auto shown = std::make_shared<QString>();
    // The handler has to be in place before the action runs, because the action opens the dialog
    // and the handler is what closes it.
    WhenShown([shown](TMessageDialog& dialog) {
        *shown = dialog.Texts(TMessageDialogText::Message);
        dialog.done(mrOk);
    });
    action();
    return *shown;
}

} // namespace

// Runs the same steps for three kinds and compares the page class their vehicle table names, then
// checks that the year inside a DSLDP1 file leads to a single kind.
TEST(Silda2021Kinds, EachOlderPeriodMakesItsDocumentAndVehiclesPage)
{
    RegisterSildaKinds();
    struct TCase
    {
        // A reference suffices because the kind identifiers outlive the table.
        const QString& Kind;
        const char* Records;
        const TPureObjectClass* Vehicles;
        int LinesPerPage;
    };
    const TCase cases[] = {
        {Silda2021, "<VetaD rok=\"2021\"/>", PureClassOf<TSildaVozidlaBlank2021>(), 30},
        {Silda2016, "<VetaD rok=\"2017\"/>", PureClassOf<TSildaVozidlaBlank2016>(), 30},
        {Silda2015, "<VetaD rok=\"2015\"/>", PureClassOf<TSildaVozidlaBlank2015>(), 30},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Kind.toStdString());
        // One vehicle more than the 30 lines of a page: 31 vehicles need a second page, hence the
        // two locations expected below. The count is asserted first, as item 0 is read straight
        // after.
        const PureRef<TSildaDocument2022> document =
            LoadSildaDocumentOf(test.Kind, QString::fromUtf8(test.Records) + SildaVehicles(31));
        const PureRef<YLocationList> pages = document->GetVehicleTable().GetPageLocations(false, QString());
        ASSERT_EQ(pages->GetCount(), 2);
        EXPECT_EQ(pages->GetItem(0)->GetPageClass(), test.Vehicles);
        EXPECT_EQ(document->GetTaxLocation()->GetCaption(), "Vyúčtování daně");
    }
    // A DSLDP1 file of 2017 opens with the kind of 2016 to 2020.
    TXmlDocument xml = TXmlDocument::Create();
    ASSERT_TRUE(xml.LoadXml(QStringLiteral("<Pisemnost><DSLDP1><VetaD rok=\"2017\"/></DSLDP1></Pisemnost>")));
    // The kind of 2015 reads the same DSLDP1 element, so a single result shows that the year
    // decides between them. The size must be asserted, since front() on an empty vector is
    // undefined.
    const std::vector<PureRef<YKind>> kinds = MasterKindList()->DetectKinds(xml);
    ASSERT_EQ(kinds.size(), 1U);
    EXPECT_EQ(kinds.front()->GetIdentifier(), Silda2016);
}

// A regular return (B) compares tax with advances: 1200.25 + 300.25 = 1500.50, less 1000 + 200,
// leaves 300.50 to pay, with no rounding to whole crowns. With tax 800 and advances 1000 the
// 200.00 goes to the overpaid value instead, and equal sums fill neither. A supplementary return
// (D) ignores the advances and subtracts the last known tax: 1500.50 - 1000 = 500.50.
TEST(TSildaDocument2021, TheSettlementSetsTheAdvancesAgainstTheUnroundedTax)
{
    struct TCase
    {
        const char* Name;
        const char* Form;
        const char* Taxes;
        const char* Advances;
        const char* Total;
        const char* Paid;
        const char* ToPay;
        const char* Overpaid;
        const char* Difference;
    };
    // A bad number spoils its own sum and whatever depends on it, but not the other sum: with the
    // tax "abc" the paid advances still come to 1000.00, while neither side of the settlement is
    // filled.
    const TCase cases[] = {
        {"still to pay", "B", "1200.25 300.25", "1000 200", "1500.50", "1200.00", "300.50", "(none)", "(none)"},
        {"overpaid", "B", "800", "1000", "800.00", "1000.00", "(none)", "200.00", "(none)"},
        {"equal", "B", "1000", "600 400", "1000.00", "1000.00", "(none)", "(none)", "(none)"},
        {"no advance", "B", "1000", "", "1000.00", "(none)", "1000.00", "(none)", "(none)"},
        {"supplementary", "D", "1500.50", "1000", "1500.50", "(none)", "(none)", "(none)", "500.50"},
        // A value that is no number settles nothing.
        {"a tax that is no number", "B", "abc", "1000", "(none)", "1000.00", "(none)", "(none)", "(none)"},
        {"an advance that is no number", "B", "800", "abc", "800.00", "(none)", "(none)", "(none)", "(none)"},
        {"a supplementary return with a bad line", "D", "1500 abc", "", "(none)", "(none)", "(none)", "(none)",
         "(none)"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Each case starts with an overpayment of 9 and a last known tax of 1000. The 9 must be
        // replaced or removed, and the 1000 must not produce a difference in a regular return.
        QString records = QStringLiteral("<VetaD dapdsl_forma=\"%1\" kc_poznpopo=\"1000\" kc_preplac=\"9\"/>")
                              .arg(QLatin1String(test.Form));
        // Skipping empty parts makes "" mean no record at all, rather than one record with an
        // empty amount.
        for (const QString& tax : QString::fromLatin1(test.Taxes).split(u' ', Qt::SkipEmptyParts))
            records += QStringLiteral("<VetaO kc_dpovin=\"%1\"/>").arg(tax);
        for (const QString& advance : QString::fromLatin1(test.Advances).split(u' ', Qt::SkipEmptyParts))
            records += QStringLiteral("<VetaZ kc_castka=\"%1\"/>").arg(advance);
        const PureRef<TSildaDocument2022> document = LoadSildaDocumentOf(Silda2021, records);
        document->ComputeTotals();
        EXPECT_EQ(SildaValue(*document, "VetaD/@vysldan_po"), test.Total);
        EXPECT_EQ(SildaValue(*document, "VetaD/@kc_zalcelk"), test.Paid);
        EXPECT_EQ(SildaValue(*document, "VetaD/@kc_zbydopl"), test.ToPay);
        EXPECT_EQ(SildaValue(*document, "VetaD/@kc_preplac"), test.Overpaid);
        EXPECT_EQ(SildaValue(*document, "VetaD/@kc_rozdil"), test.Difference);
    }
}

// The records are loaded out of order on purpose, with VetaD last, so the expected sequence can
// only come from PrepareForSave.
TEST(TSildaDocument2021, SavingPutsTheAdvancesBetweenTheSubjectAndTheVehicles)
{
    struct TCase
    {
        const QString& Kind;
        const char* Form;
        const char* Document;
    };
    for (const TCase& test : {TCase{Silda2021, "DSLDP2", "DP2"}, TCase{Silda2015, "DSLDP1", "DP1"}}) {
        SCOPED_TRACE(test.Form);
        const PureRef<TSildaDocument2022> document = LoadSildaDocumentOf(
            test.Kind, QStringLiteral("<VetaO spz=\"A1\"/><VetaR kod_sekce=\"O\"/><VetaZ kc_castka=\"5\"/><VetaP/>"
                                      "<VetaD/>"));
        document->PrepareForSave();
        QStringList order;
        for (TXmlNode child = document->GetFormElement().FirstChild(); child; child = child.NextSibling())
            order << child.NodeName();
        // Comparing the whole joined sequence also catches a record that was dropped or doubled,
        // not just a wrong position.
        EXPECT_EQ(order.join(u' '), "VetaD VetaP VetaZ VetaO VetaR");
        // The element name and the document code go together by kind: DSLDP2 with DP2 for 2021,
        // DSLDP1 with DP1 for 2015.
        EXPECT_EQ(document->GetFormElement().NodeName(), test.Form);
        EXPECT_EQ(SildaValue(*document, "VetaD/@dokument"), test.Document);
    }
}

// One computed total, 1500.50, has two possible fields. The form decides which of them shows it;
// the other must be both empty and read-only, so the amount cannot stand in two places.
TEST(TSildaSummaryBlank2021, TheTotalStandsInBlock31OrInBlock32ByTheForm)
{
    for (const char* form : {"B", "D"}) {
        SCOPED_TRACE(form);
        const bool supplementary = QLatin1String(form) == u"D";
        // An advance the user keeps by hand is reported in a supplementary return.
        TSummary page = SummaryPage(QStringLiteral("<VetaD dapdsl_forma=\"%1\" kc_zalcelk=\"10.00\" "
                                                   "meta_locked_kc_zalcelk=\"no\"/><VetaO kc_dpovin=\"1500.50\"/>")
                                        .arg(QLatin1String(form)));
        auto& regular = page.Field<TBlankNumberEdit>("edtVysldanPoRadne");
        auto& later = page.Field<TBlankNumberEdit>("edtVysldanPoDodatecne");
        // The two fields swap roles with the form, which lets one set of expectations serve both
        // cases.
        auto& shown = supplementary ? later : regular;
        auto& empty = supplementary ? regular : later;
        EXPECT_EQ(shown.GetValue(), "1500.50");
        EXPECT_FALSE(shown.ReadOnly());
        EXPECT_TRUE(empty.ReadOnly());
        EXPECT_TRUE(empty.GetValue().isEmpty());
        // Comparing contains() with the flag checks both directions: the two warnings must appear
        // for D and must stay away for B, although the 10.00 of advances is loaded in both.
        const QStringList reports = page.Reports();
        EXPECT_EQ(reports.contains("V dodatečném přiznání se položka Na zálohách zaplaceno nevyplňuje."), supplementary)
            << Joined(reports).toStdString();
        EXPECT_EQ(reports.contains("Povinná položka Důvody podání dodatečného přiznání není vyplněna."), supplementary)
            << Joined(reports).toStdString();
    }
}

// Walks the table through its limits: from one line to twenty, one refused insertion, then down to
// zero, and finally a save to see that the records went with the lines.
TEST(TSildaSummaryBlank2021, TheAdvancesTableTakesTwentyLinesAndLosesThemAll)
{
    TSummary page = SummaryPage(QStringLiteral("<VetaD/><VetaZ d_zal=\"1.2.2021\" kc_castka=\"100\"/>"));
    TBlankDynamicTable& table = page.Blank->Advances();
    ASSERT_EQ(table.GetLineCount(), 1);
    // Inserting before the first line moves it down and clears the new one.
    page.Blank->InsertAdvanceLine(0);
    ASSERT_EQ(table.GetLineCount(), 2);
    // Looks the line up anew at each call, so it stays right after insertions. "(none)" means the
    // line has no such field, which differs from the empty text expected of a fresh line.
    const auto amount = [&](int line) {
        for (TBlankItem* item : table.Lines().at(line)->Controls.Items())
            if (item->objectName() == u"KcCastka")
                return static_cast<TBlankCustomEdit*>(item)->GetValue();
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(amount(0), "");
    EXPECT_EQ(amount(1), "100.00");
    while (table.GetLineCount() < 20)
        page.Blank->InsertAdvanceLine(table.GetLineCount());
    // Index 20 would be a valid place to append, so the refusal comes from the limit and not from
    // the position. The count below confirms that nothing was added.
    EXPECT_EQ(MessageOf([&] { page.Blank->InsertAdvanceLine(20); }), "Více řádků už nelze přidat.");
    EXPECT_EQ(table.GetLineCount(), 20);

    while (table.GetLineCount() > 0)
        page.Blank->DeleteAdvanceLine(0);
    // With no line left to hold the selection, it must land on the button that adds a line.
    EXPECT_EQ(page.Blank->Box().Selected(), &page.Field<TBlankButton>("btnZalohyNewLine"));
    // The document is read only after the page has written its data back. Neither an advance
    // record nor a paid total may remain.
    page.Blank->SaveData();
    EXPECT_EQ(SildaValue(*page.Document, "VetaZ/@kc_castka"), "(none)");
    EXPECT_EQ(SildaValue(*page.Document, "VetaD/@kc_zalcelk"), "(none)");
}

// The stored value is digits alone and the slash is display: "112" reads as "1/12" once the line
// has an engine volume. Three axles without a weight do not make a tax base, so the second line
// keeps "112".
TEST(TSildaVozidlaBlank2021, MonthsCellsShowTheirSlashOnlyWithATaxBase)
{
    TVehicles page = VehiclesPage(QStringLiteral("<VetaD/><VetaO spz=\"A1\" objemmot=\"1998\" md_dpovin1=\"112\"/>"
                                                 "<VetaO spz=\"A2\" p_naprav=\"3\" md_dpovin1=\"112\"/>"));
    const QList<TBlankTableLine*>& lines = page.Blank->Table().Lines();
    TBlankCustomEdit& withBase = page.Blank->Cell(*lines.at(0), "edtMdDpovin1");
    TBlankCustomEdit& axlesOnly = page.Blank->Cell(*lines.at(1), "edtMdDpovin1");
    EXPECT_EQ(withBase.Text(), "1/12");
    EXPECT_EQ(axlesOnly.Text(), "112");
    // Typed with its slash, stored without it.
    TypeInto(withBase, "2/10");
    EXPECT_EQ(withBase.GetValue(), "210");
    // Clearing the engine volume takes the tax base away, and the months cell of the same line
    // must drop its slash at once while keeping its digits.
    TypeInto(page.Blank->Cell(*lines.at(0), "edtObjemMot"), "");
    EXPECT_EQ(withBase.Text(), "210");
}

// The saved sum depends on how the cells are read. Without a tax base they are plain months, 3 + 5
// = 8. With one, the last two digits stand behind the slash and do not count: 312 is 3/12 and 105
// is 1/05, giving 3 + 1 = 4. With no months entered, the stale 7 has to go.
TEST(TSildaVozidlaBlank2021, SavingALineWritesItsExemptedMonths)
{
    struct TCase
    {
        const char* Name;
        const char* Line;
        const char* Months;
    };
    const TCase cases[] = {
        {"no tax base", "md_osvob1=\"3\" md_osvob3=\"5\"", "8"},
        {"engine volume", "objemmot=\"1998\" md_osvob1=\"312\" md_osvob2=\"105\"", "4"},
        {"axles and weight", "p_naprav=\"2\" hmotnost=\"12.00\" md_osvob1=\"312\"", "3"},
        {"none", "objemmot=\"1998\" md_osvob=\"7\"", "(none)"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TVehicles page = VehiclesPage(QStringLiteral("<VetaD/><VetaO spz=\"A1\" %1/>").arg(QLatin1String(test.Line)));
        page.Blank->SaveData();
        EXPECT_EQ(SildaValue(*page.Document, "VetaO/@md_osvob"), test.Months);
    }
}

// The upper year limit depends on the kind: 2031 is already too late for the 2016 kind, whereas
// the 2021 kind accepts 2055 and refuses 2056.
TEST(TSildaVozidlaBlank2021, FirstRegistrationOutOfRangeIsReported)
{
    struct TCase
    {
        const QString& Kind;
        const char* Line;
        const char* Field;
    };
    const TCase cases[] = {
        {Silda2021, "d_regrok=\"1899\"", "První registrace vozidla - rok"},
        {Silda2021, "d_regrok=\"2056\"", "První registrace vozidla - rok"},
        {Silda2016, "d_regrok=\"2031\"", "První registrace vozidla - rok"},
        {Silda2021, "d_regmes=\"0\"", "První registrace vozidla - měsíc"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Line);
        TVehicles page = VehiclesPage(QStringLiteral("<VetaD/><VetaO spz=\"A1\" %1/>").arg(QLatin1String(test.Line)),
                                      test.Kind);
        // Only the field's name is searched for in the joined reports, so the wording around it
        // and other reports about the sparse record do not matter.
        EXPECT_TRUE(Joined(page.Reports()).contains(QString::fromUtf8(test.Field))) << Joined(page.Reports()).toStdString();
    }
    TVehicles fine = VehiclesPage(QStringLiteral("<VetaD/><VetaO spz=\"A1\" d_regrok=\"2055\" d_regmes=\"12\"/>"));
    EXPECT_FALSE(Joined(fine.Reports()).contains("První registrace")) << Joined(fine.Reports()).toStdString();
}

// The older layout splits the plate into seven characters and a supplement cell; from the 2016
// kind on, eight characters fit and the supplement is gone. Asking Cell for an absent name throws,
// which is how its absence is proved.
TEST(TSildaVozidlaBlank2015, ThePlateTakesSevenCharactersAndASupplement)
{
    TVehicles page = VehiclesPage(QStringLiteral("<VetaD/><VetaO/>"), Silda2015);
    const TBlankTableLine& line = *page.Blank->Table().Lines().first();
    auto& plate = static_cast<TBlankTextEdit&>(page.Blank->Cell(line, "edtSpz"));
    EXPECT_EQ(plate.MaxEnabledLength(), 7);
    EXPECT_EQ(page.Blank->Cell(line, "edtDoplnspz").XPath(), "@doplnspz");
    TVehicles later = VehiclesPage(QStringLiteral("<VetaD/><VetaO/>"), Silda2016);
    EXPECT_EQ(static_cast<TBlankTextEdit&>(later.Blank->Cell(*later.Blank->Table().Lines().first(), "edtSpz"))
                  .MaxEnabledLength(),
              8);
    EXPECT_THROW(later.Blank->Cell(*later.Blank->Table().Lines().first(), "edtDoplnspz"), EPureError);
}

// Tests the years at the edges of each period: 2016 and 2020 pass for the 2016 kind, 2015 and 2021
// do not. An empty year draws none of these warnings.
TEST(TSildaHeaderBlank2015, TheYearMustFitTheKind)
{
    const QString only2021 = QStringLiteral("Tento formulář lze použít pouze pro období za rok 2021 (pro jiné období "
                                            "zvolte odpovídající formulář).");
    const QString only2015 =
        QStringLiteral("Tento formulář lze použít pouze pro rok 2015 (pro jiné období zvolte odpovídající formulář).");
    const QString from2016 = QStringLiteral("Tento formulář lze použít pouze pro období od roku 2016 do 2020 (pro jiné "
                                            "období zvolte odpovídající formulář).");
    struct TCase
    {
        const QString& Kind;
        const char* Year;
        const QString* Warning;
    };
    const TCase cases[] = {
        {Silda2021, "2021", nullptr}, {Silda2021, "2022", &only2021}, {Silda2015, "2015", nullptr},
        {Silda2015, "2016", &only2015}, {Silda2015, "", nullptr},     {Silda2016, "2016", nullptr},
        {Silda2016, "2020", nullptr}, {Silda2016, "2021", &from2016}, {Silda2016, "2015", &from2016},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Kind.toStdString() + " " + test.Year);
        const QString records = QStringLiteral("<VetaD rok=\"%1\"/>").arg(QLatin1String(test.Year));
        // The 2021 kind has a header class of its own, while 2015 and 2016 share one, so this
        // shared class must tell the two periods apart.
        const QStringList reports = test.Kind == Silda2021
                                        ? HeaderPage<TSildaHeaderBlank2021>(test.Kind, records).Reports()
                                        : HeaderPage<TSildaHeaderBlank2015>(test.Kind, records).Reports();
        // All three warnings are looked for in each case, so a text belonging to another kind
        // fails too. The comparison is by address; a null Warning matches none and demands that
        // all three be absent.
        for (const QString* warning : {&only2021, &only2015, &from2016})
            EXPECT_EQ(reports.contains(*warning), warning == test.Warning) << Joined(reports).toStdString();
    }
}

// An account number and its bank code need each other, in either direction, and the pair with
// suffix _2 follows the same rule as the first one.
TEST(TSildaHeaderBlank2015, ABankAccountIsFilledWholeOrNotAtAll)
{
    struct TCase
    {
        const char* Subject;
        const char* Warning;
    };
    const TCase cases[] = {
        {"c_komds=\"123456\"", "Je vyplněna položka Bankovní účet a není vyplněna položka Kód banky."},
        {"c_komds_2=\"123456\" k_bank_2=\"0800\"", nullptr},
        {"k_bank_2=\"0800\"", "Je vyplněna položka Kód banky a není vyplněna položka Bankovní účet."},
        {"", nullptr},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Subject);
        const QStringList reports =
            HeaderPage<TSildaHeaderBlank2015>(
                Silda2016, QStringLiteral("<VetaD rok=\"2017\"/><VetaP %1/>").arg(QLatin1String(test.Subject)))
                .Reports();
        // The sparse subject may bring other reports, so just those with this opening are kept.
        // Comparing the whole list then also rejects a second warning for the same pair.
        QStringList accounts;
        for (const QString& report : reports)
            if (report.startsWith(u"Je vyplněna položka"))
                accounts << report;
        EXPECT_EQ(accounts, test.Warning ? QStringList{QString::fromUtf8(test.Warning)} : QStringList())
            << Joined(reports).toStdString();
    }
}

TEST(TSildaHeaderBlank2015, TheOlderHeadersHaveTheirOwnFields)
{
    auto header2021 = HeaderPage<TSildaHeaderBlank2021>(Silda2021, QStringLiteral("<VetaD rok=\"2021\"/>"));
    EXPECT_EQ(header2021.Field<TBlankTextEdit>("edtRodnePr").XPath(), "VetaP/@rodnepr");
    auto header2015 = HeaderPage<TSildaHeaderBlank2015>(Silda2015, QStringLiteral("<VetaD rok=\"2015\"/>"));
    // findChild returns null for an unknown name, which suits a check for absence; Field hands out
    // a reference and has no such answer.
    EXPECT_EQ(header2015.Blank->Box().findChild<TBlankItem*>("edtEmail"), nullptr);
    EXPECT_EQ(header2015.Blank->Box().findChild<TBlankItem*>("edtIdDats"), nullptr);
    EXPECT_EQ(header2015.Field<TBlankTextEdit>("edtCFaxu").XPath(), "VetaP/@c_faxu");
    // The supplement of a legal person's name belongs to a legal person.
    auto natural = HeaderPage<TSildaHeaderBlank2015>(
        Silda2015, QStringLiteral("<VetaD rok=\"2015\"/><VetaP typ_ds=\"F\" dodobchjm=\"a.s.\"/>"));
    EXPECT_TRUE(natural.Reports().contains("Položka Dodatek obchodního jména se vyplňuje jen pro právnickou osobu."))
        << Joined(natural.Reports()).toStdString();
}
