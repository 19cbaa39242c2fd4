#pragma once

#include "kinds/social/nempri/TNempriBlank2016.h"

// The attachment's sheets of May 2015 to 2016, two of them and no files: the
// 2016 sheets without the foreign mark and the transfer date, with the daily
// assessment base of the maternity benefit in item g) and the monthly table
// "tblObdobi". The form has been replaced: every check says so as an error.
class TNempriBlank2015 : public TNempriBlank2016
{
    PURE_CLASS(TNempriBlank2015, TNempriBlank2016)
public:
    TNempriBlank2015() : TNempriBlank2016(TDerivedSheet{}) { Prepare(); }

protected:
    explicit TNempriBlank2015(TDerivedSheet sheet) : TNempriBlank2016(sheet) {}

    void AddHandlers(TBlankHandlers& handlers) override;
    QString RozpisName() const override;
    void BeforeVerifyData(TBlankReportList& reports) override;
};
