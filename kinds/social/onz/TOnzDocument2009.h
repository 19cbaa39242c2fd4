#pragma once

#include "kinds/social/onz/TOnzDocument.h"

// One employer's notices of 2009 to 3.2022: the root "ONZ" holds one
// "employee" per employee and action, numbered in "sqnr", each shown on one
// TOnzBlank2009.
class TOnzDocument2009 : public TOnzDocument
{
    PURE_CLASS(TOnzDocument2009, TOnzDocument)
public:
    explicit TOnzDocument2009(TKindFactory* kind);
};
