#pragma once

#include "kinds/social/pvpoj/TPvpojBlank2011.h"

// The sheet of 2010: the 2011 sheet with the number of employees, and every
// report of a regular or corrective type on the basic rate code.
class TPvpojBlank2010 : public TPvpojBlank2011
{
    PURE_CLASS(TPvpojBlank2010, TPvpojBlank2011)
public:
    TPvpojBlank2010() : TPvpojBlank2011(TDerivedSheet{}) { Prepare(); }

protected:
    explicit TPvpojBlank2010(TDerivedSheet sheet) : TPvpojBlank2011(sheet) {}

    const TPvpojPeriod& Period() const override;
    void AfterVerifyData(TBlankReportList& reports) override;
    // "Pro všechna období roku <year> musí být Kód sazby vždy "1"."
    void WarnRateCode(TBlankReportList& reports, int year);
};
