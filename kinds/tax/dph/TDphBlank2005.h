#pragma once

#include "kinds/tax/dph/TDphBlank.h"

// The VAT return of form version 14 (up to 2008) on four paper pages of its
// own: sections A and C around the rows of section B.
class TDphBlank2005 : public TDphBlank
{
    PURE_CLASS(TDphBlank2005, TDphBlank)
public:
    TDphBlank2005();

protected:
    void AfterVerifyData(TBlankReportList& reports) override;
};
