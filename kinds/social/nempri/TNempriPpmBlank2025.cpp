/*
 * Builds and runs the page with the table of children. The constructor prepares the page and then
 * wraps the table in FDeti, which the line commands, loading, saving and the rules share.
 * BuildDetiCell fills a line cell by cell from DiteColumns, with a number label in front. Loading
 * passes the dite elements to FDeti; saving drops the old deti element and writes a new one from
 * the lines.
 */
#include "kinds/social/nempri/TNempriPpmBlank2025.h"

#include "formengine/TBlankButton.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TBlankTableCell.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "foundation/xml/MsXml.h"

namespace {

constexpr int FieldHeight = 13;
constexpr int FieldMargin = 6;
constexpr int NumberWidth = 24;
constexpr int NumberFontHeight = 7;

struct TDiteColumn
{
    const char* Name;
    const char* XPath;
    const char* FriendlyName;
};

// The order is that of the table's cells, and NewDiteEdit picks the control by the same index, so
// the two change together. The XPath is relative to one dite element. CollectRules finds two of
// the edits by the names given here.
const TDiteColumn DiteColumns[] = {
    {"edtDitePrijmeni", "prijmeni", "Příjmení dítěte"},
    {"edtDiteJmeno", "jmeno", "Jméno dítěte"},
    {"edtDiteRodneCislo", "rodneCislo", "Rodné číslo dítěte"},
    {"edtDiteDatumNarozeni", "datumNarozeni", "Datum narození dítěte"},
};

TBlankCustomEdit* NewDiteEdit(int column)
{
    // The two names are mandatory texts of at most 100 characters; only the first name gets
    // csFirstUpper. The birth number and the date are not made mandatory here, since CollectRules
    // looks at whether either is filled.
    if (column <= 1) {
        auto* edit = new TBlankTextEdit;
        edit->SetEnabledCharsGroups(
            {TCharsGroup::cgAlpha, TCharsGroup::cgDiacritic, TCharsGroup::cgSpace, TCharsGroup::cgSeparators});
        edit->SetMaxEnabledLength(100);
        if (column == 1)
            edit->SetCaseSensitive(TCaseSensitive::csFirstUpper);
        edit->SetFillingMode(TFillingMode::fmMandatory);
        edit->SetSavingEmpty(true);
        return edit;
    }
    if (column == 2) {
        auto* edit = new TBlankValidatedEdit;
        edit->SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, edit));
        return edit;
    }
    return new TBlankDateTimeEdit;
}

} // namespace

TNempriPpmBlank2025::TNempriPpmBlank2025()
{
    // FDeti is made from controls of the prepared page, so Prepare comes first. A cell built
    // during it finds FDeti still null, hence the test in BuildDetiCell.
    Prepare();
    FDeti = std::make_unique<TTableLines>(Named<TBlankDynamicTable>(QStringLiteral("tblDeti")), Box(),
                                                Named<TBlankButton>(QStringLiteral("btnDetiNewLine")));
}

TNempriPpmBlank2025::~TNempriPpmBlank2025() = default;

void TNempriPpmBlank2025::AddHandlers(TBlankHandlers& handlers)
{
    TNempriBenefitBlank2025::AddHandlers(handlers);
    handlers.Add(
        "tblDetiBuildCell",
        TBuildCellEvent([this](TBlankDynamicTable* table, TBlankTableRow*, TBlankTableCell* cell, TBlankTableLine* line,
                               const TPlace& place) { BuildDetiCell(*table, *cell, *line, place); }));
    handlers.Add("tblDetiAdjustHeight",
                 TAdjustHeightEvent([](TBlankDynamicTable* table, int distance) { FollowTableHeight(*table, distance); }));
    handlers.Add("btnDetiNewLineClick", TNotifyEvent([this](QObject*) { FDeti->Append(); }));
    handlers.Add("miDetiInsertLineClick", TNotifyEvent([this](QObject*) { FDeti->InsertAtSelection(); }));
    handlers.Add("miDetiDeleteLineClick", TNotifyEvent([this](QObject*) { FDeti->DeleteAtSelection(); }));
}

void TNempriPpmBlank2025::BuildDetiCell(TBlankDynamicTable& table, TBlankTableCell& cell, TBlankTableLine& line,
                                        const TPlace& place)
{
    // The column is the number of edits the line already holds, so cells have to be built from
    // left to right. With the label and two edits in place the count is 2, the birth number; the
    // label is no edit and does not count.
    int column = 0;
    for (TBlankItem* control : line.Controls.Items())
        if (dynamic_cast<TBlankCustomEdit*>(control))
            ++column;
    if (column >= static_cast<int>(std::size(DiteColumns)))
        throw EPureError(QStringLiteral("The children table has four columns."));
    const int top = place.Top + (place.Height - FieldHeight) / 2;
    if (column == 0) {
        if (FDeti)
            FDeti->NameLine(line);
        auto* number = new TBlankLabel;
        number->SetAutoSize(false);
        number->SetAlignment(TAlignment::taRightJustify);
        number->Font().SetHeight(NumberFontHeight);
        number->SetCaption(QString::number(line.Index + 1));
        // The label starts 30 to the left of the cell and is 24 wide, so it ends 6 before the
        // cell's edge.
        number->SetBounds(place.Left - NumberWidth - FieldMargin, top, NumberWidth, FieldHeight);
        line.Controls.Add(number);
    }
    const TDiteColumn& spec = DiteColumns[column];
    TBlankCustomEdit* edit = NewDiteEdit(column);
    edit->setObjectName(QLatin1String(spec.Name));
    edit->SetLocationName(QLatin1String(spec.Name));
    edit->SetXPath(QLatin1String(spec.XPath));
    edit->SetFriendlyName(QString::fromUtf8(spec.FriendlyName));
    edit->SetAutoOperations({});
    edit->SetSection(line.Section);
    edit->Colors().SetNormal(table.PatternRow().Cells().GetItem(0).Background().Color());
    edit->SetShape(&table);
    edit->SetBounds(place.Left + FieldMargin / 2, top, place.Width - FieldMargin, FieldHeight);
    cell.SetFocusControl(edit);
    line.Controls.Add(edit);
}

void TNempriPpmBlank2025::AfterLoadData(const TXmlNode& form)
{
    FDeti->Load(form.SelectNodes(QLatin1String(DetiPath) + QStringLiteral("/dite")));
}

void TNempriPpmBlank2025::AfterSaveData(const TXmlNode& form)
{
    // Done before the test for lines, so that an emptied table leaves no old children in the form
    // and deleted lines do not come back.
    RemoveNode(form, QLatin1String(DetiPath));
    const QList<TBlankTableLine*>& lines = FDeti->Table().Lines();
    if (lines.isEmpty())
        return;
    TXmlNode deti = XmlSelectNode(form, QLatin1String(DetiPath), TXmlSelectMode::Create);
    TXmlDocument owner = XmlOwnerDocument(form);
    for (const TBlankTableLine* line : lines) {
        const TXmlNode dite = deti.AppendChild(owner.CreateElement(QStringLiteral("dite")));
        TTableLines::SaveLine(*line, dite);
        // Counted from 1 like the label on the page; no column of DiteColumns carries this path,
        // so it is written separately.
        XmlSelectNode(dite, QStringLiteral("poradoveCisloDitete"), TXmlSelectMode::Create)
            .SetText(QString::number(line->Index + 1));
    }
}

void TNempriPpmBlank2025::CollectRules(const TNempriPageValues& values, TNempriPageRules& rules)
{
    NempriPensionRule2025(values, rules);
    NempriPpmChildRule2025(values, rules);
    NempriTransferRule2025(values, rules);
    PaymentRules(values, rules);
    // One entry for each line, in line order: a first child with a birth number and a second with
    // only a name give {true, false}.
    QList<bool> identified;
    for (const TBlankTableLine* line : FDeti->Table().Lines()) {
        bool filled = false;
        for (const TBlankItem* control : line->Controls.Items())
            if (auto* edit = dynamic_cast<const TBlankCustomEdit*>(control);
                edit && edit->IsFilled() &&
                (edit->objectName() == u"edtDiteRodneCislo" || edit->objectName() == u"edtDiteDatumNarozeni"))
                filled = true;
        identified.append(filled);
    }
    NempriChildrenRule2025(values, identified, rules);
    NempriRemarksRule2025(values, rules);
}
