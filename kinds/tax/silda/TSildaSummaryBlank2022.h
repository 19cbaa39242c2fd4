#pragma once

#include "formengine/TBlank.h"

class TBlankReportList;
class TSildaDocument2022;

// The page "III. Oddíl - Údaje o dani silniční": the total of the vehicles'
// partial taxes (line 28), the block of a supplementary return (lines 29 to
// 31) and its reasons, kept as the text attachment of section "D". The
// document computes lines 28 and 31; the page stores itself and reloads when
// a value they depend on is typed or a lock changes. Loading fires no
// compute, so the store and reload run once per change.
class TSildaSummaryBlank2022 : public TBlank
{
    PURE_CLASS(TSildaSummaryBlank2022, TBlank)
public:
    // Nil while the page shows no road-tax return.
    TSildaDocument2022* GetDocument() const;
    // Stores the page into the document, which recomputes, and reloads it.
    void Compute();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    void HandleControlMessage(int code, QObject* control) override;

private:
    void PageBeforeLoadData();
    void PageAfterSaveData();
    void PageBeforeVerifyData();
    void edtVysldanPoDataChange();
};
