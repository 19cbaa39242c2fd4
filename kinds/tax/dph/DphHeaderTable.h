#pragma once

#include "kinds/tax/common/TTaxHeaderRules.h"

// The tax-subject block of the VAT return's first page: its fields, code
// lists and texts of the form versions 25 and later (TDphBlank2025), 18
// (TDphBlank2013: "zástupce", no DIČ variants) and 19 (TDphBlank2015).
const TTaxHeaderTable& DphHeaderTable();
const TTaxHeaderTable& DphHeaderTable2013();
const TTaxHeaderTable& DphHeaderTable2015();
