#pragma once

#include "kinds/social/nempri/NempriPageRules2025.h"

#include <functional>

// The state's name of its key, for a warning that names both.
using TNempriStateName = std::function<QString(const QString& key)>;

// The rules the page of 2020 sets before its field checks, in their order:
// the decision numbers of the marked benefit, the hours of the day of the
// event, the pension, the maternity, transfer and unpaid-leave dates and,
// once a benefit is marked, the way of payment and its fields. Without a
// marked benefit the payment block is free and raises nothing.
void NempriPageRules2020(const TNempriPageValues& values, const TNempriStateName& stateName, TNempriPageRules& rules);
