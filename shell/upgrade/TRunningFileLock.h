#pragma once

#include "foundation/system/TFileLock.h"

#include <QString>
#include <memory>

// Tells the update agent that this program file is running: a lock file of
// the user's private runtime folder, held from the start of the program to
// its end. The name is "RUNNING_FILE_" and the program's path, each
// separator turned into "-", of which only the last 200 characters count.
class TRunningFileLock
{
public:
    // A lock that cannot be taken leaves the program without one, unreported.
    explicit TRunningFileLock(const QString& programFile);
    ~TRunningFileLock();
    TRunningFileLock(const TRunningFileLock&) = delete;
    TRunningFileLock& operator=(const TRunningFileLock&) = delete;

    static QString NameOf(const QString& programFile);
    // The folder of the lock files, private to the user.
    static QString Folder();

    bool IsHeld() const { return static_cast<bool>(FLock); }
    QString FileName() const;

private:
    std::unique_ptr<TFileLock> FLock;
};
