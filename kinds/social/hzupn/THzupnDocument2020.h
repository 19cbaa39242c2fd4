#pragma once

#include "kinds/social/hzupn/THzupnDocument2021.h"

// The reports at the end of an incapacity for work of 1.2020: those of
// 11.2021 over their own template and page.
class THzupnDocument2020 : public THzupnDocument2021
{
    PURE_CLASS(THzupnDocument2020, THzupnDocument2021)
public:
    explicit THzupnDocument2020(TKindFactory* kind);
};
