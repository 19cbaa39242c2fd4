#pragma once

#include "filing/editor/TCsszMultiTools.h"

// The action set of the notice of 2025: adding a form asks for its benefit
// first; the other form commands are the multi-form set's.
class TNempriTools2025 : public TCsszMultiTools
{
    PURE_CLASS(TNempriTools2025, TCsszMultiTools)
public:
    void actNewFormExecute() override;
};
