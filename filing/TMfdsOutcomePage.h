#pragma once

#include "filing/TActivePage.h"

// The tax office's processing results.
class TMfdsOutcomePage : public TOutcomePage
{
};
