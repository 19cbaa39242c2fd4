#pragma once

#include "formengine/TBlank.h"

#include <vector>

class TBlankCustomEdit;
class TBlankDynamicTable;
class TBlankTableCell;
class TBlankTableLine;
class TSildaDocument2022;
struct TPlace;
struct TSildaVehicleCell;

// The page "II. Oddíl - Údaje o vozidlech": one line per vehicle, forty to a
// page. The page keeps nothing: its first line and line count come from the
// document's vehicle table at each load, and its lines are built once by the
// dynamic table and reused across pages. It computes nothing; the document
// adds the partial taxes when the page is stored.
class TSildaVozidlaBlank2022 : public TBlank
{
    PURE_CLASS(TSildaVozidlaBlank2022, TBlank)
public:
    // Nil while the page shows no road-tax return.
    TSildaDocument2022* GetDocument() const;
    TBlankDynamicTable& Table();
    // EPureError when the line has no such control.
    TBlankCustomEdit& Cell(const TBlankTableLine& line, const QString& field) const;

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    // The period's cells of a line, the line type last.
    virtual const std::vector<TSildaVehicleCell>& Cells() const;
    // A cell's control is built and placed in its line.
    virtual void CellBuilt(const TSildaVehicleCell&, TBlankCustomEdit&, TBlankTableLine&) {}
    virtual void PageAfterSaveData();
    TSildaDocument2022& Return() const;
    int FirstLine() const { return FFirstLine; }

private:
    void TableBuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);
    void PageAfterLoadData();
    void PageBeforeVerifyData();

    int FFirstLine = 0;
};
