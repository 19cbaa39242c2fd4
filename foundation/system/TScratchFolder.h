#pragma once

#include "foundation/system/TFileLock.h"

#include <QString>
#include <memory>

// A new folder in the private temporary folder (TempFolder) for the files of
// one piece of work, deleted with its content when the object goes. While it
// lives, its process holds a lock beside it ("<folder>.lock"); a process that
// is killed or crashes cannot delete the folder, and the lock it leaves, held
// by nobody, tells RemoveAbandonedScratchFolders at a later start that the
// folder is no longer in use.
class TScratchFolder
{
public:
    // Raises EFCreateError when no folder can be made.
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    // With a trailing "/".
    const QString& Path() const { return FPath; }
    QString File(const QString& name) const { return FPath + name; }

private:
    std::unique_ptr<TFileLock> FLock;
    QString FPath;
};

// Deletes the scratch folders of processes that ended without deleting them;
// the folders of running processes are left alone. A folder that cannot be
// deleted is reported in the "Pure" log.
void RemoveAbandonedScratchFolders();
