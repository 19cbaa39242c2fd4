#pragma once

#include "kinds/social/nempri/NempriDecisivePeriod2025.h"
#include "kinds/social/nempri/NempriPageRules2025.h"

class TBlankBox;
class TBlankNumberEdit;

// What the pages of the benefit-claim forms show when their headless rules
// run, read from their controls.

// The marks checked, the fields filled and the code lists' valid keys of
// the box; no remarks.
TNempriPageValues NempriPageValuesOf(const TBlankBox& box);
// A cell or total of the decisive period: filled when it has text, with a
// value when that text is also valid.
TNempriPeriodCell NempriPeriodCellOf(const TBlankNumberEdit& edit);
