#pragma once

#include "kinds/social/nempri/NempriDruh2025.h"
#include "kinds/social/nempri/NempriPageRules2025.h"

#include <QStringList>

// The rules of the care forms' pages (OSE and DLO: the long-term care runs
// the same-numbered rules of the care benefit with its own marks), headless over the page's values and the event marks as
// saved in the form (NempriEventActions).

// A section that follows a condition: when it holds, one of the marks must
// be checked, else the first text warns on the section; when it does not,
// none may be, else the second text warns on it.
void NempriSectionRule2025(const TNempriPageValues& values, const QString& section, const QStringList& marks,
                           bool condition, const QString& missing, const QString& extra, TNempriPageRules& rules);
// The same for the section "sec<name>" of the pair "mrk<name>A", "mrk<name>N".
void NempriPairRule2025(const TNempriPageValues& values, const QString& name, bool condition, const QString& missing,
                        const QString& extra, TNempriPageRules& rules);

// "Strana 2" of a care form: the confirmation, the payment block, the reason
// of care, the person cared for, the payment period and the days of care
// (careLines: the lines of "Pečoval ve dnech").
void NempriOseRules2025(const TNempriPageValues& values, TNempriEventActions events, int careLines,
                        TNempriPageRules& rules);
// "Strana 2" of a long-term care form: the rules of the care benefit's page
// without the reason of care, the school and two of the household questions;
// the relationship is "cbxKodVztah".
void NempriDloRules2025(const TNempriPageValues& values, TNempriEventActions events, int careLines,
                        TNempriPageRules& rules);
// "Strana 3": other entitled persons, planned shifts, the days worked
// (workedLines), the last day of care and the remarks.
void NempriOse2Rules2025(const TNempriPageValues& values, TNempriEventActions events, int workedLines,
                         TNempriPageRules& rules);

// The lines of the three tables of a long-term care form's "Strana 3".
struct TNempriDloLines2025
{
    int Schedule = 0;
    int Worked = 0;
    int DaysOff = 0;
};
// "Strana 3" of a long-term care form: other entitled persons, the shifts in
// turn, planned shifts and their schedule, the days worked, the days off, the
// return to work and the last day of care, and the remarks.
void NempriDlo2Rules2025(const TNempriPageValues& values, TNempriEventActions events, const TNempriDloLines2025& lines,
                         TNempriPageRules& rules);
