/*
 * Tracks whether the row's height and grid pen still stand at their defaults, and passes edits on
 * through OnChanged.
 */
#include "formengine/tables/TBlankTableRow.h"

TBlankTableRow::TBlankTableRow()
{
    FGridHorz.OnChange = [this] {
        if (!FResetting)
            FDefaultGridHorz = false;
        Changed();
    };
    FCells.OnUpdate = [this] { Changed(); };
}

void TBlankTableRow::Changed() const
{
    if (OnChanged)
        OnChanged();
}

void TBlankTableRow::SetHeight(int value)
{
    FHeight = value;
    FDefaultHeight = false;
    Changed();
}

void TBlankTableRow::SetDefaultHeight(bool value)
{
    if (value)
        FHeight = CreationHeight;
    FDefaultHeight = value;
    Changed();
}

void TBlankTableRow::SetDefaultGridHorz(bool value)
{
    FDefaultGridHorz = value;
    if (value) {
        // Keeps the pen's OnChange handler from clearing FDefaultGridHorz again should Reset fire
        // it.
        FResetting = true;
        FGridHorz.Reset();
        FResetting = false;
    }
}
