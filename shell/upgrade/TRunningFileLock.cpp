/*
 * Takes a lock file named after the program's path on construction and removes it on destruction.
 * An exception while locking is logged and leaves the object without a lock, with an empty file
 * name.
 */
#include "shell/upgrade/TRunningFileLock.h"

#include "foundation/log/TPureLog.h"
#include "platform/TAppInstance.h"

#include <QDir>

namespace {

constexpr int KeptPathLength = 200;

} // namespace

// "/opt/dokalis/app" gives "RUNNING_FILE_-opt-dokalis-app"; a path over 200 characters loses its
// beginning.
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
        FLock = TFileLock::TryLock(QDir(Folder()).filePath(NameOf(programFile)));
    } catch (const std::exception& error) {
        AppLog()->InfoFmt(QStringLiteral("The running-file lock was not taken: %s"), QString::fromUtf8(error.what()));
    }
}

// The file goes with the run, as the agent's mutex would.
TRunningFileLock::~TRunningFileLock()
{
    if (FLock)
        FLock->RemoveFile();
}

QString TRunningFileLock::FileName() const
{
    return FLock ? FLock->FileName() : QString();
}
