#pragma once

#include "kinds/social/onz/TOnzBlank2024.h"

// One employee's notice from 4.2022: the page of 7.2024 with the code lists
// of its time, its addresses in no group and 30 periods of pension
// insurance at most; its checks are those of 2024 without the address
// groups.
class TOnzBlank2022 : public TOnzBlank2024
{
    PURE_CLASS(TOnzBlank2022, TOnzBlank2024)
public:
    TOnzBlank2022();

protected:
    std::span<const TOnzCheck> Checks() const override;
};
