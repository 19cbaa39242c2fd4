#pragma once

#include "kinds/social/nempri/TNempriBenefitBlank2025.h"

// "Strana 2" of a sickness-benefit form: the employer's confirmation below
// "davka/nem/potvrzeniZamestnavatele", the payment block and the remarks.
class TNempriNemBlank2025 : public TNempriBenefitBlank2025
{
    PURE_CLASS(TNempriNemBlank2025, TNempriBenefitBlank2025)
public:
    TNempriNemBlank2025();

protected:
    // For a page class whose layout derives from this one: it prepares itself.
    struct TDerived
    {
    };
    explicit TNempriNemBlank2025(TDerived) {}

    virtual bool HasUnpaidLeave() const { return true; }
    void CollectRules(const TNempriPageValues& values, TNempriPageRules& rules) override;
};

// "Strana 2" of a compensation form: the sickness page without the unpaid
// leave, bound to "davka/vpm" (a derived layout).
class TNempriVpmBlank2025 : public TNempriNemBlank2025
{
    PURE_CLASS(TNempriVpmBlank2025, TNempriNemBlank2025)
public:
    TNempriVpmBlank2025();

protected:
    bool HasUnpaidLeave() const override { return false; }
};
