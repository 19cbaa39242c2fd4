#pragma once

#include "foundation/object/TPureObject.h"
#include "foundation/object/TServiceSlot.h"

// The shell's update check, as the filing windows start it. The shell
// registers it at start; the windows only ask, so the libraries keep
// depending downwards.
class YApplicationUpgrade : public virtual YPureObject
{
    PURE_INTERFACE("{79875662-CB23-4168-B788-AC12D94E0AB0}")
public:
    // Starts the update wizard, which offers a newer version to download and
    // install.
    virtual void Execute() = 0;
};

// Empty when the shell offers no update check.
inline TServiceSlot<PureRef<YApplicationUpgrade>> ApplicationUpgradeService("No update check is registered.");
