#include "kinds/social/nempri/TNempriDloBlank2025.h"

#include "formengine/TBlankSection.h"
#include "kinds/social/nempri/NempriCareRules2025.h"

TNempriDloBlank2025::TNempriDloBlank2025() : TNempriObdobiBlank2025({{"PecovalVeDnech", PecovalVeDnechPath}})
{
    Prepare();
    // Whether a way of payment is due follows the event marks: the rules say it.
    Named<TBlankSection>(QStringLiteral("secPlatebniSpojeni")).SetEmptyError(QString());
    PrepareObdobi();
}

void TNempriDloBlank2025::CollectRules(const TNempriPageValues& values, TNempriPageRules& rules)
{
    NempriDloRules2025(values, SavedEvents(), Obdobi().Lines().Table().GetLineCount(), rules);
}
