#pragma once

#include "kinds/tax/dph/TDphDocument.h"

// The VAT return of form versions 23 and 24 (2021 to 2024), on
// TDphBlank2022 with a page of file attachments.
class TDphDocument2022 : public TDphDocument
{
    PURE_CLASS(TDphDocument2022, TDphDocument)
public:
    explicit TDphDocument2022(TKindFactory* kind);
};

// Versions 21 and 22 (April 2019 to September 2021), on TDphBlank2019.
class TDphDocument2019 : public TDphDocument
{
    PURE_CLASS(TDphDocument2019, TDphDocument)
public:
    explicit TDphDocument2019(TKindFactory* kind);
};

// Version 20 (2016 to March 2019), on TDphBlank2016: no file attachments;
// the text attachment is the "Obecná příloha".
class TDphDocument2016 : public TDphDocument
{
    PURE_CLASS(TDphDocument2016, TDphDocument)
public:
    explicit TDphDocument2016(TKindFactory* kind);
};
