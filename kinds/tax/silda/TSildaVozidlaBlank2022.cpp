/*
 * Builds the vehicle lines of the road-tax return from a list of cell descriptions and moves their
 * data between the page and the document's vehicle table. The dynamic table calls TableBuildCell
 * for each cell; it picks the description by position, creates the control, places it and passes
 * it to CellBuilt for a descendant's additions. Loading records the table index of the page's
 * first line in FFirstLine, and saving relies on it, so a save must follow the load of the same
 * page. Before verification the line type becomes mandatory or must stay empty, depending on the
 * kind of return.
 */
#include "kinds/tax/silda/TSildaVozidlaBlank2022.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TTableManager.h"
#include "formengine/tables/TableLinePages.h"
#include "kinds/tax/silda/SildaVehicleCells.h"
#include "kinds/tax/silda/TSildaDocument2022.h"
#include "kinds/tax/silda/TSildaTools2022.h"


namespace {

constexpr int ControlHeight = 13;
// Shared by both sides of a cell: a cell 60 wide holds a control 54 wide that starts 3 from its
// left edge.
constexpr int ControlMargin = 6;
constexpr int DropTop = 4;
constexpr int NumberWidth = 30;
constexpr int NumberGap = 5;
constexpr int NumberFontHeight = -9;
// The button lies outside its cell. Beside a last cell that starts at 500 it begins at 500 - 9 - 3
// = 488 and ends at 497, leaving the gap of 3.
constexpr int DropButtonWidth = 9;
constexpr int DropButtonGap = 3;

// Integer cells take both bounds from the description and return early. The other kinds become
// real numbers with two decimals; of these, Weight gets a lower bound of 0 and Amount gets no
// bound here.
TBlankNumberEdit* CreateNumber(const TSildaVehicleCell& cell)
{
    auto* edit = new TBlankNumberEdit;
    edit->SetAlignment(TAlignment::taRightJustify);
    if (!cell.DisplayFormat.isEmpty())
        edit->SetDisplayFormat(cell.DisplayFormat);
    if (cell.Kind == TSildaCell::Integer) {
        edit->SetMinChecked(true);
        edit->SetMinValue(TDecimal(cell.Min));
        edit->SetMaxChecked(true);
        edit->SetMaxValue(TDecimal(cell.Max));
        return edit;
    }
    edit->SetRealEnabled(true);
    edit->SetRoundMethod(drHalfPos);
    edit->SetRoundDigit(2);
    edit->SetDataFormat(QStringLiteral("0.00"));
    if (cell.Kind == TSildaCell::Weight) {
        edit->SetMinChecked(true);
        edit->SetMinValue(TDecimal(0));
    }
    return edit;
}

// Makes the control and its input rules only; name, path, position and section are set by
// TableBuildCell, which also adds it to the line.
TBlankCustomEdit* Create(const TSildaVehicleCell& cell, int width, bool lastCell)
{
    switch (cell.Kind) {
    case TSildaCell::Plate:
    case TSildaCell::Text: {
        auto* edit = new TBlankTextEdit;
        // Letters and digits are common to both kinds. Text adds separators, while a plate is kept
        // in upper case; extra characters come from the description when it has some.
        TCharsGroups groups{TCharsGroup::cgAlpha, TCharsGroup::cgDigits};
        if (cell.Kind == TSildaCell::Text)
            groups = groups.With(TCharsGroup::cgSeparators);
        else
            edit->SetCaseSensitive(TCaseSensitive::csUpper);
        if (!cell.CustomChars.isEmpty()) {
            groups = groups.With(TCharsGroup::cgCustom);
            edit->SetCustomEnabledChars(cell.CustomChars);
        }
        edit->SetEnabledCharsGroups(groups);
        edit->SetMaxEnabledLength(cell.Max);
        return edit;
    }
    case TSildaCell::Months: {
        // "1/12" typed is stored "112".
        auto* edit = new TBlankTextEdit;
        edit->SetEnabledCharsGroups({TCharsGroup::cgDigits});
        edit->SetDeleteChars(QStringLiteral("/ "));
        edit->SetMaxEnabledLength(cell.Max);
        return edit;
    }
    // For the last cell the list's left offset is negative when the list is wider than the cell: a
    // cell 100 wide has a control of 94, and a list of 300 gives 94 + 6 - 300 - 1 = -201. Other
    // cells use the offset of their description.
    case TSildaCell::Combo: {
        auto* combo = new TBlankDictionaryCombo;
        combo->SetDictionary(&MfdsDictionary());
        combo->SetDictionaryGroup(cell.Group);
        combo->SetTextFormats(cell.TextFormats);
        combo->SetDropColumnsOrder(cell.Columns);
        combo->SetDropWidth(cell.DropWidth);
        combo->SetDropTop(DropTop);
        // The last cell's list would leave the page: it opens leftwards.
        combo->SetDropLeft(lastCell ? width + ControlMargin - cell.DropWidth - 1 : cell.DropLeft);
        return combo;
    }
    case TSildaCell::Integer:
    case TSildaCell::Amount:
    case TSildaCell::Weight:
        return CreateNumber(cell);
    }
    // Each case above returns, so this is reached only by a kind that has no case. A new kind
    // needs one.
    throw EPureError(QStringLiteral("A cell of the vehicles page has no control."));
}

} // namespace

TSildaDocument2022* TSildaVozidlaBlank2022::GetDocument() const
{
    // Also null when the location belongs to a document of another class, so callers must test the
    // result or use Return.
    return CurrentLocation() ? dynamic_cast<TSildaDocument2022*>(CurrentLocation()->GetDocument()) : nullptr;
}

// For code that cannot go on without the document: it throws where GetDocument gives null.
TSildaDocument2022& TSildaVozidlaBlank2022::Return() const
{
    TSildaDocument2022* document = GetDocument();
    if (!document)
        throw EPureError(QStringLiteral("The vehicles page shows no road-tax return."));
    return *document;
}

TBlankDynamicTable& TSildaVozidlaBlank2022::Table()
{
    return LinesTable(Box());
}

TBlankCustomEdit& TSildaVozidlaBlank2022::Cell(const TBlankTableLine& line, const QString& field) const
{
    return TableLineEdit(line, field);
}

void TSildaVozidlaBlank2022::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("TableBuildCell", TBuildCellEvent([this](TBlankDynamicTable*, TBlankTableRow*, TBlankTableCell* cell,
                                                          TBlankTableLine* line, const TPlace& place) {
                     TableBuildCell(*cell, *line, place);
                 }));
    handlers.Add("PageAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterLoadData(); }));
    handlers.Add("PageAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterSaveData(); }));
    handlers.Add("PageBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList&) {
                     PageBeforeVerifyData();
                 }));
    // A new line is requested for the page's current location, whereas inserting and deleting
    // below act on the selected one.
    handlers.Add("btnNewLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(SildaAddLineCommand, CurrentLocation()); }));
    handlers.Add("miInsertLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(SildaInsertLineCommand, SelectedLocation()); }));
    handlers.Add("miDeleteLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(SildaDeleteLineCommand, SelectedLocation()); }));
}

const std::vector<TSildaVehicleCell>& TSildaVozidlaBlank2022::Cells() const
{
    return SildaVehicleCells2022();
}

void TSildaVozidlaBlank2022::TableBuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place)
{
    const std::vector<TSildaVehicleCell>& cells = Cells();
    // The edits already in the line give the column, so cells must be built in the order of
    // Cells() and each added to the line before the next is built. With three edits present, the
    // fourth description is used.
    const std::size_t column = TableLineEditCount(line);
    const int top = CentredTop(place, ControlHeight);
    // The line number stands left of the plate's cell.
    if (column == 0)
        AddTableLineNumber(line, place.Left - NumberGap - NumberWidth, top, NumberWidth, ControlHeight,
                           NumberFontHeight);
    // Guards the index below: a table layout with more columns than the period's list would read
    // past its end.
    if (column >= cells.size())
        throw EPureError(QStringLiteral("The vehicles table has more cells than columns."));
    const bool last = column + 1 == cells.size();
    const TSildaVehicleCell& spec = cells[column];
    const int width = place.Width - ControlMargin;
    TBlankCustomEdit* edit = Create(spec, width, last);
    // The field name doubles as the object name, by which the 2021 page recognises its months
    // cells. Renaming a field in the cell list can therefore break that match.
    edit->setObjectName(spec.Field);
    edit->SetLocationName(spec.Field);
    edit->SetXPath(spec.Path);
    edit->SetFriendlyName(spec.FriendlyName);
    if (spec.Mandatory)
        edit->SetFillingMode(TFillingMode::fmMandatory);
    if (spec.Centred)
        edit->SetAlignment(TAlignment::taCenter);
    edit->SetAutoOperations({});
    edit->SetSection(line.Section);
    edit->SetShape(&Table());
    edit->SetBounds(place.Left + ControlMargin / 2, top, width, ControlHeight);
    cell.SetFocusControl(edit);
    line.Controls.Add(edit);
    // Called once the control is fully set up and in the line, so a descendant can override the
    // settings made above, such as the font.
    CellBuilt(spec, *edit, line);
    // The last cell's button stands left of it, the others' right.
    if (auto* combo = dynamic_cast<TBlankDictionaryCombo*>(edit))
        AddTableDropButton(line, *combo,
                           last ? place.Left - DropButtonWidth - DropButtonGap : place.Left + place.Width + DropButtonGap,
                           top, DropButtonWidth, ControlHeight);
}

void TSildaVozidlaBlank2022::PageAfterLoadData()
{
    YTableManager& manager = Return().GetVehicleTable();
    YLocation* location = CurrentLocation();
    // Kept for saving and for descendants, which add a line's index to it to find the record.
    FFirstLine = LoadTableLines(Table(), manager, location);
    // A new line goes to the end of the table, so the button shows on the last page only. A page
    // without such a button is accepted.
    auto* button = Box().findChild<TBlankButton*>(QStringLiteral("btnNewLine"));
    if (button)
        button->SetShown(manager.IsLastPage(location));
}

void TSildaVozidlaBlank2022::PageAfterSaveData()
{
    // Uses the first line found at load; a stale value would write the lines over other vehicles'
    // records.
    SaveTableLines(Table(), Return().GetVehicleTable(), FFirstLine);
}

void TSildaVozidlaBlank2022::PageBeforeVerifyData()
{
    const TSildaDocument2022* document = GetDocument();
    // A missing document counts as an ordinary return here instead of raising an error.
    const bool byLine = document && (document->IsCorrective() || document->IsSupplementary());
    for (const TBlankTableLine* line : Table().Lines()) {
        // The line type is found by its place at the end of the list, not by name, so a period's
        // list must keep it last.
        TBlankCustomEdit& type = Cell(*line, Cells().back().Field);
        if (byLine)
            type.SetFilling(TFillingMode::fmMandatory, QString());
        else
            type.SetFilling(TFillingMode::fmEmpty,
                            QStringLiteral("Položka %s se vyplňuje jen v opravném nebo dodatečném přiznání."));
    }
}
