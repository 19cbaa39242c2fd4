#pragma once

#include <QString>

class QSettings;

// What the program tells the update agent about itself, settings of the
// machine: "Upgrade/ProductKey" (the agent's name for this installation,
// "Dokalis" by default) and the agent's web pages "Upgrade/CzechPageUrl" and
// "Upgrade/SlovakPageUrl" (empty by default: the promotion's link then leads
// nowhere).
struct TUpgradeSettings
{
    QString ProductKey = QStringLiteral("Dokalis");
    QString CzechPageUrl;
    QString SlovakPageUrl;
};

void LoadUpgradeSettings(const QSettings& settings);
const TUpgradeSettings& UpgradeSettings();
