#pragma once

#include <QString>

class TBlankBox;
class TBlankCustomEdit;
class TBlankDynamicTable;
class TBlankTableLine;
class YTableManager;

// What the line pages of the tax kinds share: their table "Table", whose
// lines the page builds from a column table and fills from the lines of a
// table manager, first + index for the shown line index.

// EPureError when the page has no such table.
TBlankDynamicTable& LinesTable(TBlankBox& box);
// The edit of a field of a shown line; EPureError when the line has none.
TBlankCustomEdit& LineCell(const TBlankTableLine& line, const QString& field);
// Every shown line's controls placed and saved, with the force flag, into its
// record; a shown line whose record is gone is skipped.
void StoreTableLines(const TBlankDynamicTable& table, YTableManager& lines, int first);
