#pragma once

#include "kinds/social/nempri/TNempriBlank2015.h"

// The attachment's sheets of 2010 to April 2015, on the older paper form: the
// 2015 sheets without item i), the office as its code with its name beside
// it, and item h) answered only for an insured woman starting her maternity
// benefit (item g)).
class TNempriBlank2010 : public TNempriBlank2015
{
    PURE_CLASS(TNempriBlank2010, TNempriBlank2015)
public:
    TNempriBlank2010() : TNempriBlank2015(TDerivedSheet{}) { Prepare(); }

    // Shows the name of the selected office code.
    void OfficeDataChange();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    void BeforeVerifyData(TBlankReportList& reports) override;
};
