#pragma once

#include "kinds/tax/kohla/KohlaSections.h"

class TBlankCustomEdit;
class TBlankDynamicTable;
class TBlankTableCell;
class TBlankTableLine;
class TXmlDictionary;
struct TKohlaColumn;
struct TPlace;

// Makes the control of one column for one line of a section page, inside its
// cell, bound to the line's section and loaded and saved by the page alone.
class TKohlaCellBuilder
{
public:
    TKohlaCellBuilder(TKohlaSection section, TBlankDynamicTable& table, const TXmlDictionary& dictionary)
        : FSection(section), FTable(table), FDictionary(dictionary)
    {
    }

    // How many cells of the line are built: its controls less the combos'
    // drop buttons.
    static int BuiltCells(const TBlankTableLine& line);

    // A centred label with the line's number (the first cell).
    void BuildNumber(TBlankTableLine& line, const TPlace& place);
    // A combo gets its drop button beside the cell; lastColumn puts it, and
    // the drop-down list, at the cell's left, where A4, B1 and B2 always have
    // them.
    TBlankCustomEdit& Build(const TKohlaColumn& column, TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place,
                            bool lastColumn);

private:
    TBlankCustomEdit* Create(const TKohlaColumn& column, TBlankTableLine& line);
    void AddDropButton(TBlankCustomEdit& edit, const TKohlaColumn& column, TBlankTableLine& line, const TPlace& place,
                       bool lastColumn) const;

    TKohlaSection FSection;
    TBlankDynamicTable& FTable;
    const TXmlDictionary& FDictionary;
};
