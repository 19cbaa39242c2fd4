/*
 * Finds the line table and its edits by object name, and writes the shown lines' controls into the
 * records of a table manager; a missing table or edit throws, a missing record does not.
 */
#include "kinds/tax/common/TaxLineTable.h"

#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TTableManager.h"

TBlankDynamicTable& LinesTable(TBlankBox& box)
{
    auto* table = box.findChild<TBlankDynamicTable*>(QStringLiteral("Table"));
    if (!table)
        throw EPureError(QStringLiteral("The lines page has no Table."));
    return *table;
}

TBlankCustomEdit& LineCell(const TBlankTableLine& line, const QString& field)
{
    // A control of the right name that is no edit is passed over and the search goes on.
    for (TBlankItem* control : line.Controls.Items())
        if (control->objectName() == field)
            if (auto* edit = dynamic_cast<TBlankCustomEdit*>(control))
                return *edit;
    throw EPureError(QStringLiteral("The lines have no %1.").arg(field));
}

void StoreTableLines(const TBlankDynamicTable& table, YTableManager& lines, int first)
{
    for (TBlankTableLine* line : table.Lines()) {
        // With first 20, the shown line of index 3 writes to record 23.
        const TXmlNode record = lines.GetLine(first + line->Index);
        if (!record)
            continue;
        for (TBlankItem* control : line->Controls.Items())
            if (IBlankDataControl* data = AsContract<IBlankDataControl>(control)) {
                data->PlaceData(record, true);
                data->SaveData(record, true);
            }
    }
}
