#pragma once

#include "foundation/object/TPureObject.h"

// The cancel flag of one worker thread, shared with the GUI thread that may
// set it. It goes from false to true once and never back.
class YJehlaThreadMediator : public virtual YPureObject
{
    PURE_INTERFACE("{2B7D05E9-64A1-4C3F-8D92-F1E6A04B7C15}")
public:
    virtual void Cancel() = 0;
    virtual bool IsCancelled() = 0;
};

class TJehlaThreadMediator : public TPureObject, public virtual YJehlaThreadMediator
{
    PURE_CLASS(TJehlaThreadMediator, TPureObject, YJehlaThreadMediator)
public:
    TJehlaThreadMediator();

    void Cancel() override;
    bool IsCancelled() override;

private:
    // Held for one read or write of the flag only, and never with another
    // lock, so that neither thread can wait on the other through it.
    const PureRef<YPureCriticalSection> FLock;
    bool FCancelled = false;
};
