#pragma once

#include "formengine/TBlank.h"

class TKohlaDocument2016;

// The summary page of the control statement: the one-line sections A5 and
// B3 and the control totals of section C, which the document computes. A
// base of A5 or B3 typed, or a total locked again, stores the page at once
// and shows the totals computed anew.
class TKohlaSouhrnBlank2016 : public TBlank
{
    PURE_CLASS(TKohlaSouhrnBlank2016, TBlank)
public:
    // Nil while the page shows no control statement.
    TKohlaDocument2016* GetDocument() const;
    // Stores the page into the document and loads every field again.
    void SaveAndReload();

    void HandleControlMessage(int code, QObject* control) override;

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    void PageAfterVerifyData(TBlankReportList& reports);
};
