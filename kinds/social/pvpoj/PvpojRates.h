#pragma once

#include "foundation/numbers/TDecimal.h"

// The employer's premium rates in per cent of the three kinds of base, from
// a year on.
struct TPvpojRates
{
    int FromYear;
    // § 5a (1) a), the same in every year.
    TDecimal BaseA;
    // § 5a (1) b).
    TDecimal BaseB;
    // § 5a (1) c).
    TDecimal BaseC;
};

// The rates of the year: of the last row that starts in it or before it.
const TPvpojRates& PvpojRates(int year);
