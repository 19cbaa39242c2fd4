#pragma once

#include "kinds/social/nempri/TNempriObdobiBlank2025.h"

// "Strana 2" of a care form: the employer's confirmation, the payment block,
// the reason of care, the person cared for, the payment period and the days
// of care (a date-range table). Its rules follow the event marks as saved in
// the form, not as the front page shows them now.
class TNempriOseBlank2025 : public TNempriObdobiBlank2025
{
    PURE_CLASS(TNempriOseBlank2025, TNempriObdobiBlank2025)
public:
    static constexpr const char* PecovalVeDnechPath = "davka/ose/zadostODavku/pecovalVeDnech";
    // The school reason has no element of its own: the school's element
    // stands for it.
    static constexpr const char* UzavrenaSkolaPath = "davka/ose/zadostODavku/uzavrenaSkola";

    TNempriOseBlank2025();

    TNempriObdobiTableManager& PecovalVeDnech() { return Obdobi(); }

protected:
    void AfterLoadData(const TXmlNode& form) override;
    void BeforeSaveData(const TXmlNode& form) override;
    void CollectRules(const TNempriPageValues& values, TNempriPageRules& rules) override;
};

// "Strana 3" of a care form: other entitled persons, planned shifts, the
// days worked during care (a date-range table), the last day of care and the
// remarks-and-contact block.
class TNempriOse2Blank2025 : public TNempriObdobiBlank2025
{
    PURE_CLASS(TNempriOse2Blank2025, TNempriObdobiBlank2025)
public:
    static constexpr const char* PraceVeDnechPath = "davka/ose/podkladyProVyplatDavky/seznamPraceVeDnech";

    TNempriOse2Blank2025();

    TNempriObdobiTableManager& PraceVeDnech() { return Obdobi(); }

protected:
    void CollectRules(const TNempriPageValues& values, TNempriPageRules& rules) override;
};
