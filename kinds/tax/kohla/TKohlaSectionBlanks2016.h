/*
 * Declares one page class for each line section, all sharing the table logic of the base. A
 * constructor hands its section constant to the base, which uses it to choose the columns and the
 * caption in error messages, while GetTableManager chooses the records. The two must name the same
 * section, or cells would be built for one table and loaded from another. The base registers the
 * event handlers, so these classes only override the methods that they call.
 */
#pragma once

#include "kinds/tax/kohla/TKohlaTableBlank2016.h"

// The six line sections of the control statement, each its own layout over
// TKohlaTableBlank2016.json: its manager and its rules, in the order the
// warnings are given.

class TKohlaOddilA1Blank2016 : public TKohlaTableBlank2016
{
    PURE_CLASS(TKohlaOddilA1Blank2016, TKohlaTableBlank2016)
public:
    TKohlaOddilA1Blank2016() : TKohlaTableBlank2016(TKohlaSection::A1) {}
    YTableManager& GetTableManager() override;

protected:
    void PageAfterVerifyData(TBlankReportList& reports) override;
};

// Adds no load step: the lines are filled by the base alone, and only the verification is its own.
class TKohlaOddilA2Blank2016 : public TKohlaTableBlank2016
{
    PURE_CLASS(TKohlaOddilA2Blank2016, TKohlaTableBlank2016)
public:
    TKohlaOddilA2Blank2016() : TKohlaTableBlank2016(TKohlaSection::A2) {}
    YTableManager& GetTableManager() override;

protected:
    void PageAfterVerifyData(TBlankReportList& reports) override;
};

class TKohlaOddilA3Blank2016 : public TKohlaTableBlank2016
{
    PURE_CLASS(TKohlaOddilA3Blank2016, TKohlaTableBlank2016)
public:
    TKohlaOddilA3Blank2016() : TKohlaTableBlank2016(TKohlaSection::A3) {}
    YTableManager& GetTableManager() override;

protected:
    void PageAfterVerifyData(TBlankReportList& reports) override;

private:
    // A customer without a VAT ID is named by name and address.
    void CheckCustomer(TBlankReportList& reports);
};

class TKohlaOddilA4Blank2016 : public TKohlaTableBlank2016
{
    PURE_CLASS(TKohlaOddilA4Blank2016, TKohlaTableBlank2016)
public:
    TKohlaOddilA4Blank2016() : TKohlaTableBlank2016(TKohlaSection::A4) {}
    YTableManager& GetTableManager() override;

protected:
    // Overridden because the page description depends on the form version, which is known once a
    // document is shown.
    void PageAfterLoadData() override;
    void PageAfterVerifyData(TBlankReportList& reports) override;
};

class TKohlaOddilB1Blank2016 : public TKohlaTableBlank2016
{
    PURE_CLASS(TKohlaOddilB1Blank2016, TKohlaTableBlank2016)
public:
    TKohlaOddilB1Blank2016() : TKohlaTableBlank2016(TKohlaSection::B1) {}
    YTableManager& GetTableManager() override;

protected:
    void PageAfterVerifyData(TBlankReportList& reports) override;
};

class TKohlaOddilB2Blank2016 : public TKohlaTableBlank2016
{
    PURE_CLASS(TKohlaOddilB2Blank2016, TKohlaTableBlank2016)
public:
    TKohlaOddilB2Blank2016() : TKohlaTableBlank2016(TKohlaSection::B2) {}
    YTableManager& GetTableManager() override;

protected:
    // Like section A4, this page has two descriptions to choose from.
    void PageAfterLoadData() override;
    void PageAfterVerifyData(TBlankReportList& reports) override;
};
