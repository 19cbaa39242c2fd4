#include "kinds/tax/silda/TSildaTools2022.h"

#include "kinds/tax/silda/TSildaDocument2022.h"

void TSildaTools2022::ExecuteCommand(int command, YLocation* location, TBlank* page)
{
    auto* document = dynamic_cast<TSildaDocument2022*>(Document());
    if (!document || command < SildaAddLineCommand || command > SildaDeleteLineCommand) {
        TMfdsAttachmentTools::ExecuteCommand(command, location, page);
        return;
    }
    YTableManager& table = document->GetVehicleTable();
    // Insert and delete work on a line; from the add button or the page
    // itself they have none and do nothing.
    if (command != SildaAddLineCommand && (!location || table.IndexOfLocation(location) < 0))
        return;
    DoSavePage();
    PureRef<YLocation> next;
    if (command == SildaAddLineCommand)
        next = table.AddLine();
    else if (command == SildaInsertLineCommand)
        next = table.InsertLine(location);
    else
        next = table.DeleteLine(location);
    SetLocation(next.get());
    DoLocationChange();
    DoGoToPage(true);
}
