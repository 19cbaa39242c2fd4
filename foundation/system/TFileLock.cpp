/*
 * Takes an exclusive flock on a file and ties it to an object that owns the open handle. TryLock
 * and Lock differ only in whether Take waits; the destructor closes the handle, which drops the
 * lock. Each Take opens the file anew, so a second object in the same process is kept out too.
 */
#include "foundation/system/TFileLock.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TFileLock::TFileLock(QString fileName, int handle) : FFileName(std::move(fileName)), FHandle(handle) {}

TFileLock::~TFileLock()
{
    ::close(FHandle);
}

std::unique_ptr<TFileLock> TFileLock::TryLock(const QString& fileName)
{
    return Take(fileName, false);
}

std::unique_ptr<TFileLock> TFileLock::Lock(const QString& fileName)
{
    return Take(fileName, true);
}

// Unlike a lock file that holds its owner's process number, nothing is
// written or synced: the start of the program takes three of these locks
// before the database can be attached.
std::unique_ptr<TFileLock> TFileLock::Take(const QString& fileName, bool wait)
{
    const QByteArray path = QFile::encodeName(fileName);
    int handle = -1;
    // A signal can interrupt the call, which is then simply repeated. O_CLOEXEC keeps the handle
    // out of programs started later, which would otherwise hold the lock on after this object is
    // gone.
    do
        handle = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    while (handle < 0 && errno == EINTR);
    if (handle < 0)
        throw EFCreateError(PureFormat(QStringLiteral("Cannot open the lock file \"%s\": %s"), fileName,
                                       QString::fromLocal8Bit(std::strerror(errno))));
    int result = 0;
    do
        result = ::flock(handle, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return std::unique_ptr<TFileLock>(new TFileLock(fileName, handle));
    // Saved first because close may overwrite errno.
    const int error = errno;
    ::close(handle);
    if (!wait && error == EWOULDBLOCK)
        return nullptr;
    throw EFCreateError(PureFormat(QStringLiteral("Cannot lock the file \"%s\": %s"), fileName,
                                   QString::fromLocal8Bit(std::strerror(error))));
}

void TFileLock::RemoveFile() const
{
    QFile::remove(FFileName);
}
