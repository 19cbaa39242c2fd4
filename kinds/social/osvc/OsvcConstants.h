#pragma once

#include "foundation/numbers/TDecimal.h"

#include <QString>

// What the overview's computation of one year takes from that year's law.
struct TOsvcConstants
{
    // 2005 computes nothing and checks nothing: the user types every amount.
    bool Computes = true;
    // A side activity of the whole year is insured from this income; each
    // month without it lowers the limit by the reduction.
    TDecimal SideIncomeFullYear;
    TDecimal SideReductionPerMonth;
    // Monthly minimum bases of the main and the side activity.
    TDecimal MinimumMain;
    TDecimal MinimumSide;
    // The next year's lowest advance bases and their highest.
    TDecimal AdvanceMinimumMain;
    TDecimal AdvanceMinimumSide;
    TDecimal AdvanceMaximum;
};

// The constants of the overview of the year ("2005", "2006", "2007"); raises
// EPureError for another year.
const TOsvcConstants& OsvcConstants(const QString& year);

// The same in every year.
inline constexpr TDecimal OsvcMaximumMonthlyBase = 40500;
inline constexpr TDecimal OsvcBaseShare = TDecimal::FromScaled(5, 1);
inline constexpr TDecimal OsvcPensionRate = TDecimal::FromScaled(296, 3);
inline constexpr TDecimal OsvcSicknessRate = TDecimal::FromScaled(44, 3);
