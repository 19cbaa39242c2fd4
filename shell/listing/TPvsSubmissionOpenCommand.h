#pragma once

#include "store/TPvsSubmissionHeader.h"
#include "ui/commands/TCustomUserCommand.h"

// Opens an older submission in the submission window and keeps or sends what
// the user chose there.
class TPvsSubmissionOpenCommand : public TCustomUserCommand
{
    PURE_CLASS(TPvsSubmissionOpenCommand, TCustomUserCommand)
public:
    // showHint: first tell the user that a double click opens the row (for
    // the menus, which are the longer way).
    TPvsSubmissionOpenCommand(PureRef<YPvsSubmissionHeader> header, QString group, bool showHint);

    void Execute() override;

private:
    const PureRef<YPvsSubmissionHeader> FHeader;
    const bool FShowHint;
};
