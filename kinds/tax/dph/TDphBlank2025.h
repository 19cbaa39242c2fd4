#pragma once

#include "filing/editor/attachments/TMfdsFileAttachmentController.h"
#include "kinds/tax/dph/TDphBlank.h"

// The VAT return of the kinds 2025, 2026 and 2026B on five paper pages: the
// shared four and the file attachments. The page adapts itself to the kind
// that opened it.
class TDphBlank2025 : public TDphBlank
{
    PURE_CLASS(TDphBlank2025, TDphBlank)
public:
    TDphBlank2025();

protected:
    void BeforeLoadData() override;
    void AfterLoadData() override;
    void AfterSaveData() override;
    void BeforeVerifyData(TBlankReportList& reports) override;
    void AfterVerifyData(TBlankReportList& reports) override;

private:
    PureRef<TMfdsFileAttachmentController> FAttachments;
};
