#pragma once

#include "kinds/tax/dph/TDphBlank.h"

// The VAT return of form version 18 (2013 and 2014) on four paper pages.
class TDphBlank2013 : public TDphBlank
{
    PURE_CLASS(TDphBlank2013, TDphBlank)
public:
    TDphBlank2013();

protected:
    TDphBlank2013(const TPureObjectClass* pageClass, const TTaxHeaderTable& header, TDphComputing computing);

    void AfterVerifyData(TBlankReportList& reports) override;
};

// Version 19 (2015): the DIČ is validated, and its variant must fit the kind
// of taxpayer.
class TDphBlank2015 : public TDphBlank2013
{
    PURE_CLASS(TDphBlank2015, TDphBlank2013)
public:
    TDphBlank2015();

protected:
    void AfterVerifyData(TBlankReportList& reports) override;
};
