#pragma once

#include "kinds/tax/dph/TDphBlank2025.h"

// The VAT return of form versions 23 and 24 (2021 to 2024): the 2025 page
// without rows 14 and 48, on the activity codes of 2009; it does not adapt
// itself to the kind.
class TDphBlank2022 : public TDphBlank2025
{
    PURE_CLASS(TDphBlank2022, TDphBlank2025)
public:
    TDphBlank2022();

protected:
    TDphBlank2022(const TPureObjectClass* pageClass, const TTaxHeaderTable& header);

    void BeforeLoadData() override {}
};

// Versions 21 and 22 (April 2019 to September 2021): the declaration above
// the signing person, which version 22 no longer prints; no period and no
// cancelled workplace is checked.
class TDphBlank2019 : public TDphBlank2022
{
    PURE_CLASS(TDphBlank2019, TDphBlank2022)
public:
    TDphBlank2019();

protected:
    TDphBlank2019(const TPureObjectClass* pageClass, const TTaxHeaderTable& header);

    void AfterLoadData() override;
};

// Version 20 (2016 to March 2019) on four paper pages: no file attachments,
// the text attachment is the "Obecná příloha", and the years 2016 to 2019.
class TDphBlank2016 : public TDphBlank2019
{
    PURE_CLASS(TDphBlank2016, TDphBlank2019)
public:
    TDphBlank2016();
};
