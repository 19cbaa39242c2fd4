#pragma once

#include "filing/FilingFramework.h"
#include "filing/cssz/TCsszKind.h"
#include "filing/kinds/TKindList.h"
#include "filing/mfds/TMfdsKind.h"
#include "tests/store/TestChannels.h"
#include "tests/support/kinds/SupportKinds.h"

// The support family in the kind list once per process, its social answers
// read as test answers, and the kind list as the filing services (again for
// each caller, since tests may replace them).
inline void RegisterFilingTestKinds()
{
    RegisterSupportKinds();
    CsszResponseService.Set([](const QString&, bool) { return PureRef<YReceivedData>(PureNew<TTestResponse>()); });
    RegisterFilingFramework();
}
