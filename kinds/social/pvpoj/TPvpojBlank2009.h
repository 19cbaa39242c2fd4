#pragma once

#include "kinds/social/pvpoj/TPvpojBlank2010.h"

// The sheet from September 2009: the premium less the discounts, half of the
// compensations and the benefits the employer paid out, each computed row
// only while locked; the discount's two items go together.
class TPvpojBlank2009 : public TPvpojBlank2010
{
    PURE_CLASS(TPvpojBlank2009, TPvpojBlank2010)
public:
    TPvpojBlank2009() : TPvpojBlank2010(TDerivedSheet{}) { Prepare(); }

protected:
    const TPvpojPeriod& Period() const override;
    void Compute() override;
    void AfterVerifyData(TBlankReportList& reports) override;

private:
    void CheckDiscounts(TBlankReportList& reports);
};
