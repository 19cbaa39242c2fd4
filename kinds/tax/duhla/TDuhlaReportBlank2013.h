#pragma once

#include "kinds/tax/common/TTaxAmount.h"
#include "kinds/tax/duhla/DuhlaColumns.h"
#include "kinds/tax/duhla/DuhlaLines.h"
#include "kinds/tax/duhla/TDuhlaTableBlank.h"

class TBlankCustomEdit;
class TBlankNumberEdit;
class TBlankTableCell;
class TBlankTableLine;
class TBlankTableRow;
class TXmlDictionary;
struct TPlace;

// A participants page of the 2013 report: 40 participants of the report a
// page, each line built from the period's columns, the advance of 5 % of the
// assessment base computed while column 05 is locked, and below the last
// page's table the totals of columns 04 and 05 over every participant.
class TDuhlaReportBlank2013 : public TDuhlaTableBlank
{
    PURE_CLASS(TDuhlaReportBlank2013, TDuhlaTableBlank)
public:
    static constexpr int LinesPerPage = 40;

    TDuhlaReportBlank2013();

    static QString LinePagePath(int index, TDuhlaLineFocus focus);
    static int LineIndexOf(const QString& pagePath);

    // The code list of column 03a; the tax dictionary by default.
    void SetDictionary(const TXmlDictionary& dictionary) { FDictionary = &dictionary; }
    // The caption of the overpayment menu follows the selected field: a
    // field with a breakdown is read-only and offers to remove it.
    void UpdateBreakdownMenu();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    virtual const QList<TDuhlaColumn>& Columns() const;
    // How much narrower than its cell an ordinary field is.
    virtual int FieldWidthInset() const { return 8; }
    // The handlers of a line's field.
    virtual void BindField(const TDuhlaColumn& column, TBlankCustomEdit& field);
    // The computed columns of every shown line, then the totals.
    virtual void Compute();
    TBlankNumberEdit& LineNumber(TBlankTableLine& line, const QString& name);

private:
    void TableBuildCell(TBlankTableRow& row, TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);
    void PageBeforeLoadData(const TXmlNode& node);
    void PageBeforeSaveData();
    void PageAfterVerifyData(TBlankReportList& reports);
    void ComputeColumnsSum();

    const TXmlDictionary* FDictionary = nullptr;
    // The first participant shown and the number shown.
    int FFirst = 0;
    int FShown = 0;
    // Columns 04 and 05 added up over the participants of the other pages.
    QList<TTaxAmount> FOtherPages;
};

// The 2014 page: the mark of the assessment base in column 03a, no padlock
// (column 05 unlocks through the editor), and the withheld advance of
// column 06 computed as the advance less the settled overpayment.
class TDuhlaReportBlank2014 : public TDuhlaReportBlank2013
{
    PURE_CLASS(TDuhlaReportBlank2014, TDuhlaReportBlank2013)
protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    const QList<TDuhlaColumn>& Columns() const override;
    int FieldWidthInset() const override { return 6; }
    void BindField(const TDuhlaColumn& column, TBlankCustomEdit& field) override;
    void Compute() override;

private:
    void PageBeforeVerifyData();
};
