/*
 * Puts the VIES pages and their action set on real documents and checks what a user would see and
 * do there. The lines page shows forty lines at a time, but its sums run over the whole statement
 * and follow typing before anything is saved. The action set reaches the page through a save
 * callback, changes the document and then exposes the new focus as its location. The header tests
 * open each kind's first page and read the warnings it reports.
 */
#include "formengine/TBlankButton.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/widgets/TTools.h"
#include "kinds/tax/vies/TViesHeaderBlank2005.h"
#include "kinds/tax/vies/TViesHeaderBlank2010.h"
#include "kinds/tax/vies/TViesLinesBlank.h"
#include "kinds/tax/vies/TViesTools.h"
#include "tests/kinds/tax/TaxPage.h"
#include "tests/kinds/tax/vies/ViesTestKinds.h"

#include <gtest/gtest.h>

namespace {

using TLines = TTaxPage<TViesDocument, TViesLinesBlank>;

// The page counts from zero here and is turned into the index of its first line: page 1 starts at
// line index 40.
TLines LinesPage(PureRef<TViesDocument> document, int page)
{
    // The location has to be taken first, because the next statement moves the document away.
    const PureRef<YLocation> location = document->GetLinesPageLocation(page * TViesDocument::LinesPerPage);
    return TLines(std::move(document), location, &RegisterViesPages, [](TViesLinesBlank&) {});
}

// The kind comes from the identifier and the page class from the template argument. Nothing here
// ties the two together, so the caller has to pair them.
template <class Page>
TTaxPage<TViesDocument, Page> HeaderPage(const QString& identifier, const QString& records)
{
    PureRef<TViesDocument> document = LoadViesDocument(records, identifier);
    const PureRef<YLocation> location = document->GetHeaderPageLocation();
    return TTaxPage<TViesDocument, Page>(document, location, &RegisterViesPages, [](Page&) {});
}

QString Caption(TLines& page, const QString& label)
{
    return page.Field<TBlankLabel>(label).Caption();
}

// The caption of the first label among the row's controls, which is the row number. The fallback
// text cannot be mistaken for a number, so a row without a label fails the comparison plainly.
QString RowNumber(const TBlankTableLine& line)
{
    for (TBlankItem* control : line.Controls.Items())
        if (auto* label = dynamic_cast<TBlankLabel*>(control))
            return label->Caption();
    return QStringLiteral("(none)");
}

// Every line carries 1 and 1000, so the full sums are 45 and 45 000, and a change to one line can
// be read straight off the total.
const QString Lines45 =
    QStringLiteral("<VetaD/><VetaP/>") + ViesLines(45, QStringLiteral("pln_pocet=\"1\" pln_hodnota=\"1000\""));

bool Contains(const QStringList& reports, const QString& text)
{
    return reports.contains(text);
}

} // namespace

TEST(TViesLinesBlank, FortyFiveLinesShowOnTwoPagesWithTheFooterOnTheLast)
{
    PureRef<TViesDocument> document = LoadViesDocument(Lines45);
    TLines first = LinesPage(document, 0);
    TBlankDynamicTable& table = first.Blank->Table();
    // Asserted rather than expected, since first and last below need a table with rows in it.
    ASSERT_EQ(table.GetLineCount(), 40);
    EXPECT_EQ(RowNumber(*table.Lines().first()), "1");
    EXPECT_EQ(RowNumber(*table.Lines().last()), "40");
    EXPECT_EQ(Caption(first, "lblPorCStrany"), "1 / 2");
    // The add button and the sums form a footer that belongs to the last page, so the first of two
    // pages hides both.
    EXPECT_FALSE(first.Field<TBlankButton>("btnNewLine").Wanted());
    EXPECT_FALSE(first.Field<TBlankLabel>("lblSumTitle").IsVisible());

    TLines second = LinesPage(document, 1);
    ASSERT_EQ(second.Blank->Table().GetLineCount(), 5);
    EXPECT_EQ(RowNumber(*second.Blank->Table().Lines().first()), "1");
    EXPECT_EQ(RowNumber(*second.Blank->Table().Lines().last()), "5");
    EXPECT_EQ(Caption(second, "lblPorCStrany"), "2 / 2");
    EXPECT_TRUE(second.Field<TBlankButton>("btnNewLine").Wanted());
    EXPECT_TRUE(second.Field<TBlankLabel>("lblSumTitle").IsVisible());
    // Five rows are on screen, but the sums cover the whole statement. The title says so by giving
    // the number of lines once there is more than one page.
    EXPECT_EQ(Caption(second, "lblSumTitle"), "Kontrolní součty všech (45) řádků:");
    EXPECT_EQ(Caption(second, "lblPlnPocetSum"), "45");
    EXPECT_EQ(Caption(second, "lblPlnHodnotaSum"), "45 000");
}

TEST(TViesLinesBlank, OnePagesSumsAreTitledForItsLinesAndStayExactPastThirtyTwoBits)
{
    PureRef<TViesDocument> document = LoadViesDocument(
        QStringLiteral("<VetaD/><VetaP/>") + ViesLines(3, QStringLiteral("pln_pocet=\"1\" pln_hodnota=\"1000000000\"")));
    TLines page = LinesPage(document, 0);
    EXPECT_EQ(Caption(page, "lblSumTitle"), "Kontrolní součty řádků:");
    // The label groups the digits by thousands, while SupplyValueSum gives the plain 64-bit
    // number, so both the formatting and the arithmetic are covered.
    EXPECT_EQ(Caption(page, "lblPlnHodnotaSum"), "3 000 000 000");
    EXPECT_EQ(page.Blank->SupplyValueSum(), 3000000000LL);
}

TEST(TViesLinesBlank, TypedValuesUpdateTheSumsOverAllLinesAtOnce)
{
    PureRef<TViesDocument> document = LoadViesDocument(Lines45);
    TLines page = LinesPage(document, 1);
    const TBlankTableLine& line = *page.Blank->Table().Lines().first();
    TypeInto(page.Blank->Cell(line, QStringLiteral("edtPlnPocet")), QStringLiteral("3"));
    EXPECT_EQ(Caption(page, "lblPlnPocetSum"), "47");
    EXPECT_EQ(page.Blank->SupplyCountSum(), 47);

    // Text that is no integer makes the value sum unknown: the label goes blank and the sum has no
    // value. The count sum is kept apart and stays at 47.
    TypeInto(page.Blank->Cell(line, QStringLiteral("edtPlnHodnota")), QStringLiteral("abc"));
    EXPECT_EQ(Caption(page, "lblPlnHodnotaSum"), "");
    EXPECT_EQ(page.Blank->SupplyValueSum(), std::nullopt);
    EXPECT_EQ(Caption(page, "lblPlnPocetSum"), "47");
}

TEST(TViesLinesBlank, AStoredValueThatIsNoIntegerBlanksItsSumOnAnyPage)
{
    PureRef<TViesDocument> document = LoadViesDocument(
        QStringLiteral("<VetaD/><VetaP/><VetaR pln_hodnota=\"12.5\"/>") + ViesLines(44, QStringLiteral("pln_hodnota=\"1\"")));
    TLines page = LinesPage(document, 1);
    EXPECT_EQ(page.Blank->SupplyValueSum(), std::nullopt);
    // Lines without a count add 0 and leave the sum known; only a value that is present but
    // unreadable blanks it.
    EXPECT_EQ(page.Blank->SupplyCountSum(), 0);
}

TEST(TViesLinesBlank, SumsPastSixtyFourBitsShowNothingRatherThanFail)
{
    // The first count is the largest signed 64-bit value, so the 1 in the second line already
    // overflows the sum. The value of twenty nines does not fit into 64 bits by itself. The forty
    // further lines make 42 in all, which gives a second page to test.
    PureRef<TViesDocument> document =
        LoadViesDocument(QStringLiteral("<VetaD/><VetaP/><VetaR pln_pocet=\"9223372036854775807\" "
                                        "pln_hodnota=\"99999999999999999999\"/><VetaR pln_pocet=\"1\"/>") +
                         ViesLines(40, QStringLiteral("pln_pocet=\"9223372036854775807\"")));
    // On page 0 the overflowing lines are among the rows shown, on page 1 the first two come from
    // the stored statement; both ways must end without a sum.
    for (const int shown : {0, 1}) {
        TLines page = LinesPage(document, shown);
        EXPECT_EQ(page.Blank->SupplyCountSum(), std::nullopt) << shown;
        EXPECT_EQ(page.Blank->SupplyValueSum(), std::nullopt) << shown;
    }
    document->PrepareForSave();
    // The saved header total must hold a number, so it ends at the largest 64-bit value where the
    // page shows nothing.
    EXPECT_EQ(ViesHeaderValue(*document, "pln_poc_celk"), "9223372036854775807");
}

TEST(TViesLinesBlank, TheRowsSaveBackIntoTheirLines)
{
    PureRef<TViesDocument> document = LoadViesDocument(Lines45);
    TLines page = LinesPage(document, 1);
    // Row index 2 on the second page is line index 40 + 2 = 42. The neighbour at 41 is checked as
    // well, to catch a page offset that is one off.
    const TBlankTableLine& line = *page.Blank->Table().Lines()[2];
    TypeInto(page.Blank->Cell(line, QStringLiteral("edtCVat")), QStringLiteral("DE123456789"));
    page.Blank->SaveData();
    EXPECT_EQ(document->GetLine(42).GetAttribute(QStringLiteral("c_vat")), "DE123456789");
    EXPECT_EQ(document->GetLine(41).GetAttribute(QStringLiteral("c_vat")), "");
}

namespace {

// The lines page and the action set over its statement, wired as the editor does.
struct TToolsOnLines
{
    // The save callback captures this, so the object must stay where it was built and not be
    // copied or moved.
    TToolsOnLines(const QString& records, int page) : Page(LinesPage(LoadViesDocument(records), page))
    {
        Tools->SetDocument(Page.Document.get());
        // Counts the saves as well as doing them, so a test can tell whether a command saved the
        // page at all.
        Tools->OnSavePage = [this](TKindTools*) { ++Saves, Page.Blank->SaveData(); };
    }

    void Run(int command, YLocation* location) { Tools->ExecuteCommand(command, location, Page.Blank.get()); }

    // Declared before Tools on purpose of lifetime: members are destroyed in reverse order, so the
    // action set, which was handed plain pointers to this document, goes first.
    TLines Page;
    PureRef<TViesTools> Tools = PureNew<TViesTools>();
    int Saves = 0;
};

} // namespace

TEST(TViesTools, InsertOnTheSecondPagesFirstRowGoesBeforeLine41)
{
    // Forty lines marked A fill page one and five marked B follow, so the border between the pages
    // is also the border between the letters.
    TToolsOnLines tools(QStringLiteral("<VetaD/><VetaP/>") + ViesLines(40, QStringLiteral("c_vat=\"A\"")) +
                            ViesLines(5, QStringLiteral("c_vat=\"B\"")),
                        1);
    TViesDocument& document = *tools.Page.Document;
    tools.Run(ViesInsertLineCommand, document.GetLineLocation(40, TViesLinePart::MenuButton).get());
    EXPECT_EQ(tools.Saves, 1);
    EXPECT_EQ(document.GetLineCount(), 46);
    // The new line must land between the last A at 39 and the first B, now at 41. An index taken
    // relative to the page would put it among the As.
    EXPECT_EQ(document.GetLine(39).GetAttribute(QStringLiteral("c_vat")), "A");
    EXPECT_EQ(document.GetLine(40).GetAttribute(QStringLiteral("c_vat")), "");
    EXPECT_EQ(document.GetLine(41).GetAttribute(QStringLiteral("c_vat")), "B");
    // The action set's location is where the editor should go next: the storno mark of the new
    // line.
    EXPECT_EQ(document.FindLineIndex(tools.Tools->Location()), 40);
    EXPECT_TRUE(tools.Tools->Location()->GetPagePath().GetText().endsWith(QStringLiteral("mrkKStorno")));
}

TEST(TViesTools, DeletingTheOnlyLineFocusesTheAddButtonAndCommandsWithoutALineDoNothing)
{
    TToolsOnLines tools(QStringLiteral("<VetaD/><VetaP/><VetaR/>"), 0);
    TViesDocument& document = *tools.Page.Document;
    // A line command without a location has no line to act on, so it must leave the statement
    // alone.
    tools.Run(ViesDeleteLineCommand, nullptr);
    EXPECT_EQ(document.GetLineCount(), 1);
    tools.Run(ViesDeleteLineCommand, document.GetLineLocation(0, TViesLinePart::Line).get());
    EXPECT_EQ(document.GetLineCount(), 0);
    EXPECT_TRUE(tools.Tools->Location()->GetPagePath().GetText().endsWith(QStringLiteral("btnNewLine")));
    // Adding needs no existing line, so it works on an empty statement.
    tools.Tools->actNewLineExecute();
    EXPECT_EQ(document.GetLineCount(), 1);
    // One save for the deletion and one for the new line; the command without a location did not
    // save.
    EXPECT_EQ(tools.Saves, 2);
}

TEST(TViesTools, AReadOnlyStatementDisablesAddingAndIgnoresTheLineCommands)
{
    TToolsOnLines tools(QStringLiteral("<VetaD/><VetaP/><VetaR/>"), 0);
    // The order matters: the loop ends with false, so the action set is left read-only for the
    // command below.
    for (const bool editable : {true, false}) {
        tools.Tools->SetEditable(editable);
        tools.Tools->UpdateActions();
        for (const char* action : {"edtNewLine", "emeNewLine"})
            EXPECT_EQ(tools.Tools->Action(QLatin1String(action)).isEnabled(), editable) << action;
    }
    // Appending works without a location, as shown in the test above, so here it is the read-only
    // state that stops it, before the page is even saved.
    tools.Run(ViesAppendLineCommand, nullptr);
    EXPECT_EQ(tools.Page.Document->GetLineCount(), 1);
    EXPECT_EQ(tools.Saves, 0);
}

TEST(TViesHeaderBlank2010, TheWorkplaceBelongsToTheRegionalOfficesOnly)
{
    auto regional = HeaderPage<TViesHeaderBlank2010>(Vies2010B, QStringLiteral("<VetaD/><VetaP/>"));
    auto& office = regional.Field<TBlankDictionaryCombo>("cbxCUfo");
    auto& workplace = regional.Field<TBlankDictionaryCombo>("cbxCPracufo");
    EXPECT_EQ(office.DictionaryGroup(), "ufo2013");
    EXPECT_TRUE(workplace.IsVisible());
    // The link works both ways. Choosing workplace 2108 sets its office, 452. Choosing office 451
    // afterwards clears the workplace, which belongs to the other office, and narrows the
    // workplace list to those of 451.
    workplace.SelectKey("2108", true);
    EXPECT_EQ(office.GetKey(), "452");
    office.SelectKey("451", true);
    EXPECT_EQ(workplace.GetKey(), "");
    EXPECT_EQ(workplace.DictionaryGroup(), "pracUfo2013|451");

    // The same page class under the older kind uses the earlier office list and hides the
    // workplace with its label. A hidden field must not be demanded either, hence the check on the
    // missing warning.
    auto older = HeaderPage<TViesHeaderBlank2010>(Vies2010, QStringLiteral("<VetaD/><VetaP/>"));
    EXPECT_EQ(older.Field<TBlankDictionaryCombo>("cbxCUfo").DictionaryGroup(), "ufo2009");
    EXPECT_FALSE(older.Field<TBlankDictionaryCombo>("cbxCPracufo").IsVisible());
    EXPECT_FALSE(older.Field<TBlankLabel>("lblCPracufo").IsVisible());
    EXPECT_FALSE(Contains(older.Reports(), "Povinná položka Územní pracoviště není vyplněna."));
}

TEST(TViesHeaderBlank2010, YearsOutsideItsPeriodAndMonthWithQuarterWarn)
{
    const QString warning = QStringLiteral("Tento formulář lze použít pouze pro období od roku 2010 do 2014 (pro jiné "
                                           "období zvolte odpovídající formulář).");
    struct TCase
    {
        const char* header;
        bool periodWarning;
        bool monthAndQuarter;
    };
    // Both ends of the period are included: 2010 and 2014 pass, 2009 and 2015 warn. The last row
    // breaks two rules at once, to show that one warning does not suppress the other.
    const TCase cases[] = {
        {"rok=\"2009\" mesic=\"1\"", true, false},
        {"rok=\"2010\" mesic=\"1\"", false, false},
        {"rok=\"2014\" ctvrt=\"4\"", false, false},
        {"rok=\"2015\" mesic=\"1\" ctvrt=\"1\"", true, true},
    };
    for (const TCase& c : cases) {
        auto page = HeaderPage<TViesHeaderBlank2010>(
            Vies2010B, QStringLiteral("<VetaD %1/><VetaP/>").arg(QString::fromUtf8(c.header)));
        const QStringList reports = page.Reports();
        EXPECT_EQ(Contains(reports, warning), c.periodWarning) << c.header;
        EXPECT_EQ(Contains(reports, QStringLiteral("Vyplněna může být pouze jedna z položek Zdaňovací období - Měsíc "
                                                   "nebo Zdaňovací období - Čtvrtletí.")),
                  c.monthAndQuarter)
            << c.header;
    }
}

TEST(TViesHeaderBlank2010, TheRepresentativesFieldsFollowItsTypeAndCode)
{
    // The representative is a natural person (F), yet has a company name, an authorised person's
    // surname and the code 4c, and lacks a surname, a birth date and an adviser number. Each of
    // these has its own rule, and all must report together.
    auto page = HeaderPage<TViesHeaderBlank2010>(
        Vies2010B, QStringLiteral("<VetaD rok=\"2012\"/><VetaP typ_ds=\"P\" zkrobchjm=\"Firma\" zast_typ=\"F\" "
                                  "zast_kod=\"4c\" zast_nazev=\"X\" opr_prijmeni=\"Novák\"/>"));
    const QStringList reports = page.Reports();
    EXPECT_TRUE(Contains(reports, "Položka Zástupce - Název právnické osoby se vyplňuje pouze pokud je zástupce "
                                  "právnická osoba."));
    EXPECT_TRUE(Contains(reports, "Povinná položka Zástupce - Příjmení není vyplněna."));
    EXPECT_TRUE(Contains(reports, "Je-li zástupcem fyzická osoba, tak se položka Oprávněná osoba - Příjmení "
                                  "nevyplňuje."));
    EXPECT_TRUE(Contains(reports, "Pokud je zástupce fyzická osoba musí být vyplněna položka Zástupce - Datum "
                                  "narození nebo Zástupce - Evid. číslo daňového poradce."));
    // Compared by its beginning, because the message goes on after the code; a failure prints all
    // the reports instead.
    bool codeWarning = false;
    for (const QString& report : reports)
        codeWarning = codeWarning || report.startsWith(QStringLiteral("Zástupce nemůže být Fyzická osoba pokud je "
                                                                      "vybrán Kód zástupce 4c"));
    EXPECT_TRUE(codeWarning) << reports.join(u'\n').toStdString();
}

TEST(TViesHeaderBlank2005, TakesTheYearsTo2009AndWantsTheAuthorisedPersonOfALegalPerson)
{
    const QString warning = QStringLiteral("Tento formulář lze použít pouze pro období do 31.12.2009 (pro jiné období "
                                           "zvolte odpovídající formulář).");
    // The last quarter of 2009 is the end of the period, so no period warning may appear. The
    // subject is a legal person (P), which makes the authorised person's surname required.
    auto in2009 = HeaderPage<TViesHeaderBlank2005>(Vies2005, QStringLiteral("<VetaD rok=\"2009\" ctvrt=\"4\"/>"
                                                                            "<VetaP typ_ds=\"P\" zkrobchjm=\"Firma\"/>"));
    const QStringList reports = in2009.Reports();
    EXPECT_FALSE(Contains(reports, warning));
    EXPECT_TRUE(Contains(reports, "Povinná položka Oprávněná osoba - Příjmení není vyplněna."));
    // Looked up in the box directly because the controls are expected to be missing: this page has
    // neither a workplace nor a month.
    EXPECT_FALSE(in2009.Blank->Box().findChild<QObject*>(QStringLiteral("cbxCPracufo")));
    EXPECT_FALSE(in2009.Blank->Box().findChild<QObject*>(QStringLiteral("edtMesic")));
    EXPECT_EQ(in2009.Field<TBlankDictionaryCombo>("cbxCUfo").DictionaryGroup(), "ufo2009");

    // One quarter later the period warning appears, and with a natural person (F) as the subject
    // the authorised person is no longer required.
    auto in2010 = HeaderPage<TViesHeaderBlank2005>(Vies2005, QStringLiteral("<VetaD rok=\"2010\" ctvrt=\"1\"/>"
                                                                            "<VetaP typ_ds=\"F\"/>"));
    EXPECT_TRUE(Contains(in2010.Reports(), warning));
    EXPECT_FALSE(Contains(in2010.Reports(), "Povinná položka Oprávněná osoba - Příjmení není vyplněna."));
}
