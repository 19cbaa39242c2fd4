#pragma once

#include "kinds/tax/silda/TSildaHeaderBlank2021.h"

// The first page of the road-tax return of 2015 to 2020: the page of 2021
// with the supplement to a legal person's name, two bank accounts and a
// fax, without the data box and the e-mail. The year it serves is the
// kind's: 2015, or 2016 to 2020.
class TSildaHeaderBlank2015 : public TSildaHeaderBlank2021
{
    PURE_CLASS(TSildaHeaderBlank2015, TSildaHeaderBlank2021)
public:
    TSildaHeaderBlank2015();

protected:
    void PageAfterVerifyData(TBlankReportList& reports) override;
    QString YearWarning(int year) const override;

private:
    // An account is filled whole or not at all.
    void CheckAccount(const QString& section, TBlankReportList& reports);
};
