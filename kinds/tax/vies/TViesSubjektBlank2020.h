#pragma once

#include "formengine/TBlank.h"

#include <functional>
#include <memory>

class TBlankReportList;
class TTaxHeaderRules;
struct TTaxHeaderTable;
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
    // The page of an older period, with its own header rules and layout:
    // the box is built here, before a descendant could name its own.
    TViesSubjektBlank2020(const TTaxHeaderTable& table, QString layoutName);

    QString LayoutName() const override { return FLayoutName; }

    void AddHandlers(TBlankHandlers& handlers) override;
    virtual void PageAfterVerifyData(TBlankReportList& reports);
    TTaxHeaderRules& Rules() { return *FRules; }
    // A quarterly payer may report only supplies of code 3: a warning with
    // message on the period when hasOtherCode says some row has another.
    void CheckQuarterlyPayer(TBlankReportList& reports, const std::function<bool(const QString&)>& hasOtherCode,
                             const QString& message);

private:
    void PageBeforeVerifyData(TBlankReportList& reports);

    QString FLayoutName;
    std::unique_ptr<TTaxHeaderRules> FRules;
};
