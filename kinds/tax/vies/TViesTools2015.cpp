/*
 * Sets up the line commands without tool actions and with focusFirst off.
 */
#include "kinds/tax/vies/TViesTools2015.h"

TViesTools2015::TViesTools2015() : TViesTools(false, false) {}
