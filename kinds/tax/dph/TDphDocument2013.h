#pragma once

#include "kinds/tax/dph/TDphDocument.h"

// The VAT return of form version 18 (2013 and 2014), on TDphBlank2013.
class TDphDocument2013 : public TDphDocument
{
    PURE_CLASS(TDphDocument2013, TDphDocument)
public:
    explicit TDphDocument2013(TKindFactory* kind);
};

// The VAT return of form version 19 (2015), on TDphBlank2015.
class TDphDocument2015 : public TDphDocument
{
    PURE_CLASS(TDphDocument2015, TDphDocument)
public:
    explicit TDphDocument2015(TKindFactory* kind);
};
