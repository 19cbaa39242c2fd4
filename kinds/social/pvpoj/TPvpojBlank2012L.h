#pragma once

#include "kinds/social/pvpoj/TPvpojBlank2012.h"

// The sheet of January 2012: the 2012 sheet over the 2010 layout, whose total
// premium of row 1 is the copy of the total premium. Its checks skip a
// cancelling report; the basic rate concerns the compensations alone.
class TPvpojBlank2012L : public TPvpojBlank2012
{
    PURE_CLASS(TPvpojBlank2012L, TPvpojBlank2012)
public:
    TPvpojBlank2012L() : TPvpojBlank2012(TDerivedSheet{}) { Prepare(); }

protected:
    const TPvpojPeriod& Period() const override;
    void AfterSaveData(const TXmlNode& report) override;
    void AfterVerifyData(TBlankReportList& reports) override;
};
