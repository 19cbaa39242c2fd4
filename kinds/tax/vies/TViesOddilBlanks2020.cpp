/*
 * Builds and runs the pages of sections B and C: a shared base sets up the rows, edits and VAT
 * number checks, and each section adds its own columns. Events enter through the handlers, which
 * lead to virtual methods that the sections extend. On load the rows are filled from the section's
 * table manager and the index of the first is kept; a save writes them back from that index, so it
 * relies on the load before it. Section B also keeps two check sums current, and section C ties
 * the former VAT number to the record code.
 */
#include "kinds/tax/vies/TViesOddilBlanks2020.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankFlashButton.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TBlankTableRow.h"
#include "formengine/tables/TTableManager.h"
#include "formengine/tables/TableLinePages.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "foundation/text/DateTime.h"
#include "foundation/text/PureFormat.h"
#include "kinds/tax/vies/TViesDocument2020.h"
#include "kinds/tax/vies/ViesCheckSums.h"

namespace {

constexpr int ControlHeight = 13;
// Taken off an edit's width as a whole and split over both sides: 4 on the left, 4 on the right.
constexpr int ControlMargin = 8;
constexpr int MarkSize = 9;
constexpr int DropTop = 5;
constexpr int DropButtonWidth = 9;
constexpr int DropButtonGap = 4;

// Cell finds an edit by these names, so each must equal the literal given to that edit in
// TableBuildCell.
const QString CountField = QStringLiteral("edtPlnPocet");
const QString ValueField = QStringLiteral("edtPlnHodnota");
const QString CountryField = QStringLiteral("cbxKStat");
const QString RecordCodeField = QStringLiteral("cbxKCos");
const QString VatIdField = QStringLiteral("edtCVat");
const QString FormerVatIdField = QStringLiteral("edtCVatPuv");

// The cast is unchecked, so the edit must be a key and value combo, as those made by AddCombo are.
QString KeyIn(TBlankCustomEdit& edit)
{
    return static_cast<TBlankKeyValueCombo&>(edit).GetKey();
}

} // namespace

TViesDocument2020* TViesTableBlank2020::GetDocument() const
{
    return CurrentLocation() ? dynamic_cast<TViesDocument2020*>(CurrentLocation()->GetDocument()) : nullptr;
}

TBlankDynamicTable& TViesTableBlank2020::Table()
{
    return LinesTable(Box());
}

TBlankCustomEdit& TViesTableBlank2020::Cell(const TBlankTableLine& line, const QString& field) const
{
    return TableLineEdit(line, field);
}

void TViesTableBlank2020::AddHandlers(TBlankHandlers& handlers)
{
    // The table and page handlers call virtual methods, so a section changes its behaviour by
    // overriding one and needs no handler of its own.
    handlers.Add("TableBuildCell", TBuildCellEvent([this](TBlankDynamicTable*, TBlankTableRow* row,
                                                          TBlankTableCell* cell, TBlankTableLine* line,
                                                          const TPlace& place) {
                     TableBuildCell(*row, *cell, *line, place);
                 }));
    handlers.Add("PageAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterLoadData(); }));
    handlers.Add("PageAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterSaveData(); }));
    handlers.Add("PageBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     PageBeforeVerifyData(reports);
                 }));
    handlers.Add("PageAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { PageAfterVerifyData(reports); }));
    // No rows change here; a command is posted. Adding passes the page's current location,
    // inserting and deleting the selected one.
    handlers.Add("btnNewLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(ViesAddLineCommand2020, CurrentLocation()); }));
    handlers.Add("miInsertLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(ViesInsertLineCommand2020, SelectedLocation()); }));
    handlers.Add("miDeleteLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(ViesDeleteLineCommand2020, SelectedLocation()); }));
}

// Compares addresses, not contents. A cell that is not in the row gives the cell count, one past
// the last index.
int TViesTableBlank2020::ColumnOf(TBlankTableRow& row, const TBlankTableCell& cell)
{
    int column = 0;
    while (column < row.Cells().GetCount() && &row.Cells().GetItem(column) != &cell)
        ++column;
    return column;
}

// Column 0 is the same in both sections: a label for the row's number that fills the cell. Its
// caption is not set here.
void TViesTableBlank2020::TableBuildCell(TBlankTableRow& row, TBlankTableCell& cell, TBlankTableLine& line,
                                         const TPlace& place)
{
    if (ColumnOf(row, cell) != 0)
        return;
    auto* number = new TBlankLabel;
    number->setObjectName(QStringLiteral("lblLineNumber"));
    number->SetAutoSize(false);
    number->SetAlignment(TAlignment::taCenter);
    number->SetBounds(place.Left, place.Top, place.Width, place.Height);
    line.Controls.Add(number);
}

// Shared by the edits of both sections. Cell later looks the edit up by field, and path is the
// row's attribute that holds its value, such as "@c_vat". With mandatory false the edit keeps the
// filling mode it came with.
void TViesTableBlank2020::PlaceEdit(TBlankCustomEdit& edit, TBlankTableCell& cell, TBlankTableLine& line,
                                    const TPlace& place, const char* field, const char* path,
                                    const char* friendlyName, bool mandatory)
{
    edit.setObjectName(QLatin1String(field));
    edit.SetLocationName(QLatin1String(field));
    edit.SetXPath(QLatin1String(path));
    edit.SetFriendlyName(QString::fromUtf8(friendlyName));
    if (mandatory)
        edit.SetFillingMode(TFillingMode::fmMandatory);
    edit.SetAutoOperations({});
    edit.SetSection(line.Section);
    edit.SetShape(&Table());
    // A cell at left 100 and 60 wide gives an edit at left 104 and 52 wide.
    edit.SetBounds(place.Left + ControlMargin / 2, CentredTop(place, ControlHeight), place.Width - ControlMargin,
                   ControlHeight);
    cell.SetFocusControl(&edit);
    line.Controls.Add(&edit);
}

TBlankDictionaryCombo& TViesTableBlank2020::AddCombo(TBlankTableCell& cell, TBlankTableLine& line,
                                                     const TPlace& place, const char* field, const char* path,
                                                     const char* friendlyName, const char* group, int dropWidth,
                                                     int dropLeft, bool byKey)
{
    auto* combo = new TBlankDictionaryCombo;
    combo->SetDictionary(&MfdsDictionary());
    combo->SetDictionaryGroup(QLatin1String(group));
    combo->SetTextFormats(QStringLiteral("$k"));
    combo->SetDropColumnsOrder(TDropColumnsOrder::coKeyValue);
    combo->SetDropWidth(dropWidth);
    combo->SetDropLeft(dropLeft);
    combo->SetDropTop(DropTop);
    // Without byKey the combo's own search setting is left alone; the country combos are built
    // that way.
    if (byKey)
        combo->SetSearchEntryPart(TEntryPart::epKey);
    combo->SetAlignment(TAlignment::taCenter);
    PlaceEdit(*combo, cell, line, place, field, path, friendlyName, true);
    // The button stands outside the cell: for one at left 100 and 60 wide it starts at 164.
    AddTableDropButton(line, *combo, place.Left + place.Width + DropButtonGap, CentredTop(place, ControlHeight),
                       DropButtonWidth, ControlHeight);
    return *combo;
}

// The lambda keeps the page and a reference to the line, so both must outlive the validator. In
// section C both VAT numbers of a row are checked against the row's single country.
void TViesTableBlank2020::AddVatId(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place,
                                  const char* field, const char* path, const char* friendlyName, bool mandatory)
{
    auto* edit = new TBlankValidatedEdit;
    auto* validator = new TEuroVatIdValidator(QString(), edit);
    // The line's country decides the number's form; none leaves it unchecked.
    validator->OnGetCountry = [this, &line](QObject*, const TBlankCustomEdit&, QString& country) {
        TBlankCustomEdit& combo = Cell(line, CountryField);
        country = combo.IsFilledAndValid() ? KeyIn(combo) : QString();
    };
    edit->SetValidator(validator);
    PlaceEdit(*edit, cell, line, place, field, path, friendlyName, mandatory);
}

void TViesTableBlank2020::PageAfterLoadData()
{
    YTableManager& manager = GetTableManager();
    YLocation* location = CurrentLocation();
    // The index is kept because saving and the check sums need to know where the shown rows stand
    // in the section.
    FFirstLine = LoadTableLines(Table(), manager, location);
    const bool last = manager.IsLastPage(location);
    if (auto* page = dynamic_cast<TBlankContainer*>(Table().ParentItem()))
        page->GetControls().SetGroupVisible(last, QStringLiteral("TableFooter"));
    // The count is that of the section, not of the page, so the notice appears only when the
    // section has no rows at all.
    Box().findChild<TBlankItem*>(QStringLiteral("lblNoLines"))->SetVisible(manager.GetLineCount() == 0);
}

// Writes the shown rows back from the index kept at the last load. The change is announced after
// the rows are stored, so listeners that read the manager find the new values.
void TViesTableBlank2020::PageAfterSaveData()
{
    YTableManager& manager = GetTableManager();
    SaveTableLines(Table(), manager, FFirstLine);
    manager.GetChangeEmitter()->Emit(&manager);
}

void TViesTableBlank2020::PageBeforeVerifyData(TBlankReportList&) {}

void TViesTableBlank2020::PageAfterVerifyData(TBlankReportList& reports)
{
    CheckCountryPeriod(reports);
}

// Goes by the year in which the period starts and skips rows whose country is empty or invalid.
// For a start in December 2020, GB passes and XI gets a warning; for January 2021 it is the other
// way round. Without a document or a period start nothing is checked.
void TViesTableBlank2020::CheckCountryPeriod(TBlankReportList& reports)
{
    const TViesDocument2020* document = GetDocument();
    const TDateTime start = document ? document->GetPeriodStart() : 0;
    if (start == 0)
        return;
    const int year = DateOf(start).year();
    for (const TBlankTableLine* line : Table().Lines()) {
        TBlankCustomEdit& country = Cell(*line, CountryField);
        if (!country.IsFilledAndValid())
            continue;
        const QString key = KeyIn(country);
        if (key == u"GB" && year > 2020)
            reports.AddWarningFmt(
                QStringLiteral("Kód Velké Británie (GB) lze zadat pouze pro zdaňovací období do roku 2020."), {},
                &country);
        else if (key == u"XI" && year < 2021)
            reports.AddWarningFmt(
                QStringLiteral("Kód Severního Irska (XI) lze zadat pouze pro zdaňovací období od roku 2021."), {},
                &country);
    }
}

// Throws where GetDocument gives nil, so loading, saving and summing need a statement on the page.
YTableManager& TViesOddilBBlank2020::GetTableManager()
{
    TViesDocument2020* document = GetDocument();
    if (!document)
        throw EPureError(QStringLiteral("The section B page shows no recapitulative statement."));
    return document->GetSectionBTable();
}

// The base call builds column 0 and does nothing for the others. The index alone decides which
// control is built, so the cases must follow the order of the row's cells.
void TViesOddilBBlank2020::TableBuildCell(TBlankTableRow& row, TBlankTableCell& cell, TBlankTableLine& line,
                                          const TPlace& place)
{
    TViesTableBlank2020::TableBuildCell(row, cell, line, place);
    switch (ColumnOf(row, cell)) {
    case 1: {
        auto* mark = new TBlankMark;
        mark->setObjectName(QStringLiteral("mrkKStorno"));
        mark->SetLocationName(QStringLiteral("mrkKStorno"));
        mark->SetXPath(QStringLiteral("@k_storno"));
        mark->SetFriendlyName(QStringLiteral("Storno řádek"));
        mark->SetCheckedData(QStringLiteral("A"));
        mark->SetAutoOperations({});
        mark->SetSection(line.Section);
        mark->SetShape(&Table());
        // The mark keeps its own size and is centred: in a cell 21 wide it starts 6 from the left.
        mark->SetBounds(place.Left + (place.Width - MarkSize) / 2, CentredTop(place, MarkSize), MarkSize, MarkSize);
        cell.SetFocusControl(mark);
        line.Controls.Add(mark);
        break;
    }
    case 2:
        AddCombo(cell, line, place, "cbxKStat", "@k_stat", "Kód země", "zemeEUbezCZ2009", 200, 0, false);
        break;
    case 3:
        AddVatId(cell, line, place, "edtCVat", "@c_vat", "DIČ pořizovatele zboží", true);
        break;
    case 4:
        AddCombo(cell, line, place, "cbxKPlnEu", "@k_pln_eu", "Kód plnění", "ViesKodPlneni2010", 400, -100, true);
        break;
    case 5:
    case 6: {
        const bool count = ColumnOf(row, cell) == 5;
        auto* number = new TBlankNumberEdit;
        number->SetAlignment(TAlignment::taRightJustify);
        number->SetDisplayFormat(QStringLiteral(","));
        if (count) {
            number->SetMinChecked(true);
            number->SetMinValue(TDecimal(1));
        }
        // A change of either amount recomputes both sums, so the footer follows the edits between
        // loads.
        number->OnCompute = [this](QObject*) { UpdateSums(); };
        if (count)
            PlaceEdit(*number, cell, line, place, "edtPlnPocet", "@pln_pocet", "Počet plnění", true);
        else
            PlaceEdit(*number, cell, line, place, "edtPlnHodnota", "@pln_hodnota", "Celková hodnota plnění v Kč",
                      true);
        break;
    }
    default:
        break;
    }
}

// The base must come first: it sets the index that SumOf passes on. Summed earlier, the new rows
// would be taken at the previous page's place in the section.
void TViesOddilBBlank2020::PageAfterLoadData()
{
    TViesTableBlank2020::PageAfterLoadData();
    UpdateSums();
}

// Joins two sources: field names the edit in the shown rows, attribute the value in the stored
// ones, and FirstLine tells which stored rows are on the page.
std::optional<qint64> TViesOddilBBlank2020::SumOf(const QString& field, const QString& attribute)
{
    return ViesCheckSum(GetTableManager(), Table().Lines(), FirstLine(), field, attribute);
}

// The sums are independent, so a value that is no whole number leaves only its own sum empty. Both
// labels must stand in the layout under these names.
void TViesOddilBBlank2020::UpdateSums()
{
    FCountSum = SumOf(CountField, QStringLiteral("pln_pocet"));
    FValueSum = SumOf(ValueField, QStringLiteral("pln_hodnota"));
    Box().findChild<TBlankLabel*>(QStringLiteral("lblPlnPocetSum"))
        ->SetCaption(ViesSumText(FCountSum));
    Box().findChild<TBlankLabel*>(QStringLiteral("lblPlnHodnotaSum"))
        ->SetCaption(ViesSumText(FValueSum));
}

YTableManager& TViesOddilCBlank2020::GetTableManager()
{
    TViesDocument2020* document = GetDocument();
    if (!document)
        throw EPureError(QStringLiteral("The section C page shows no recapitulative statement."));
    return document->GetSectionCTable();
}

void TViesOddilCBlank2020::TableBuildCell(TBlankTableRow& row, TBlankTableCell& cell, TBlankTableLine& line,
                                          const TPlace& place)
{
    TViesTableBlank2020::TableBuildCell(row, cell, line, place);
    switch (ColumnOf(row, cell)) {
    case 1:
        AddCombo(cell, line, place, "cbxKStat", "@k_stat", "Kód země", "zemeEUbezCZ2009", 200, 0, false);
        break;
    case 2:
        AddVatId(cell, line, place, "edtCVat", "@c_vat", "DIČ předpokládaného pořizovatele", true);
        break;
    case 3:
        AddCombo(cell, line, place, "cbxKCos", "@k_cos", "Kód záznamu", "ViesCosKodZaznamu2020", 360, -39, true);
        break;
    case 4:
        // Not mandatory when built; PageBeforeVerifyData sets the filling mode from the record
        // code at each check.
        AddVatId(cell, line, place, "edtCVatPuv", "@c_vat_puv", "DIČ původního předpokládaného pořizovatele", false);
        break;
    default:
        break;
    }
}

// Sets the mode before the fields are verified, and anew for every row, since the record code may
// have changed. Code 3 demands the former number, another valid code wants it empty, and a missing
// or invalid code leaves it optional.
void TViesOddilCBlank2020::PageBeforeVerifyData(TBlankReportList&)
{
    for (const TBlankTableLine* line : Table().Lines()) {
        TBlankCustomEdit& code = Cell(*line, RecordCodeField);
        TBlankCustomEdit& former = Cell(*line, FormerVatIdField);
        if (!code.IsFilledAndValid())
            former.SetFillingMode(TFillingMode::fmOptionally);
        else if (KeyIn(code) == u"3")
            former.SetFillingMode(TFillingMode::fmMandatory);
        else
            former.SetFilling(TFillingMode::fmEmpty,
                              QStringLiteral("Položka %s se vyplňuje jen pokud je Kód záznamu 3."));
    }
}

// The two numbers are compared as text, and only when the code is 3 and both are filled and valid.
// The base method is not called, so the country check is run here.
void TViesOddilCBlank2020::PageAfterVerifyData(TBlankReportList& reports)
{
    for (const TBlankTableLine* line : Table().Lines()) {
        TBlankCustomEdit& code = Cell(*line, RecordCodeField);
        TBlankCustomEdit& current = Cell(*line, VatIdField);
        TBlankCustomEdit& former = Cell(*line, FormerVatIdField);
        if (code.IsFilledAndValid() && KeyIn(code) == u"3" && current.IsFilledAndValid() &&
            former.IsFilledAndValid() && current.Text() == former.Text())
            reports.AddWarningFmt(QStringLiteral("DIČ předpokládaného pořizovatele se nesmí shodovat s DIČ původního "
                                                 "předpokládaného pořizovatele."),
                                  {}, &former);
    }
    CheckCountryPeriod(reports);
}
