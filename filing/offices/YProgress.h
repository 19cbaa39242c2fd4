#pragma once

#include "foundation/object/TPureObject.h"

// Where long work on the GUI thread reports its steps: the check side bar
// and the progress dialog show them.
class YProgress : public virtual YPureObject
{
    PURE_INTERFACE("{4619C359-09D6-4DBA-806D-272D526AEAE8}")
public:
    virtual void StepBegin(const QString& text) = 0;
    // A progress sink that allows aborting (mayAbort) ends the work by
    // raising EAbort.
    virtual void Progress(const QString& text, int maximum, int position, bool mayAbort) = 0;
    virtual void StepEnd(const QString& text) = 0;
};
