/*
 * Sends commands 1 to 3 to the table manager of a TPvpojDocument2025 or its descendant; other
 * commands or documents go to TKindTools.
 */
#include "kinds/social/pvpoj/TPvpojTools2025.h"

#include "kinds/social/pvpoj/TPvpojDocument2025.h"

void TPvpojTools2025::ExecuteCommand(int command, YLocation* location, TBlank* page)
{
    auto* document = dynamic_cast<TPvpojDocument2025*>(Document());
    if (!document || command < PvpojAddLineCommand || command > PvpojDeleteLineCommand) {
        TKindTools::ExecuteCommand(command, location, page);
        return;
    }
    ExecuteLineCommand(document->GetTableManager(), command, location);
}
