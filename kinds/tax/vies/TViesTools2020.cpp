/*
 * Hands the line commands 1 to 3 to the table manager of the section page that posted them; other
 * commands go to the base class.
 */
#include "kinds/tax/vies/TViesTools2020.h"

#include "kinds/tax/vies/TViesOddilBlanks2020.h"

void TViesTools2020::ExecuteCommand(int command, YLocation* location, TBlank* page)
{
    auto* section = dynamic_cast<TViesTableBlank2020*>(page);
    if (command < ViesAddLineCommand2020 || command > ViesDeleteLineCommand2020) {
        TKindTools::ExecuteCommand(command, location, page);
        return;
    }
    // A page of another class gives a null section, and the command is then dropped.
    if (!section || !section->GetDocument() || !Editable())
        return;
    ExecuteLineCommand(section->GetTableManager(), command, location);
}
