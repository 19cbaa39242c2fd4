#pragma once

#include "kinds/tax/vies/TViesLinesBlank.h"

// The lines page of the statement of 2015 to 2019: the older lines page
// whose VAT number is checked against the line's own country, as in the
// rows of 2020.
class TViesLinesBlank2015 : public TViesLinesBlank
{
    PURE_CLASS(TViesLinesBlank2015, TViesLinesBlank)

protected:
    TBlankCustomEdit* CreateVatId(const TBlankTableLine& line) override;
};
