/*
 * Keeps registry values in INI files through QSettings, one file per root. Each call opens the
 * file anew and holds nothing between calls, so a TRegistryPath is only an address. Reading falls
 * back quietly to a default, while writing reports each failure it detects as an exception.
 */
#include "platform/TRegistryPath.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString HiveFile(TRegistryRoot root)
{
    return QDir(RegistryFolder()).filePath(EncodeFullRegistryKey(static_cast<std::uint32_t>(root), QString()) +
                                           QStringLiteral(".ini"));
}

// QSettings separates groups with "/"; the registry's keys use "\".
QString SettingsKey(const TRegistryPath& path)
{
    // The key "Software\Orbo" with the value "Path" becomes "Software/Orbo/Path", the entry "Path"
    // in nested groups.
    QString key = path.Key;
    key.replace(u'\\', u'/');
    return key + u'/' + path.Value;
}

} // namespace

QString RegistryFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Orbo/Registry"));
}

QString TRegistryPath::ReadString(const QString& defaultText) const
{
    const QSettings hive(HiveFile(Root), QSettings::IniFormat);
    if (hive.status() != QSettings::NoError)
        return defaultText;
    const QVariant value = hive.value(SettingsKey(*this));
    // A stored empty text is a valid value and is returned as it is; only a missing entry gives
    // defaultText.
    return value.isValid() ? value.toString() : defaultText;
}

void TRegistryPath::WriteString(const QString& text) const
{
    const QString fileName = HiveFile(Root);
    QString reason;
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) {
        reason = PureFormat(QStringLiteral("Cannot create the folder \"%s\"."), QFileInfo(fileName).absolutePath());
    } else {
        QSettings hive(fileName, QSettings::IniFormat);
        hive.setValue(SettingsKey(*this), text);
        // Writes the file now, so that the status below tells how the write went; left to the
        // destructor, a failure would go unnoticed.
        hive.sync();
        if (hive.status() == QSettings::AccessError)
            reason = PureFormat(QStringLiteral("Access denied to \"%s\"."), fileName);
        else if (hive.status() == QSettings::FormatError)
            reason = PureFormat(QStringLiteral("The file \"%s\" is damaged."), fileName);
    }
    if (!reason.isEmpty())
        throw ERegistryException(PureFormat(QStringLiteral("Cannot write the value \"%s\" of the key %s. %s"), Value,
                                            FullKey(), reason));
}

bool TRegistryPath::KeyExists() const
{
    QSettings hive(HiveFile(Root), QSettings::IniFormat);
    if (hive.status() != QSettings::NoError)
        return false;
    QString key = Key;
    key.replace(u'\\', u'/');
    // Makes the two listings below relative to the key. An INI group exists only through its
    // entries, so a key without values or subkeys counts as missing.
    hive.beginGroup(key);
    return !hive.childKeys().isEmpty() || !hive.childGroups().isEmpty();
}

QString TRegistryPath::FullKey() const
{
    return EncodeFullRegistryKey(static_cast<std::uint32_t>(Root), Key);
}
