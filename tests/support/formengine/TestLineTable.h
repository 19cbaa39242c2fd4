#pragma once

#include "formengine/TBlankBox.h"
#include "formengine/tables/TBlankDynamicTable.h"

// A paper page listing records in a dynamic table of 10 columns, one header
// row and 45 body rows: each line holds a mark and nine fields bound to its
// cells, two fields above the table sit in drawn rectangles, and a footer
// field moves with the table's bottom edge. Built in code without widgets;
// the table shows no line until SetLineCount.
class TTestLineTable
{
public:
    static constexpr int Columns = 10;
    static constexpr int BodyRows = 45;

    TTestLineTable();

    TBlankBox& Box() { return FBox; }
    TBlankDynamicTable& Table() const { return *FTable; }
    // Sample texts in every field of the shown lines, every third line marked.
    void FillLines();

private:
    void BuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);

    TBlankBox FBox;
    TBlankPage* FPage = nullptr;
    TBlankDynamicTable* FTable = nullptr;
};
