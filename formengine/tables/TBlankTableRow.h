#pragma once

#include "formengine/tables/TBlankNotifyCollection.h"
#include "formengine/tables/TBlankPenSetup.h"
#include "formengine/tables/TBlankTableCell.h"

#include <functional>

// One row of a drawn table: its height, the grid line below it and its
// cells, left to right. Height and grid pen follow the Default rules of the
// cells.
class TBlankTableRow
{
public:
    static constexpr int CreationHeight = 19;

    TBlankTableRow();
    TBlankTableRow(const TBlankTableRow&) = delete;
    TBlankTableRow& operator=(const TBlankTableRow&) = delete;

    int Height() const { return FHeight; }
    void SetHeight(int value);
    bool DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(bool value);
    // The horizontal grid line below the row.
    TBlankPenSetup& GridHorz() { return FGridHorz; }
    const TBlankPenSetup& GridHorz() const { return FGridHorz; }
    bool DefaultGridHorz() const { return FDefaultGridHorz; }
    void SetDefaultGridHorz(bool value);
    TBlankTableCellClct& Cells() { return FCells; }
    const TBlankTableCellClct& Cells() const { return FCells; }

    // After every change of the row or of its cells; set by whoever holds
    // the row (its collection, or the table for its pattern row).
    std::function<void()> OnChanged;

private:
    void Changed() const;

    int FHeight = CreationHeight;
    bool FDefaultHeight = true;
    TBlankPenSetup FGridHorz{TBlankPenSetup::DefaultPen()};
    bool FDefaultGridHorz = true;
    bool FResetting = false;
    TBlankTableCellClct FCells;
};

using TBlankTableRowClct = TBlankNotifyCollection<TBlankTableRow>;
