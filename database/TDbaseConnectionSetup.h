/*
 * Keeps the five parameters of a connection as plain values and serves them through both a mutable
 * and an immutable interface. The getters answer the current fields, and the derived texts are
 * built anew on each call, so they follow the setters at once.
 */
#pragma once

#include "database/DbaseInterfaces.h"

// The parameters of one connection. The password is never part of the
// printable form.
class TDbaseConnectionSetup : public TPureObject, public virtual YDbaseConnectionSetup
{
    PURE_CLASS(TDbaseConnectionSetup, TPureObject, YDbaseConnectionSetup, YImmutableDbaseConnectionSetup)
public:
    TDbaseConnectionSetup() = default;
    TDbaseConnectionSetup(QString host, int port, QString database, QString user, QString password);

    QString GetHost() override { return FHost; }
    int GetPort() override { return FPort; }
    QString GetDatabase() override { return FDatabase; }
    QString GetUser() override { return FUser; }
    QString GetPassword() override { return FPassword; }
    QString GetServer() override;
    QString GetConnectionString() override;
    PureRef<YDbaseConnectionSetup> CloneMutable() override;

    // The setters change the object in place, also for holders that see it through the immutable
    // interface. Take a CloneMutable first when the setup is shared.
    void SetHost(const QString& value) override { FHost = value; }
    void SetPort(int value) override { FPort = value; }
    void SetDatabase(const QString& value) override { FDatabase = value; }
    void SetUser(const QString& value) override { FUser = value; }
    void SetPassword(const QString& value) override { FPassword = value; }
    PureRef<YDbaseConnectionSetup> Clone() override { return CloneMutable(); }

    // "Database=%s User=%s"
    QString GetDescription() override;

private:
    QString FHost;
    // Zero until set; it shows in the server text only when there is a host.
    int FPort = 0;
    QString FDatabase;
    QString FUser;
    QString FPassword;
};
