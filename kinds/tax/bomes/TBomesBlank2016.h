#pragma once

#include "kinds/tax/bomes/TBomesBlank2014.h"

// The application of 2016 on: the 2014 page with the type of each transfer,
// the file attachments and the signing person's words. Its checks add the
// advance and year rules of the transfers, the DIČ against the payer's type
// and the cancelled workplace.
class TBomesBlank2016 : public TBomesBlank2014
{
    PURE_CLASS(TBomesBlank2016, TBomesBlank2014)
public:
    TBomesBlank2016();
};

// The application for 2015: the 2016 page without types of transfer and file
// attachments, a DIČ of digits and the same-office rule of 2014.
class TBomesBlank2015 : public TBomesBlank2014
{
    PURE_CLASS(TBomesBlank2015, TBomesBlank2014)
public:
    TBomesBlank2015();
};
