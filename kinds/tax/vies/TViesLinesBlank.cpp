/*
 * Shows and edits one page of the statement's lines in a table whose cells are built in code from
 * a list of columns. Loading finds the page's first line, sizes the table, fills each line from
 * its record and then works out the check sums; saving writes the table back from the same first
 * line. FFirstLine links the two sides, so loading must come before saving or summing. Inserting,
 * deleting and appending lines is not done here but posted as commands.
 */
#include "kinds/tax/vies/TViesLinesBlank.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankFlashButton.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TBlankTableRow.h"
#include "formengine/tables/TableLinePages.h"
#include "foundation/text/PureFormat.h"
#include "kinds/tax/vies/TViesDocument.h"
#include "kinds/tax/vies/TViesTools.h"
#include "kinds/tax/vies/ViesCheckSums.h"

#include <array>

namespace {

constexpr int ControlHeight = 13;
constexpr int ControlMargin = 8;
constexpr int MarkSize = 9;
constexpr int NumberFontHeight = 11;
constexpr int DropTop = 5;
constexpr int DropButtonWidth = 9;
constexpr int DropButtonGap = 4;

// These two names must match the Field entries in Columns. SumOf passes them on to find the cells,
// and TableBuildCell uses the first to recognise the count column.
const QString CountField = QStringLiteral("edtPlnPocet");
const QString ValueField = QStringLiteral("edtPlnHodnota");

enum class TCell : std::uint8_t { Number, Storno, Combo, VatId, Integer };

// One column of a statement line, in the table's order.
struct TViesColumn
{
    // Selects the branch of TableBuildCell that makes the control; the fields below matter only as
    // far as that branch reads them.
    TCell Kind;
    // Serves as both the object name and the location name of the control.
    const char* Field = nullptr;
    const char* Path = nullptr;
    const char* FriendlyName = nullptr;
    const char* Group = nullptr;
    int DropWidth = 0;
    int DropLeft = 0;
    bool ByKey = false;
    bool Sums = false;
};

// The order must match the cells of the table's row, because a cell's position there is used as
// the index here. The number column has a kind only, as its label is bound to no data.
const std::array<TViesColumn, 7> Columns{{
    {TCell::Number},
    {TCell::Storno, "mrkKStorno", "@k_storno", "Storno řádek"},
    {TCell::Combo, "cbxKStat", "@k_stat", "Kód země", "zemeEUbezCZ2009", 200},
    {TCell::VatId, "edtCVat", "@c_vat", "DIČ pořizovatele zboží"},
    {TCell::Combo, "cbxKPlnEu", "@k_pln_eu", "Kód plnění", "ViesKodPlneni2010", 400, -100, true},
    {TCell::Integer, "edtPlnPocet", "@pln_pocet", "Počet plnění", nullptr, 0, 0, false, true},
    {TCell::Integer, "edtPlnHodnota", "@pln_hodnota", "Celková hodnota plnění v Kč", nullptr, 0, 0, false, true},
}};

} // namespace

TViesDocument* TViesLinesBlank::GetDocument() const
{
    return CurrentLocation() ? dynamic_cast<TViesDocument*>(CurrentLocation()->GetDocument()) : nullptr;
}

TViesDocument& TViesLinesBlank::Statement() const
{
    // Nil covers both a page without a location and a document of another class. The handlers that
    // load, save and sum go through here, so they stop with an exception instead of using a nil
    // statement.
    TViesDocument* document = GetDocument();
    if (!document)
        throw EPureError(QStringLiteral("The lines page shows no recapitulative statement."));
    return *document;
}

TBlankDynamicTable& TViesLinesBlank::Table()
{
    return LinesTable(Box());
}

TBlankCustomEdit& TViesLinesBlank::Cell(const TBlankTableLine& line, const QString& field) const
{
    return TableLineEdit(line, field);
}

void TViesLinesBlank::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("TableBuildCell", TBuildCellEvent([this](TBlankDynamicTable*, TBlankTableRow* row,
                                                          TBlankTableCell* cell, TBlankTableLine* line,
                                                          const TPlace& place) {
                     TableBuildCell(*row, *cell, *line, place);
                 }));
    handlers.Add("PageAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterLoadData(); }));
    handlers.Add("PageAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterSaveData(); }));
    // Appending works from the page's own location, while inserting and deleting below use the
    // selected one.
    handlers.Add("btnNewLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(ViesAppendLineCommand, CurrentLocation()); }));
    handlers.Add("tiInsertLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(ViesInsertLineCommand, SelectedLocation()); }));
    handlers.Add("tiDeleteLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(ViesDeleteLineCommand, SelectedLocation()); }));
}

void TViesLinesBlank::TableBuildCell(TBlankTableRow& row, TBlankTableCell& cell, TBlankTableLine& line,
                                     const TPlace& place)
{
    int column = 0;
    // The cell is compared by address, not by content. If it is not in the row, the loop ends with
    // column equal to the number of cells.
    while (column < row.Cells().GetCount() && &row.Cells().GetItem(column) != &cell)
        ++column;
    // Protects the index into Columns: with seven entries, positions 0 to 6 pass and 7 throws.
    if (column >= static_cast<int>(Columns.size()))
        throw EPureError(QStringLiteral("The statement's lines table has more cells than columns."));
    const TViesColumn& spec = Columns[static_cast<std::size_t>(column)];
    // Centres the control in the height of the cell. A place with Top 100 and Height 21 gives 100
    // + (21 - 13) / 2 = 104.
    const int top = place.Top + (place.Height - ControlHeight) / 2;
    if (spec.Kind == TCell::Number) {
        // The label gets no caption yet; PageAfterLoadData writes the number, and knows the
        // control by its label type.
        auto* number = new TBlankLabel;
        number->setObjectName(QStringLiteral("lblLineNumber"));
        number->SetAutoSize(false);
        number->SetAlignment(TAlignment::taCenter);
        number->Font().SetHeight(NumberFontHeight);
        number->SetBounds(place.Left, top, place.Width, ControlHeight);
        line.Controls.Add(number);
        return;
    }
    if (spec.Kind == TCell::Storno) {
        // Unlike the edits further down, the mark is not made mandatory, since a row without
        // storno leaves it empty.
        auto* mark = new TBlankMark;
        mark->setObjectName(QLatin1String(spec.Field));
        mark->SetLocationName(QLatin1String(spec.Field));
        mark->SetXPath(QLatin1String(spec.Path));
        mark->SetFriendlyName(QString::fromUtf8(spec.FriendlyName));
        mark->SetCheckedData(QStringLiteral("A"));
        mark->SetAutoOperations({});
        mark->SetSection(line.Section);
        mark->SetShape(&Table());
        mark->SetBounds(place.Left + (place.Width - MarkSize) / 2, place.Top + (place.Height - MarkSize) / 2, MarkSize,
                        MarkSize);
        cell.SetFocusControl(mark);
        line.Controls.Add(mark);
        return;
    }
    TBlankCustomEdit* edit = nullptr;
    if (spec.Kind == TCell::Combo) {
        auto* combo = new TBlankDictionaryCombo;
        combo->SetDictionary(&MfdsDictionary());
        combo->SetDictionaryGroup(QLatin1String(spec.Group));
        combo->SetTextFormats(QStringLiteral("$k"));
        combo->SetDropColumnsOrder(TDropColumnsOrder::coKeyValue);
        combo->SetDropWidth(spec.DropWidth);
        combo->SetDropLeft(spec.DropLeft);
        combo->SetDropTop(DropTop);
        // Of the two combos only the supply code has ByKey set, so only there is the search part
        // changed to the key.
        if (spec.ByKey)
            combo->SetSearchEntryPart(TEntryPart::epKey);
        combo->SetAlignment(TAlignment::taCenter);
        edit = combo;
    } else if (spec.Kind == TCell::VatId) {
        edit = CreateVatId(line);
    } else {
        auto* number = new TBlankNumberEdit;
        number->SetAlignment(TAlignment::taRightJustify);
        number->SetDisplayFormat(QStringLiteral(",0"));
        // The count may not be below 1. The value column gets no such minimum here.
        if (QLatin1String(spec.Field) == CountField) {
            number->SetMinChecked(true);
            number->SetMinValue(TDecimal(1));
        }
        // Count and value cells share this handler, and each call works out both sums anew.
        number->OnCompute = [this](QObject*) { UpdateSums(); };
        edit = number;
    }
    // From here on combos, VAT numbers and number edits are treated alike; a new kind of edit
    // needs only its own settings in the branches above.
    edit->setObjectName(QLatin1String(spec.Field));
    edit->SetLocationName(QLatin1String(spec.Field));
    edit->SetXPath(QLatin1String(spec.Path));
    edit->SetFriendlyName(QString::fromUtf8(spec.FriendlyName));
    edit->SetFillingMode(TFillingMode::fmMandatory);
    edit->SetAutoOperations({});
    edit->SetSection(line.Section);
    edit->SetShape(&Table());
    // The margin is split between both sides: a place with Left 100 and Width 60 gives an edit
    // from 104 that is 52 wide.
    edit->SetBounds(place.Left + ControlMargin / 2, top, place.Width - ControlMargin, ControlHeight);
    cell.SetFocusControl(edit);
    line.Controls.Add(edit);
    if (auto* combo = dynamic_cast<TBlankDictionaryCombo*>(edit)) {
        auto* button = new TBlankFlashButton;
        button->setObjectName(QLatin1String(spec.Field) + QStringLiteral("Button"));
        button->SetColorAdjusting(true);
        // The button lies to the right of the cell's place, not inside it. For a place with Left
        // 100 and Width 60 it starts at 164, so the table's layout has to leave room there.
        button->SetBounds(place.Left + place.Width + DropButtonGap, top, DropButtonWidth, ControlHeight);
        combo->SetDropButton(button);
        line.Controls.Add(button);
    }
}

TBlankCustomEdit* TViesLinesBlank::CreateVatId(const TBlankTableLine&)
{
    // Only the input rules are set here: letters and digits, 8 to 12 characters. The name, path,
    // mandatory mode and bounds are added by TableBuildCell once the control is returned.
    auto* text = new TBlankTextEdit;
    text->SetEnabledCharsGroups({TCharsGroup::cgAlpha, TCharsGroup::cgDigits});
    text->SetMinEnabledLength(8);
    text->SetMaxEnabledLength(12);
    return text;
}

void TViesLinesBlank::PageAfterLoadData()
{
    TViesDocument& statement = Statement();
    YLocation* location = CurrentLocation();
    // Set before any control is loaded, because a number cell's OnCompute may call UpdateSums,
    // which needs the offset of this page and not of the one shown before.
    FFirstLine = statement.GetPageTopLine(location);
    const int page = statement.GetPageNumber(location);
    const int pages = statement.GetPageCount(true);
    Box().findChild<TBlankLabel*>(QStringLiteral("lblPorCStrany"))
        ->SetCaption(PureFormat(QStringLiteral("%d / %d"), page, pages));
    TBlankDynamicTable& table = Table();
    // The table gets as many lines as the page has before the loop pairs them with records.
    table.SetLineCount(statement.GetLinesOnPage(location));
    YTableManager& lines = statement.GetLineTable();
    for (TBlankTableLine* line : table.Lines()) {
        // With FFirstLine 40, the line with Index 3 shows record 43. Its label reads 4, as the
        // numbers start again on each page.
        const int index = FFirstLine + line->Index;
        const TXmlNode record = lines.GetLine(index);
        // The same table line serves different records as pages change, so its section is renamed
        // at each load to lead to the present one.
        line->Section->SetLocationName(lines.GetLineName(index));
        for (TBlankItem* control : line->Controls.Items()) {
            if (auto* number = dynamic_cast<TBlankLabel*>(control))
                number->SetCaption(QString::number(line->Index + 1));
            else if (IBlankDataControl* data = AsContract<IBlankDataControl>(control))
                data->LoadData(record, true);
        }
    }
    // Runs after the whole loop, when each line holds its new record; earlier, the sums could mix
    // in values of the previous page.
    UpdateSums();
    // The sums cover the whole statement but are shown, like the button for a new line, only on
    // the last page. Visibility is set both ways, so turning back hides them again.
    const bool last = page == pages;
    for (const char* name : {"tblSums", "lblSumTitle", "lblPlnPocetSum", "lblPlnHodnotaSum"})
        if (auto* item = Box().findChild<TBlankItem*>(QLatin1String(name)))
            item->SetVisible(last);
    if (auto* button = Box().findChild<TBlankButton*>(QStringLiteral("btnNewLine")))
        button->SetShown(last);
}

void TViesLinesBlank::PageAfterSaveData()
{
    // Uses the offset taken at the last load, so the lines go back to the records they were read
    // from.
    SaveTableLines(Table(), Statement().GetLineTable(), FFirstLine);
}

std::optional<qint64> TViesLinesBlank::SumOf(const QString& field, const QString& attribute)
{
    // The field name is for the cells on this page, the attribute name for the statement's
    // records, and FFirstLine tells which records the page's lines stand for.
    return ViesCheckSum(Statement().GetLineTable(), Table().Lines(), FFirstLine, field, attribute);
}

void TViesLinesBlank::UpdateSums()
{
    TViesDocument& statement = Statement();
    Box().findChild<TBlankLabel*>(QStringLiteral("lblSumTitle"))
        ->SetCaption(statement.GetPageCount(true) == 1
                         ? QStringLiteral("Kontrolní součty řádků:")
                         : PureFormat(QStringLiteral("Kontrolní součty všech (%d) řádků:"), statement.GetLineCount()));
    // A sum may have no value; it is kept so and handed to ViesSumText, not turned into zero.
    FCountSum = SumOf(CountField, QStringLiteral("pln_pocet"));
    FValueSum = SumOf(ValueField, QStringLiteral("pln_hodnota"));
    Box().findChild<TBlankLabel*>(QStringLiteral("lblPlnPocetSum"))
        ->SetCaption(ViesSumText(FCountSum));
    Box().findChild<TBlankLabel*>(QStringLiteral("lblPlnHodnotaSum"))
        ->SetCaption(ViesSumText(FValueSum));
}
