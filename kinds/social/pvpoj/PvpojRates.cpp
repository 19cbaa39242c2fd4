/*
 * Picks the rate by walking a non-empty list sorted by ascending start year.
 */
#include "kinds/social/pvpoj/PvpojRates.h"

TDecimal PvpojRate(TPvpojRates rates, int year)
{
    TDecimal found = rates.front().Percent;
    for (const TPvpojRate& rate : rates)
        if (rate.FromYear <= year)
            found = rate.Percent;
    return found;
}
