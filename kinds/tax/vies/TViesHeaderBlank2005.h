#pragma once

#include "formengine/TBlank.h"

#include <memory>

class TBlankReportList;
class TTaxHeaderRules;
class TXmlDictionary;

// The first page of the recapitulative statements of 2004 to 2009: the
// office of its time, the quarter and year, the form of the statement, the
// subject, the authorised person and who made the statement. It has no
// workplace, month, state or representative.
class TViesHeaderBlank2005 : public TBlank
{
    PURE_CLASS(TViesHeaderBlank2005, TBlank)
public:
    TViesHeaderBlank2005();
    ~TViesHeaderBlank2005() override;

    // The office's dictionary; the tax dictionary by default.
    void SetDictionary(const TXmlDictionary& dictionary);

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    std::unique_ptr<TTaxHeaderRules> FRules;
};
