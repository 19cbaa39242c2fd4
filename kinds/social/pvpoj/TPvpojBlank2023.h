#pragma once

#include "kinds/social/pvpoj/TPvpojBlank2025.h"

// The main page of the premium report of 2023 and 2024: the employer's
// premium of the ordinary employees and of the rescuers by the year's rates,
// one discount and the premium due after it; before it saves, the report is
// rebuilt from the template with the employee list kept.
class TPvpojBlank2023 : public TPvpojBlank2025
{
    PURE_CLASS(TPvpojBlank2023, TPvpojBlank2025)
public:
    TPvpojBlank2023() : TPvpojBlank2025(TDerivedSheet{}) { Prepare(); }

protected:
    const TPvpojPeriod& Period() const override;
    // Rows 2, 4, 5 and 7.
    void ComputePremiums() override;
    void BeforeVerifyData(TBlankReportList& reports) override;
    void BeforePlaceData(const TXmlNode& root, bool& process, TXmlNode& node) override;
};
