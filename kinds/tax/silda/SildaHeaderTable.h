#pragma once

#include "kinds/tax/common/TTaxHeaderRules.h"

// The road-tax header page's fields and texts for the shared header rules:
// the kinds of taxpayer and signing person, the signing code, the DIČ
// variants and the cancelled workplace.
const TTaxHeaderTable& SildaHeaderTable();
