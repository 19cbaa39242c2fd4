#pragma once

#include "kinds/tax/silda/TSildaDocument2022.h"

// The road-tax return of 2021 ("Pisemnost/DSLDP2"): the return of 2022 with
// thirty vehicles to a page, the advances paid (one VetaZ each, between the
// subject and the vehicles) and the settlement of the tax against them. The
// total is the exact sum of the partial taxes, not rounded.
class TSildaDocument2021 : public TSildaDocument2022
{
    PURE_CLASS(TSildaDocument2021, TSildaDocument2022)
public:
    static constexpr int LinesPerPage = 30;

    explicit TSildaDocument2021(TKindFactory* kind);

    // The exact sum of the advances' amounts: the default when none has one,
    // null when one is no number.
    TTaxAmount SumAdvances() const;
    // The total, and either the difference of a supplementary return or the
    // advances with what is left to pay or was overpaid; a value the user
    // unlocked stays.
    void ComputeTotals() override;

protected:
    TSildaDocument2021(TKindFactory* kind, TSildaPeriod period);
};

// The period of 2021 with another version, document code and pages: what
// the return of 2015 to 2020 starts from.
TSildaPeriod SildaPeriod2021();
