#pragma once

#include "kinds/tax/vies/TViesSubjektBlank2020.h"

class TViesDocument2015;

// The subject page of the statement of 2015 to 2019: the page of 2020 with
// the signing block as section B, the years 2015 to 2019 and no warning
// about a cancelled workplace.
class TViesHeaderBlank2015 : public TViesSubjektBlank2020
{
    PURE_CLASS(TViesHeaderBlank2015, TViesSubjektBlank2020)
public:
    TViesHeaderBlank2015();

    // Nil while the page shows no statement of these years.
    TViesDocument2015* GetStatement() const;

protected:
    void PageAfterVerifyData(TBlankReportList& reports) override;
};
