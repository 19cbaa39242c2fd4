#pragma once

#include "kinds/tax/common/TTaxHeaderRules.h"

// The header pages' fields and texts for the shared tax header rules: the
// statement of 2010 to 2014 with its representative, that of 2004 to 2009
// without one, and section A of the statement from 2020 with its signing
// person, and the subject page of 2015 to 2019, which is that of 2020 for
// its own years.
const TTaxHeaderTable& ViesHeaderTable2010();
const TTaxHeaderTable& ViesHeaderTable2005();
const TTaxHeaderTable& ViesHeaderTable2020();
const TTaxHeaderTable& ViesHeaderTable2015();
