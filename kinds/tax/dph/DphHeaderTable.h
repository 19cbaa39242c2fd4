#pragma once

#include "kinds/tax/common/TTaxHeaderRules.h"

// The tax-subject block of the VAT return's first page (Page1 of
// TDphBlank2025): its fields, code lists and texts.
const TTaxHeaderTable& DphHeaderTable();
