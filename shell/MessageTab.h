#pragma once

#include "foundation/object/TPureObject.h"

// What the shell's message frame shows as one tab: a document of a message.
// Two tabs show the same thing when their objects are Equals.
class YMessageTab : public virtual YPureObject
{
    PURE_INTERFACE("{7CD1F413-88E8-41E2-BCD1-5178DD9959CA}")
public:
    virtual QString GetCaption() = 0;
};
