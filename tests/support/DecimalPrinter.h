#pragma once

#include "foundation/numbers/TDecimal.h"

#include <ostream>

// Failure messages show decimals as their text.
inline void PrintTo(const TDecimal& value, std::ostream* out)
{
    *out << value.ToText().toStdString();
}
