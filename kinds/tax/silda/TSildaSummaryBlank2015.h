#pragma once

#include "kinds/tax/silda/TSildaSummaryBlank2021.h"

// Section III of the road-tax return of 2015 to 2020: that of 2021, where a
// supplementary return need not give its reasons.
class TSildaSummaryBlank2015 : public TSildaSummaryBlank2021
{
    PURE_CLASS(TSildaSummaryBlank2015, TSildaSummaryBlank2021)

protected:
    bool ReasonsMandatory() const override { return false; }
};
