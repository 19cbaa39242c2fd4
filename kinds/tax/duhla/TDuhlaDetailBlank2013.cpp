/*
 * Runs the page that breaks a participant's settled overpayment down into rows. The table asks for
 * its cells through TableBuildCell, and each height change of the table refits the frame, sheet
 * and box. Loading pairs table line n with breakdown row n of the document and saving uses the
 * same pairing, after which the participant's overpayment is updated. The participant is found by
 * the key of the current location, read anew for each load and save. The amount fields compute the
 * total while the page is open.
 */
#include "kinds/tax/duhla/TDuhlaDetailBlank2013.h"

#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/numbers/TBlankExpression.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/tax/duhla/DuhlaColumns.h"
#include "kinds/tax/duhla/TDuhlaCellBuilder.h"
#include "kinds/tax/duhla/TDuhlaDocument2013.h"
#include "kinds/tax/duhla/TDuhlaTools2013.h"

#include <algorithm>

namespace {

constexpr int FieldWidthInset = 8;
// Below the lowest item of a grown sheet, as on the sheet's other edges.
constexpr int SheetMargin = 24;
// Has to equal the control name in DuhlaDetailColumns, as both the compute handler and the sum
// find the amount by it.
const QString Amount = QStringLiteral("edtKcPrepl");
const QString Unknown = QStringLiteral("???");

// The layout's table has rows for an A4 sheet; a longer breakdown gets more,
// shaped as the last.
void AddTableRows(TBlankDynamicTable& table, int lines)
{
    // The row count may include rows outside the body, so the shortfall is added to it: with 21
    // rows, 20 of them body rows, 25 lines need 5 more, which makes 26. Rows are never taken away,
    // and a table without rows is left alone, having no last row to copy the cell count from.
    const int first = table.GetRowCount();
    const int missing = lines - table.GetBodyRowCount();
    if (missing <= 0 || first == 0)
        return;
    const int cells = table.GetCellCount(first - 1);
    table.Rows().SetCount(first + missing);
    for (int row = first; row < table.GetRowCount(); ++row)
        table.Rows().GetItem(row).Cells().SetCount(cells);
}

QString OrUnknown(const TXmlNode& participant, const QString& attribute)
{
    const QString value = participant ? participant.GetAttribute(attribute) : QString();
    return value.isEmpty() ? Unknown : value;
}

} // namespace

QString TDuhlaDetailBlank2013::LinePagePath(int index, TDuhlaLineFocus focus)
{
    // The first field is the mark in cell 0 of DuhlaDetailColumns; the name has to follow that
    // list.
    return DuhlaLinePagePath(index, focus, QStringLiteral("mrkPreplTypA"));
}

int TDuhlaDetailBlank2013::LineIndexOf(const QString& pagePath)
{
    return DuhlaLineIndexOf(pagePath);
}

TBlankNumberEdit& TDuhlaDetailBlank2013::Total()
{
    auto* total = Box().findChild<TBlankNumberEdit*>(QStringLiteral("edtKcPojPreplCelk"));
    if (!total)
        throw EPureError(QStringLiteral("The breakdown page has no total."));
    return *total;
}

TDuhlaKey TDuhlaDetailBlank2013::Key() const
{
    return TDuhlaDocument2013::GetDetailPageKey(CurrentLocation());
}

void TDuhlaDetailBlank2013::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("TableBuildCell", TBuildCellEvent([this](TBlankDynamicTable* table, TBlankTableRow* row,
                                                          TBlankTableCell* cell, TBlankTableLine* line,
                                                          const TPlace& place) {
                     const TDuhlaColumn* column =
                         TDuhlaCellBuilder::ColumnOf(DuhlaDetailColumns(), TDuhlaCellBuilder::IndexOf(*row, *cell));
                     if (!column)
                         return;
                     TDuhlaCellBuilder builder(*table, FieldWidthInset);
                     TBlankItem* control = builder.Build(*column, *cell, *line, place);
                     // Only amounts feed the total. The cast holds because the Amount kind is
                     // built as a number edit.
                     if (column->Control == Amount)
                         static_cast<TBlankCustomEdit*>(control)->OnCompute = [this](QObject*) { ComputeTotal(); };
                 }));
    // The table adjusts its height while the box is still being built.
    handlers.Add("TableAdjustHeight", TAdjustHeightEvent([this](TBlankDynamicTable* table, int) {
                     TBlankItem* page = table->ParentItem();
                     if (!page)
                         return;
                     // The frame is resized before FitSheet, which measures the items on the
                     // sheet.
                     if (auto* frame = page->findChild<TBlankItem*>(QStringLiteral("rctRight")))
                         frame->SetHeight(table->Height());
                     FitSheet(*page);
                 }));
    handlers.Add("PageBeforeLoadData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode&, bool&, TXmlNode&) { PageBeforeLoadData(); }));
    handlers.Add("PageBeforeSaveData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode&, bool&, TXmlNode&) { PageBeforeSaveData(); }));
    handlers.Add("PageBeforeVerifyData",
                 TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList&) { PageBeforeVerifyData(); }));
    handlers.Add("btnNewLineClick", TNotifyEvent([this](QObject*) { PostLineCommand(AppendBreakdownRowCommand); }));
    handlers.Add("miInsertLineClick", TNotifyEvent([this](QObject*) { PostLineCommand(InsertBreakdownRowCommand); }));
    handlers.Add("miDeleteLineClick", TNotifyEvent([this](QObject*) { PostLineCommand(DeleteBreakdownRowCommand); }));
    handlers.Add("btnDeletePageClick", TNotifyEvent([this](QObject*) { PostLineCommand(RemoveBreakdownCommand); }));
}

void TDuhlaDetailBlank2013::FitSheet(TBlankItem& sheet)
{
    TBlankItem* box = sheet.ParentItem();
    if (!box)
        return;
    // The first call keeps the sheet's height and the box's surplus over it, before anything has
    // grown; 0 means not yet kept. Later calls start from these values, so the sheet can shrink
    // back when lines go. With a sheet of 1000 in a box of 1020, a lowest edge of 1100 gives 1124
    // and 1144, and one of 900 gives 1000 and 1020 again.
    if (FSheetHeight == 0) {
        FSheetHeight = sheet.Height();
        FBoxMargin = box->Height() - sheet.Height();
    }
    int bottom = 0;
    for (const TBlankItem* item : sheet.ChildItems())
        bottom = std::max(bottom, item->Top() + item->Height());
    const int height = std::max(FSheetHeight, bottom + SheetMargin);
    sheet.SetHeight(height);
    box->SetHeight(height + FBoxMargin);
}

void TDuhlaDetailBlank2013::PageBeforeLoadData()
{
    TDuhlaDocument2013* document = GetDocument();
    if (!document)
        return;
    const TDuhlaKey key = Key();
    const TXmlNode participant = document->GetParticipant(key);
    if (auto* caption = Box().findChild<TBlankLabel*>(QStringLiteral("lblPoplatnik")))
        caption->SetCaption(OrUnknown(participant, QStringLiteral("prijmeni")) + u' ' +
                            OrUnknown(participant, QStringLiteral("jmeno")) + QStringLiteral(" (") +
                            OrUnknown(participant, QStringLiteral("c_popl")) + u')');
    const QList<TXmlNode> rows = document->GetBreakdownRows(key);
    TBlankDynamicTable& table = Table();
    // Rows come before lines, so that the table has a row for each line it is about to get.
    AddTableRows(table, static_cast<int>(rows.size()));
    table.SetLineCount(static_cast<int>(rows.size()));
    for (TBlankTableLine* line : table.Lines()) {
        line->Controls.LoadData(rows[line->Index], true);
        // The same step as in DuhlaLinePagePath, which lets a page path lead to this line. It is
        // set on each load, as lines may have been inserted or deleted.
        line->Section->SetLocationName(QStringLiteral("LineIndex:%1").arg(line->Index));
    }
    TBlankNumberEdit& total = Total();
    // The total belongs to the participant's element, not to a breakdown row, so it is loaded
    // apart from the lines. Without a participant it is cleared, lest the previous number stay.
    total.SetXPath(QStringLiteral("@kc_pojpreplcelk"));
    if (participant)
        total.LoadData(participant, true);
    else
        total.ClearData();
}

void TDuhlaDetailBlank2013::PageBeforeSaveData()
{
    TDuhlaDocument2013* document = GetDocument();
    if (!document)
        return;
    const TDuhlaKey key = Key();
    const QList<TXmlNode> rows = document->GetBreakdownRows(key);
    for (TBlankTableLine* line : Table().Lines()) {
        // The document may hold fewer rows than the table has lines; lines without a row are not
        // written.
        if (line->Index >= rows.size())
            break;
        line->Controls.PlaceData(rows[line->Index], true);
        line->Controls.SaveData(rows[line->Index], true);
    }
    // Follows the loop, when the rows already hold the values of the page.
    document->UpdateParticipantOverpayment(key);
}

void TDuhlaDetailBlank2013::ComputeTotal()
{
    // Starts from 0, so a breakdown without lines totals 0; amounts of 100 and 250 give 350. A
    // line whose amount control is not found is passed over.
    TBlankNumberRef total = MakeBlankNumber(QStringLiteral("Úhrn přeplatků"), true, TDecimal(0));
    for (TBlankTableLine* line : Table().Lines())
        if (auto* amount = dynamic_cast<TBlankNumberEdit*>(line->Controls.FindByName(Amount)))
            total = total->Plus(*amount, QString(), TDecimal(0));
    Total().SetNumber(total);
}

void TDuhlaDetailBlank2013::PageBeforeVerifyData()
{
    // Names two controls of DuhlaDetailColumns, the mark of kind B and the DIČ; renaming them
    // there has to be followed here.
    ApplyKindBDicRule(QStringLiteral("mrkPreplTypB"), QStringLiteral("edtPreplatekDic"));
}
