#pragma once

#include "formengine/TBlankCustomEdit.h"
#include "kinds/social/nempri/NempriDruh2025.h"

#include <QString>

// What the front page of the notice of 2025 shows of a form when its rules
// run, as values.
struct TNempriFrontState
{
    TNempriDruh2025 Druh = TNempriDruh2025::Nem;
    // As saved: NempriEventActions of the form.
    TNempriEventActions SavedActions = 0;
    // As the marks on the page stand.
    TNempriEventActions Actions = 0;
    bool Zahranicni = false;
    bool PracovalA = false;
    bool PracovalN = false;
    bool HasUsedRows = false;
    bool PrijemMalyRozsahValid = false;
};

// A field's filling; the text is the field's report when it must stay empty
// ("%s" stands for its friendly name).
struct TNempriFilling
{
    TFillingMode Mode = TFillingMode::fmOptionally;
    QString EmptyText;
};

// The rules the page sets before its field checks; empty texts report
// nothing.
struct TNempriFrontRules
{
    bool EventStart = false;
    // F1: the empty error of secAkce.
    QString AkceEmptyError;
    // F2
    TNempriFilling CisloRozhodnuti;
    // F3: both dates, then the three totals; the month table's warning.
    TNempriFilling PeriodDates;
    TNempriFilling PeriodTotals;
    QString PeriodTableWarning;
    // F4: the warning on secPracoval, then hours and shift length.
    QString PracovalWarning;
    TNempriFilling HoursAndShift;
    // F5: the warning on edtPrijemMalyRozsah ("%s" as above).
    QString PrijemMalyRozsahWarning;
};

TNempriFrontRules NempriFrontRules2025(const TNempriFrontState& state);
