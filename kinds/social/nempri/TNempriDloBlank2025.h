#pragma once

#include "kinds/social/nempri/TNempriBenefitBlank2025.h"
#include "kinds/social/nempri/TNempriObdobiTableManager.h"

// "Strana 2" of a long-term care form: the employer's confirmation, the
// payment block, the person cared for and the relationship, the household,
// the payment period, personal care and the days of care (a date-range
// table). Its rules are the care benefit's, read with the form's own event
// marks as saved.
class TNempriDloBlank2025 : public TNempriBenefitBlank2025
{
    PURE_CLASS(TNempriDloBlank2025, TNempriBenefitBlank2025)
public:
    static constexpr const char* PecovalVeDnechPath = "davka/dlo/zadostODavku/pecovalVeDnech";

    TNempriDloBlank2025();

    TNempriObdobiTableManager& PecovalVeDnech() { return *FPecovalVeDnech; }

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    void AfterLoadData(const TXmlNode& form) override;
    void AfterSaveData(const TXmlNode& form) override;
    void CollectRules(const TNempriPageValues& values, TNempriPageRules& rules) override;
    void AfterRules(TBlankReportList& reports) override;

private:
    PureRef<TNempriObdobiTableManager> FPecovalVeDnech;
    TXmlNode FForm;
};
