/*
 * Opens a shared library in the constructor, keeping the loader's message on failure, and closes
 * it in Unload or the destructor.
 */
#include "platform/LoadedModule.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <link.h>

TLoadedModule::TLoadedModule(const QString& name)
    : FHandle(dlopen(name.toLocal8Bit().constData(), RTLD_NOW))
{
    if (!FHandle)
        FErrorText = QString::fromLocal8Bit(dlerror());
}

TLoadedModule::~TLoadedModule()
{
    Unload();
}

QString TLoadedModule::FilePath() const
{
    link_map* map = nullptr;
    if (!FHandle || dlinfo(FHandle, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(map->l_name)).canonicalFilePath();
}

void TLoadedModule::Unload()
{
    if (FHandle)
        dlclose(FHandle);
    // Makes a second Unload, such as the destructor's, do nothing.
    FHandle = nullptr;
}
