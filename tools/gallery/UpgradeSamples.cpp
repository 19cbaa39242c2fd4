/*
 * Gives the promotion dialog the code CZ or SK by the flag.
 */
#include "tools/gallery/UpgradeSamples.h"

#include "shell/upgrade/TOrboUpgradePromotionDlg.h"

QWidget* CreateUpgradePromotionSample(bool czech)
{
    return new TOrboUpgradePromotionDlg(czech ? QStringLiteral("CZ") : QStringLiteral("SK"));
}
