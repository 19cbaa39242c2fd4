#pragma once

#include "formengine/numbers/TBlankNumber.h"
#include "kinds/social/pvpoj/TPvpojBlank2016.h"

// The main page of the premium report from July 2019: the 2016 sheet with
// the employer's premium at the year's rate, an open-ended period that is an
// error outside it, and the date of filling checked at its section.
class TPvpojBlank2019 : public TPvpojBlank2016
{
    PURE_CLASS(TPvpojBlank2019, TPvpojBlank2016)
public:
    TPvpojBlank2019() : TPvpojBlank2016(TDerivedSheet{}) { Prepare(); }

protected:
    explicit TPvpojBlank2019(TDerivedSheet sheet) : TPvpojBlank2016(sheet) {}

    const TPvpojPeriod& Period() const override;
    void Compute() override;
    void AfterVerifyData(TBlankReportList& reports) override;
    // The employer's premium of the base at the year's rate, rounded up to
    // whole crowns; empty while the base is.
    TBlankNumberRef EmployerPremium(const TBlankNumberRef& base);
    // Rows 2 and 4 in the fields "edtPojistneZamestanance" and
    // "edtPojistneCelkem": the employee's premium plus the employer's.
    void ComputeTotal();
};
