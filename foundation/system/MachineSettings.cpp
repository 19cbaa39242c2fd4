/*
 * Reads machine-wide values from an INI file that each lookup opens afresh, so a new file name
 * counts from the next read. Both readers go through ReadValue, which gets the path from
 * MachineSettingsFile. That function takes the file record's non-recursive lock, so nobody may
 * call it while holding that lock.
 */
#include "foundation/system/MachineSettings.h"

#include <QMutex>
#include <QSettings>

namespace {

struct TMachineSettingsFile
{
    QMutex Lock;
    // Empty: the system scope's own file.
    QString FileName;
};

TMachineSettingsFile& File()
{
    static TMachineSettingsFile file;
    return file;
}

QString SystemScopeFile()
{
    return QSettings(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Orbo"), QStringLiteral("Dokalis"))
        .fileName();
}

QVariant ReadValue(const QString& key, const QString& valueName)
{
    const QSettings settings(MachineSettingsFile(), QSettings::IniFormat);
    // QSettings parts groups with "/", so key "Software\Orbo\" and name "X" become
    // "Software/Orbo/X"; an empty key leaves the name alone.
    QString path = key;
    path.replace(u'\\', u'/');
    while (path.endsWith(u'/'))
        path.chop(1);
    return settings.value(path.isEmpty() ? valueName : path + u'/' + valueName);
}

} // namespace

void SetMachineSettingsFile(const QString& fileName)
{
    TMachineSettingsFile& file = File();
    const QMutexLocker locker(&file.Lock);
    file.FileName = fileName;
}

QString MachineSettingsFile()
{
    TMachineSettingsFile& file = File();
    const QMutexLocker locker(&file.Lock);
    return file.FileName.isEmpty() ? SystemScopeFile() : file.FileName;
}

bool RegReadBoolDef(const QString& key, const QString& valueName, bool defaultValue)
{
    const QVariant value = ReadValue(key, valueName);
    bool ok = false;
    // " 2 " gives true and "0" false, while "true" is no integer and gives the default.
    const qlonglong number = value.toString().trimmed().toLongLong(&ok);
    return ok ? number != 0 : defaultValue;
}

QString RegReadStringDef(const QString& key, const QString& valueName, const QString& defaultValue)
{
    const QVariant value = ReadValue(key, valueName);
    return value.isValid() ? value.toString() : defaultValue;
}
