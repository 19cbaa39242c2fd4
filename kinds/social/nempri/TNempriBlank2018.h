#pragma once

#include "kinds/social/nempri/TNempriBlank2017.h"

// The attachment's sheets from June 2017: the 2017 sheets with the long-term
// care allowance ("DLO") and its decision number, which also shows the number
// of every benefit but sickness and care; an OCR number without the letters
// D, L and O; no benefit marked is an error.
class TNempriBlank2018 : public TNempriBlank2017
{
    PURE_CLASS(TNempriBlank2018, TNempriBlank2017)
public:
    TNempriBlank2018() : TNempriBlank2017(TDerivedSheet{}) { Prepare(); }

protected:
    explicit TNempriBlank2018(TDerivedSheet sheet) : TNempriBlank2017(sheet) {}

    const QList<TNempriDecision>& Decisions() const override;
};
