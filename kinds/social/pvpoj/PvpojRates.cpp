#include "kinds/social/pvpoj/PvpojRates.h"

#include <array>

namespace {

constexpr TDecimal Percent(std::int64_t tenths)
{
    return TDecimal::FromScaled(tenths, 1);
}

// Newest last; the first row serves every earlier year. Before 2025 no
// premium was paid of base c): its rate there is the 2025 one, never used.
constexpr std::array<TPvpojRates, 6> Rates{{
    {2023, Percent(248), Percent(268), Percent(268)},
    {2024, Percent(248), Percent(278), Percent(268)},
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
