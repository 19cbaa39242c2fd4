#pragma once

#include "formengine/TBlank.h"

#include <memory>

class TBlankReportList;
class TTaxHeaderRules;
class TXmlDictionary;

// The first page of the recapitulative statements of 2010 to 2014: the
// office, the form of the statement, the period, the subject, the
// representative, the authorised person and who made the statement. The
// 2010B kind files with a regional office and its workplace; the 2010 kind
// with the offices of its time, without a workplace.
class TViesHeaderBlank2010 : public TBlank
{
    PURE_CLASS(TViesHeaderBlank2010, TBlank)
public:
    TViesHeaderBlank2010();
    ~TViesHeaderBlank2010() override;

    // The four combos' dictionary; the tax dictionary by default.
    void SetDictionary(const TXmlDictionary& dictionary);

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    // The shown statement is of the 2010B kind.
    bool FilesWithWorkplace() const;
    void PageBeforeLoadData();
    void PageBeforeVerifyData(TBlankReportList& reports);
    void PageAfterVerifyData(TBlankReportList& reports);

    std::unique_ptr<TTaxHeaderRules> FRules;
};
