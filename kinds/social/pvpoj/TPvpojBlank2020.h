#pragma once

#include "kinds/social/pvpoj/TPvpojBlank2019.h"

// The main page of the premium report of the programme Antivirus (6.2020 to
// 8.2020): the employer may mark that it reduces the base of its premium, and
// the premium follows the reduced base or the total of the bases.
class TPvpojBlank2020 : public TPvpojBlank2019
{
    PURE_CLASS(TPvpojBlank2020, TPvpojBlank2019)
public:
    TPvpojBlank2020() : TPvpojBlank2019(TDerivedSheet{}) { Prepare(); }

protected:
    const TPvpojPeriod& Period() const override;
    void Compute() override;
    void BeforeVerifyData(TBlankReportList& reports) override;
    void AfterVerifyData(TBlankReportList& reports) override;

private:
    void SetReductionFilling(TPvpojReportType type, TBlankReportList& reports);
    void CheckReducedBase(TBlankReportList& reports);
};
