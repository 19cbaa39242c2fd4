#include "foundation/system/TScratchFolder.h"

#include "foundation/log/TPureLog.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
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
        auto lock = std::make_unique<QLockFile>(folder + LockSuffix);
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError)
                continue;
            throw EFCreateError(PureFormat(QStringLiteral("Cannot create file \"%s\"."), folder + LockSuffix));
        }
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
}

void RemoveAbandonedScratchFolders()
{
    const QString temp = TempFolder();
    const QStringList locks =
        QDir(temp).entryList({FolderPrefix + u'*' + LockSuffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : locks) {
        // A lock is taken over only when the process that wrote it is gone or
        // wrote nothing into it for the default time; the lock of a running
        // process is also held by the system, which no age overrides.
        QLockFile lock(temp + name);
        if (!lock.tryLock(0))
            continue;
        const QString folder = temp + name.chopped(LockSuffix.size());
        if (!RemoveIfPresent(folder))
            PureLog()->WarningFmt(QStringLiteral("Cannot delete \"%s\" left by an ended process."), folder);
    }
}
