/*
 * Drives the extract's table page and its toolbar commands over small XML extracts. TablePage
 * opens one page of a document with the page class its version names, and the tests then work the
 * controls by field name and read back keys, captions and warnings. The command tests wrap such a
 * page together with a tool set that shares its document and saves the page through a callback.
 * Results are therefore seen on the page, in the document and in the number of saves.
 */
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/widgets/TTools.h"
#include "kinds/tax/evd/TEvdTableBlank.h"
#include "kinds/tax/evd/TEvdTools2011x2012.h"
#include "tests/kinds/tax/TaxPage.h"
#include "tests/kinds/tax/evd/EvdTestKinds.h"

#include <gtest/gtest.h>

namespace {

using TTable = TTaxPage<TEvdDocument2011x2012, TEvdTableBlank2011x2012>;

// The location and the page class are read before the document is moved into the returned pair,
// because the parameter must not be used after that. Registration runs on each call and comes
// before CreateBlank, so it has to bear repetition.
TTable TablePage(PureRef<TEvdDocument2011x2012> document, int page)
{
    const PureRef<YLocation> location = document->GetTablePageLocation(page);
    const TPureObjectClass* pageClass = document->Version().TablePage;
    RegisterEvdPages();
    PureRef<TEvdTableBlank2011x2012> blank(CreateBlank(pageClass)->AsObject<TEvdTableBlank2011x2012>());
    blank->ShowLocation(location.get());
    return TTable(std::move(document), std::move(blank));
}

TTable OneLine(const QString& id, const QString& line)
{
    return TablePage(LoadEvdDocument(QStringLiteral("<VetaD/><VetaP/>") + line, id), 0);
}

// Needs a page that shows at least one line. It is the first line of the page shown, not of the
// document.
const TBlankTableLine& FirstLine(TTable& page)
{
    return *page.Blank->Table().Lines().first();
}

// The cast is to a reference, so a cell that is some other control throws std::bad_cast instead of
// yielding a null pointer.
TBlankDictionaryCombo& Combo(TTable& page, const char* field)
{
    return dynamic_cast<TBlankDictionaryCombo&>(page.Blank->Cell(FirstLine(page), QLatin1String(field)));
}

QString Sum(TTable& page)
{
    return page.Field<TBlankLabel>(QStringLiteral("lblZaklDaneSum")).Caption();
}

} // namespace

// Choosing a code fills in the unit: code 1 on an empty line gives gram, shown as g. Code 4 has no
// unit, so it clears a kus that stands without a quantity. A line with both quantity 5 and unit
// kus keeps its unit even though code 1 would set gram.
TEST(TEvdTableBlank, TheCodeSetsTheUnitUnlessTheLineHasBothUnitAndQuantity)
{
    struct TCase
    {
        const QString& id;
        const char* line;
        const char* code;
        const char* unit;
        const char* shown;
    };
    const TCase cases[] = {
        {Evd2012B, "<VetaE/>", "1", "gram", "g"},
        {Evd2015, "<VetaE/>", "12", "tuna", "t"},
        {Evd2012B, "<VetaE roz_pl_j=\"kus\"/>", "4", "", ""},
        {Evd2012B, "<VetaE roz_pl=\"5\" roz_pl_j=\"kus\"/>", "1", "kus", "ks"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        TTable page = OneLine(c.id, QString::fromUtf8(c.line));
        Combo(page, "cbxKodPredPl").SelectKey(QString::fromUtf8(c.code), true);
        EXPECT_EQ(Combo(page, "cbxRozPlJ").GetKey(), c.unit);
        EXPECT_EQ(Combo(page, "cbxRozPlJ").DisplayText().toStdString(), c.shown);
    }
}

// Code 1 demands gram, and the wording of the warning depends on the kind: Evd2012B names the
// paragraph, Evd2015 does not. Code 4 demands an empty quantity, and 0 passes as empty while 12 is
// reported.
TEST(TEvdTableBlank, TheLineRulesCheckUnitAndQuantityAgainstTheCode)
{
    struct TCase
    {
        const QString& id;
        const char* line;
        const char* warning;
    };
    const QString construction = QStringLiteral("Pro stavební nebo montážní práce se kolonka Rozsah plnění nevyplňuje.");
    const TCase cases[] = {
        {Evd2012B, R"(<VetaE kod_pred_pl="1" roz_pl="5" roz_pl_j="kus"/>)", "Měrnou jednotkou pro Zlato §92b musí být gram."},
        {Evd2015, R"(<VetaE kod_pred_pl="1" roz_pl="5" roz_pl_j="kus"/>)", "Měrnou jednotkou pro Zlato musí být gram."},
        {Evd2012B, R"(<VetaE kod_pred_pl="4" roz_pl="12"/>)",
         "Pro stavební nebo montážní práce se kolonka Rozsah plnění nevyplňuje."},
        {Evd2012B, R"(<VetaE kod_pred_pl="4" roz_pl="0"/>)", nullptr},
        {Evd2012B, R"(<VetaE kod_pred_pl="1" roz_pl="5" roz_pl_j="gram"/>)", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        TTable page = OneLine(c.id, QString::fromUtf8(c.line));
        const QStringList reports = page.Reports();
        // The two counts are added and turned into a bool, so one match of either sort makes it
        // true. A quiet case thus fails on these two warnings but not on other reports the page
        // may give.
        const bool lineWarnings = reports.filter(QStringLiteral("Měrnou jednotkou")).size() +
                                  reports.filter(QStringLiteral("montážní")).size();
        if (c.warning)
            EXPECT_TRUE(reports.contains(QString::fromUtf8(c.warning))) << reports.join(u'\n').toStdString();
        else
            EXPECT_FALSE(lineWarnings) << reports.join(u'\n').toStdString();
    }
    // A unit on a construction line must stay empty, whatever the quantity.
    TTable unit = OneLine(Evd2012B, QStringLiteral(R"(<VetaE kod_pred_pl="4" roz_pl="0" roz_pl_j="kus"/>)"));
    // The returned texts are not needed. The call runs the page's checks, and the filling mode is
    // read after them.
    unit.Reports();
    EXPECT_EQ(Combo(unit, "cbxRozPlJ").FillingMode(), TFillingMode::fmEmpty);
    // The 2011 page has neither rules nor a sum.
    TTable older = OneLine(Evd2011, QStringLiteral(R"(<VetaE kod_pred_pl="1" roz_pl="5" roz_pl_j="kus"/>)"));
    EXPECT_TRUE(older.Reports().filter(QStringLiteral("Měrnou jednotkou")).isEmpty());
    EXPECT_FALSE(older.Blank->Box().findChild<QObject*>(QStringLiteral("lblZaklDaneSum")));
}

TEST(TEvdTableBlank, TheSumCoversEveryLineAndIsUndeterminedRatherThanWrong)
{
    struct TCase
    {
        const char* name;
        QString lines;
        const char* sum;
    };
    const QString base = QStringLiteral("zakl_dane=\"100\"");
    // Three bases of 1,000,000,000 exceed the signed 32-bit limit of 2,147,483,647, so the total
    // needs a wider type. The last case makes sure that -2,147,483,648 is not mistaken for a mark
    // meaning undetermined.
    const TCase cases[] = {
        {"46 lines", EvdLines(46, base), "4 600"},
        {"a line on page 1 without a base", EvdLines(1) + EvdLines(45, base), "???"},
        {"a base with decimals on page 1", QStringLiteral("<VetaE zakl_dane=\"12.5\"/>") + EvdLines(45, base), "???"},
        {"past 32 bits", EvdLines(43, QStringLiteral("zakl_dane=\"0\"")) + EvdLines(3, QStringLiteral("zakl_dane=\"1000000000\"")),
         "3 000 000 000"},
        {"the smallest 32-bit value is a sum like any other",
         QStringLiteral("<VetaE zakl_dane=\"-2147483648\"/>") + EvdLines(45, QStringLiteral("zakl_dane=\"0\"")),
         "-2 147 483 648"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        PureRef<TEvdDocument2011x2012> document = LoadEvdDocument(QStringLiteral("<VetaD/><VetaP/>") + c.lines);
        // Both pages are opened over the same document, so their line counts must add up to 46.
        TTable first = TablePage(document, 0);
        EXPECT_EQ(first.Blank->Table().GetLineCount(), 45);
        // The button for a new line and the sum belong to the last page: the full first page shows
        // neither, the second shows both.
        EXPECT_FALSE(first.Field<TBlankButton>(QStringLiteral("btnNewLine")).Wanted());
        EXPECT_FALSE(first.Field<TBlankLabel>(QStringLiteral("lblZaklDaneSum")).IsVisible());
        TTable second = TablePage(document, 1);
        EXPECT_EQ(second.Blank->Table().GetLineCount(), 1);
        EXPECT_TRUE(second.Field<TBlankButton>(QStringLiteral("btnNewLine")).Wanted());
        EXPECT_TRUE(second.Field<TBlankLabel>(QStringLiteral("lblZaklDaneSum")).IsVisible());
        EXPECT_EQ(Sum(second), c.sum);
    }
}

TEST(TEvdTableBlank, ATypedBaseUpdatesTheSumAtOnce)
{
    TTable page = OneLine(Evd2015, QStringLiteral("<VetaE zakl_dane=\"10\"/><VetaE zakl_dane=\"5\"/>"));
    EXPECT_EQ(Sum(page), "15");
    TypeInto(page.Blank->Cell(FirstLine(page), QStringLiteral("edtZaklDane")), QStringLiteral("1000"));
    EXPECT_EQ(Sum(page), "1 005");
    TypeInto(page.Blank->Cell(FirstLine(page), QStringLiteral("edtZaklDane")), QString());
    EXPECT_EQ(Sum(page), "???");
}

namespace {

// A table page and the action set over its extract, wired as the editor does.
template <class Tools>
struct TToolsOnTable
{
    TToolsOnTable(const QString& id, int lines) : Page(TablePage(LoadEvdDocument(EvdLines(lines), id), 0))
    {
        Tools_->SetDocument(Page.Document.get());
        // The callback counts the save and then writes the page's data. It captures this, so the
        // object must stay where it was built; a copy or a moved object would keep a callback
        // pointing at the old one.
        Tools_->OnSavePage = [this](TKindTools*) { ++Saves, Page.Blank->SaveData(); };
    }

    void Run(int command, YLocation* location) { Tools_->ExecuteCommand(command, location, Page.Blank.get()); }

    // Declared before Tools_, so it is destroyed after it. The tools are given raw pointers to
    // this document and page and must not outlive them.
    TTable Page;
    PureRef<Tools> Tools_ = PureNew<Tools>();
    int Saves = 0;
};

} // namespace

// Starts with two lines. Inserting at index 1 gives three, with the focus at 1. Deleting index 2,
// the last line, gives two and moves the focus back to index 1, now the last. The new-line action
// makes three again.
TEST(TEvdTools, TheLineCommandsStoreThePageAndMoveTheFocus)
{
    TToolsOnTable<TEvdTools2011x2012> tools(Evd2012B, 2);
    TEvdDocument2011x2012& document = *tools.Page.Document;
    tools.Run(EvdInsertLineCommand, document.GetLineLocation(1, TEvdLineFocus::MenuButton).get());
    EXPECT_EQ(document.GetLineCount(), 3);
    EXPECT_EQ(document.LineIndexOf(tools.Tools_->Location()), 1);
    tools.Run(EvdDeleteLineCommand, document.GetLineLocation(2, TEvdLineFocus::MenuButton).get());
    EXPECT_EQ(document.GetLineCount(), 2);
    EXPECT_EQ(document.LineIndexOf(tools.Tools_->Location()), 1);
    tools.Tools_->actNewLineExecute();
    EXPECT_EQ(document.GetLineCount(), 3);
    // Insert and delete without a line do nothing.
    tools.Run(EvdDeleteLineCommand, nullptr);
    EXPECT_EQ(document.GetLineCount(), 3);
    // Insert, delete and new line saved once each; the delete without a line did not save.
    EXPECT_EQ(tools.Saves, 3);

    TToolsOnTable<TEvdTools2015> later(Evd2015, 1);
    // Appending needs no location, unlike inserting and deleting.
    later.Run(EvdAppendLineCommand, nullptr);
    EXPECT_EQ(later.Page.Document->GetLineCount(), 2);
}

TEST(TEvdTools, AReadOnlyExtractCannotGrow)
{
    TToolsOnTable<TEvdTools2011x2012> tools(Evd2011, 1);
    // The order of the values matters: the loop ends on false, so the commands after it meet a
    // read-only extract.
    for (const bool editable : {true, false}) {
        tools.Tools_->SetEditable(editable);
        tools.Tools_->UpdateActions();
        for (const char* action : {"edtNewLine", "emeNewLine"})
            EXPECT_EQ(tools.Tools_->Action(QLatin1String(action)).isEnabled(), editable) << action;
    }
    // These calls do not pass through the disabled actions, so the commands themselves have to
    // refuse, and they must do so before saving the page.
    tools.Run(EvdAppendLineCommand, nullptr);
    tools.Tools_->actNewLineExecute();
    EXPECT_EQ(tools.Page.Document->GetLineCount(), 1);
    EXPECT_EQ(tools.Saves, 0);
}
