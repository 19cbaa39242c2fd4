#include "kinds/tax/silda/TSildaVozidlaBlank2022.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TTableManager.h"
#include "formengine/tables/TableLinePages.h"
#include "kinds/tax/silda/TSildaDocument2022.h"
#include "kinds/tax/silda/TSildaTools2022.h"

#include <array>

namespace {

constexpr int ControlHeight = 13;
constexpr int ControlMargin = 6;
constexpr int DropTop = 4;
constexpr int NumberWidth = 30;
constexpr int NumberGap = 5;
constexpr int NumberFontHeight = -9;
constexpr int DropButtonWidth = 9;
constexpr int DropButtonGap = 3;

enum class TCell : std::uint8_t { Plate, Combo, Integer, Amount, Weight };

// One cell of a vehicle line after the line number's own cell 0.
struct TVehicleCell
{
    const char* Field;
    TCell Kind;
    const char* Path;
    const char* FriendlyName;
    bool Mandatory = false;
    bool Centred = false;
    int Max = 0;
    const char* Group = nullptr;
    int DropWidth = 0;
    TDropColumnsOrder Columns = TDropColumnsOrder::coKey;
    int DropLeft = 0;
};

const std::array<TVehicleCell, 12> Cells{{
    {"edtSpz", TCell::Plate, "@spz", "Registrační značka vozidla", true},
    {"cbxKDrvoz", TCell::Combo, "@k_drvoz", "Kód vozidla", true, true, 0, "KodVozidla2022", 670,
     TDropColumnsOrder::coKeyValue, -85},
    {"edtPNaprav", TCell::Integer, "@p_naprav", "Počet náprav", false, true, 9},
    {"edtHmotnost", TCell::Weight, "@hmotnost", "Největší povolená hmotnost v tunách", true, true},
    {"edtVyseDanVozidlo", TCell::Integer, "@vyse_dan_vozidlo", "Výše daně za zdanitelné vozidlo v Kč", true, false,
     99999},
    {"edtMdDpovin", TCell::Integer, "@md_dpovin", "Počet kalendářních měsíců, kdy je vozidlo předmětem daně", true,
     true, 12},
    {"edtKcDanbos", TCell::Amount, "@kc_danbos", "Daň silniční v Kč bez uplatnění osvobození a slevy"},
    {"cbxKOsvoboz", TCell::Combo, "@k_osvoboz", "Osvobození dle § 3 písm", false, true, 0, "OsvobozeniSilda2022", 44,
     TDropColumnsOrder::coKey, -5},
    {"edtMdOsvob", TCell::Integer, "@md_osvob", "Počet měsíců", false, true, 12},
    {"edtKcOsvob", TCell::Amount, "@kc_osvob", "Osvobození v Kč"},
    {"edtKcSleva", TCell::Amount, "@kc_sleva", "Sleva na dani dle § 12 v Kč"},
    {"edtKcDpovin", TCell::Amount, "@kc_dpovin", "Dílčí daň za vozidlo v Kč"},
}};

// The line type: filled by rule, the last cell of the line.
const TVehicleCell LineType{"cbxTypRdapdsl2", TCell::Combo, "@typ_rdapdsl2", "Typ řádku", false, true, 0,
                            "TypRadkuSilda", 100, TDropColumnsOrder::coValueKey, 0};

TBlankNumberEdit* CreateNumber(const TVehicleCell& cell)
{
    auto* edit = new TBlankNumberEdit;
    edit->SetAlignment(TAlignment::taRightJustify);
    if (cell.Kind == TCell::Integer) {
        edit->SetMinChecked(true);
        edit->SetMinValue(TDecimal(0));
        edit->SetMaxChecked(true);
        edit->SetMaxValue(TDecimal(cell.Max));
        return edit;
    }
    edit->SetRealEnabled(true);
    edit->SetRoundMethod(drHalfPos);
    edit->SetRoundDigit(2);
    edit->SetDataFormat(QStringLiteral("0.00"));
    edit->SetDisplayFormat(cell.Kind == TCell::Weight ? QStringLiteral("0.00") : QStringLiteral(",0.00"));
    if (cell.Kind == TCell::Weight) {
        edit->SetMinChecked(true);
        edit->SetMinValue(TDecimal(0));
    }
    return edit;
}

TBlankCustomEdit* Create(const TVehicleCell& cell, int width, bool lastCell)
{
    switch (cell.Kind) {
    case TCell::Plate: {
        auto* edit = new TBlankTextEdit;
        edit->SetEnabledCharsGroups({TCharsGroup::cgAlpha, TCharsGroup::cgDigits});
        edit->SetCaseSensitive(TCaseSensitive::csUpper);
        edit->SetMaxEnabledLength(8);
        return edit;
    }
    case TCell::Combo: {
        auto* combo = new TBlankDictionaryCombo;
        combo->SetDictionary(&MfdsDictionary());
        combo->SetDictionaryGroup(QLatin1String(cell.Group));
        combo->SetTextFormats(QStringLiteral("$k|$k"));
        combo->SetDropColumnsOrder(cell.Columns);
        combo->SetDropWidth(cell.DropWidth);
        combo->SetDropTop(DropTop);
        // The last cell's list would leave the page: it opens leftwards.
        combo->SetDropLeft(lastCell ? width + ControlMargin - cell.DropWidth - 1 : cell.DropLeft);
        return combo;
    }
    case TCell::Integer:
    case TCell::Amount:
    case TCell::Weight:
        return CreateNumber(cell);
    }
    throw EPureError(QStringLiteral("A cell of the vehicles page has no control."));
}

} // namespace

TSildaDocument2022* TSildaVozidlaBlank2022::GetDocument() const
{
    return CurrentLocation() ? dynamic_cast<TSildaDocument2022*>(CurrentLocation()->GetDocument()) : nullptr;
}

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
    handlers.Add("btnNewLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(SildaAddLineCommand, CurrentLocation()); }));
    handlers.Add("miInsertLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(SildaInsertLineCommand, SelectedLocation()); }));
    handlers.Add("miDeleteLineClick",
                 TNotifyEvent([this](QObject*) { PostToolsCommand(SildaDeleteLineCommand, SelectedLocation()); }));
}

void TSildaVozidlaBlank2022::TableBuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place)
{
    const std::size_t column = TableLineEditCount(line);
    const int top = CentredTop(place, ControlHeight);
    // The line number stands left of the plate's cell.
    if (column == 0)
        AddTableLineNumber(line, place.Left - NumberGap - NumberWidth, top, NumberWidth, ControlHeight,
                           NumberFontHeight);
    if (column > Cells.size())
        throw EPureError(QStringLiteral("The vehicles table has more cells than columns."));
    const bool last = column == Cells.size();
    const TVehicleCell& spec = last ? LineType : Cells[column];
    const int width = place.Width - ControlMargin;
    TBlankCustomEdit* edit = Create(spec, width, last);
    edit->setObjectName(QLatin1String(spec.Field));
    edit->SetLocationName(QLatin1String(spec.Field));
    edit->SetXPath(QLatin1String(spec.Path));
    edit->SetFriendlyName(QString::fromUtf8(spec.FriendlyName));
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
    FFirstLine = LoadTableLines(Table(), manager, location);
    auto* button = Box().findChild<TBlankButton*>(QStringLiteral("btnNewLine"));
    if (button)
        button->SetShown(manager.IsLastPage(location));
}

void TSildaVozidlaBlank2022::PageAfterSaveData()
{
    SaveTableLines(Table(), Return().GetVehicleTable(), FFirstLine);
}

void TSildaVozidlaBlank2022::PageBeforeVerifyData()
{
    const TSildaDocument2022* document = GetDocument();
    const bool byLine = document && (document->IsCorrective() || document->IsSupplementary());
    for (const TBlankTableLine* line : Table().Lines()) {
        TBlankCustomEdit& type = Cell(*line, QLatin1String(LineType.Field));
        if (byLine)
            type.SetFilling(TFillingMode::fmMandatory, QString());
        else
            type.SetFilling(TFillingMode::fmEmpty,
                            QStringLiteral("Položka %s se vyplňuje jen v opravném nebo dodatečném přiznání."));
    }
}
