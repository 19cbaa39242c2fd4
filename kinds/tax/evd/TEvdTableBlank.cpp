/*
 * Shows one page of extract lines in a table whose cells are made in code, totals the tax base and
 * keeps a line's code, quantity and unit in step. A TEvdTableSetup chooses the columns, dictionary
 * groups and switches of a period, and TableBuildCell turns them into controls. Loading fills the
 * rows from the document's line table and sets FFirstLine, which saving and totalling rely on, so
 * a load must come before both. The total joins the values in the page's edits with those stored
 * for the lines of other pages. Commands that add or remove lines are handed on to the tools.
 */
#include "kinds/tax/evd/TEvdTableBlank.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TBlankTableRow.h"
#include "formengine/tables/TableLinePages.h"
#include "kinds/tax/common/TaxInteger.h"
#include "kinds/tax/evd/TEvdDocument2011x2012.h"
#include "kinds/tax/evd/TEvdTools2011x2012.h"

#include <array>

enum class TEvdCell : std::uint8_t { Number, Date, Text, Number64, Code, Unit };

// One column of an extract line, in the table's order.
struct TEvdColumn
{
    TEvdCell Kind;
    // These stay null for the Number column, which is a label without data; TableBuildCell returns
    // before it would read them.
    const char* Field = nullptr;
    const char* Path = nullptr;
    const char* FriendlyName = nullptr;
};

namespace {

constexpr int ControlHeight = 13;
constexpr int ControlMargin = 8;
constexpr int NumberFontHeight = 11;
constexpr int DropTop = 5;
constexpr int DropButtonWidth = 9;
constexpr int UnitDropWidth = 80;

// The code rules find their cells by these names, which must match the columns below. Columns2011
// names its code edtKodPredPl, so a lookup by CodeField suits only the setups that use
// Columns2012.
const QString CodeField = QStringLiteral("cbxKodPredPl");
const QString BaseField = QStringLiteral("edtZaklDane");
const QString QuantityField = QStringLiteral("edtRozPl");
const QString UnitField = QStringLiteral("cbxRozPlJ");
const QString ConstructionCode = QStringLiteral("4");

// The position in the array is the position of the cell in the row, so the order here and the
// order of cells in the form's table must change together.
const std::array<TEvdColumn, 7> Columns2011{{
    {TEvdCell::Number},
    {TEvdCell::Date, "DUskutPl", "@d_uskut_pl", "Datum uskutečnění zdanitelného plnění"},
    {TEvdCell::Text, "edtDicDod", "@dic_dod", "Daňové identifikační číslo"},
    {TEvdCell::Text, "edtKodPredPl", "@kod_pred_pl", "Kód předmětu plnění"},
    {TEvdCell::Number64, "edtRozPl", "@roz_pl", "Rozsah plnění"},
    {TEvdCell::Unit, "cbxRozPlJ", "@roz_pl_j", "Měrná jednotka"},
    {TEvdCell::Number64, "edtZaklDane", "@zakl_dane", "Základ daně"},
}};

const std::array<TEvdColumn, 7> Columns2012{{
    {TEvdCell::Number},
    {TEvdCell::Text, "edtDicDod", "@dic_dod", "Daňové identifikační číslo"},
    {TEvdCell::Code, "cbxKodPredPl", "@kod_pred_pl", "Kód předmětu plnění"},
    {TEvdCell::Date, "edtDUskutPl", "@d_uskut_pl", "Datum uskutečnění zdanitelného plnění"},
    {TEvdCell::Number64, "edtZaklDane", "@zakl_dane", "Základ daně"},
    {TEvdCell::Number64, "edtRozPl", "@roz_pl", "Rozsah plnění"},
    {TEvdCell::Unit, "cbxRozPlJ", "@roz_pl_j", "Měrná jednotka"},
}};

// All three switches are off, Rules among them: this period has no total and no checks between
// fields. The code settings play no part, as Columns2011 has no Code column.
const TEvdTableSetup Setup2011{Columns2011, QString(), 0, QString(), QStringLiteral("EvdMernaJednotka2011"),
                               false, false, false};
const TEvdTableSetup Setup2012{Columns2012,
                               QStringLiteral("EvdKodPlneni2012"),
                               0,
                               QStringLiteral("EvdKodPlneniMernaJednotka2012"),
                               QStringLiteral("EvdMernaJednotka2011"),
                               false,
                               true,
                               true};
const TEvdTableSetup Setup2015{Columns2012,
                               QStringLiteral("EvdKodPlneni2015"),
                               330,
                               QStringLiteral("EvdKodPlneniMernaJednotka2015"),
                               QStringLiteral("EvdMernaJednotka2015"),
                               true,
                               true,
                               true};

// An undetermined sum stays undetermined whatever is added later. Overflow leads there too: the
// largest 64-bit value plus 1 gives std::nullopt, not a wrapped negative number.
std::optional<qint64> Plus(std::optional<qint64> sum, qint64 value)
{
    qint64 result = 0;
    if (!sum || qAddOverflow(*sum, value, &result))
        return std::nullopt;
    return result;
}

// A tax base with decimals has no whole value: the sum is then undetermined.
std::optional<qint64> WholeValue(const TDecimal& value)
{
    // Comparing the rounded number with the original finds the decimals: 1250 comes back as 1250,
    // while 1250.5 no longer equals its rounded value and gives std::nullopt.
    const std::optional<qint64> rounded = value.RoundedToInt64();
    return rounded && TDecimal(*rounded) == value ? rounded : std::nullopt;
}

} // namespace

TEvdTableBlank2011::TEvdTableBlank2011() : TEvdTableBlank2011x2012(Setup2011) {}
TEvdTableBlank2012::TEvdTableBlank2012() : TEvdTableBlank2011x2012(Setup2012) {}
TEvdTableBlank2015::TEvdTableBlank2015() : TEvdTableBlank2011x2012(Setup2015) {}

// Gives null when the page has no location or its document is of another class. Extract() turns
// that null into an exception for code that cannot go on without the document.
TEvdDocument2011x2012* TEvdTableBlank2011x2012::GetDocument() const
{
    return CurrentLocation() ? dynamic_cast<TEvdDocument2011x2012*>(CurrentLocation()->GetDocument()) : nullptr;
}

TEvdDocument2011x2012& TEvdTableBlank2011x2012::Extract() const
{
    TEvdDocument2011x2012* document = GetDocument();
    if (!document)
        throw EPureError(QStringLiteral("The table page shows no VAT records extract."));
    return *document;
}

TBlankDynamicTable& TEvdTableBlank2011x2012::Table()
{
    return LinesTable(Box());
}

TBlankCustomEdit& TEvdTableBlank2011x2012::Cell(const TBlankTableLine& line, const QString& field) const
{
    return TableLineEdit(line, field);
}

void TEvdTableBlank2011x2012::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("TableBuildCell", TBuildCellEvent([this](TBlankDynamicTable*, TBlankTableRow* row,
                                                          TBlankTableCell* cell, TBlankTableLine* line,
                                                          const TPlace& place) {
                     TableBuildCell(*row, *cell, *line, place);
                 }));
    handlers.Add("PageBeforeLoadData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode&, bool&, TXmlNode&) { PageBeforeLoadData(); }));
    handlers.Add("PageBeforeSaveData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode&, bool&, TXmlNode&) { PageBeforeSaveData(); }));
    // Added only with Rules, because the handler expects a combo named CodeField in each line, and
    // the 2011 columns have none.
    if (FSetup.Rules)
        handlers.Add("PageBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                         PageBeforeVerifyData(reports);
                     }));
    // Appending needs no line and is sent with the page's location; inserting and deleting depend
    // on a line and take the selected location.
    handlers.Add("btnNewLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(EvdAppendLineCommand, CurrentLocation()); }));
    handlers.Add("miInsertLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(EvdInsertLineCommand, SelectedLocation()); }));
    handlers.Add("miDeleteLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(EvdDeleteLineCommand, SelectedLocation()); }));
}

void TEvdTableBlank2011x2012::TableBuildCell(TBlankTableRow& row, TBlankTableCell& cell, TBlankTableLine& line,
                                             const TPlace& place)
{
    // The cell is found by its address, not by its content. If it is not in the row, the count of
    // cells remains: with seven cells that is 7, which the test below rejects before the array is
    // read.
    int column = 0;
    while (column < row.Cells().GetCount() && &row.Cells().GetItem(column) != &cell)
        ++column;
    if (column >= static_cast<int>(FSetup.Columns.size()))
        throw EPureError(QStringLiteral("The extract's table has more cells than columns."));
    const TEvdColumn& spec = FSetup.Columns[static_cast<std::size_t>(column)];
    const int top = CentredTop(place, ControlHeight);
    // The line number takes the whole cell and no focus, and it skips the set-up of edits below.
    if (spec.Kind == TEvdCell::Number) {
        auto* number = new TBlankLabel;
        number->setObjectName(QStringLiteral("lblLineNumber"));
        number->SetAutoSize(false);
        number->SetAlignment(TAlignment::taCenter);
        number->Font().SetHeight(-NumberFontHeight);
        number->SetBounds(place.Left, place.Top, place.Width, place.Height);
        line.Controls.Add(number);
        return;
    }
    const bool lastCell = column == static_cast<int>(FSetup.Columns.size()) - 1;
    TBlankCustomEdit* edit = nullptr;
    TBlankDictionaryCombo* combo = nullptr;
    switch (spec.Kind) {
    case TEvdCell::Date: {
        auto* date = new TBlankDateTimeEdit;
        date->SetDisplayFormat(QStringLiteral("d.m.yyyy"));
        date->SetDataFormats(QStringLiteral("d.m.yyyy"));
        if (FSetup.CentredDate)
            date->SetAlignment(TAlignment::taCenter);
        edit = date;
        break;
    }
    case TEvdCell::Text: {
        auto* text = new TBlankTextEdit;
        // Only digits can be typed into the tax number, ten at most, so a country prefix is not
        // part of it. The other text column is the code of 2011, free text of up to 20 characters.
        if (QLatin1String(spec.Field) == u"edtDicDod") {
            text->SetEnabledCharsGroups({TCharsGroup::cgDigits});
            text->SetMaxEnabledLength(10);
            text->SetAlignment(TAlignment::taCenter);
        } else {
            text->SetEnabledCharsGroups({TCharsGroup::cgAlpha, TCharsGroup::cgSpace, TCharsGroup::cgDigits});
            text->SetMaxEnabledLength(20);
        }
        edit = text;
        break;
    }
    case TEvdCell::Number64: {
        auto* number = new TBlankNumberEdit;
        number->SetAlignment(TAlignment::taRightJustify);
        // A change of any base on the page works the total out again from all lines, so the
        // handler need not know which edit sent it.
        if (FSetup.Rules && QLatin1String(spec.Field) == BaseField) {
            number->SetAutoSave(true);
            number->OnCompute = [this](QObject*) { ComputeZaklDaneSum(); };
        }
        edit = number;
        break;
    }
    case TEvdCell::Code:
        combo = new TBlankDictionaryCombo;
        combo->SetDictionaryGroup(FSetup.CodeGroup);
        combo->SetTextFormats(QStringLiteral("$v ($k)|??? ($k)"));
        // A width of 0 in the setup means the cell's width plus 4, so a cell 60 wide gets a list
        // of 64.
        combo->SetDropWidth(FSetup.CodeDropWidth > 0 ? FSetup.CodeDropWidth : place.Width + 4);
        // The sender is passed on because it is the only hint of the line whose code has changed.
        combo->OnCompute = [this](QObject* sender) { ComputeRozPlJ(sender); };
        edit = combo;
        break;
    case TEvdCell::Unit:
        combo = new TBlankDictionaryCombo;
        combo->SetDictionaryGroup(FSetup.UnitGroup);
        combo->SetTextFormats(QStringLiteral("$v|???"));
        combo->SetKeyFormalizations({TKeyFormalization::kfTrimSpaces});
        combo->SetAlignment(TAlignment::taCenter);
        combo->SetDropWidth(UnitDropWidth);
        edit = combo;
        break;
    case TEvdCell::Number:
        break;
    }
    // Every kind but Number has set edit by now, and Number has returned above; a new TEvdCell
    // value must set it too. The same names repeat in each row, so a cell has to be looked up
    // through its line, as Cell() does.
    edit->setObjectName(QLatin1String(spec.Field));
    edit->SetLocationName(QLatin1String(spec.Field));
    edit->SetXPath(QLatin1String(spec.Path));
    edit->SetFriendlyName(QString::fromUtf8(spec.FriendlyName));
    edit->SetFillingMode(TFillingMode::fmMandatory);
    edit->SetAutoOperations({});
    edit->SetSection(line.Section);
    edit->SetShape(&Table());
    // The margin is split between both sides: a cell at 100 with a width of 60 gets an edit at 104
    // that is 52 wide.
    edit->SetBounds(place.Left + ControlMargin / 2, top, place.Width - ControlMargin, ControlHeight);
    cell.SetFocusControl(edit);
    line.Controls.Add(edit);
    if (!combo)
        return;
    combo->SetDictionary(&MfdsDictionary());
    combo->SetDropTop(DropTop);
    // The drop button normally stands just past the cell's right edge. In the last cell that would
    // be outside the table, so with ButtonsInside it goes to the left: for a cell at 400 it starts
    // at 388 and ends at 397. The list is moved left by the same 12.
    int buttonLeft = place.Left + place.Width + (FSetup.ButtonsInside ? 3 : 4);
    if (FSetup.ButtonsInside && lastCell) {
        buttonLeft = place.Left - 3 - DropButtonWidth;
        combo->SetDropLeft(-(DropButtonWidth + 3));
    }
    AddTableDropButton(line, *combo, buttonLeft, top, DropButtonWidth, ControlHeight);
}

void TEvdTableBlank2011x2012::PageBeforeLoadData()
{
    TEvdDocument2011x2012& extract = Extract();
    YLocation* location = CurrentLocation();
    // FFirstLine has to be set before the total is computed, which uses it to tell the lines on
    // the page from the rest.
    FFirstLine = LoadTableLines(Table(), extract.GetLineTable(), location);
    if (FSetup.Rules)
        ComputeZaklDaneSum();
    // The page index counts from 0. With 46 lines there are two pages, and the one with index 1 is
    // the last; only there do the total and the button for a new line appear. Controls that the
    // form lacks are passed over.
    const bool last = extract.GetTablePageCount() == extract.GetTablePageIndex(location) + 1;
    for (const char* name : {"lblZaklDaneSumTitle", "lblZaklDaneSum"})
        if (auto* label = Box().findChild<TBlankItem*>(QLatin1String(name)))
            label->SetVisible(last);
    if (auto* button = Box().findChild<TBlankButton*>(QStringLiteral("btnNewLine")))
        button->SetShown(last);
}

void TEvdTableBlank2011x2012::PageBeforeSaveData()
{
    // The rows go back to the places they were loaded from, so FFirstLine must still describe the
    // rows now in the table.
    SaveTableLines(Table(), Extract().GetLineTable(), FFirstLine);
}

// Looks the code up in the group that ties codes to units. The result is used as a key of the unit
// combo, both to fill it in and to compare with it.
QString TEvdTableBlank2011x2012::RequiredUnit(const QString& code) const
{
    return MfdsDictionary().FormatEntry(FSetup.CodeUnitGroup, code, QString(), QStringLiteral("%1:s"));
}

void TEvdTableBlank2011x2012::ComputeRozPlJ(QObject* sender)
{
    for (TBlankTableLine* line : Table().Lines()) {
        auto& code = dynamic_cast<TBlankDictionaryCombo&>(Cell(*line, CodeField));
        if (&code != sender)
            continue;
        auto& unit = dynamic_cast<TBlankDictionaryCombo&>(Cell(*line, UnitField));
        // The unit follows the code only while the unit or the quantity is empty. Once both are
        // filled in, a new code leaves them alone, and PageBeforeVerifyData warns if the unit does
        // not fit.
        if (code.IsFilledAndValid() && (unit.IsEmpty() || Cell(*line, QuantityField).IsEmpty()))
            unit.SetKey(RequiredUnit(code.GetKey()));
        return;
    }
}

// The mark of an undetermined sum is a state of its own: no 64-bit total of
// whole crowns can be mistaken for it.
void TEvdTableBlank2011x2012::ComputeZaklDaneSum()
{
    TEvdDocument2011x2012& extract = Extract();
    const QList<TBlankTableLine*>& shown = Table().Lines();
    std::optional<qint64> sum;
    // A table without rows leaves the sum undetermined, not 0.
    if (!shown.isEmpty()) {
        sum = 0;
        for (TBlankTableLine* line : shown) {
            auto& base = dynamic_cast<TBlankNumberEdit&>(Cell(*line, BaseField));
            // Rows on the page are read from their edits, which may hold values not saved yet. One
            // empty, invalid or fractional base makes the whole total undetermined; it is not
            // counted as 0.
            const std::optional<qint64> whole = base.IsFilledAndValid() ? WholeValue(base.GetAsExtended()) : std::nullopt;
            sum = whole ? Plus(sum, *whole) : std::nullopt;
        }
        // The end is exclusive: a first line of 45 and 45 rows give 90, so the loop skips 45 to
        // 89, which have been added already. Bases of 1000 and 250 on the page and 500 elsewhere
        // make 1750.
        const int shownEnd = FFirstLine + static_cast<int>(shown.size());
        const int count = extract.GetLineCount();
        YTableManager& lines = extract.GetLineTable();
        // Stops at the first stored value that cannot be read or added, since nothing after it
        // could make the sum known again.
        for (int index = 0; index < count && sum; ++index) {
            if (index >= FFirstLine && index < shownEnd)
                continue;
            const std::optional<qint64> value =
                ReadTaxInteger(lines.GetLine(index).GetAttribute(QStringLiteral("zakl_dane")));
            sum = value ? Plus(sum, *value) : std::nullopt;
        }
    }
    FSum = sum;
    if (auto* label = Box().findChild<TBlankLabel*>(QStringLiteral("lblZaklDaneSum")))
        label->SetCaption(sum ? GroupedTaxInteger(*sum) : QStringLiteral("???"));
}

void TEvdTableBlank2011x2012::PageBeforeVerifyData(TBlankReportList& reports)
{
    for (TBlankTableLine* line : Table().Lines()) {
        auto& code = dynamic_cast<TBlankDictionaryCombo&>(Cell(*line, CodeField));
        auto& quantity = dynamic_cast<TBlankNumberEdit&>(Cell(*line, QuantityField));
        auto& unit = dynamic_cast<TBlankDictionaryCombo&>(Cell(*line, UnitField));
        // Without a valid code there is no telling what the line needs, so both fields become
        // optional. Each branch sets the modes anew because those of an earlier verification, or
        // of the cell's making, would otherwise remain.
        if (!code.IsFilledAndValid()) {
            quantity.SetFillingMode(TFillingMode::fmOptionally);
            unit.SetFillingMode(TFillingMode::fmOptionally);
            continue;
        }
        if (code.GetKey() != ConstructionCode) {
            quantity.SetFillingMode(TFillingMode::fmMandatory);
            unit.SetFillingMode(TFillingMode::fmMandatory);
            const QString required = RequiredUnit(code.GetKey());
            // A missing unit is left to the mandatory mode set above; the warning is only for a
            // valid unit that belongs to another code.
            if (unit.IsFilledAndValid() && unit.GetKey() != required)
                reports.AddWarningFmt(QStringLiteral("Měrnou jednotkou pro %s musí být %s."),
                                      {code.GetEntryValue(), required}, &unit);
            continue;
        }
        const QString notFilled = QStringLiteral("Pro stavební nebo montážní práce se kolonka %s nevyplňuje.");
        // A quantity below 1 in size counts as not filled in: 0 and 0.5 pass, while 1, -3 and an
        // invalid entry give the warning. The field is therefore made optional, whereas the unit
        // must be truly empty and takes the same text as its message.
        if (!quantity.IsEmpty() && (!quantity.IsValid() || quantity.GetAsExtended().Abs() >= TDecimal(1)))
            reports.AddWarningFmt(notFilled, {quantity.FriendlyName()}, &quantity);
        quantity.SetFillingMode(TFillingMode::fmOptionally);
        unit.SetFilling(TFillingMode::fmEmpty, notFilled);
    }
}
