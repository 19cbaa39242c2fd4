#pragma once

#include "foundation/object/TPureObject.h"

#include <utility>

// The shell's update check, as the database layer's windows start it. The
// shell registers it at start; the windows only ask, so the libraries keep
// depending downwards.
class YApplicationUpgrade : public virtual YPureObject
{
    PURE_INTERFACE("{79875662-CB23-4168-B788-AC12D94E0AB0}")
public:
    // Starts the update wizard, which offers a newer version to download and
    // install.
    virtual void Execute() = 0;
};

inline PureRef<YApplicationUpgrade>& RegisteredApplicationUpgrade()
{
    static PureRef<YApplicationUpgrade> upgrade;
    return upgrade;
}

// Nil unregisters.
inline void RegisterApplicationUpgrade(PureRef<YApplicationUpgrade> upgrade)
{
    RegisteredApplicationUpgrade() = std::move(upgrade);
}

// Nil when the shell offers no update check.
inline const PureRef<YApplicationUpgrade>& ApplicationUpgrade()
{
    return RegisteredApplicationUpgrade();
}
