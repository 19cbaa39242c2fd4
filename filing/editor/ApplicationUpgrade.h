#pragma once

#include "foundation/object/TPureObject.h"
#include "foundation/object/TServiceSlot.h"

class YApplicationStatistics;
class YDbaseTransaction;

// The program's link to the maker's update agent, as the filing windows and
// the main window start it. The shell registers it at start; the windows
// only ask, so the libraries keep depending downwards.
class YApplicationUpgrade : public virtual YPureObject
{
    PURE_INTERFACE("{468EE253-0D08-4994-B07D-3F479BEBF698}")
public:
    // The agent's wizard, which offers a newer version to download and
    // install, or the offer of the agent itself when it is missing.
    virtual void StartWizard() = 0;
    // After each start of the main window: hands the usage statistics to the
    // agent when its schedule is due. Shows nothing and raises nothing.
    virtual void SilentCheck(YApplicationStatistics* statistics, YDbaseTransaction* transaction) = 0;
};

// Empty when the shell offers no update check.
inline TServiceSlot<PureRef<YApplicationUpgrade>> ApplicationUpgradeService("No update check is registered.");
