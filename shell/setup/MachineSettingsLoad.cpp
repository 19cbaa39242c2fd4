/*
 * Opens the machine-wide file in INI format and passes the one const QSettings object to each
 * loader in turn, so that they can read values but not set them.
 */
#include "shell/setup/MachineSettingsLoad.h"

#include "channels/Endpoints.h"
#include "channels/http/TrustedRoots.h"
#include "channels/wapi/TWapiWebCall.h"
#include "foundation/system/MachineSettings.h"
#include "shell/main/HelpLinks.h"
#include "shell/upgrade/UpgradeSettings.h"

#include <QSettings>

void LoadMachineSettings()
{
    const QSettings settings(MachineSettingsFile(), QSettings::IniFormat);
    LoadTrustedRoots(settings);
    LoadEndpointHosts(settings);
    LoadWapiTransportSettings(settings);
    LoadHelpLinks(settings);
    LoadUpgradeSettings(settings);
}
