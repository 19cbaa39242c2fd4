#pragma once

#include "kinds/tax/common/TTaxHeaderRules.h"

// The tax-subject block of the VAT return's first page: its fields, code
// lists and texts of the form versions 25 and later (TDphBlank2025), 18
// (TDphBlank2013: "zástupce", no DIČ variants) and 19 (TDphBlank2015).
const TTaxHeaderTable& DphHeaderTable();
// Versions 23 and 24 (TDphBlank2022): the texts of 25, the years 2021 to 2024.
const TTaxHeaderTable& DphHeaderTable2022();
// Versions 21 and 22 (TDphBlank2019): no period and no cancelled workplace
// is checked; version 20 (TDphBlank2016) checks the years 2016 to 2019.
const TTaxHeaderTable& DphHeaderTable2019();
const TTaxHeaderTable& DphHeaderTable2016();
const TTaxHeaderTable& DphHeaderTable2013();
const TTaxHeaderTable& DphHeaderTable2015();
// Version 17 (TDphBlank2011, both kinds of 2011 and 2012): the texts of 18.
const TTaxHeaderTable& DphHeaderTable2011();
// Version 16 (TDphBlank2010): no workplace, the addendum to the business name.
const TTaxHeaderTable& DphHeaderTable2010();
// Versions 15 (TDphBlank2009) and 14 (TDphBlank2005): no signing person; the
// authorised person signs for a legal person.
const TTaxHeaderTable& DphHeaderTable2009();
const TTaxHeaderTable& DphHeaderTable2005();
