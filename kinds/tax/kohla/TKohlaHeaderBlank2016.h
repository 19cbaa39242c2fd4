#pragma once

#include "formengine/TBlank.h"
#include "kinds/tax/common/TTaxHeaderRules.h"

#include <memory>

class TKohlaDocument2016;
class TXmlDictionary;

// The first page of the VAT control statement, for both kinds: office and
// workplace, the taxpayer, the period, the answer to the office's request,
// the signing person and who prepared it (VetaD and VetaP). The data-box
// identifier shows only on statements of form versions 0 and 1.
class TKohlaHeaderBlank2016 : public TBlank
{
    PURE_CLASS(TKohlaHeaderBlank2016, TBlank)
public:
    // Builds the page and gives its combos the tax dictionary.
    TKohlaHeaderBlank2016();
    ~TKohlaHeaderBlank2016() override;

    // The code lists of the six combos; the tax dictionary by default.
    void SetDictionary(const TXmlDictionary& dictionary);
    // Nil while the page shows no control statement.
    TKohlaDocument2016* GetDocument() const;

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    void PageBeforeLoadData();
    void PageBeforeSaveData(const TXmlNode& node);
    void PageBeforeVerifyData(TBlankReportList& reports);
    void PageAfterVerifyData(TBlankReportList& reports);

    void CheckKindOfStatement(TBlankReportList& reports);
    void CheckReferenceNumber(TBlankReportList& reports);
    void CheckRapidAnswer(TBlankReportList& reports);
    void CheckDataBox(TBlankReportList& reports);

    std::unique_ptr<TTaxHeaderRules> FRules;
};
