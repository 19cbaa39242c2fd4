#include "database/TDbaseEnvironment.h"

#include "foundation/system/TScratchFolder.h"
#include "foundation/system/VexCommon.h"
#include "platform/IBClientLibrary.h"
#include "platform/LoadedModule.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace {

// The engine's files below the client library's folder (Debian's layout).
const QString EngineFolder = QStringLiteral("firebird/3.0/");

} // namespace

TDbaseEnvironment::TDbaseEnvironment(const QString& folder, bool forceUnload)
{
    ClearFirebirdVariable();
    PrepareLockFolder();
    PrepareTempFolder();
    CheckFirebirdFile(folder, TIBClientLibrary::LibraryName());
    CheckFirebirdFile(folder, EngineFolder + QStringLiteral("plugins/libEngine12.so"));
    CheckFirebirdFile(folder, EngineFolder + QStringLiteral("intl/libfbintl.so"));
    CheckFirebirdFile(folder, EngineFolder + QStringLiteral("intl/fbintl.conf"));
    LoadClientLibrary(folder);
    TIBClientLibrary::Instance().SetLocalAttachmentConfig(QStringLiteral("Providers=Engine12"));
    FForceUnload = forceUnload;
}

TDbaseEnvironment::~TDbaseEnvironment()
{
    if (FForceUnload) {
        DbaseLog()->NoticeFmt(QStringLiteral("Force unload \"%s\"."), TIBClientLibrary::LibraryName());
        TIBClientLibrary::Instance().Unload();
    }
    FModule.reset();
}

QString TDbaseEnvironment::DefaultFolder()
{
    return TIBClientLibrary::InstalledFolder();
}

QString TDbaseEnvironment::LockFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/firebird");
}

template <class... A>
void TDbaseEnvironment::RaiseEnvironmentError(const QString& fmt, A&&... args)
{
    const QString message = PureFormat(fmt, std::forward<A>(args)...);
    DbaseLog()->WarningFromFmt(this, QStringLiteral("Error: %s"), message);
    throw EDbaseEnvironmentError(message);
}

// A FIREBIRD variable would make the client library take its configuration and
// engine from another installation.
void TDbaseEnvironment::ClearFirebirdVariable()
{
    if (!qunsetenv("FIREBIRD"))
        RaiseEnvironmentError(QStringLiteral("Cannot set environment variable %s"), "FIREBIRD");
}

// The engine's lock files of a database must be shared by every process that
// opens it and by nobody else: one folder per user inside the user's private
// runtime folder.
void TDbaseEnvironment::PrepareLockFolder()
{
    if (QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty())
        RaiseEnvironmentError(QStringLiteral("Cannot find the private runtime folder of this user"));
    const QString path = LockFolder();
    if (!QFileInfo::exists(path) && !QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        RaiseEnvironmentError(QStringLiteral("Cannot create the lock folder %s"), path);
    const QFileInfo folder(path);
    if (folder.isSymLink() || !folder.isDir() || folder.ownerId() != getuid())
        RaiseEnvironmentError(QStringLiteral("The lock folder %s is not a folder of this user"), path);
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        RaiseEnvironmentError(QStringLiteral("Cannot make the lock folder %s private"), path);
    if (!qputenv("FIREBIRD_LOCK", QFile::encodeName(path)))
        RaiseEnvironmentError(QStringLiteral("Cannot set environment variable %s"), "FIREBIRD_LOCK");
}

// The engine writes sort and table data into FIREBIRD_TMP, under names that
// a process killed at the wrong moment leaves behind: in a scratch folder of
// this process they are private, and the next start removes what a killed
// one left.
void TDbaseEnvironment::PrepareTempFolder()
{
    try {
        FTempFolder = std::make_unique<TScratchFolder>();
    } catch (const EFCreateError& error) {
        RaiseEnvironmentError(QStringLiteral("Cannot create the engine's temporary folder: %s"), error.Message());
    }
    if (!qputenv("FIREBIRD_TMP", QFile::encodeName(FTempFolder->Path())))
        RaiseEnvironmentError(QStringLiteral("Cannot set environment variable %s"), "FIREBIRD_TMP");
}

void TDbaseEnvironment::CheckFirebirdFile(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    if (!QFileInfo::exists(path))
        RaiseEnvironmentError(QStringLiteral("Missing firebird file: %s"), path);
}

void TDbaseEnvironment::LoadClientLibrary(const QString& folder)
{
    const QString expected = QDir::cleanPath(QDir(folder).absoluteFilePath(TIBClientLibrary::LibraryName()));
    auto module = std::make_unique<TLoadedModule>(TIBClientLibrary::LibraryName());
    if (!module->IsLoaded())
        RaiseEnvironmentError(QStringLiteral("Cannot load firebird library \"%s\" or depended DLL. Error: %s"),
                              expected, module->ErrorText());
    const QString loaded = module->FilePath();
    // Canonical paths name one file exactly; letter case matters on this system.
    if (loaded != QFileInfo(expected).canonicalFilePath())
        RaiseEnvironmentError(QStringLiteral("Firebird library loaded from bad location \"%s\" instead of \"%s\""),
                              loaded, expected);
    DbaseLog()->NoticeFmt(QStringLiteral("Firebird library successfully loaded %s"), expected);
    FModule = std::move(module);
}
