#pragma once

#include "formengine/TBlank.h"

#include <memory>

class TBlankReportList;
class TTaxHeaderRules;
struct TTaxHeaderTable;

// The header page of the extract: the office, the type of the extract, the
// period, the subject, the representative, the authorised person and who
// made the extract. The 2012B kind files with a regional office and its
// workplace; the 2011 and 2012 kinds with the offices of their time, without
// a workplace. The period checked is the shown document's kind's.
class TEvdHeaderBlank2011x2012 : public TBlank
{
    PURE_CLASS(TEvdHeaderBlank2011x2012, TBlank)
public:
    TEvdHeaderBlank2011x2012();
    ~TEvdHeaderBlank2011x2012() override;

protected:
    // The 2015 page: always the regional offices, its own texts.
    explicit TEvdHeaderBlank2011x2012(bool from2015);
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    bool FilesWithWorkplace() const;
    // The rules of the shown kind's period.
    TTaxHeaderRules& Rules();
    void MakeRules();
    void PageBeforeLoadData();
    void BlankBoxBeforeVerifyData();
    void BlankBoxAfterVerifyData(TBlankReportList& reports);

    bool F2015;
    std::unique_ptr<TTaxHeaderRules> FRules2011;
    std::unique_ptr<TTaxHeaderRules> FRules2012;
};

class TEvdHeaderBlank2015 : public TEvdHeaderBlank2011x2012
{
    PURE_CLASS(TEvdHeaderBlank2015, TEvdHeaderBlank2011x2012)
public:
    TEvdHeaderBlank2015() : TEvdHeaderBlank2011x2012(true) {}
};
