#include "foundation/system/TSafeSave.h"

#include "foundation/text/PureFormat.h"

#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

TSafeSave::TSafeSave(const QString& fileName, QFileDevice::Permissions permissions)
    : FFile(fileName)
    , FTargetExisted(QFileInfo(fileName).isFile())
{
    // QSaveFile refuses a folder without a system call, so with no errno.
    if (QFileInfo(fileName).isDir())
        Fail(EISDIR);
    // Each step clears errno first: a step that fails without a system call
    // must not report a cause left from earlier.
    errno = 0;
    if (!FFile.open(QIODevice::WriteOnly))
        Fail(errno);
    if (permissions && !FFile.setPermissions(permissions))
        Fail(errno);
}

void TSafeSave::Write(QByteArrayView bytes)
{
    errno = 0;
    if (FFile.write(bytes.data(), bytes.size()) != bytes.size())
        Fail(errno);
}

void TSafeSave::Commit()
{
    errno = 0;
    if (!FFile.flush())
        Fail(errno);
    if (FFile.error() != QFileDevice::NoError)
        Fail(0);
    // A file system that reports a lost write only when the data reaches
    // the disk (network shares, quotas) says so here; one that cannot sync
    // such a file at all has nothing to report.
    if (::fsync(FFile.handle()) != 0 && errno != EINVAL && errno != EROFS)
        Fail(errno);
    errno = 0;
    if (!FFile.commit())
        Fail(errno);
}

void TSafeSave::Fail(int errorNumber)
{
    const QString cause = FileErrorCause(errorNumber, FFile.errorString());
    const QString fileName = FFile.fileName();
    // The destructor removes the temporary file.
    FFile.cancelWriting();
    throw EFCreateError(FTargetExisted
                            ? PureFormat(QStringLiteral("Soubor \"%s\" nelze uložit: %s. Jeho dosavadní obsah zůstal beze změny."),
                                         fileName, cause)
                            : PureFormat(QStringLiteral("Soubor \"%s\" nelze uložit: %s."), fileName, cause));
}

void SaveFileSafely(const QString& fileName, QByteArrayView bytes, QFileDevice::Permissions permissions)
{
    TSafeSave file(fileName, permissions);
    file.Write(bytes);
    file.Commit();
}

QString FileErrorCause(int errorNumber, const QString& systemText)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("na disku není volné místo");
    case EDQUOT:
        return QStringLiteral("je vyčerpána disková kvóta uživatele");
    case EFBIG:
        return QStringLiteral("soubor by byl větší, než systém dovoluje");
    case EACCES:
    case EPERM:
        return QStringLiteral("chybí oprávnění k zápisu");
    case EROFS:
        return QStringLiteral("disk je jen pro čtení");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("složka neexistuje");
    case EISDIR:
        return QStringLiteral("na místě souboru je složka");
    case EIO:
        return QStringLiteral("chyba čtení nebo zápisu na disku");
    default:
        return systemText.isEmpty() ? QStringLiteral("neznámá chyba") : systemText;
    }
}
