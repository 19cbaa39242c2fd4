#pragma once

#include "formengine/TBlank.h"

#include <optional>
#include <span>

class TBlankCustomEdit;
class TBlankDictionaryCombo;
class TBlankDynamicTable;
class TBlankTableCell;
class TBlankTableLine;
class TBlankTableRow;
class TEvdDocument2011x2012;
struct TEvdColumn;
struct TPlace;

// What a period's table page names: its columns, its code lists and whether
// the unit, the line rules and the sum of the tax bases apply.
struct TEvdTableSetup
{
    std::span<const TEvdColumn> Columns;
    // The code list of the codes, the code-to-unit list and the units.
    QString CodeGroup;
    int CodeDropWidth = 0;
    QString CodeUnitGroup;
    QString UnitGroup;
    bool CentredDate = false;
    // Unit from the code, line rules and the sum (none on the 2011 page).
    bool Rules = false;
    // The flash button beside a list: 4 pixels right of the cell on the 2011
    // page; 3 on the others, left of the cell in the line's last cell.
    bool ButtonsInside = false;
};

// A table page of the extract: 45 of its lines, each line's controls built
// from the period's column table. The page keeps nothing between loads: its
// first line and line count come from the document. "Přidat řádek" (and on
// 2012 and 2015 the sum of the tax bases of every line) stands on the last
// table page only.
class TEvdTableBlank2011x2012 : public TBlank
{
    PURE_CLASS(TEvdTableBlank2011x2012, TBlank)
public:
    // Nil while the page shows no extract.
    TEvdDocument2011x2012* GetDocument() const;
    TBlankDynamicTable& Table();
    // EPureError when the line has no such control.
    TBlankCustomEdit& Cell(const TBlankTableLine& line, const QString& field) const;
    // The sum of the tax bases over every line as shown; none while it is
    // undetermined (a base missing or not a whole number, no line shown).
    std::optional<qint64> TaxBaseSum() const { return FSum; }

protected:
    explicit TEvdTableBlank2011x2012(const TEvdTableSetup& setup) : FSetup(setup) {}
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    void TableBuildCell(TBlankTableRow& row, TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);
    void PageBeforeLoadData();
    void PageBeforeSaveData();
    void PageBeforeVerifyData(TBlankReportList& reports);
    void ComputeRozPlJ(QObject* sender);
    void ComputeZaklDaneSum();
    // The unit key the code requires; empty for a code without a unit.
    QString RequiredUnit(const QString& code) const;
    TEvdDocument2011x2012& Extract() const;

    const TEvdTableSetup& FSetup;
    int FFirstLine = 0;
    std::optional<qint64> FSum;
};

class TEvdTableBlank2011 : public TEvdTableBlank2011x2012
{
    PURE_CLASS(TEvdTableBlank2011, TEvdTableBlank2011x2012)
public:
    TEvdTableBlank2011();
};

class TEvdTableBlank2012 : public TEvdTableBlank2011x2012
{
    PURE_CLASS(TEvdTableBlank2012, TEvdTableBlank2011x2012)
public:
    TEvdTableBlank2012();
};

class TEvdTableBlank2015 : public TEvdTableBlank2011x2012
{
    PURE_CLASS(TEvdTableBlank2015, TEvdTableBlank2011x2012)
public:
    TEvdTableBlank2015();
};
