#pragma once

#include "kinds/social/nempri/NempriPageRules2020.h"
#include "kinds/social/nempri/TNempriBlank2018.h"

struct TNempriPeriodInput;

// The attachment's page frame of 2020: the sheets of 2018 with the
// corrective mark, the payment block of 2025 on the second sheet and the
// files kept as the notice of 2025 keeps them. A form is laid out from the
// period's template before the page places its data and pruned after it
// saved; the rules follow the marked benefit, and the decisive period is
// checked by the steps of 2025 over whole numbers.
class TNempriBlank2020 : public TNempriBlank2018
{
    PURE_CLASS(TNempriBlank2020, TNempriBlank2018)
public:
    TNempriBlank2020();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    const TNempriAttachmentStore& AttachmentStore() const override;
    void BeforeVerifyData(TBlankReportList& reports) override;
    void AfterSaveData(const TXmlNode& form) override;
    void AfterVerifyData(TBlankReportList& reports) override;

private:
    void BeforePlaceData(const TXmlNode& form);
    TNempriPeriodInput PeriodInput();
    const QObject* WarningTarget(const QString& target);
};
