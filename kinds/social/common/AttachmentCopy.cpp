/*
 * Puts an attachment's bytes into a new file and hands back its path, turning a failed open, write
 * or flush into one exception.
 */
#include "kinds/social/common/AttachmentCopy.h"

#include "filing/attachments/AttachmentFileName.h"
#include "foundation/system/VexCommon.h"
#include "store/AppPaths.h"

#include <QFile>

QString WriteAttachmentCopy(const QString& fileName, int number, const QByteArray& data)
{
    const QString path = AppPaths().CreateTempFolder() + SafeAttachmentFileName(fileName, number);
    QFile file(path);
    // NewOnly makes the open fail rather than overwrite an existing file. The flush brings out
    // buffered write errors here, before the path is given to anyone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(data) != data.size() || !file.flush())
        throw EFCreateError(QStringLiteral("Soubor \"%1\" nelze uložit: %2").arg(path, file.errorString()));
    return path;
}
