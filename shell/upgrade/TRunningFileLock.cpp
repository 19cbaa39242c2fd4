#include "shell/upgrade/TRunningFileLock.h"

#include "foundation/log/TPureLog.h"
#include "platform/TAppInstance.h"

#include <QDir>

namespace {

constexpr int KeptPathLength = 200;

} // namespace

QString TRunningFileLock::NameOf(const QString& programFile)
{
    QString path = programFile.right(KeptPathLength);
    path.replace(u'/', u'-');
    return QStringLiteral("RUNNING_FILE_") + path;
}

QString TRunningFileLock::Folder()
{
    return InstancesFolder();
}

TRunningFileLock::TRunningFileLock(const QString& programFile)
{
    try {
        auto lock = std::make_unique<QLockFile>(QDir(Folder()).filePath(NameOf(programFile)));
        // Held for the whole run, however long it lasts.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0))
            FLock = std::move(lock);
    } catch (const std::exception& error) {
        AppLog()->InfoFmt(QStringLiteral("The running-file lock was not taken: %s"), QString::fromUtf8(error.what()));
    }
}

QString TRunningFileLock::FileName() const
{
    return FLock ? FLock->fileName() : QString();
}
