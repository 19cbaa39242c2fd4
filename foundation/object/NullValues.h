#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The library's NULL values, shared by the value boxes, the typed collections
// and the database rows.

// The integer standing for NULL.
inline constexpr int NullInteger = std::numeric_limits<int>::min();

// A three-valued boolean: 0 NULL, 1 true, 2 false.
enum TNullBoolean : std::uint8_t { nbNull = 0, nbTrue = 1, nbFalse = 2 };

// The NULL of an extended number is a NaN; every NaN counts as NULL.
inline double NullExtended()
{
    return -std::numeric_limits<double>::quiet_NaN();
}
inline void SetNullExtended(double& value)
{
    value = NullExtended();
}
inline bool IsNullExtended(double value)
{
    return std::isnan(value);
}
