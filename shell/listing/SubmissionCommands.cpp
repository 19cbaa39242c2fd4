/*
 * Fills the SubmissionShellCommands slot with the factories that make the shell's commands for an
 * item.
 */
#include "shell/listing/SubmissionCommands.h"

#include "shell/listing/TSubmissionChangeSubjectCommand.h"
#include "shell/listing/TSubmissionDeleteCommand.h"
#include "shell/listing/TSubmissionDescriptionCommand.h"

void RegisterSubmissionShellCommands()
{
    // The order must follow the fields of TSubmissionShellCommands: they share one type, so
    // swapped entries would still compile.
    SubmissionShellCommands.Set({&TSubmissionChangeSubjectCommand::CreateWithItem,
                                 &TSubmissionDescriptionCommand::CreateWithItem,
                                 &TSubmissionDeleteCommand::CreateWithItem});
}
