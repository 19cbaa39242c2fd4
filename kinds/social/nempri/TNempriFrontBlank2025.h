#pragma once

#include "formengine/TBlank.h"
#include "foundation/xml/TXmlDocument.h"
#include "kinds/social/nempri/NempriDecisivePeriod2025.h"

class TBlankDynamicTable;
class TBlankNumberEdit;
class TBlankReportList;
class TBlankTableCell;
class TBlankTableLine;
struct TPlace;

// "Strana 1" of every form of the notice of 2025: the employer (A), the
// employee (B), the decisive period with its twelve months (C) and what
// depends on the benefit: the event marks of the care benefits, whether the
// employee worked on the day of the event and the small-scale income. The
// benefit's items are bound to its element below "davka" at each load; the
// filling rules and the period's checks are headless (NempriFrontRules2025,
// CheckNempriDecisivePeriod) over the page's values.
class TNempriFrontBlank2025 : public TBlank
{
    PURE_CLASS(TNempriFrontBlank2025, TBlank)
public:
    static constexpr int RozpisLineCount = 12;

    TNempriFrontBlank2025();

    // The month table's used rows and the totals as values.
    TNempriPeriodInput PeriodInput();
    TBlankNumberEdit& GetRowEdit(int row, TNempriPeriodColumn column);
    // Sets the total from its column; a cell without a value is told in a
    // box and nothing is set.
    void SumIncome();
    void SumExcludedDays();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    template <class T>
    T& Named(const QString& name);
    TBlankDynamicTable& Rozpis();
    int UsedRowCount();

    void BeforeLoadData(const TXmlNode& form);
    void ReadAlternativeMarks();
    void AfterSaveData(const TXmlNode& form);
    void BeforeVerifyData(TBlankReportList& reports);
    void AfterVerifyData(TBlankReportList& reports);
    void BuildRozpisCell(TBlankDynamicTable& table, TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);
    bool SumColumn(TNempriPeriodColumn column, TDecimal& sum);

    TXmlNode FForm;
};
