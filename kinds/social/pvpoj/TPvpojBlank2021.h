#pragma once

#include "kinds/social/pvpoj/TPvpojBlank2019.h"

// The main page of the premium report of 3.2021 to 12.2022: the quarantine
// allowances the employer paid are deducted from the premium, and their sum
// is checked against the number of employees in every period.
class TPvpojBlank2021 : public TPvpojBlank2019
{
    PURE_CLASS(TPvpojBlank2021, TPvpojBlank2019)
public:
    TPvpojBlank2021() : TPvpojBlank2019(TDerivedSheet{}) { Prepare(); }

protected:
    const TPvpojPeriod& Period() const override;
    void Compute() override;
    void AfterVerifyData(TBlankReportList& reports) override;

private:
    void CheckQuarantineAllowances(TBlankReportList& reports);
};
