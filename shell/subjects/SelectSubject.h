#pragma once

#include "store/TSubject.h"

// Under which company a filing is filed: the only company without asking,
// else the one chosen in "Výběr firmy"; nil when the user cancels.
PureRef<YImmutableSubject> SelectSubject();
