/*
 * Sends commands 1 to 3 to the vehicle table of a road-tax return and hands other commands, or a
 * document of another class, to the base class.
 */
#include "kinds/tax/silda/TSildaTools2022.h"

#include "kinds/tax/silda/TSildaDocument2022.h"

void TSildaTools2022::ExecuteCommand(int command, YLocation* location, TBlank* page)
{
    auto* document = dynamic_cast<TSildaDocument2022*>(Document());
    if (!document || command < SildaAddLineCommand || command > SildaDeleteLineCommand) {
        TMfdsAttachmentTools::ExecuteCommand(command, location, page);
        return;
    }
    ExecuteLineCommand(document->GetVehicleTable(), command, location);
}
