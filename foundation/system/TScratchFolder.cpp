#include "foundation/system/TScratchFolder.h"

#include "foundation/log/TPureLog.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// Names of their own, so that a folder made by CreateTempFolder is never
// taken for a scratch folder.
const QString FolderPrefix = QStringLiteral("scratch-");
const QString LockSuffix = QStringLiteral(".lock");

bool RemoveIfPresent(const QString& folder)
{
    const QFileInfo info(folder);
    return (!info.exists() && !info.isSymLink()) || DeleteFolder(folder);
}

} // namespace

TScratchFolder::TScratchFolder()
{
    const QString temp = TempFolder();
    for (;;) {
        const QString folder = PureFormat(QStringLiteral("%s%s%.8d"), temp, FolderPrefix,
                                          static_cast<int>(QRandomGenerator::global()->bounded(100000000)));
        // The lock comes first and goes last, so that a folder never exists
        // without it.
        std::unique_ptr<TFileLock> lock = TFileLock::TryLock(folder + LockSuffix);
        if (!lock)
            continue;
        // Taking the lock of a process that is gone means taking over what
        // it left.
        if (!RemoveIfPresent(folder) || !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            throw EFCreateError(PureFormat(QStringLiteral("Cannot create folder \"%s\"."), folder));
        FLock = std::move(lock);
        FPath = folder + u'/';
        return;
    }
}

TScratchFolder::~TScratchFolder()
{
    if (!DeleteFolder(FPath))
        PureLog()->WarningFmt(QStringLiteral("Cannot delete \"%s\"."), FPath);
    else
        FLock->RemoveFile();
}

void RemoveAbandonedScratchFolders()
{
    const QString temp = TempFolder();
    const QStringList locks =
        QDir(temp).entryList({FolderPrefix + u'*' + LockSuffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : locks) {
        // The lock of a running process is held, however old its file.
        std::unique_ptr<TFileLock> lock;
        try {
            lock = TFileLock::TryLock(temp + name);
        } catch (const EFCreateError& error) {
            PureLog()->Warning(error.Message());
        }
        if (!lock)
            continue;
        const QString folder = temp + name.chopped(LockSuffix.size());
        if (RemoveIfPresent(folder))
            lock->RemoveFile();
        else
            PureLog()->WarningFmt(QStringLiteral("Cannot delete \"%s\" left by an ended process."), folder);
    }
}
