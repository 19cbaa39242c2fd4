#pragma once

#include "foundation/system/MachineSettings.h"
#include "tests/support/TestFolder.h"

#include <QSettings>
#include <QVariantMap>

// Machine-wide settings of the test's own: an INI file with the values given
// by their paths ("Software/Orbo/Dokalis/BlankSmoothTracking"), in use
// until the object goes.
class MachineSettingsOverride
{
public:
    explicit MachineSettingsOverride(const QVariantMap& values)
    {
        const QString fileName = FFolder.File(QStringLiteral("machine.ini"));
        {
            QSettings settings(fileName, QSettings::IniFormat);
            for (auto it = values.begin(); it != values.end(); ++it)
                settings.setValue(it.key(), it.value());
        }
        SetMachineSettingsFile(fileName);
    }
    ~MachineSettingsOverride() { SetMachineSettingsFile({}); }
    MachineSettingsOverride(const MachineSettingsOverride&) = delete;
    MachineSettingsOverride& operator=(const MachineSettingsOverride&) = delete;

private:
    TestFolder FFolder;
};
