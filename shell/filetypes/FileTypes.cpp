/*
 * Registers each row of a fixed table twice, as a Windows-style class and as a desktop MIME type.
 * RegisterAll writes the classes one by one and gathers the desktop types on the way, then writes
 * those together and refreshes the desktop databases, which needs the files in place.
 * RegisterFileTypes wraps the run and turns an exception into one with a message for the user.
 * Nothing is rolled back, so what was written before a failure stays.
 */
#include "shell/filetypes/FileTypes.h"

#include "foundation/object/EDisplaingException.h"
#include "foundation/text/PureFormat.h"
#include "shell/filetypes/TDesktopFileTypes.h"
#include "shell/filetypes/TWindowsFileType.h"

#include <QStandardPaths>

namespace {

struct TFileTypeRow
{
    const char* TypeName;
    const char* Description;
    int IconIndex;
    const char* Extension;
    const char* MimeType;
};

const TFileTypeRow FileTypeRows[] = {
    {"DokalisDocument", "Elektronické podání", 1, "dkp", "application/x-dokalis-document"},
    {"DokalisArchive", "Záloha dat programu Dokalis", 2, "dka", "application/x-dokalis-archive"},
};

void RegisterAll(const QString& programFile)
{
    // For /opt/my app/prog this gives "/opt/my app/prog" "%1"; the quotes keep a path with spaces
    // one argument.
    const QString command = u'"' + programFile + QStringLiteral("\" \"%1\"");
    QList<TDesktopFileType> desktopTypes;
    for (const TFileTypeRow& row : FileTypeRows) {
        const QString description = QString::fromUtf8(row.Description);
        const TWindowsFileType type(QString::fromLatin1(row.TypeName));
        type.SetDescription(description);
        // The icon is the quoted program file, a comma and the row's index.
        type.SetDefaultIcon(PureFormat(QStringLiteral("\"%s\",%d"), programFile, row.IconIndex));
        type.SetCommand(QStringLiteral("open"), command);
        type.AddExtension(QString::fromLatin1(row.Extension));
        desktopTypes.append({QString::fromLatin1(row.MimeType), QStringLiteral("*.") + QString::fromLatin1(row.Extension),
                             description});
    }
    const TDesktopFileTypes desktop(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    desktop.Write(programFile, desktopTypes);
    desktop.Refresh();
}

} // namespace

void RegisterFileTypes(const QString& programFile)
{
    try {
        RegisterAll(programFile);
    } catch (const std::exception& error) {
        throw EDisplaingException::CreateFromException(
            QStringLiteral("<b>Při registraci typů souborů došlo k chybě.</b><br>Pro registraci je nutné mít práva "
                           "Správce počítače (Administrátora).<br>Na Windows Vista a novějších musíte program "
                           "spustit volbou \"Spustit jako správce\"."),
            error);
    }
}
