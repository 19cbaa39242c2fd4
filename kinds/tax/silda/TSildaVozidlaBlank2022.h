#pragma once

#include "formengine/TBlank.h"

class TBlankCustomEdit;
class TBlankDynamicTable;
class TBlankTableCell;
class TBlankTableLine;
class TSildaDocument2022;
struct TPlace;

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

private:
    void TableBuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);
    void PageAfterLoadData();
    void PageAfterSaveData();
    void PageBeforeVerifyData();
    TSildaDocument2022& Return() const;

    int FFirstLine = 0;
};
