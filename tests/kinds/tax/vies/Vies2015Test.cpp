/*
 * Covers the VAT recapitulative statement for 2015 to 2019: how its kind is recognised, how the
 * document orders and totals its rows, how the header and lines pages show and check them, and how
 * the tools edit them. Documents are loaded from short XML records, and pages are opened at
 * locations the document itself supplies. Reports come either from one page or from a check of the
 * whole document, since some rules belong to no single page.
 */
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindList.h"
#include "formengine/TBlankButton.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/tax/vies/TViesDocument2015.h"
#include "kinds/tax/vies/TViesHeaderBlank2015.h"
#include "kinds/tax/vies/TViesLinesBlank2015.h"
#include "kinds/tax/vies/TViesResponse.h"
#include "kinds/tax/vies/TViesTools2015.h"
#include "tests/kinds/tax/TaxPage.h"
#include "tests/kinds/tax/vies/ViesTestKinds.h"

#include <gtest/gtest.h>

namespace {

TXmlDocument Xml(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test's XML does not load: ") + text);
    return xml;
}

PureRef<TViesDocument> Load2015(const QString& records)
{
    return LoadViesDocument(records, Vies2015);
}

// Caption and hint of every page below the document's own location, in the
// contents tree or in the page-by-page check.
QStringList Pages(TViesDocument& document, TLocationListMode mode)
{
    // The verification list is asked for without a parent. Other modes first take the top item of
    // the list and then ask for what lies below it; the copy keeps that location alive after the
    // temporary list is gone.
    PureRef<YLocation> parent;
    if (mode != lmVerification)
        parent = document.GetLocationList(mode, nullptr)->GetItem(0)->CopyLocation();
    const PureRef<YLocationList> pages = document.GetLocationList(mode, parent.get());
    QStringList texts;
    for (int i = 0; i < pages->GetCount(); ++i)
        texts << pages->GetItem(i)->GetCaption() + u'|' + pages->GetItem(i)->GetHint();
    return texts;
}

// Checks the whole document and not one page, and gives each report as its place and text joined
// by a bar.
QStringList Warnings(TViesDocument& document)
{
    TFormPageList pages;
    TDocumentReportList reports;
    document.VerifyDocument(nullptr, pages, reports);
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << reports.Items(i).Place + u'|' + reports.Items(i).Text;
    return texts;
}

using TLines = TTaxPage<TViesDocument, TViesLinesBlank2015>;
using THeader = TTaxPage<TViesDocument, TViesHeaderBlank2015>;

TLines LinesPage(PureRef<TViesDocument> document, int page)
{
    // The document finds a page by the index of a row on it, so the page number is multiplied by
    // the rows per page: page 1 starts at row 40. The location is taken before the document is
    // moved away in the next line.
    const PureRef<YLocation> location = document->GetLinesPageLocation(page * TViesDocument::LinesPerPage);
    return TLines(std::move(document), location, &RegisterViesPages, [](TViesLinesBlank2015&) {});
}

THeader HeaderPage(const QString& records)
{
    PureRef<TViesDocument> document = Load2015(records);
    const PureRef<YLocation> location = document->GetHeaderPageLocation();
    return THeader(document, location, &RegisterViesPages, [](TViesHeaderBlank2015&) {});
}

// The first label among the row's controls is taken as its number, so no other label may come
// before it.
QString RowNumber(const TBlankTableLine& line)
{
    for (TBlankItem* control : line.Controls.Items())
        if (auto* label = dynamic_cast<TBlankLabel*>(control))
            return label->Caption();
    return QStringLiteral("(none)");
}

const QString PeriodWarning = QStringLiteral("Tento formulář lze použít pouze pro období od roku 2015 do 2019 (pro "
                                             "jiné období zvolte odpovídající formulář).");

} // namespace

TEST(Vies2015Kind, TakesTheYears2015To2019WithItsOwnDocumentPagesAndTools)
{
    RegisterViesKinds();
    constexpr auto This = TKindRecognition::ThisKind;
    constexpr auto Other = TKindRecognition::ThisFormOtherPeriod;
    constexpr auto Not = TKindRecognition::NotThisForm;
    // Both end years belong to the kind. Another year, or none, is the same form for another
    // period. The last case has a fitting year in another form element, which shows that the
    // element counts before the year.
    const std::pair<const char*, TKindRecognition> cases[] = {
        {"<Pisemnost><DPHSHV><VetaD rok=\"2014\"/></DPHSHV></Pisemnost>", Other},
        {"<Pisemnost><DPHSHV><VetaD rok=\"2015\"/></DPHSHV></Pisemnost>", This},
        {"<Pisemnost><DPHSHV><VetaD rok=\"2019\"/></DPHSHV></Pisemnost>", This},
        {"<Pisemnost><DPHSHV><VetaD rok=\"2020\"/></DPHSHV></Pisemnost>", Other},
        {"<Pisemnost><DPHSHV><VetaD/></DPHSHV></Pisemnost>", Other},
        {"<Pisemnost><DPHDP3><VetaD rok=\"2017\"/></DPHDP3></Pisemnost>", Not},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ViesKind2015Instance()->RecogniseDocument(Xml(QString::fromUtf8(text))), expected) << text;

    const PureRef<TKind> kind = ViesKind2015Instance();
    EXPECT_EQ(kind->GetFullTitle(), "Souhrnné hlášení k DPH (od 2015 do 2019)");
    EXPECT_EQ(kind->GetKindFamilyCode(), 502);
    EXPECT_TRUE(kind->Row().Offered);
    const PureRef<YDocument> document = kind->CreateDocument();
    auto* statement = document->AsObject<TViesDocument2015>();
    ASSERT_TRUE(statement);
    EXPECT_EQ(statement->HeaderPageClass(), PureClassOf<TViesHeaderBlank2015>());
    EXPECT_EQ(statement->LinesPageClass(), PureClassOf<TViesLinesBlank2015>());
    EXPECT_TRUE(kind->CreateTools()->AsObject<TViesTools2015>());
    // The authority's pages of 20 rows become the program's pages of 40.
    PureRef<YReceivedData> data = kind->CreateResponse();
    auto* response = data->AsObject<TViesResponse>();
    ASSERT_TRUE(response);
    // Page 3, row 7 in pages of 20 is row 2 * 20 + 7 = 47 of the statement, which is page 2, row 7
    // in pages of 40. Page 4, row 7 is row 67, so page 2, row 27.
    response->SetEpoReply(QByteArrayLiteral("<Chyby><Chyba><Text>Strana 3, Řádek 7: T</Text></Chyba>"
                                            "<Chyba><Text>Strana 4, Řádek 7: T</Text></Chyba></Chyby>"));
    EXPECT_EQ(response->GetFormErrorTexts(), QStringList({"Řádky hlášení (strana 2, řádek 7):  T",
                                                          "Řádky hlášení (strana 2, řádek 27):  T"}));
}

TEST(TViesDocument2015, LoadingSortsStablyRenumbersAndTotals)
{
    // The rows come in out of order, with C and D sharing page 1, row 1, and with two values that
    // are not whole numbers, so sorting, renumbering and totals are all put to the test by one
    // document.
    const PureRef<TViesDocument> document = Load2015(QStringLiteral(
        R"(<VetaD/><VetaR c_vat="A" por_c_stran="2" c_rad="1" pln_pocet="1" pln_hodnota="9000000000"/>)"
        R"(<VetaR c_vat="B" por_c_stran="1" c_rad="20" pln_pocet="2" pln_hodnota="9000000000"/>)"
        R"(<VetaR c_vat="C" por_c_stran="1" c_rad="1" pln_pocet="x" pln_hodnota="12.5"/>)"
        R"(<VetaR c_vat="D" por_c_stran="1" c_rad="1" pln_pocet="3" pln_hodnota="1"/>)"));
    // Rows are ordered by page and then by row. C and D tie and keep the order they were loaded
    // in, B follows as row 20 of page 1, and A from page 2 comes last.
    EXPECT_EQ(ViesLineValues(*document, QStringLiteral("c_vat")).join(u' '), "C D B A");
    EXPECT_EQ(ViesLineValues(*document, QStringLiteral("c_rad")).join(u' '), "1 2 3 4");
    EXPECT_EQ(ViesHeaderValue(*document, QStringLiteral("poc_radku")), "4");
    EXPECT_EQ(ViesHeaderValue(*document, QStringLiteral("poc_stran")), "1");
    // 1 + 2 + 3 = 6: the "x" of row C counts as nothing and does not spoil the total.
    EXPECT_EQ(ViesHeaderValue(*document, QStringLiteral("pln_poc_celk")), "6");
    // 9000000000 twice and 1 make 18000000001, so the 12.5 of row C is left out and not rounded.
    // The sum is also beyond the range of 32 bits.
    EXPECT_EQ(ViesHeaderValue(*document, QStringLiteral("suma_pln")), "18000000001");
    // A loaded statement keeps its header codes; a new one gets them.
    EXPECT_EQ(ViesHeaderValue(*document, QStringLiteral("k_uladis")), "(none)");
    const PureRef<TViesDocument> fresh = NewViesDocument(Vies2015);
    // The codes are written by InitNew, not by making the document, so a new statement needs this
    // call.
    fresh->InitNew();
    EXPECT_EQ(ViesHeaderValue(*fresh, QStringLiteral("k_uladis")), "DPH");
    EXPECT_EQ(ViesHeaderValue(*fresh, QStringLiteral("dokument")), "SHV");
}

TEST(TViesDocument2015, ItsPagesAreCaptionedByNumberOnceTheyAreMoreThanOne)
{
    // One row more than a page of 40 holds, which makes two lines pages. The header page counts as
    // page 1 in the hints, so the lines start at page 2.
    const PureRef<TViesDocument> many = Load2015(QStringLiteral("<VetaD/><VetaP/>") + ViesLines(41));
    EXPECT_EQ(ViesHeaderValue(*many, QStringLiteral("poc_radku")), "41");
    EXPECT_EQ(ViesHeaderValue(*many, QStringLiteral("poc_stran")), "2");
    EXPECT_EQ(Pages(*many, lmContents),
              QStringList({"Daňový subjekt|str. 1", "Řádky hlášení 1|str. 2", "Řádky hlášení 2|str. 3"}));

    const PureRef<TViesDocument> empty = Load2015(QStringLiteral("<VetaD/><VetaP/>"));
    EXPECT_EQ(Pages(*empty, lmContents), QStringList({"Daňový subjekt|str. 1", "Řádky hlášení|str. 2"}));
    // A statement without rows has its lines page in the contents, but not in the page-by-page
    // check. The missing row is therefore reported by the check of the whole document below.
    EXPECT_EQ(Pages(*empty, lmVerification), QStringList({"Daňový subjekt|str. 1"}));
    EXPECT_EQ(Warnings(*empty), QStringList({"Řádky hlášení|Hlášení musí obsahovat alespoň jeden řádek."}));
}

TEST(TViesLinesBlank2015, FortyFiveRowsShowOnTwoNumberedPages)
{
    PureRef<TViesDocument> document =
        Load2015(QStringLiteral("<VetaD/><VetaP/>") + ViesLines(45, QStringLiteral("pln_pocet=\"1\" pln_hodnota=\"10\"")));
    TLines first = LinesPage(document, 0);
    EXPECT_EQ(first.Field<TBlankLabel>("lblPorCStrany").Caption(), "1 / 2");
    EXPECT_EQ(RowNumber(*first.Blank->Table().Lines().last()), "40");
    // Another page follows, so new rows are not offered here.
    EXPECT_FALSE(first.Field<TBlankButton>("btnNewLine").Wanted());
    TLines second = LinesPage(document, 1);
    EXPECT_EQ(second.Field<TBlankLabel>("lblPorCStrany").Caption(), "2 / 2");
    ASSERT_EQ(second.Blank->Table().GetLineCount(), 5);
    // Rows are numbered afresh on each page: the 45th row of the statement is row 5 of page 2.
    EXPECT_EQ(RowNumber(*second.Blank->Table().Lines().last()), "5");
    EXPECT_EQ(second.Field<TBlankLabel>("lblSumTitle").Caption(), "Kontrolní součty všech (45) řádků:");
    // 45 rows of 10 make 450. The control totals cover the whole statement, not only the five rows
    // of this page.
    EXPECT_EQ(second.Field<TBlankLabel>("lblPlnHodnotaSum").Caption(), "450");

    // Without rows there is still one page to open, counted as 1 / 1, and it offers the button for
    // adding the first row.
    TLines empty = LinesPage(Load2015(QStringLiteral("<VetaD/><VetaP/>")), 0);
    EXPECT_EQ(empty.Field<TBlankLabel>("lblPorCStrany").Caption(), "1 / 1");
    EXPECT_EQ(empty.Field<TBlankLabel>("lblSumTitle").Caption(), "Kontrolní součty řádků:");
    EXPECT_TRUE(empty.Field<TBlankButton>("btnNewLine").Wanted());
}

TEST(TViesLinesBlank2015, TheVatNumberIsCheckedAgainstTheRowsCountry)
{
    struct TCase
    {
        const char* Row;
        bool Refused;
    };
    // A German number has nine digits, so eight are refused. An Austrian one starts with U
    // followed by eight digits, and a British one with nine digits is still accepted.
    const TCase cases[] = {
        {R"(k_stat="DE" c_vat="123456789")", false},
        {R"(k_stat="DE" c_vat="12345678")", true},
        {R"(k_stat="AT" c_vat="U12345678")", false},
        {R"(k_stat="GB" c_vat="123456789")", false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Row);
        // The code, count and value are the same in every case, so only the country and the number
        // can change the outcome.
        TLines page = LinesPage(
            Load2015(QStringLiteral("<VetaD/><VetaP/><VetaR %1 k_pln_eu=\"0\" pln_pocet=\"1\" pln_hodnota=\"1\"/>")
                         .arg(QLatin1String(test.Row))),
            0);
        const QStringList reports = page.Reports();
        // The reports are joined into one text and searched for the item's name, so the exact
        // wording of the refusal is left open.
        EXPECT_EQ(reports.join(u'\n').contains("DIČ pořizovatele zboží"), test.Refused) << reports.join(u'\n').toStdString();
        // No warning about the United Kingdom or Northern Ireland in these years.
        EXPECT_FALSE(reports.join(u'\n').contains("(GB)"));
    }
}

TEST(TViesHeaderBlank2015, TheYearsAre2015To2019AndTheQuarterlyPayerReportsCode3Only)
{
    struct TCase
    {
        const char* Header;
        const char* Code;
        bool Period;
        bool Quarterly;
    };
    // The years 2014 and 2020 lie just outside the period and draw its warning. The two cases of
    // 2019 both have a row with code 0, but only the one with a quarter (ctvrt) is refused; the
    // one with a month (mesic) may use that code.
    const TCase cases[] = {
        {R"(rok="2014" ctvrt="1")", "3", true, false},
        {R"(rok="2015" ctvrt="1")", "3", false, false},
        {R"(rok="2019" ctvrt="4")", "0", false, true},
        {R"(rok="2019" mesic="4")", "0", false, false},
        {R"(rok="2020" mesic="1")", "3", true, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Header);
        // The code stands in a row and not in the header, yet the header page has to report it, so
        // that page's check reads the rows of the document too.
        THeader page = HeaderPage(QStringLiteral("<VetaD %1/><VetaP/><VetaR k_pln_eu=\"%2\"/>")
                                      .arg(QLatin1String(test.Header), QLatin1String(test.Code)));
        const QStringList reports = page.Reports();
        EXPECT_EQ(reports.contains(PeriodWarning), test.Period) << reports.join(u'\n').toStdString();
        EXPECT_EQ(reports.contains("Některé řádky hlášení mají Kód plnění jiný než 3 což je nepřípustné u "
                                   "čtvrtletních plátců."),
                  test.Quarterly)
            << reports.join(u'\n').toStdString();
    }
    // The field takes 2020, the period rule warns about it.
    THeader page = HeaderPage(QStringLiteral("<VetaD rok=\"2021\"/><VetaP/>"));
    // 2021 is beyond what the year field itself takes, so here the report names the field.
    EXPECT_TRUE(page.Reports().join(u'\n').contains("Zdaňovací období - Rok")) << page.Reports().join(u'\n').toStdString();
}

namespace {

// The lines page and the action set over its statement, wired as the editor does.
struct TToolsOnLines
{
    explicit TToolsOnLines(const QString& records) : Page(LinesPage(Load2015(records), 0))
    {
        // The tools work on the same document as the page, and saving goes back through the page,
        // so values in the fields reach the rows a command works with.
        Tools->SetDocument(Page.Document.get());
        Tools->OnSavePage = [this](TKindTools*) { Page.Blank->SaveData(); };
        Tools->OnGoToPage = [this](TKindTools*, bool focusFirst) { FocusFirst = focusFirst; };
    }

    // Gives the path of the location the tools hold after the command. Its end names the control
    // that gets the focus, which is what the tests compare.
    QString Run(int command, YLocation* location)
    {
        Tools->ExecuteCommand(command, location, Page.Blank.get());
        return Tools->Location()->GetPagePath().GetText();
    }

    // Page comes before Tools because the hooks use it: members are destroyed in reverse order, so
    // the tools go first.
    TLines Page;
    PureRef<TViesTools2015> Tools = PureNew<TViesTools2015>();
    // Empty until a command asks to go to a page, which tells a request with false from no request
    // at all.
    std::optional<bool> FocusFirst;
};

} // namespace

TEST(TViesTools2015, TheCommandsFocusTheNewRowsMarkOrTheNeighboursMenu)
{
    // Traced by index: appending gives A, B and an empty row at 2; inserting at 1 gives A, empty,
    // B, empty; deleting row 3, the last, leaves no row after it, so the focus moves back to row
    // 2.
    TToolsOnLines tools(QStringLiteral("<VetaD/><VetaP/><VetaR c_vat=\"A\"/><VetaR c_vat=\"B\"/>"));
    TViesDocument& document = *tools.Page.Document;
    EXPECT_TRUE(tools.Run(ViesAppendLineCommand, nullptr).endsWith("mrkKStorno"));
    EXPECT_EQ(document.FindLineIndex(tools.Tools->Location()), 2);
    EXPECT_EQ(tools.FocusFirst, false);
    EXPECT_TRUE(tools.Run(ViesInsertLineCommand, document.GetLineLocation(1, TViesLinePart::Line).get())
                    .endsWith("mrkKStorno"));
    EXPECT_EQ(ViesLineValues(document, QStringLiteral("c_vat")).join(u','), "A,,B,");
    EXPECT_TRUE(tools.Run(ViesDeleteLineCommand, document.GetLineLocation(3, TViesLinePart::Line).get())
                    .endsWith("LineMenuButton"));
    EXPECT_EQ(document.FindLineIndex(tools.Tools->Location()), 2);
    // The first row is deleted each time round. The loop ends only because the command shortens
    // the statement, and with the last row gone the focus falls to the add button.
    while (document.GetLineCount() > 0)
        tools.Run(ViesDeleteLineCommand, document.GetLineLocation(0, TViesLinePart::Line).get());
    EXPECT_TRUE(tools.Tools->Location()->GetPagePath().GetText().endsWith("btnNewLine"));
    // No tool bar action of its own.
    EXPECT_THROW(tools.Tools->Action(QStringLiteral("edtNewLine")), EPureError);
}
