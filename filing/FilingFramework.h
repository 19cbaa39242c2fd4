#pragma once

// Registers the kind list and the two offices as the filing services of the
// stored model. The kinds register themselves beside it; the list is built
// from them when it is first read.
void RegisterFilingFramework();
