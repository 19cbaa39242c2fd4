#pragma once

#include "kinds/social/nempri/TNempriObdobiBlank2025.h"

// "Strana 2" of a long-term care form: the employer's confirmation, the
// payment block, the person cared for and the relationship, the household,
// the payment period, personal care and the days of care (a date-range
// table). Its layout is the care form's page with the reason of care, the
// school and two of the household questions taken out; its rules are the
// care benefit's, read with the form's own event marks as saved.
class TNempriDloBlank2025 : public TNempriObdobiBlank2025
{
    PURE_CLASS(TNempriDloBlank2025, TNempriObdobiBlank2025)
public:
    static constexpr const char* PecovalVeDnechPath = "davka/dlo/zadostODavku/pecovalVeDnech";

    TNempriDloBlank2025();

    TNempriObdobiTableManager& PecovalVeDnech() { return Obdobi(); }

protected:
    void CollectRules(const TNempriPageValues& values, TNempriPageRules& rules) override;
};
