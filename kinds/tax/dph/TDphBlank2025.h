#pragma once

#include "filing/editor/attachments/TMfdsFileAttachmentController.h"
#include "kinds/tax/dph/TDphBlank.h"

// The VAT return of the kinds 2025, 2026 and 2026B on five paper pages: the
// shared four and the file attachments. The page adapts itself to the kind
// that opened it. An older version's page does without the rows and the
// file attachments its layout lacks.
class TDphBlank2025 : public TDphBlank
{
    PURE_CLASS(TDphBlank2025, TDphBlank)
public:
    TDphBlank2025();

protected:
    // noDataMessage: the report of a row of page 2 filled while the return
    // says it has no data for that page ("%s": the row's friendly name).
    TDphBlank2025(const TPureObjectClass* pageClass, const TTaxHeaderTable& header, const QString& noDataMessage);

    void BeforeLoadData() override;
    void AfterLoadData() override;
    void AfterSaveData() override;
    void BeforeVerifyData(TBlankReportList& reports) override;
    void AfterVerifyData(TBlankReportList& reports) override;

private:
    QString FNoDataMessage;
    // Nil without a page of file attachments.
    PureRef<TMfdsFileAttachmentController> FAttachments;
};
