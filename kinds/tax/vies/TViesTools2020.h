#pragma once

#include "filing/editor/TKindTools.h"

// The line commands of the statement from 2020, posted by its section pages:
// 1 adds a row at the end of the page's section, 2 inserts one before the
// row of the command's location, 3 deletes that row. Each stores the shown
// page first and goes where the change leaves the focus.
class TViesTools2020 : public TKindTools
{
    PURE_CLASS(TViesTools2020, TKindTools)
public:
    void ExecuteCommand(int command, YLocation* location, TBlank* page) override;
};
