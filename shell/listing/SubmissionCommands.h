#pragma once

#include "foundation/object/TServiceSlot.h"
#include "shell/listing/SubmissionItem.h"

#include <functional>

// The shell's own commands that the older filings' listing items offer:
// "Změnit firmu" (TSubmissionChangeSubjectCommand), "Poznámka"
// (TSubmissionDescriptionCommand) and "Smazat navždy" (TSubmissionDeleteCommand),
// each made for one item and group. The shell registers them at start
// (RegisterSubmissionShellCommands).
struct TSubmissionShellCommands
{
    using TCreate = std::function<PureRef<YUserCommand>(YSubmissionItem* item, const QString& group)>;

    TCreate ChangeSubject;
    TCreate Description;
    TCreate Delete;

    explicit operator bool() const { return ChangeSubject && Description && Delete; }
};

inline TServiceSlot<TSubmissionShellCommands> SubmissionShellCommands("No submission commands of the shell are registered.");

// Registers the three commands of the shell.
void RegisterSubmissionShellCommands();
