/*
 * Shows one page of the employee list as a table and moves its lines between the controls and the
 * document's table manager. The table asks for its cells one by one, and TableBuildCell makes each
 * control from the next entry of Cells. Loading remembers the page's first line in FFirstLine, and
 * saving uses it to write the lines back to the same place. Verification first adjusts which cells
 * are mandatory and checks the birth dates. Adding, inserting and deleting are only posted as
 * commands, which the tools class carries out on the table manager.
 */
#include "kinds/social/pvpoj/TPvpojZamestnanciBlank2025.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TTableManager.h"
#include "formengine/tables/TableLinePages.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "foundation/text/DateTime.h"
#include "kinds/social/common/BirthDateCheck.h"
#include "kinds/social/pvpoj/TPvpojDocument2025.h"
#include "kinds/social/pvpoj/TPvpojTools2025.h"

#include <array>

namespace {

constexpr int ControlHeight = 13;
// Left and right margin together: a cell at 50 and 100 wide holds a control at 53 that is 94 wide.
constexpr int ControlMargin = 6;
constexpr int DropTop = 4;
constexpr int NumberWidth = 24;
constexpr int NumberGap = 3;
constexpr int NumberFontHeight = -9;
constexpr int DropButtonWidth = 9;
constexpr int DropButtonGap = 3;

// Create needs a case for each value; a kind without one ends in its exception.
enum class TCell : std::uint8_t { Surname, Name, BirthDate, BirthNumber, Base, Reason, ShortTime };

// One cell of an employee line, in cell order.
struct TEmployeeCell
{
    // Serves as both the object name and the location name of the control, so handlers find the
    // edit by it.
    const char* Field;
    TCell Kind;
    // Relative to the record of the line, not to the report.
    const char* Path;
    const char* FriendlyName;
    // The state at building time; PageBeforeVerifyData changes it for the shorter working time.
    bool Mandatory;
};

// The order must be that of the table's columns, because a cell is matched to its entry by
// position alone. Adding or removing an entry calls for the same change in the table.
const std::array<TEmployeeCell, 7> Cells{{
    {"edtPrijmeni", TCell::Surname, "prijmeni", "Příjmení", true},
    {"edtJmeno", TCell::Name, "jmeno", "Jméno", true},
    {"edtDatumNarozeni", TCell::BirthDate, "datumNarozeni", "Datum narození", true},
    {"edtRodneCislo", TCell::BirthNumber, "rodneCislo", "Rodné číslo", false},
    {"edtVymerovaciZaklad", TCell::Base, "vymerovaciZaklad", "Vyměřovací základ", true},
    {"cbxDuvodSlevy", TCell::Reason, "duvodSlevy", "Důvod slevy", true},
    {"edtKratsiPracovniDoba", TCell::ShortTime, "kratsiPracovniDoba", "Kratší pracovní doba", false},
}};

// These four must equal the Field texts in Cells, or the lookups during verification miss their
// controls.
const QString ReasonField = QStringLiteral("cbxDuvodSlevy");
const QString ShortTimeField = QStringLiteral("edtKratsiPracovniDoba");
const QString BirthDateField = QStringLiteral("edtDatumNarozeni");
const QString BirthNumberField = QStringLiteral("edtRodneCislo");
// The reason that needs no shorter working time.
const QString ReasonWithoutShortTime = QStringLiteral("G");

TBlankTextEdit* CreateNameEdit(TCaseSensitive letterCase)
{
    auto* edit = new TBlankTextEdit;
    edit->SetEnabledCharsGroups(
        {TCharsGroup::cgAlpha, TCharsGroup::cgDiacritic, TCharsGroup::cgSpace, TCharsGroup::cgSeparators});
    edit->SetCaseSensitive(letterCase);
    edit->SetMaxEnabledLength(100);
    return edit;
}

// The lower bound is checked, so a value below the minimum is not valid.
TBlankNumberEdit* CreateNumber(int minimum)
{
    auto* edit = new TBlankNumberEdit;
    edit->SetAlignment(TAlignment::taRightJustify);
    edit->SetMinChecked(true);
    edit->SetMinValue(TDecimal(minimum));
    return edit;
}

// Makes only what differs between the kinds; name, path, bounds and filling mode are set by
// TableBuildCell. The cells argument carries what a derived page may change, the surname's case
// and the width of the reason list.
TBlankCustomEdit* Create(const TEmployeeCell& cell, int width, bool lastCell, const TXmlDictionary& dictionary,
                         const TPvpojEmployeeCells& cells)
{
    switch (cell.Kind) {
    case TCell::Surname:
        return CreateNameEdit(cells.SurnameCase);
    case TCell::Name:
        return CreateNameEdit(TCaseSensitive::csFirstUpper);
    case TCell::BirthDate: {
        auto* edit = new TBlankDateTimeEdit;
        edit->SetDataFormats(QStringLiteral("yyyy-mm-dd"));
        return edit;
    }
    case TCell::BirthNumber: {
        auto* edit = new TBlankValidatedEdit;
        edit->SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, edit));
        return edit;
    }
    // A base of 0 is refused, while the shorter working time below may be 0.
    case TCell::Base:
        return CreateNumber(1);
    case TCell::Reason: {
        auto* combo = new TBlankDictionaryCombo;
        combo->SetDictionary(&dictionary);
        combo->SetDictionaryGroup(QStringLiteral("Pvpoj2023_DuvodSlevy"));
        // The same pattern on both sides of the bar: the combo works with the dictionary's key and
        // not with a description.
        combo->SetTextFormats(QStringLiteral("$k|$k"));
        combo->SetDropColumnsOrder(TDropColumnsOrder::coKey);
        combo->SetDropWidth(cells.ReasonDropWidth);
        combo->SetDropTop(DropTop);
        // The last cell's list would leave the page: it opens leftwards.
        combo->SetDropLeft(lastCell ? width + ControlMargin - cells.ReasonDropWidth - 1 : 0);
        combo->SetAlignment(TAlignment::taCenter);
        return combo;
    }
    case TCell::ShortTime: {
        // The one number here with decimals: 37.126 is rounded to 37.13. The stored format has no
        // thousands separator, the displayed one has.
        TBlankNumberEdit* edit = CreateNumber(0);
        edit->SetRealEnabled(true);
        edit->SetRoundMethod(drHalfPos);
        edit->SetRoundDigit(2);
        edit->SetDataFormat(QStringLiteral("0.00"));
        edit->SetDisplayFormat(QStringLiteral(",0.00"));
        return edit;
    }
    }
    throw EPureError(QStringLiteral("A cell of the employee list has no control."));
}

} // namespace

// Null both when the page has no location and when the location belongs to another kind of
// document.
TPvpojDocument2025* TPvpojZamestnanciBlank2025::GetDocument() const
{
    return CurrentLocation() ? dynamic_cast<TPvpojDocument2025*>(CurrentLocation()->GetDocument()) : nullptr;
}

// For loading and saving, which cannot go on without the document: it raises instead of returning
// null.
TPvpojDocument2025& TPvpojZamestnanciBlank2025::Report() const
{
    TPvpojDocument2025* document = GetDocument();
    if (!document)
        throw EPureError(QStringLiteral("The employee page shows no premium report."));
    return *document;
}

TBlankDynamicTable& TPvpojZamestnanciBlank2025::Table()
{
    return LinesTable(Box());
}

TBlankCustomEdit& TPvpojZamestnanciBlank2025::Cell(const TBlankTableLine& line, const QString& field) const
{
    return TableLineEdit(line, field);
}

// Handlers are bound by name, so these texts must stay the same as the names the form uses for its
// events.
void TPvpojZamestnanciBlank2025::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("TableBuildCell", TBuildCellEvent([this](TBlankDynamicTable*, TBlankTableRow*, TBlankTableCell* cell,
                                                          TBlankTableLine* line, const TPlace& place) {
                     TableBuildCell(*cell, *line, place);
                 }));
    handlers.Add("PageAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterLoadData(); }));
    handlers.Add("PageAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterSaveData(); }));
    handlers.Add("PageBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     PageBeforeVerifyData(reports);
                 }));
    // A new line needs no selected line, so the page's own location is enough.
    handlers.Add("btnNewLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(PvpojAddLineCommand, CurrentLocation()); }));
    // Inserting and deleting concern a certain line, so they carry the selected location.
    handlers.Add("miInsertLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(PvpojInsertLineCommand, SelectedLocation()); }));
    handlers.Add("miDeleteLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(PvpojDeleteLineCommand, SelectedLocation()); }));
}

void TPvpojZamestnanciBlank2025::TableBuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place)
{
    // The number of edits already in the line is the index of the cell to build: with two present,
    // the third cell, the birth date, follows. Only the edits may count here; if the line number
    // or a drop button did, the later columns would shift.
    const std::size_t column = TableLineEditCount(line);
    if (column >= Cells.size())
        throw EPureError(QStringLiteral("The employee table has more cells than columns."));
    const int top = CentredTop(place, ControlHeight);
    // The line number stands left of the surname's cell.
    if (column == 0)
        AddTableLineNumber(line, place.Left - NumberGap - NumberWidth, top, NumberWidth, ControlHeight,
                           NumberFontHeight);
    const TEmployeeCell& spec = Cells[column];
    const bool last = column + 1 == Cells.size();
    const int width = place.Width - ControlMargin;
    TBlankCustomEdit* edit = Create(spec, width, last, CsszDictionary(), FCells);
    edit->setObjectName(QLatin1String(spec.Field));
    edit->SetLocationName(QLatin1String(spec.Field));
    edit->SetXPath(QLatin1String(spec.Path));
    // The captions contain Czech letters and are read as UTF-8; the field names and paths are
    // plain ASCII, for which Latin-1 is enough.
    edit->SetFriendlyName(QString::fromUtf8(spec.FriendlyName));
    if (spec.Mandatory)
        edit->SetFillingMode(TFillingMode::fmMandatory);
    edit->SetAutoOperations({});
    edit->SetSection(line.Section);
    edit->SetShape(&Table());
    edit->SetBounds(place.Left + ControlMargin / 2, top, width, ControlHeight);
    cell.SetFocusControl(edit);
    // This addition moves the next call on to the next column, so each cell must add exactly one
    // edit.
    line.Controls.Add(edit);
    // The last cell's button stands left of it, the others' right.
    if (auto* combo = dynamic_cast<TBlankDictionaryCombo*>(edit))
        AddTableDropButton(line, *combo,
                           last ? place.Left - DropButtonWidth - DropButtonGap : place.Left + place.Width + DropButtonGap,
                           top, DropButtonWidth, ControlHeight);
}

void TPvpojZamestnanciBlank2025::PageAfterLoadData()
{
    YTableManager& manager = Report().GetTableManager();
    YLocation* location = CurrentLocation();
    // Kept for PageAfterSaveData, which has to write the lines back from the same position; a page
    // must therefore be loaded before it is saved.
    FFirstLine = LoadTableLines(Table(), manager, location);
    // A new line can be added only from the last page of the list, so the button is hidden on the
    // others.
    if (auto* button = Box().findChild<TBlankButton*>(QStringLiteral("btnNewLine")))
        button->SetShown(manager.IsLastPage(location));
}

void TPvpojZamestnanciBlank2025::PageAfterSaveData()
{
    TXmlTemplate& source = Report().ReportTemplate();
    // Fresh elements in the template's order: the line's values go back in
    // the order the authority wants whatever order they came in.
    SaveTableLines(Table(), Report().GetTableManager(), FFirstLine, [&source](TXmlNode& record) {
        // Runs for each record being written and gives it the template's children, for the line's
        // values to go into.
        source.AddTemplateChildren(record, TInvolvedElements::All().get());
    });
}

void TPvpojZamestnanciBlank2025::PageBeforeVerifyData(TBlankReportList& reports)
{
    for (const TBlankTableLine* line : Table().Lines()) {
        // The cast to a reference throws std::bad_cast if the entry in Cells gets another kind of
        // control.
        auto& reason = dynamic_cast<TBlankDictionaryCombo&>(Cell(*line, ReasonField));
        // A valid reason other than "G" makes the shorter working time mandatory. With "G", or
        // with a reason that is empty or invalid, it is optional, so a bad reason does not also
        // bring a complaint about the time.
        const bool needsShortTime = reason.IsFilledAndValid() && reason.GetKey() != ReasonWithoutShortTime;
        // Set anew for each line at each verification, since the reason may have changed since the
        // last one.
        Cell(*line, ShortTimeField)
            .SetFilling(needsShortTime ? TFillingMode::fmMandatory : TFillingMode::fmOptionally, QString());
        CheckBirthDate(*line, reports);
    }
}

// Holds the entered birth date against the birth number of the same line. Both edits are found by
// field name, and their types must stay those that Create gives them.
void TPvpojZamestnanciBlank2025::CheckBirthDate(const TBlankTableLine& line, TBlankReportList& reports) const
{
    auto& entered = dynamic_cast<TBlankDateTimeEdit&>(Cell(line, BirthDateField));
    CheckBirthDateOfNumber(entered, dynamic_cast<TBlankValidatedEdit&>(Cell(line, BirthNumberField)), &entered,
                           reports);
}
