#pragma once

#include "kinds/social/pvpoj/TPvpojBlank2015.h"

class TBlankNumberEdit;

// The sheet of 2013 and 2014: the 2015 sheet with the employer's base and
// premium entered, the rate code, and half of the wage compensations deducted
// from the total premium (sections C and D).
class TPvpojBlank2013 : public TPvpojBlank2015
{
    PURE_CLASS(TPvpojBlank2013, TPvpojBlank2015)
public:
    TPvpojBlank2013() : TPvpojBlank2015(TDerivedSheet{}) { Prepare(); }

protected:
    explicit TPvpojBlank2013(TDerivedSheet sheet) : TPvpojBlank2015(sheet) {}

    const TPvpojPeriod& Period() const override;
    void Compute() override;
    void AfterVerifyData(TBlankReportList& reports) override;

    // Half the compensations rounded up to whole Kč, and the total premium
    // less it (an empty half deducts nothing); each only while locked.
    void ComputeDeduction();
    // The rate code's key.
    QString RateKey();
    TBlankNumberEdit& Compensations();
    TBlankNumberEdit& HalfOfCompensations();
    // A warning of the pattern (with the field's name) for each field that
    // is filled, valid and not 0; a locked computed field is skipped.
    void WarnUnlessZero(TBlankReportList& reports, std::initializer_list<TBlankNumberEdit*> fields,
                        const QString& pattern);
};
