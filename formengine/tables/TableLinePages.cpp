/*
 * Moves one page of a manager's records into a dynamic table and back, and builds the number
 * labels and drop buttons of its lines. LoadTableLines answers the index of the page's first
 * record, and SaveTableLines needs that same index as firstLine to pair each shown line with its
 * record. What happens to a control depends on its type: labels show the line number, data
 * controls exchange values with the record.
 */
#include "formengine/tables/TableLinePages.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankFlashButton.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TTableManager.h"

TBlankDynamicTable& LinesTable(TBlankBox& box)
{
    auto* table = box.findChild<TBlankDynamicTable*>(QStringLiteral("Table"));
    if (!table)
        throw EPureError(QStringLiteral("The lines page has no Table."));
    return *table;
}

int LoadTableLines(TBlankDynamicTable& table, YTableManager& manager, YLocation* location)
{
    const int first = manager.GetPageStart(location);
    // Comes before the loop, which fills the lines the table has after this call.
    table.SetLineCount(manager.GetLinesOnPage(location));
    for (TBlankTableLine* line : table.Lines()) {
        // On page 1 with 10 lines per page, first is 10, so the line with Index 2 shows record 12
        // and its label reads "13".
        const int index = first + line->Index;
        const TXmlNode record = manager.GetLine(index);
        line->Section->SetLocationName(manager.GetLineName(index));
        for (TBlankItem* control : line->Controls.Items()) {
            // Tested before the data contract, so any label in a line is taken for the line number
            // and never loads data.
            if (auto* number = dynamic_cast<TBlankLabel*>(control))
                number->SetCaption(QString::number(index + 1));
            else if (IBlankDataControl* data = AsContract<IBlankDataControl>(control))
                data->LoadData(record, true);
        }
    }
    return first;
}

void SaveTableLines(TBlankDynamicTable& table, YTableManager& manager, int firstLine,
                    const std::function<void(TXmlNode&)>& prepare)
{
    for (TBlankTableLine* line : table.Lines()) {
        TXmlNode record = manager.GetLine(firstLine + line->Index);
        // The manager answers a null node past its last record, so a shown line that no longer has
        // one is skipped.
        if (!record)
            continue;
        // Runs before the controls, so their values are written on top of whatever prepare puts
        // into the record.
        if (prepare)
            prepare(record);
        for (TBlankItem* control : line->Controls.Items())
            if (IBlankDataControl* data = AsContract<IBlankDataControl>(control)) {
                data->PlaceData(record, true);
                data->SaveData(record, true);
            }
    }
}

TBlankCustomEdit& TableLineEdit(const TBlankTableLine& line, const QString& field)
{
    // Name and type must both fit: a control of that name that is no edit is passed over and the
    // search goes on.
    for (TBlankItem* control : line.Controls.Items())
        if (control->objectName() == field)
            if (auto* edit = dynamic_cast<TBlankCustomEdit*>(control))
                return *edit;
    throw EPureError(QStringLiteral("The table's lines have no %1.").arg(field));
}

std::size_t TableLineEditCount(const TBlankTableLine& line)
{
    std::size_t count = 0;
    for (TBlankItem* control : line.Controls.Items())
        if (dynamic_cast<TBlankCustomEdit*>(control))
            ++count;
    return count;
}

int CentredTop(const TPlace& place, int height)
{
    // A control 14 high in a cell at 10 with height 20 gets 13; one 24 high gets 8 and sticks out
    // evenly.
    return place.Top + (place.Height - height) / 2;
}

void AddTableLineNumber(TBlankTableLine& line, int left, int top, int width, int height, int fontHeight)
{
    auto* number = new TBlankLabel;
    number->setObjectName(QStringLiteral("lblLineNumber"));
    // Keeps the given width, without which right alignment would have no fixed edge to line the
    // numbers up on.
    number->SetAutoSize(false);
    number->SetAlignment(TAlignment::taRightJustify);
    number->Font().SetHeight(fontHeight);
    number->SetBounds(left, top, width, height);
    line.Controls.Add(number);
}

void AddTableDropButton(TBlankTableLine& line, TBlankDictionaryCombo& combo, int left, int top, int width,
                        int height)
{
    auto* button = new TBlankFlashButton;
    // A combo "x" gets a button "xButton", so TableLineEdit, which compares whole names, still
    // finds the combo under its own.
    button->setObjectName(combo.objectName() + QStringLiteral("Button"));
    button->SetColorAdjusting(true);
    button->SetBounds(left, top, width, height);
    combo.SetDropButton(button);
    line.Controls.Add(button);
}
