#pragma once

#include "platform/IBDatabase.h"

#include <QString>
#include <memory>

namespace Firebird {
class IService;
} // namespace Firebird

class TIBStatus;

// One run of a backup or restore through the engine's service manager: the
// engine writes and reads its own backup format, in the process itself when
// the embedded engine serves the call. Attach, start one action, poll
// IsRunning until it ends, detach (also done by the destructor).
class TIBService
{
public:
    // server: "host/port", empty for the engine of this machine.
    explicit TIBService(const QString& server);
    ~TIBService();
    TIBService(const TIBService&) = delete;
    TIBService& operator=(const TIBService&) = delete;

    // "user_name", "password" and "config" (the configuration entries of a
    // local attachment).
    TIBParams& Params() { return FParams; }

    void Attach();
    void Detach();
    bool Attached() const { return FService != nullptr; }

    // Backs databaseName up into backupFile (created or overwritten).
    void StartBackup(const QString& databaseName, const QString& backupFile);
    // Creates databaseName from backupFile; the database file must not exist.
    void StartRestore(const QString& backupFile, const QString& databaseName);
    // False once the started action has ended; raises its error then, if it
    // failed.
    bool IsRunning();

private:
    void Start(const QByteArray& spb);
    void CheckAttached() const;
    QByteArray Query(unsigned char item);

    std::unique_ptr<TIBStatus> FStatus;
    QString FServer;
    TIBParams FParams;
    Firebird::IService* FService = nullptr;
};
