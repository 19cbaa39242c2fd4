#pragma once

#include "formengine/TBlank.h"

#include <optional>

class TBlankCustomEdit;
class TBlankDynamicTable;
class TBlankTableCell;
class TBlankTableLine;
class TBlankTableRow;
class TViesDocument;
struct TPlace;

// The lines page of the recapitulative statements ("C. ODDÍL"): forty lines
// of the statement to a page, their rows built from the column table. The
// page keeps nothing: its first line and line count come from the document
// at each load. The check sums cover every line of the statement: the
// shown rows from their fields, the others as stored; the footer with the
// sums and "Přidat řádek" stands on the last page only.
class TViesLinesBlank : public TBlank
{
    PURE_CLASS(TViesLinesBlank, TBlank)
public:
    // Nil while the page shows no statement.
    TViesDocument* GetDocument() const;
    TBlankDynamicTable& Table();
    // EPureError when the line has no such control.
    TBlankCustomEdit& Cell(const TBlankTableLine& line, const QString& field) const;
    // The sums over all lines of "pln_pocet" and "pln_hodnota" as shown; none
    // when a value is no integer.
    std::optional<qint64> SupplyCountSum() const { return FCountSum; }
    std::optional<qint64> SupplyValueSum() const { return FValueSum; }
    void UpdateSums();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    // The edit of a line's VAT number; before 2015 its form is unchecked.
    virtual TBlankCustomEdit* CreateVatId(const TBlankTableLine& line);

private:
    void TableBuildCell(TBlankTableRow& row, TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);
    void PageAfterLoadData();
    void PageAfterSaveData();
    std::optional<qint64> SumOf(const QString& field, const QString& attribute);
    TViesDocument& Statement() const;

    int FFirstLine = 0;
    std::optional<qint64> FCountSum;
    std::optional<qint64> FValueSum;
};
