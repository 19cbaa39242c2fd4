#pragma once

#include "kinds/tax/common/TTaxHeaderRules.h"

// The control statement's first page as the shared header rules see it.
const TTaxHeaderTable& KohlaHeaderTable();
