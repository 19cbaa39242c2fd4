#pragma once

#include "kinds/social/pvpoj/TPvpojBlank2016.h"

class TPvpojDocument2025;

// The main page of the premium report from 2025: the employer's premiums of
// section B by the year's rates, stored and reloaded at once so that the
// document's sections C and E follow; the filling rules of each section and
// group by report type, the sum of the bases and the completeness of section
// D, the period and the date of filling.
class TPvpojBlank2025 : public TPvpojBlank2016
{
    PURE_CLASS(TPvpojBlank2025, TPvpojBlank2016)
public:
    TPvpojBlank2025() : TPvpojBlank2016(TDerivedSheet{}) { Prepare(); }

    // Nil while the page shows no report of 2025.
    TPvpojDocument2025* GetDocument() const;

protected:
    explicit TPvpojBlank2025(TDerivedSheet sheet) : TPvpojBlank2016(sheet) {}

    const TPvpojPeriod& Period() const override;
    // The premiums of section B, then the store and reload.
    void Compute() override;
    // Rows 2, 4, 6, 7 and 9.
    virtual void ComputePremiums();
    void BeforeVerifyData(TBlankReportList& reports) override;
    void AfterVerifyData(TBlankReportList& reports) override;
    void HandleControlMessage(int code, QObject* control) override;

private:
    void SaveAndReload();
    void CheckSectionD(TBlankReportList& reports);
};
