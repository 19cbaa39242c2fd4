/*
 * Copies the update settings out of QSettings into one object of the process, which holds the
 * defaults until the first load.
 */
#include "shell/upgrade/UpgradeSettings.h"

#include <QSettings>

namespace {

TUpgradeSettings& Settings()
{
    static TUpgradeSettings settings;
    return settings;
}

} // namespace

void LoadUpgradeSettings(const QSettings& settings)
{
    const auto text = [&settings](const char* name, const QString& defaultText) {
        // The default stands in for a missing key only; a key stored as blank gives an empty text.
        return settings.value(QStringLiteral("Upgrade/") + QLatin1StringView(name), defaultText).toString().trimmed();
    };
    const TUpgradeSettings defaults;
    Settings() = {text("ProductKey", defaults.ProductKey), text("CzechPageUrl", QString()),
                  text("SlovakPageUrl", QString())};
}

const TUpgradeSettings& UpgradeSettings()
{
    return Settings();
}
