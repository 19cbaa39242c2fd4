#pragma once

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
    TKohlaCellBuilder(TBlankDynamicTable& table, const TXmlDictionary& dictionary)
        : FTable(table), FDictionary(dictionary)
    {
    }

    // A centred label with the line's number (the first cell).
    void BuildNumber(TBlankTableLine& line, const TPlace& place);
    // lastColumn: a combo's drop-down then opens to the left of its cell.
    TBlankCustomEdit& Build(const TKohlaColumn& column, TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place,
                            bool lastColumn);

private:
    TBlankCustomEdit* Create(const TKohlaColumn& column, TBlankTableLine& line, int width, bool lastColumn);

    TBlankDynamicTable& FTable;
    const TXmlDictionary& FDictionary;
};
