#pragma once

#include "filing/editor/attachments/TMfdsAttachmentTools.h"

inline constexpr int SildaAddLineCommand = 1;
inline constexpr int SildaInsertLineCommand = 2;
inline constexpr int SildaDeleteLineCommand = 3;

// The action set of the road-tax return from 2022: the vehicles page's line
// commands (1 add, 2 insert before, 3 delete) and, for every other command,
// the text and file attachments.
class TSildaTools2022 : public TMfdsAttachmentTools
{
    PURE_CLASS(TSildaTools2022, TMfdsAttachmentTools)
public:
    // The line commands store the shown page, change the vehicle table and
    // go to the place the change leaves.
    void ExecuteCommand(int command, YLocation* location, TBlank* page) override;
};
