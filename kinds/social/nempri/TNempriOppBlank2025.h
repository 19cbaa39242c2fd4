#pragma once

#include "kinds/social/nempri/TNempriBenefitBlank2025.h"
#include "kinds/social/nempri/TNempriObdobiTableManager.h"

// "Strana 2" of a paternity form: the child and the reason of the claim, the
// planned shifts and the days worked during the support period (a date-range
// table), the last day's hours, the payment block and the remarks.
class TNempriOppBlank2025 : public TNempriBenefitBlank2025
{
    PURE_CLASS(TNempriOppBlank2025, TNempriBenefitBlank2025)
public:
    static constexpr const char* PraceVeDnechPath = "davka/opp/podkladyProVyplatDavky/seznamPraceVeDnech";

    TNempriOppBlank2025();

    TNempriObdobiTableManager& PraceVeDnech() { return *FPraceVeDnech; }

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
    void AfterLoadData(const TXmlNode& form) override;
    void AfterSaveData(const TXmlNode& form) override;
    void CollectRules(const TNempriPageValues& values, TNempriPageRules& rules) override;
    void AfterRules(TBlankReportList& reports) override;

private:
    PureRef<TNempriObdobiTableManager> FPraceVeDnech;
};
