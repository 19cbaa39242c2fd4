#pragma once

#include "formengine/TBlank.h"
#include "formengine/edits/TBlankTextEdit.h"

class TBlankCustomEdit;
class TBlankDynamicTable;
class TBlankTableCell;
class TBlankTableLine;
class TPvpojDocument2025;
struct TPlace;

// What the cells of the periods' employee lists differ in.
struct TPvpojEmployeeCells
{
    TCaseSensitive SurnameCase = TCaseSensitive::csNone;
    int ReasonDropWidth = 104;
};

// A page of the employees for whom the employer claims the premium discount,
// 45 lines to a page. The page keeps nothing: its first line and line count
// come from the document's table manager at each load; each line's elements
// are put back into the template's order when stored. Its row commands go to
// the action set.
class TPvpojZamestnanciBlank2025 : public TBlank
{
    PURE_CLASS(TPvpojZamestnanciBlank2025, TBlank)
public:
    // Nil while the page shows no report of 2025.
    TPvpojDocument2025* GetDocument() const;
    TBlankDynamicTable& Table();
    // EPureError when the line has no such control.
    TBlankCustomEdit& Cell(const TBlankTableLine& line, const QString& field) const;

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

    TPvpojEmployeeCells FCells;

private:
    void TableBuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);
    void PageAfterLoadData();
    void PageAfterSaveData();
    void PageBeforeVerifyData(TBlankReportList& reports);
    void CheckBirthDate(const TBlankTableLine& line, TBlankReportList& reports) const;
    TPvpojDocument2025& Report() const;

    int FFirstLine = 0;
};
