#pragma once

#include "kinds/tax/silda/TSildaSummaryBlank2022.h"

class TBlankDynamicTable;
class TBlankTableCell;
class TBlankTableLine;
class TSildaDocument2021;
struct TPlace;

// The page "III. Oddíl" of the road-tax return of 2021: the settlement of the
// tax against the advances paid (block 31), the supplementary return (block
// 32) and the advances themselves (block 33, one VetaZ each, at most 20).
// The total stands in block 31 for a regular return and in block 32 for a
// supplementary one; the other of the two fields stays empty.
class TSildaSummaryBlank2021 : public TSildaSummaryBlank2022
{
    PURE_CLASS(TSildaSummaryBlank2021, TSildaSummaryBlank2022)
public:
    // Nil while the page shows no road-tax return of 2021 or older.
    TSildaDocument2021* GetReturn() const;
    TBlankDynamicTable& Advances();
    // A new empty line at index, the lines from it on moved down; refused
    // with a message once the table is full.
    void InsertAdvanceLine(int index);
    // The line at index removed, the lines after it moved up.
    void DeleteAdvanceLine(int index);

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    void PageBeforeLoadData() override;
    void PageAfterSaveData() override;
    void PageBeforeVerifyData() override;
    // Whether a supplementary return must give its reasons.
    virtual bool ReasonsMandatory() const { return true; }

private:
    void tblZalohyBuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);
    void PageAfterPlaceData();
    // Which of the two total fields shows the total.
    void BindTotal(bool supplementary);
    // The index the selected line menu button holds; -1 when none.
    int SelectedAdvanceLine() const;
    void CopyLine(const TBlankTableLine& from, const TBlankTableLine& to);
};
