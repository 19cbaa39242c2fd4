#pragma once

#include "kinds/social/nempri/TNempriObdobiBlank2025.h"

// "Strana 2" of a paternity form: the child and the reason of the claim, the
// planned shifts and the days worked during the support period (a date-range
// table), the last day's hours, the payment block and the remarks.
class TNempriOppBlank2025 : public TNempriObdobiBlank2025
{
    PURE_CLASS(TNempriOppBlank2025, TNempriObdobiBlank2025)
public:
    static constexpr const char* PraceVeDnechPath = "davka/opp/podkladyProVyplatDavky/seznamPraceVeDnech";

    TNempriOppBlank2025();

    TNempriObdobiTableManager& PraceVeDnech() { return Obdobi(); }

protected:
    void CollectRules(const TNempriPageValues& values, TNempriPageRules& rules) override;
};
