#pragma once

#include "kinds/social/pvpoj/TPvpojZamestnanciBlank2025.h"

// The employee list of 2023 and 2024: the list of 2025 with the surname's
// first letter upper-cased and a narrower list of reasons.
class TPvpojZamestnanciBlank2023 : public TPvpojZamestnanciBlank2025
{
    PURE_CLASS(TPvpojZamestnanciBlank2023, TPvpojZamestnanciBlank2025)
public:
    TPvpojZamestnanciBlank2023();
};
