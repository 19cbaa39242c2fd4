#pragma once

#include "shell/listing/SubmissionItem.h"

#include <functional>
#include <utility>

// The shell's own commands that every listing item offers: "Změnit firmu"
// (TSubmissionChangeSubjectCommand), "Poznámka" (TSubmissionDescriptionCommand)
// and "Smazat navždy" (TSubmissionDeleteCommand), each made for one item and
// group. The shell registers how they are made at start; the items of the
// lower libraries only ask, so no library links upwards.
struct TSubmissionShellCommands
{
    using TCreate = std::function<PureRef<YUserCommand>(YSubmissionItem* item, const QString& group)>;

    TCreate ChangeSubject;
    TCreate Description;
    TCreate Delete;
};

inline TSubmissionShellCommands& RegisteredSubmissionShellCommands()
{
    static TSubmissionShellCommands commands;
    return commands;
}

// Empty makers unregister (the shell, when it ends).
inline void RegisterSubmissionShellCommands(TSubmissionShellCommands commands)
{
    RegisteredSubmissionShellCommands() = std::move(commands);
}

// Raises EPureError when the shell has not registered its commands.
inline const TSubmissionShellCommands& SubmissionShellCommands()
{
    const TSubmissionShellCommands& commands = RegisteredSubmissionShellCommands();
    if (!commands.ChangeSubject || !commands.Description || !commands.Delete)
        throw EPureError(QStringLiteral("No submission commands of the shell are registered."));
    return commands;
}
