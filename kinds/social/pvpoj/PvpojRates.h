#pragma once

#include "foundation/numbers/TDecimal.h"

#include <span>

// An employer's premium rate in per cent of a base, from a year on.
struct TPvpojRate
{
    int FromYear;
    TDecimal Percent;
};

// Each form states its own rates for the years it may report: a rate of one
// form is never read from another's list.
using TPvpojRates = std::span<const TPvpojRate>;

// The rate of the year: of the last step that starts in it or before it; the
// first step serves every earlier year.
TDecimal PvpojRate(TPvpojRates rates, int year);

// The premium of the ordinary base, the same in every year (§ 5a (1) a)).
inline constexpr TDecimal PvpojOrdinaryRate = TDecimal::FromScaled(248, 1);
