#pragma once

#include "filing/editor/TKindTools.h"

inline constexpr int PvpojAddLineCommand = 1;
inline constexpr int PvpojInsertLineCommand = 2;
inline constexpr int PvpojDeleteLineCommand = 3;

// The action set of the premium report from 2025: the employee page's line
// commands (1 add, 2 insert before, 3 delete); every other command is the
// plain set's.
class TPvpojTools2025 : public TKindTools
{
    PURE_CLASS(TPvpojTools2025, TKindTools)
public:
    // The line commands store the shown page, change the employee list and
    // go to the place the change leaves.
    void ExecuteCommand(int command, YLocation* location, TBlank* page) override;
};
