#pragma once

#include "kinds/social/pvpoj/TPvpojBlank2012.h"

// The sheet of 2011 in the 2010 layout: the premium of sickness and pension
// insurance and of pension insurance alone summed into the total, the half of
// the compensations entered or inserted by its menu (Ctrl+G), and the checks
// of a regular or corrective report only.
class TPvpojBlank2011 : public TPvpojBlank2012
{
    PURE_CLASS(TPvpojBlank2011, TPvpojBlank2012)
public:
    TPvpojBlank2011() : TPvpojBlank2012(TDerivedSheet{}) { Prepare(); }

    // The menu's "Vložit polovinu náhrad mzdy".
    void InsertHalfOfCompensations();

protected:
    explicit TPvpojBlank2011(TDerivedSheet sheet) : TPvpojBlank2012(sheet) {}

    void AddHandlers(TBlankHandlers& handlers) override;
    const TPvpojPeriod& Period() const override;
    void Compute() override;
    void AfterVerifyData(TBlankReportList& reports) override;
};
