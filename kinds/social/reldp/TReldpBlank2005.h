#pragma once

#include "formengine/TBlank.h"
#include "foundation/xml/TXmlDocument.h"

#include <QList>

class TBlankReportList;
class TCzechBirthNumberValidator;
class TCzechCompanyIdValidator;
class TReldpRow2005;
class TReldpT1Row2005;
class TReldpT2Row2005;

// One employee's pension-insurance record of 2004 to 2008 ("reldp") on the
// page "Page1": the header, the insured person, section 2 with two lists of
// rows (the periods of insurance with their three totals, then the other
// periods two to a row) and the organisation. The rows are frames the page
// owns and stacks from top 241; they reach the page through their events.
class TReldpBlank2005 : public TBlank
{
    PURE_CLASS(TReldpBlank2005, TBlank)
public:
    static constexpr int MinPeriodRowCount = 3;
    static constexpr int MinOtherRowCount = 1;
    static constexpr int RowsTop = 241;
    static constexpr int RowsLeft = 17;

    TReldpBlank2005();
    ~TReldpBlank2005() override;

    const QList<TReldpT1Row2005*>& PeriodRows() const { return FPeriodRows; }
    const QList<TReldpT2Row2005*>& OtherRows() const { return FOtherRows; }
    int PeriodRowsHeight() const { return FPeriodRowsHeight; }
    int OtherRowsHeight() const { return FOtherRowsHeight; }
    // At least the list's minimum; then the list is arranged.
    void SetPeriodRowCount(int count);
    void SetOtherRowCount(int count);
    // Up to and including the list's last row that is not empty.
    static int FilledRowCount(const QList<TReldpT1Row2005*>& rows);
    static int FilledRowCount(const QList<TReldpT2Row2005*>& rows);
    void GetYear(int& year, bool& available);
    void ArrangePeriodRows();
    void ArrangeOtherRows();
    // A new row of the row's kind after it, selected and focused.
    void InsertRowAfter(TReldpRow2005* row, int index);
    void DeleteRow(TReldpRow2005* row, int index);
    // The three totals over the period rows, each while it is locked.
    void Compute();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    template <class T>
    T& Named(const QString& name);
    void Wire(TReldpRow2005* row);
    TReldpT1Row2005* NewPeriodRow();
    TReldpT2Row2005* NewOtherRow();
    // Grows the page by the rows' change of height and moves what follows
    // them.
    void MakeRoom(int height, int oldHeight, int fromTop);
    // Numbers the rows, captions the first; answers their height.
    template <class Row>
    int IndexRows(const QList<Row*>& rows);
    // One below the other from top, in section 2, tab orders from firstTab;
    // deleting offered above the minimum.
    template <class Row>
    void PlaceRows(const QList<Row*>& rows, int top, int firstTab, int minimum);
    void Page1AfterPlaceData(const TXmlNode& form);
    void Page1AfterSaveData(const TXmlNode& form);
    void Page1AfterLoadData(const TXmlNode& form);
    void Page1AfterVerifyData(TBlankReportList& reports);
    void CheckOverlaps(int index, TBlankReportList& reports);

    QList<TReldpT1Row2005*> FPeriodRows;
    QList<TReldpT2Row2005*> FOtherRows;
    int FPeriodRowsHeight = 0;
    int FOtherRowsHeight = 0;
    TCzechBirthNumberValidator* FBirthNumber = nullptr;
    TCzechCompanyIdValidator* FCompanyId = nullptr;
};
