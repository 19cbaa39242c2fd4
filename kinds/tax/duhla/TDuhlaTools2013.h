#pragma once

#include "filing/editor/attachments/TMfdsAttachmentTools.h"

// The page commands of the pension-savings advance report, posted by its
// participants and breakdown pages; the attachment commands go to the base.
enum TDuhlaCommand : int {
    AppendParticipantCommand = 10,
    InsertParticipantCommand = 11,
    DeleteParticipantCommand = 12,
    ToggleBreakdownCommand = 13,
    AppendBreakdownRowCommand = 14,
    InsertBreakdownRowCommand = 15,
    DeleteBreakdownRowCommand = 16,
    RemoveBreakdownCommand = 17,
    ShowBreakdownCommand = 18,
};

class TDuhlaTools2013 : public TMfdsAttachmentTools
{
    PURE_CLASS(TDuhlaTools2013, TMfdsAttachmentTools)
public:
    // Stores the shown page, runs the document's command and moves the
    // editor to the place the command gives.
    void ExecuteCommand(int command, YLocation* location, TBlank* page) override;
};
