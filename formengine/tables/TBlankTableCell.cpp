/*
 * Keeps a cell's own values together with the flags that say whether the table should use the
 * pattern's instead. Plain values clear their flag in their setter; pens and brushes are changed
 * from outside through references, so the cell watches them through OnChange. Both ways end in
 * OnChanged, through which the owner learns of the change.
 */
#include "formengine/tables/TBlankTableCell.h"

#include "formengine/TBlankItem.h"

TBlankTableCell::TBlankTableCell()
{
    WatchSetup(FGridVert, FDefaultGridVert);
    WatchSetup(FBackground, FDefaultBackground);
    WatchSetup(FBoundaryPen, FDefaultBoundaryPen);
}

// The callback holds the cell and a reference to its flag. That is sound because a QObject can't
// be copied and the setups are members of the same cell.
void TBlankTableCell::WatchSetup(TBlankDrawerToolSetup& setup, bool& flag)
{
    setup.OnChange = [this, &flag] {
        if (!FResetting)
            flag = false;
        Changed();
    };
}

void TBlankTableCell::Changed() const
{
    if (OnChanged)
        OnChanged();
}

// There is no check for an equal value: setting 50 on a cell of width 50 still stops it from
// following the pattern.
void TBlankTableCell::SetWidth(int value)
{
    FWidth = value;
    FDefaultWidth = false;
    Changed();
}

void TBlankTableCell::SetDefaultWidth(bool value)
{
    if (value)
        FWidth = CreationWidth;
    FDefaultWidth = value;
    Changed();
}

void TBlankTableCell::SetDefaultGridVert(bool value)
{
    FDefaultGridVert = value;
    if (value) {
        // Reset() changes the pen and so runs the watcher, which would clear the flag just set;
        // FResetting prevents that. The watcher also does the notifying, so no call of Changed()
        // is needed here.
        FResetting = true;
        FGridVert.Reset();
        FResetting = false;
    }
}

void TBlankTableCell::SetMergeHorz(bool value)
{
    FMergeHorz = value;
    FDefaultMergeHorz = false;
    Changed();
}

void TBlankTableCell::SetDefaultMergeHorz(bool value)
{
    if (value)
        FMergeHorz = false;
    FDefaultMergeHorz = value;
    Changed();
}

void TBlankTableCell::SetMergeVert(bool value)
{
    FMergeVert = value;
    FDefaultMergeVert = false;
    Changed();
}

void TBlankTableCell::SetDefaultMergeVert(bool value)
{
    if (value)
        FMergeVert = false;
    FDefaultMergeVert = value;
    Changed();
}

void TBlankTableCell::SetDefaultBackground(bool value)
{
    FDefaultBackground = value;
    if (value) {
        FResetting = true;
        // A newly made brush setup stands for the state at creation, as FBackground was made the
        // same way.
        FBackground.Assign(TBlankBrushSetup());
        FResetting = false;
    }
}

void TBlankTableCell::SetDefaultBoundaryPen(bool value)
{
    FDefaultBoundaryPen = value;
    if (value) {
        FResetting = true;
        FBoundaryPen.Reset();
        FResetting = false;
    }
}

void TBlankTableCell::SetBoundarySides(TRectSides value)
{
    FBoundarySides = value;
    FDefaultBoundarySides = false;
    Changed();
}

void TBlankTableCell::SetDefaultBoundarySides(bool value)
{
    if (value)
        FBoundarySides = 0;
    FDefaultBoundarySides = value;
    Changed();
}

void TBlankTableCell::SetBordered(bool value)
{
    FBordered = value;
    FDefaultBordered = false;
    Changed();
}

void TBlankTableCell::SetDefaultBordered(bool value)
{
    if (value)
        FBordered = false;
    FDefaultBordered = value;
    Changed();
}

TBlankItem* TBlankTableCell::FocusControl() const
{
    return qobject_cast<TBlankItem*>(FFocusControl.data());
}

namespace {

std::uint64_t FocusChanges = 0;

} // namespace

void TBlankTableCell::SetFocusControl(TBlankItem* value)
{
    FFocusControl = value;
    // Counts every call, even with the same field or null. A field's destruction isn't counted, so
    // an index may still hold its address, and VisitFocusCells asks the cell again.
    ++FocusChanges;
}

std::uint64_t TBlankTableCell::FocusControlChanges()
{
    return FocusChanges;
}
