#include "kinds/social/pvpoj/TPvpojTools2025.h"

#include "kinds/social/pvpoj/TPvpojDocument2025.h"

void TPvpojTools2025::ExecuteCommand(int command, YLocation* location, TBlank* page)
{
    auto* document = dynamic_cast<TPvpojDocument2025*>(Document());
    if (!document || command < PvpojAddLineCommand || command > PvpojDeleteLineCommand) {
        TKindTools::ExecuteCommand(command, location, page);
        return;
    }
    YTableManager& table = document->GetTableManager();
    // Insert and delete work on a line; from the add button or the page
    // itself they have none and do nothing.
    if (command != PvpojAddLineCommand && (!location || table.IndexOfLocation(location) < 0))
        return;
    DoSavePage();
    PureRef<YLocation> next;
    if (command == PvpojAddLineCommand)
        next = table.AddLine();
    else if (command == PvpojInsertLineCommand)
        next = table.InsertLine(location);
    else
        next = table.DeleteLine(location);
    SetLocation(next.get());
    DoLocationChange();
    DoGoToPage(true);
}
