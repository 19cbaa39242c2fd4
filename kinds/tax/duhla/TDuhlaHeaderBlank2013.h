#pragma once

#include "formengine/TBlank.h"

#include <memory>

class TDuhlaDocument2013;
class TPayerHeaderRules;
class TXmlDictionary;

// The header page of the pension-savings advance report, both periods: the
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
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    void BlankBoxBeforeVerifyData(TBlankReportList& reports);
    // The year differs from the kind's year.
    void CheckYear(TBlankReportList& reports, int kindYear);

    std::unique_ptr<TPayerHeaderRules> FRules;
};
