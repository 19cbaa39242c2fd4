#include "kinds/tax/vies/TViesTools2020.h"

#include "formengine/tables/TTableManager.h"
#include "kinds/tax/vies/TViesOddilBlanks2020.h"

void TViesTools2020::ExecuteCommand(int command, YLocation* location, TBlank* page)
{
    auto* section = dynamic_cast<TViesTableBlank2020*>(page);
    if (command < ViesAddLineCommand2020 || command > ViesDeleteLineCommand2020) {
        TKindTools::ExecuteCommand(command, location, page);
        return;
    }
    if (!section || !section->GetDocument() || !Editable())
        return;
    YTableManager& table = section->GetTableManager();
    // Insert and delete work on a row; posted with none focused they do
    // nothing.
    if (command != ViesAddLineCommand2020 && (!location || table.IndexOfLocation(location) < 0))
        return;
    DoSavePage();
    PureRef<YLocation> next;
    if (command == ViesAddLineCommand2020)
        next = table.AddLine();
    else if (command == ViesInsertLineCommand2020)
        next = table.InsertLine(location);
    else
        next = table.DeleteLine(location);
    SetLocation(next.get());
    DoLocationChange();
    DoGoToPage(true);
}
