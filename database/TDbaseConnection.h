#pragma once

#include "database/DbaseInterfaces.h"

#include <memory>

// One attachment to the database, opened and closed as often as needed, each
// opening with a new ConnectGuid; its commands cache keeps prepared statements
// between transactions.
class TDbaseConnection : public TPureObject, public virtual YDbaseConnection
{
    PURE_CLASS(TDbaseConnection, TPureObject, YDbaseConnection)
public:
    TDbaseConnection();
    // Disconnects first when connected.
    ~TDbaseConnection() override;

    int GetUserId() override { return FUserId; }
    int GetSessionId() override { return FSessionId; }
    PureRef<YDbaseTransactionControl> NewTransaction() override;
    bool IsConnected() override;
    PureRef<YImmutableDbaseConnectionSetup> GetSetup() override { return FSetup; }
    QString GetConnectGuid() override { return FConnectGuid; }
    bool Connect(YImmutableDbaseConnectionSetup* setup) override;
    bool Reconnect() override;
    TDbaseEnrollResult Enroll(YDbaseTransaction* transaction, int sessionId) override;
    void Disconnect() override;
    TIBDatabase* GetDatabase() override { return FDatabase.get(); }
    PureRef<YDbaseCommandsCache> GetCommandsCache() override { return FCommandsCache; }

    // The connection string of the last Connect.
    QString GetDescription() override;

private:
    void LogWarning(const std::exception& error);

    QString FConnectGuid;
    PureRef<YImmutableDbaseConnectionSetup> FSetup;
    const std::unique_ptr<TIBDatabase> FDatabase;
    const PureRef<YDbaseCommandsCache> FCommandsCache;
    int FUserId = NullInteger;
    int FSessionId = NullInteger;
};
