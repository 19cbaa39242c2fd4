#pragma once

#include "formengine/TBlank.h"

#include <memory>

class TDuhlaDocument2013;
class TPayerHeaderRules;
struct TPayerSignerTexts;
struct TTaxHeaderTable;
class TXmlDictionary;

// The header page of the pension-savings advance report of 2013 and 2014: the
// office, the period, the kind of report, the payer, its representative, the
// authorised person and who prepared the report (VetaD and VetaP).
class TDuhlaHeaderBlank2013 : public TBlank
{
    PURE_CLASS(TDuhlaHeaderBlank2013, TBlank)
public:
    TDuhlaHeaderBlank2013();
    ~TDuhlaHeaderBlank2013() override;

    // The code lists of the four combos; the tax dictionary by default.
    void SetDictionary(const TXmlDictionary& dictionary);
    // Nil while the page shows no report.
    TDuhlaDocument2013* GetDocument() const;

protected:
    // The base builds the box, so the layout is named here, not by the
    // class whose constructor has not run yet.
    TDuhlaHeaderBlank2013(const TTaxHeaderTable& table, const TPayerSignerTexts& texts, QString layoutName);
    QString LayoutName() const override { return FLayoutName; }
    void AddHandlers(TBlankHandlers& handlers) override;
    // The year does not fit the kind's period.
    virtual void CheckYear(TBlankReportList& reports);
    TPayerHeaderRules& Rules() { return *FRules; }

private:
    void BlankBoxBeforeVerifyData(TBlankReportList& reports);

    QString FLayoutName;
    std::unique_ptr<TPayerHeaderRules> FRules;
};

// The header page from 2015: the signing person in place of the
// representative, the contact person in place of who prepared the report,
// and any year from 2015 on.
class TDuhlaHeaderBlank2015 : public TDuhlaHeaderBlank2013
{
    PURE_CLASS(TDuhlaHeaderBlank2015, TDuhlaHeaderBlank2013)
public:
    TDuhlaHeaderBlank2015();

protected:
    void CheckYear(TBlankReportList& reports) override;
};
