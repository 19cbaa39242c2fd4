/*
 * Checks the statement's form pages: the tables of sections B and C with their sums and row
 * commands, and the subject page with its rules. A helper loads XML into a document, picks the
 * location of one page and builds a TTaxPage over it; the test then reads fields, types into cells
 * or collects the warnings with Reports(). For commands, TToolsOnSection joins such a page to the
 * tools, and the result is read from the document's tables and from the location the tools end up
 * at. Page and line indexes start at 0, while the row numbers shown start at 1.
 */
#include "formengine/TBlankButton.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/tax/vies/TViesOddilBlanks2020.h"
#include "kinds/tax/vies/TViesSubjektBlank2020.h"
#include "kinds/tax/vies/TViesTools2020.h"
#include "tests/kinds/tax/TaxPage.h"
#include "tests/kinds/tax/vies/ViesTestKinds.h"

#include <gtest/gtest.h>

namespace {

using TSectionB = TTaxPage<TViesDocument2020, TViesOddilBBlank2020>;
using TSectionC = TTaxPage<TViesDocument2020, TViesOddilCBlank2020>;
using TSubjectPage = TTaxPage<TViesDocument2020, TViesSubjektBlank2020>;

// The table must belong to the document passed with it, and page must be an index into its page
// locations. A section without rows still has page 0, as the test of an empty section C relies on.
template <class Page>
TTaxPage<TViesDocument2020, Page> SectionPage(PureRef<TViesDocument2020> document, YTableManager& table, int page)
{
    // The location is copied because the list it comes from is a temporary that ends with this
    // statement.
    const PureRef<YLocation> location = table.GetPageLocations(false, QString())->GetItem(page)->CopyLocation();
    return TTaxPage<TViesDocument2020, Page>(std::move(document), location, &RegisterViesPages, [](Page&) {});
}

TSectionB SectionB(const PureRef<TViesDocument2020>& document, int page)
{
    return SectionPage<TViesOddilBBlank2020>(document, document->GetSectionBTable(), page);
}

TSectionC SectionC(const PureRef<TViesDocument2020>& document, int page)
{
    return SectionPage<TViesOddilCBlank2020>(document, document->GetSectionCTable(), page);
}

// The records may include section B rows as well, because one of the subject page's rules depends
// on their supply codes.
TSubjectPage Subject(const QString& records)
{
    PureRef<TViesDocument2020> document = LoadViesDocument2020(records);
    const PureRef<YLocation> location = document->GetSubjectLocation();
    return TSubjectPage(document, location, &RegisterViesPages, [](TViesSubjektBlank2020&) {});
}

// Takes the caption of the first label among the line's controls, so the row number has to stand
// before any other label. A line without a label gives "(none)", which makes the comparison fail
// with a readable value.
QString RowNumber(const TBlankTableLine& line)
{
    for (TBlankItem* control : line.Controls.Items())
        if (auto* label = dynamic_cast<TBlankLabel*>(control))
            return label->Caption();
    return QStringLiteral("(none)");
}

// One footer control, the button that adds a line, stands for the whole footer. The word template
// in the call is required because the type of page depends on the template parameters.
template <class Doc, class Page>
bool FooterShown(TTaxPage<Doc, Page>& page)
{
    return page.template Field<TBlankButton>("btnNewLine").Wanted();
}

// The section page and the tools over its statement, wired as the editor does.
template <class Page>
struct TToolsOnSection
{
    explicit TToolsOnSection(TTaxPage<TViesDocument2020, Page> page) : Shown(std::move(page))
    {
        // The tools work on the very document the page shows, so what a command changes can be
        // read back through Shown.Document.
        Tools->SetDocument(Shown.Document.get());
        // The handler captures this, so the object must stay where it was built; a copy or a moved
        // object would still call into the old one. The tests create it as a local variable and
        // never pass it on.
        Tools->OnSavePage = [this](TKindTools*) { Shown.Blank->SaveData(); };
    }

    // The location is needed just for the duration of the call, so a caller can pass the pointer
    // of a temporary reference, which lives until the call returns.
    void Run(int command, YLocation* location) { Tools->ExecuteCommand(command, location, Shown.Blank.get()); }

    // Declared before Tools, so the page and its document are destroyed after the tools that were
    // given a pointer to the document.
    TTaxPage<TViesDocument2020, Page> Shown;
    PureRef<TViesTools2020> Tools = PureNew<TViesTools2020>();
};

const QString Head2021 = QStringLiteral("<VetaD rok=\"2021\" mesic=\"1\"/><VetaP/>");

// Compares whole texts, not parts of them, so an expected warning has to be spelled out in full,
// with its final full stop.
bool Contains(const QStringList& reports, const QString& text)
{
    return reports.contains(text);
}

} // namespace

// The row numbers shown run through the whole section, 41 to 80 on the second page, and do not
// restart as the stored c_rad does. Every page works out the sums of all 85 rows, 85 * 2 = 170 and
// 85 * 1000 = 85 000, though the labels are visible on the last page alone.
TEST(TViesOddilBBlank2020, EightyFiveRowsShowAsPagesOfFortyWithTheFooterOnTheLast)
{
    PureRef<TViesDocument2020> document =
        LoadViesDocument2020(Head2021 + ViesRecords("VetaR", 85, "pln_pocet=\"2\" pln_hodnota=\"1000\""));
    // For each page: the number of lines, the first row number and the last one.
    const int shown[][3] = {{40, 1, 40}, {40, 41, 80}, {5, 81, 85}};
    for (int page = 0; page < 3; ++page) {
        TSectionB section = SectionB(document, page);
        const TBlankDynamicTable& table = section.Blank->Table();
        ASSERT_EQ(table.GetLineCount(), shown[page][0]) << page;
        EXPECT_EQ(RowNumber(*table.Lines().first()), QString::number(shown[page][1])) << page;
        EXPECT_EQ(RowNumber(*table.Lines().last()), QString::number(shown[page][2])) << page;
        EXPECT_EQ(FooterShown(section), page == 2) << page;
        EXPECT_EQ(section.Field<TBlankLabel>("lblPlnPocetSum").IsVisible(), page == 2) << page;
        EXPECT_FALSE(section.Field<TBlankLabel>("lblNoLines").IsVisible()) << page;
        EXPECT_EQ(section.Field<TBlankLabel>("lblPlnPocetSum").Caption(), "170") << page;
        EXPECT_EQ(section.Field<TBlankLabel>("lblPlnHodnotaSum").Caption(), "85 000") << page;
    }
}

TEST(TViesOddilBBlank2020, CheckSumsAgreeForStoredAndShownAmounts)
{
    // Forty full rows, exactly one page. An extra row put before them lands on the first page and
    // is read as stored; put after them it becomes row 41, the one line shown on the page under
    // test.
    const QString filled = ViesRecords("VetaR", 40, "pln_pocet=\"1\" pln_hodnota=\"10\"");
    struct TCase
    {
        const char* name;
        QString rows;
        const char* count;
        const char* value;
    };
    // The counts add up to 40 * 1 + 1 = 41 and the values to 40 * 10 = 400, or 405 with the extra
    // 5. A missing amount adds nothing, but one that is not a whole number empties the caption of
    // its own sum, and the other sum is still shown.
    const TCase cases[] = {
        // Rows 41 and on are shown; the first page's rows are read as stored.
        {"empty amount elsewhere", QStringLiteral("<VetaR pln_pocet=\"1\"/>") + filled, "41", "400"},
        {"decimal amount elsewhere", QStringLiteral("<VetaR pln_pocet=\"1\" pln_hodnota=\"12.5\"/>") + filled, "41", ""},
        {"decimal amount shown", filled + QStringLiteral("<VetaR pln_pocet=\"1\" pln_hodnota=\"12.5\"/>"), "41", ""},
        {"text amount shown", filled + QStringLiteral("<VetaR pln_pocet=\"x\" pln_hodnota=\"5\"/>"), "", "405"},
    };
    for (const TCase& c : cases) {
        // Page index 1 is the second page, which holds row 41 alone.
        TSectionB page = SectionB(LoadViesDocument2020(Head2021 + c.rows), 1);
        EXPECT_EQ(page.Field<TBlankLabel>("lblPlnPocetSum").Caption(), c.count) << c.name;
        EXPECT_EQ(page.Field<TBlankLabel>("lblPlnHodnotaSum").Caption(), c.value) << c.name;
    }
}

TEST(TViesOddilBBlank2020, TypingAnAmountRecomputesTheSums)
{
    TSectionB page = SectionB(LoadViesDocument2020(Head2021 + ViesRecords("VetaR", 2, "pln_pocet=\"1\"")), 0);
    const TBlankTableLine& line = *page.Blank->Table().Lines().first();
    // The second row keeps its stored 1, so the sum becomes 1500000 + 1, shown with its thousands
    // grouped.
    TypeInto(page.Blank->Cell(line, QStringLiteral("edtPlnPocet")), QStringLiteral("1500000"));
    EXPECT_EQ(page.Field<TBlankLabel>("lblPlnPocetSum").Caption(), "1 500 001");
    // A fraction is not accepted as a value, so the sum has no result at all: the caption is empty
    // and SupplyValueSum gives nullopt instead of a partial total.
    TypeInto(page.Blank->Cell(line, QStringLiteral("edtPlnHodnota")), QStringLiteral("2,5"));
    EXPECT_EQ(page.Field<TBlankLabel>("lblPlnHodnotaSum").Caption(), "");
    EXPECT_EQ(page.Blank->SupplyValueSum(), std::nullopt);
}

// A loaded statement without section C records is a valid state: the page opens with no lines,
// shows the "no lines" label and still offers the button to add one.
TEST(TViesTableBlank2020, AnEmptySectionSaysSoAndTheAddCommandGivesLineOne)
{
    TToolsOnSection<TViesOddilCBlank2020> tools(SectionC(LoadViesDocument2020(Head2021), 0));
    EXPECT_EQ(tools.Shown.Blank->Table().GetLineCount(), 0);
    EXPECT_TRUE(tools.Shown.Field<TBlankLabel>("lblNoLines").IsVisible());
    EXPECT_TRUE(FooterShown(tools.Shown));

    tools.Run(ViesAddLineCommand2020, tools.Shown.Blank->CurrentLocation());
    EXPECT_EQ(tools.Shown.Document->GetSectionCTable().GetLineCount(), 1);
    EXPECT_TRUE(tools.Shown.Document->IsEdited());
    // The new row is checked on a second page built over the same document, so it must have
    // reached the document and not just the first page's controls.
    TSectionC again = SectionC(tools.Shown.Document, 0);
    ASSERT_EQ(again.Blank->Table().GetLineCount(), 1);
    EXPECT_EQ(RowNumber(*again.Blank->Table().Lines().first()), "1");
    EXPECT_FALSE(again.Field<TBlankLabel>("lblNoLines").IsVisible());
}

// After a deletion the focus goes to the row that moved into the gap, or to the new last row if
// the last one was deleted. Of three rows, deleting index 2 leads to row 1 and deleting index 0
// leads to row 0. When no row is left, the focus goes to the button that adds one; that place
// belongs to no row, hence the index -1.
TEST(TViesTableBlank2020, DeletingMovesTheFocusToWhatIsLeft)
{
    struct TCase
    {
        int rows;
        int deleted;
        int focusedRow;
        const char* control;
    };
    const TCase cases[] = {
        {1, 0, -1, "btnNewLine"},
        {3, 2, 1, "LineMenuButton"},
        {3, 0, 0, "LineMenuButton"},
    };
    for (const TCase& c : cases) {
        TToolsOnSection<TViesOddilBBlank2020> tools(
            SectionB(LoadViesDocument2020(Head2021 + ViesRecords("VetaR", c.rows)), 0));
        YTableManager& table = tools.Shown.Document->GetSectionBTable();
        tools.Run(ViesDeleteLineCommand2020, table.GetLineLocation(c.deleted, QString()).get());
        EXPECT_EQ(table.GetLineCount(), c.rows - 1) << c.rows;
        EXPECT_EQ(table.IndexOfLocation(tools.Tools->Location()), c.focusedRow) << c.rows;
        // The page path ends with the name of the focused control, which tells the line's menu
        // button from the footer button.
        EXPECT_TRUE(tools.Tools->Location()->GetPagePath().GetText().endsWith(QLatin1String(c.control))) << c.rows;
    }
}

TEST(TViesTableBlank2020, InsertGoesBeforeTheRowAndSavesTheShownPageFirst)
{
    TToolsOnSection<TViesOddilBBlank2020> tools(
        SectionB(LoadViesDocument2020(Head2021 + ViesRecords("VetaR", 2)), 0));
    // The number is typed into the second row and not saved by the test. The command itself has to
    // save the page before it shifts the rows.
    TypeInto(tools.Shown.Blank->Cell(*tools.Shown.Blank->Table().Lines()[1], QStringLiteral("edtCVat")),
             QStringLiteral("123456789"));
    YTableManager& table = tools.Shown.Document->GetSectionBTable();
    tools.Run(ViesInsertLineCommand2020, table.GetLineLocation(1, QString()).get());
    ASSERT_EQ(table.GetLineCount(), 3);
    // The new empty row took index 1 and the typed number moved with its own row to index 2. A
    // number at index 1, or none at all, would mean the page was saved too late or not at all.
    EXPECT_EQ(ViesRecordValues(*tools.Shown.Document, "VetaR", "c_vat"), QStringList({"", "", "123456789"}));
    EXPECT_EQ(table.IndexOfLocation(tools.Tools->Location()), 1);
}

// The two country codes split at the turn of the year: GB is accepted up to 2020 and XI from 2021.
// Each pair of year and code is tried in both sections, since both tables must keep the rule.
TEST(TViesTableBlank2020, GreatBritainAndNorthernIrelandBelongToTheirYears)
{
    const QString gb = QStringLiteral("Kód Velké Británie (GB) lze zadat pouze pro zdaňovací období do roku 2020.");
    const QString xi = QStringLiteral("Kód Severního Irska (XI) lze zadat pouze pro zdaňovací období od roku 2021.");
    struct TCase
    {
        int year;
        const char* country;
        QString warning;
    };
    const TCase cases[] = {{2021, "GB", gb}, {2020, "XI", xi}, {2020, "GB", QString()}, {2021, "XI", QString()}};
    for (const TCase& c : cases) {
        const QString head = QStringLiteral("<VetaD rok=\"%1\" mesic=\"1\"/><VetaP/>").arg(c.year);
        const QString row = QStringLiteral("k_stat=\"%1\"").arg(QLatin1String(c.country));
        for (const QString& record : {QStringLiteral("VetaR"), QStringLiteral("VetaS")}) {
            PureRef<TViesDocument2020> document = LoadViesDocument2020(head + ViesRecords(record, 1, row));
            const QStringList reports = record == u"VetaR" ? SectionB(document, 0).Reports() : SectionC(document, 0).Reports();
            // An allowed pair has an empty warning, which equals neither text, so both messages
            // are then expected to be absent. For a forbidden pair exactly one of them must
            // appear.
            EXPECT_EQ(Contains(reports, gb), c.warning == gb) << c.year << c.country << record.toStdString();
            EXPECT_EQ(Contains(reports, xi), c.warning == xi) << c.year << c.country << record.toStdString();
        }
    }
}

// The former acquirer's VAT number is required with record code 3, must then differ from the
// acquirer's own number, and must be left empty with another code. Each case also lists the
// messages that must not appear, so one mistake is not reported under two of these rules.
TEST(TViesOddilCBlank2020, TheFormerAcquirerBelongsToRecordCodeThree)
{
    const QString onlyThree = QStringLiteral("Položka DIČ původního předpokládaného pořizovatele se vyplňuje jen pokud "
                                             "je Kód záznamu 3.");
    const QString same = QStringLiteral("DIČ předpokládaného pořizovatele se nesmí shodovat s DIČ původního "
                                        "předpokládaného pořizovatele.");
    const QString missing = QStringLiteral("Povinná položka DIČ původního předpokládaného pořizovatele není vyplněna.");
    struct TCase
    {
        const char* row;
        QStringList expected;
        QStringList absent;
    };
    const TCase cases[] = {
        {"k_stat=\"DE\" c_vat=\"123456789\" k_cos=\"2\" c_vat_puv=\"987654321\"", {onlyThree}, {same, missing}},
        {"k_stat=\"DE\" c_vat=\"123456789\" k_cos=\"3\" c_vat_puv=\"123456789\"", {same}, {onlyThree, missing}},
        {"k_stat=\"DE\" c_vat=\"123456789\" k_cos=\"3\"", {missing}, {onlyThree, same}},
        {"k_stat=\"DE\" c_vat=\"123456789\" k_cos=\"3\" c_vat_puv=\"987654321\"", {}, {onlyThree, same, missing}},
        {"k_stat=\"DE\" c_vat=\"123456789\" k_cos=\"1\"", {}, {onlyThree, same, missing}},
    };
    // Just the listed texts are looked for, because the page may report other things about so
    // short a record. On failure the full list of reports is printed.
    for (const TCase& c : cases) {
        const QStringList reports =
            SectionC(LoadViesDocument2020(Head2021 + ViesRecords("VetaS", 1, QString::fromUtf8(c.row))), 0).Reports();
        for (const QString& text : c.expected)
            EXPECT_TRUE(Contains(reports, text)) << c.row << "\n" << reports.join(u'\n').toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(Contains(reports, text)) << c.row << "\n" << text.toStdString();
    }
}

// Covers three rules. The year must be 2020 or later, and 2055 is the last one allowed: 2056
// breaks the upper limit and gives that message, not the one about the period. A missing typ_ds is
// reported. A statement for a quarter must not have section B rows with a supply code other than
// 3, but a row without a code is accepted, and the rule does not apply once a month is filled in
// too.
TEST(TViesSubjektBlank2020, SubjectKindAndPeriodRules)
{
    const QString period = QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2020 (pro jiné období "
                                          "zvolte odpovídající formulář).");
    const QString noKind = QStringLiteral("Není označen typ daňového subjektu.");
    const QString quarterly = QStringLiteral("Některé řádky souhrnného hlášení (Oddíl B) mají Kód plnění jiný než 3 "
                                             "což je nepřípustné u čtvrtletních plátců.");
    struct TCase
    {
        QString records;
        QStringList expected;
        QStringList absent;
    };
    const TCase cases[] = {
        {QStringLiteral("<VetaD rok=\"2019\" mesic=\"1\"/><VetaP/>"), {period, noKind}, {quarterly}},
        {QStringLiteral("<VetaD rok=\"2020\" mesic=\"1\"/><VetaP typ_ds=\"P\"/>"), {}, {period, noKind}},
        {QStringLiteral("<VetaD rok=\"2055\" mesic=\"1\"/><VetaP/>"), {}, {period}},
        {QStringLiteral("<VetaD rok=\"2056\" mesic=\"1\"/><VetaP/>"),
         {QStringLiteral("Položka Zdaňovací období - Rok je větší než je maximální povolená hodnota (2055).")},
         {period}},
        {QStringLiteral("<VetaD rok=\"2021\" ctvrt=\"2\"/><VetaP/><VetaR k_pln_eu=\"0\"/>"), {quarterly}, {}},
        {QStringLiteral("<VetaD rok=\"2021\" ctvrt=\"2\"/><VetaP/><VetaR k_pln_eu=\"3\"/><VetaR/>"), {}, {quarterly}},
        {QStringLiteral("<VetaD rok=\"2021\" ctvrt=\"2\" mesic=\"4\"/><VetaP/><VetaR k_pln_eu=\"0\"/>"), {}, {quarterly}},
    };
    for (const TCase& c : cases) {
        const QStringList reports = Subject(c.records).Reports();
        for (const QString& text : c.expected)
            EXPECT_TRUE(Contains(reports, text)) << c.records.toStdString() << "\n" << reports.join(u'\n').toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(Contains(reports, text)) << c.records.toStdString() << "\n" << text.toStdString();
    }
}

// With no typ_ds both the company name and the surname are out of place, so both are reported. The
// authorised person's surname must not be demanded in that state.
TEST(TViesSubjektBlank2020, NeitherSubjectKindWantsNoNamesAndTheAuthorisedPersonOptional)
{
    const QStringList reports =
        Subject(QStringLiteral("<VetaD rok=\"2021\" mesic=\"1\"/><VetaP zkrobchjm=\"Firma\" prijmeni=\"Novák\"/>"))
            .Reports();
    EXPECT_TRUE(Contains(reports, "Položka Obchodní firma se vyplňuje jen pro právnickou osobu.")) << reports.join(u'\n').toStdString();
    EXPECT_TRUE(Contains(reports, "Položka Fyzická osoba - Příjmení se vyplňuje jen pro fyzickou osobu."));
    EXPECT_FALSE(Contains(reports, "Povinná položka Oprávněná osoba - Příjmení není vyplněna."));
}

// Either the birth date or the adviser number is enough, so the warning appears just when both are
// missing. It is tied to zast_typ "F"; with "P" neither is asked for.
TEST(TViesSubjektBlank2020, ASigningNaturalPersonNeedsABirthDateOrAnAdviserNumber)
{
    const QString either = QStringLiteral("Pokud je podepisující osobou fyzická osoba musí být vyplněna položka "
                                          "Podepisující osoba - Datum narození nebo Podepisující osoba - Evid. číslo "
                                          "daňového poradce.");
    struct TCase
    {
        const char* signer;
        bool warned;
    };
    const TCase cases[] = {
        {"zast_typ=\"F\"", true},
        {"zast_typ=\"F\" zast_dat_nar=\"1.2.1980\"", false},
        {"zast_typ=\"F\" zast_ev_cislo=\"123\"", false},
        {"zast_typ=\"P\"", false},
    };
    for (const TCase& c : cases) {
        const QStringList reports = Subject(QStringLiteral("<VetaD rok=\"2021\" mesic=\"1\"/><VetaP typ_ds=\"F\" %1/>")
                                                .arg(QString::fromUtf8(c.signer)))
                                        .Reports();
        EXPECT_EQ(Contains(reports, either), c.warned) << c.signer << "\n" << reports.join(u'\n').toStdString();
    }
}

TEST(TViesSubjektBlank2020, AStaleWorkplaceIsClearedWhenTheOfficeChanges)
{
    TSubjectPage page = Subject(QStringLiteral("<VetaD rok=\"2021\" mesic=\"1\"/><VetaP/>"));
    auto& office = page.Field<TBlankDictionaryCombo>("cbxCUfo");
    auto& workplace = page.Field<TBlankDictionaryCombo>("cbxCPracufo");
    // Choosing the workplace first also sets the office it belongs to, here 452. That leaves a
    // chosen workplace which the next step can make stale.
    workplace.SelectKey("2108", true);
    EXPECT_EQ(office.GetKey(), "452");
    // Workplace 2108 does not belong to office 451, so its key must be emptied. The list it offers
    // is narrowed to the new office as well, which shows in the group name ending in the office
    // key.
    office.SelectKey("451", true);
    EXPECT_EQ(workplace.GetKey(), "");
    EXPECT_EQ(workplace.DictionaryGroup(), "pracUfo2013|451");
}

TEST(TViesSubjektBlank2020, TheDateOfMakingFollowsThePeriod)
{
    const QString early = QStringLiteral("Datum vyhotovení je před uplynutím zdaňovacího období.");
    struct TCase
    {
        const char* date;
        bool warned;
    };
    // The period is March 2021. Its last day still counts as inside the period, so 31.03.2021 is
    // warned about and 01.04.2021 is the first date accepted.
    const TCase cases[] = {{"31.03.2021", true}, {"01.04.2021", false}, {"15.03.2021", true}};
    for (const TCase& c : cases) {
        const QStringList reports = Subject(QStringLiteral("<VetaD rok=\"2021\" mesic=\"3\" d_poddp=\"%1\"/><VetaP/>")
                                                .arg(QLatin1String(c.date)))
                                        .Reports();
        EXPECT_EQ(Contains(reports, early), c.warned) << c.date;
    }
}
