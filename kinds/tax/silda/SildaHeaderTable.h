#pragma once

#include "kinds/tax/common/TTaxHeaderRules.h"

// The road-tax header page's fields and texts for the shared header rules:
// the kinds of taxpayer and signing person, the signing code, the DIČ
// variants and the cancelled workplace.
const TTaxHeaderTable& SildaHeaderTable();
// 2021 adds the natural person's birth surname, 2015 to 2020 besides it the
// supplement to a legal person's name.
const TTaxHeaderTable& SildaHeaderTable2021();
const TTaxHeaderTable& SildaHeaderTable2015();
