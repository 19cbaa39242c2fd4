/*
 * Turns each property of a file type into a key path and leaves the writing to one helper. The
 * type's own keys start with its name; an extension's key stands beside them and points back to
 * the type by holding that name as its text.
 */
#include "shell/filetypes/TWindowsFileType.h"

#include "foundation/text/PureFormat.h"
#include "platform/TRegistryPath.h"

namespace {

void WriteDefaultValue(const QString& key, const QString& text)
{
    TRegistryPath{TRegistryRoot::ClassesRoot, key, QString()}.WriteString(text);
}

} // namespace

void TWindowsFileType::SetDescription(const QString& description) const
{
    WriteDefaultValue(PureFormat(QStringLiteral("\\%s"), FTypeName), description);
}

void TWindowsFileType::SetDefaultIcon(const QString& iconLocation) const
{
    WriteDefaultValue(PureFormat(QStringLiteral("\\%s\\DefaultIcon"), FTypeName), iconLocation);
}

void TWindowsFileType::SetCommand(const QString& verb, const QString& commandLine) const
{
    WriteDefaultValue(PureFormat(QStringLiteral("\\%s\\shell\\%s\\command"), FTypeName, verb), commandLine);
}

void TWindowsFileType::AddExtension(const QString& extension) const
{
    WriteDefaultValue(ExtensionKey(extension), FTypeName);
}

QString TWindowsFileType::ExtensionKey(const QString& extension)
{
    // Spaces go first so that the dot test sees the real first character: " dkp" becomes "dkp" and
    // then ".dkp".
    QString trimmed = extension.trimmed();
    if (!trimmed.startsWith(u'.'))
        trimmed.prepend(u'.');
    return PureFormat(QStringLiteral("\\%s"), trimmed);
}
