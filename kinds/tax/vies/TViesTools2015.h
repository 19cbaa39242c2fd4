#pragma once

#include "kinds/tax/vies/TViesTools.h"

// The action set of the statement of 2015 to 2019: the lines page's
// commands alone, after which the page host reloads the page where the
// change leaves the focus.
class TViesTools2015 : public TViesTools
{
    PURE_CLASS(TViesTools2015, TViesTools)
public:
    TViesTools2015();
};
