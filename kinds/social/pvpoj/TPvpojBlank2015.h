#pragma once

#include "kinds/social/pvpoj/TPvpojBlank2016.h"

// The sheet of 2015: the 2016 sheet with the premium in two employees' rows
// (without and with pension savings) and the employer's base and premium, the
// office's code with its name beside it, the period as a warning and a
// warning for an e-mail without "@" or ".".
class TPvpojBlank2015 : public TPvpojBlank2016
{
    PURE_CLASS(TPvpojBlank2015, TPvpojBlank2016)
public:
    TPvpojBlank2015() : TPvpojBlank2016(TDerivedSheet{}) { Prepare(); }

protected:
    explicit TPvpojBlank2015(TDerivedSheet sheet) : TPvpojBlank2016(sheet) {}

    void AddHandlers(TBlankHandlers& handlers) override;
    const TPvpojPeriod& Period() const override;
    void Compute() override;
    void AfterVerifyData(TBlankReportList& reports) override;

private:
    void OfficeDataChange();
};
