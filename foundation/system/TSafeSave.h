#pragma once

#include "foundation/system/VexCommon.h"

#include <QByteArrayView>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

// A file that is written whole or not at all. The bytes go to a temporary
// file beside the target, which replaces the target only once every write,
// the flush of Qt's buffer and the sync to disk have succeeded; until then
// the target keeps what it had. QSaveFile alone is not enough: its commit()
// reports success although the flush of buffered bytes failed (a full disk
// then leaves an empty file in place of the old one).
//
// Every failure cancels the temporary file and raises EFCreateError with a
// Czech message that names the file and the cause.
class TSafeSave
{
public:
    // Permissions, when given, are the new file's; otherwise the target's
    // own are kept (a new file gets the defaults).
    explicit TSafeSave(const QString& fileName, QFileDevice::Permissions permissions = {});
    TSafeSave(const TSafeSave&) = delete;
    TSafeSave& operator=(const TSafeSave&) = delete;

    // For writers that stream and check each write's count themselves; a
    // write that failed outright is caught again by Commit.
    QFileDevice& Device() { return FFile; }
    void Write(QByteArrayView bytes);
    void Commit();

private:
    [[noreturn]] void Fail(int errorNumber);

    QSaveFile FFile;
    bool FTargetExisted;
};

// The whole content of a file in one step, as TSafeSave writes it.
void SaveFileSafely(const QString& fileName, QByteArrayView bytes, QFileDevice::Permissions permissions = {});

// The cause of a failed file operation in Czech, for the errno values a user
// can act on; otherwise the system's own text.
QString FileErrorCause(int errorNumber, const QString& systemText);
