#pragma once

#include "kinds/tax/duhla/DuhlaLines.h"
#include "kinds/tax/duhla/TDuhlaDocument2013.h"
#include "kinds/tax/duhla/TDuhlaTableBlank.h"

class TBlankItem;
class TBlankNumberEdit;

// The breakdown page of one participant's settled overpayment, both periods:
// every breakdown row of the participant (no paging), the kind of each
// overpayment, its amount and the payer at which it arose, and the total
// that becomes the participant's settled overpayment when the page is stored.
class TDuhlaDetailBlank2013 : public TDuhlaTableBlank
{
    PURE_CLASS(TDuhlaDetailBlank2013, TDuhlaTableBlank)
public:
    static QString LinePagePath(int index, TDuhlaLineFocus focus);
    static int LineIndexOf(const QString& pagePath);


protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    TBlankNumberEdit& Total();
    TDuhlaKey Key() const;
    void PageBeforeLoadData();
    void PageBeforeSaveData();
    void PageBeforeVerifyData();
    void ComputeTotal();
    // The sheet grows below its designed height to hold every row.
    void FitSheet(TBlankItem& sheet);

    int FSheetHeight = 0;
    int FBoxMargin = 0;
};
