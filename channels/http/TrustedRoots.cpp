#include "channels/http/TrustedRoots.h"

#include <QMutex>
#include <QSettings>

namespace {

struct TConfiguredRoots
{
    QMutex Lock;
    QString FileName;
};

TConfiguredRoots& Configured()
{
    static TConfiguredRoots roots;
    return roots;
}

} // namespace

QString TrustedRootsSetting()
{
    return QStringLiteral("Channels/TrustedRootsFile");
}

void LoadTrustedRoots(const QSettings& settings)
{
    SetTrustedRootsFile(settings.value(TrustedRootsSetting()).toString().trimmed());
}

QString TrustedRootsFile()
{
    TConfiguredRoots& configured = Configured();
    QMutexLocker locker(&configured.Lock);
    return configured.FileName;
}

void SetTrustedRootsFile(const QString& fileName)
{
    TConfiguredRoots& configured = Configured();
    QMutexLocker locker(&configured.Lock);
    configured.FileName = fileName;
}
