#pragma once

#include "kinds/tax/silda/TSildaHeaderBlank2022.h"

// The first page of the road-tax return of 2021: the page of 2022 with the
// natural person's birth surname, the year 2021 alone and, after the
// check, only the DIČ, signing-code and data-box warnings.
class TSildaHeaderBlank2021 : public TSildaHeaderBlank2022
{
    PURE_CLASS(TSildaHeaderBlank2021, TSildaHeaderBlank2022)
public:
    TSildaHeaderBlank2021();

protected:
    TSildaHeaderBlank2021(const TTaxHeaderTable& table, QString layoutName);

    void PageAfterVerifyData(TBlankReportList& reports) override;
    QString YearWarning(int year) const override;
    QString FactDateMessage() const override;
};
