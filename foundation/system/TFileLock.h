#pragma once

#include <QString>
#include <memory>

// An exclusive lock on a file, held while the object lives. The system
// drops it with the process however the process ends, so a lock nobody
// holds is all that a killed process leaves; no content of the file counts
// and nothing is written to it.
class TFileLock
{
public:
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    // The lock of fileName (created, private to the user, when missing), or
    // nil while another process or another object holds it. Raises
    // EFCreateError when the file cannot be opened.
    static std::unique_ptr<TFileLock> TryLock(const QString& fileName);
    // Waits until the lock is free. Raises EFCreateError when the file
    // cannot be opened or locked.
    static std::unique_ptr<TFileLock> Lock(const QString& fileName);

    const QString& FileName() const { return FFileName; }
    // Deletes the file while the lock is still held, so that nobody takes
    // the lock of a name whose file is going.
    void RemoveFile() const;

private:
    TFileLock(QString fileName, int handle);
    static std::unique_ptr<TFileLock> Take(const QString& fileName, bool wait);

    QString FFileName;
    int FHandle;
};
