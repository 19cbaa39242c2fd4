#pragma once

#include "filing/TActivePage.h"

// The receipt of a tax filing.
class TMfdsReceiptPage : public TReceiptPage
{
};
