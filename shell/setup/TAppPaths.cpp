/*
 * Derives paths from two bases: the program folder for certificates, manuals and the history, and
 * the data folder for the archive, database, logs and settings files. Names are simply appended,
 * which relies on both bases ending with a separator. The static methods only describe where a
 * registry value lies; reading it is left to the caller. CreateTempFolder alone keeps state, the
 * base folder that its later calls share.
 */
#include "shell/setup/TAppPaths.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QString ProductKey = QStringLiteral("Software\\Orbo\\Dokalis");

} // namespace

TAppPaths::TAppPaths() = default;

TAppPaths::~TAppPaths() = default;

QString TAppPaths::GetProgramFolder() const
{
    return IncludeBackslash(QDir(ProgramFolder()).canonicalPath());
}

QString TAppPaths::GetDataFolder() const
{
    // Trimmed first, so a value of blanks counts as not set.
    const QString configured = GetDataFolderValue().ReadString(QString()).trimmed();
    if (!configured.isEmpty())
        return IncludeBackslash(configured);
    return AppDataFolder(false, QStringLiteral("Orbo"), QStringLiteral("Dokalis"), false);
}

QString TAppPaths::GetArchiveFolder() const
{
    return GetDataFolder() + QStringLiteral("Archive/");
}

QString TAppPaths::GetDatabaseFile() const
{
    return GetDataFolder() + QStringLiteral("Dbase/Dokalis.fdb");
}

QString TAppPaths::GetLogFile() const
{
    return GetDataFolder() + QStringLiteral("Dokalis.log");
}

QString TAppPaths::GetEditorLogFile() const
{
    return GetDataFolder() + QStringLiteral("DokalisEditor.log");
}

QString TAppPaths::GetDocumentSetupFile() const
{
    return GetDataFolder() + QStringLiteral("DocumentSetup.xml");
}

QString TAppPaths::GetKeyDictionariesFile() const
{
    return GetDataFolder() + QStringLiteral("KeyDictionaries.xml");
}

QString TAppPaths::GetCertificatesFolder() const
{
    return GetProgramFolder() + QStringLiteral("Certificates/");
}

QString TAppPaths::GetManualsFolder() const
{
    return GetProgramFolder() + QStringLiteral("Manuals/");
}

QString TAppPaths::GetHistoryFile() const
{
    return GetProgramFolder() + QStringLiteral("History.html");
}

QString TAppPaths::CreateTempFolder()
{
    if (!FTempBase) {
        auto base = std::make_unique<QTemporaryDir>(TempFolder() + QStringLiteral("run-XXXXXX"));
        if (!base->isValid())
            throw EFCreateError(PureFormat(QStringLiteral("Dočasnou složku nelze vytvořit. %s"), base->errorString()));
        // Stored only once it is known to be valid, so after a failure the next call tries again
        // from the start.
        FTempBase = std::move(base);
    }
    for (;;) {
        // The number is padded with zeros, 4217 giving "00004217".
        const QString name = PureFormat(QStringLiteral("%s/%.8d"), FTempBase->path(),
                                        static_cast<int>(QRandomGenerator::global()->bounded(10000000)));
        if (QDir().mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return name + u'/';
        // mkdir also fails when the name is already taken; then the loop draws another number.
        // Only a failure with no such entry on disk is an error, which keeps the loop from running
        // on in an unwritable folder.
        if (!QFileInfo::exists(name))
            throw EFCreateError(PureFormat(QStringLiteral("Složku „%s“ nelze vytvořit."), name));
    }
}

TRegistryPath TAppPaths::GetAppPathValue()
{
    return {TRegistryRoot::LocalMachine, ProductKey, QStringLiteral("PathToAppFile")};
}

TRegistryPath TAppPaths::GetDefaultDocumentsFolderValue()
{
    return {TRegistryRoot::CurrentUser, ProductKey, QStringLiteral("DefaultDocumentsFolder")};
}

TRegistryPath TAppPaths::GetDataFolderValue()
{
    return {TRegistryRoot::CurrentUser, ProductKey, QStringLiteral("DataFolder")};
}

TRegistryPath TAppPaths::GetInstalledVersionValue()
{
    return {TRegistryRoot::LocalMachine, ProductKey + QStringLiteral("\\InstalledVersion"),
            QStringLiteral("Production")};
}

QString UrlWithoutScheme(const QString& url)
{
    // The two prefixes differ at the fifth character, so at most one can match and their order
    // does not matter.
    for (const QLatin1StringView scheme : {QLatin1StringView("http://"), QLatin1StringView("https://")})
        if (url.startsWith(scheme, Qt::CaseInsensitive))
            return url.mid(scheme.size());
    return url;
}
