#include "kinds/social/pvpoj/PvpojRates.h"

#include <array>

namespace {

constexpr TDecimal Percent(std::int64_t tenths)
{
    return TDecimal::FromScaled(tenths, 1);
}

// Newest last; the first row serves every earlier year.
constexpr std::array<TPvpojRates, 4> Rates{{
    {2025, Percent(248), Percent(288), Percent(268)},
    {2026, Percent(248), Percent(298), Percent(278)},
    {2027, Percent(248), Percent(298), Percent(288)},
    {2028, Percent(248), Percent(298), Percent(298)},
}};

} // namespace

const TPvpojRates& PvpojRates(int year)
{
    const TPvpojRates* found = &Rates.front();
    for (const TPvpojRates& rates : Rates)
        if (rates.FromYear <= year)
            found = &rates;
    return *found;
}
