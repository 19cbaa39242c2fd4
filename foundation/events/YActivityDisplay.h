#pragma once

#include "foundation/object/TPureObject.h"

#include <QString>

// A window that shows the busy indicator while long work runs on the GUI
// thread. Starts nest: the first title stays, and only the last stop hides
// the indicator.
class YActivityDisplay : public virtual YPureObject
{
    PURE_INTERFACE("{A20A538F-1548-407E-A612-C3777A9620C0}")
public:
    virtual void StartActivity(const QString& title) = 0;
    // Lets pending events run so that the window stays alive. Shaped as a
    // notify handler, so the worker's progress emitters can call it directly;
    // the sender is not used.
    virtual void ProcessActivityMessages(YPureObject* sender) = 0;
    virtual void StopActivity() = 0;
};
