/*
 * Adds a form: saves the document, asks for the benefit, and goes to the new form unless no
 * benefit was chosen.
 */
#include "kinds/social/nempri/TNempriTools2025.h"

#include "kinds/social/nempri/TNempriDocument2025.h"
#include "kinds/social/nempri/TNempriDruhDlg2025.h"

void TNempriTools2025::actNewFormExecute()
{
    DoSaveDocument();
    auto* document = dynamic_cast<TNempriDocument2025*>(MultiDocument());
    TNempriDruh2025 druh{};
    if (!document || !NempriChooseDruh(druh))
        return;
    GoToNewForm(document->NewForm(Location(), druh).get());
}
