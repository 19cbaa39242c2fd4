#pragma once

#include "formengine/TBlank.h"

#include <memory>

class TBlankReportList;
class TTaxHeaderRules;
class TViesDocument2020;
class TXmlDictionary;

// Section A of the statement from 2020: the office and its workplace, the
// subject's DIČ, the form of the statement, the period, the subject, the
// signing person, the person authorised to sign for a legal person, the date
// the statement was made and a contact person.
class TViesSubjektBlank2020 : public TBlank
{
    PURE_CLASS(TViesSubjektBlank2020, TBlank)
public:
    TViesSubjektBlank2020();
    ~TViesSubjektBlank2020() override;

    // The four combos' dictionary; the tax dictionary by default.
    void SetDictionary(const TXmlDictionary& dictionary);
    // Nil while the page shows no statement.
    TViesDocument2020* GetDocument() const;

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    void PageBeforeVerifyData(TBlankReportList& reports);
    void PageAfterVerifyData(TBlankReportList& reports);
    // A quarterly payer may report only supplies of code 3.
    void CheckQuarterlyPayer(TBlankReportList& reports);

    std::unique_ptr<TTaxHeaderRules> FRules;
};
