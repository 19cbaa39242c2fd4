/*
 * Builds the texts that describe one set of connection parameters, each from the one before:
 * server, connection string, printable description.
 */
#include "database/TDbaseConnectionSetup.h"

#include "foundation/system/VexCommon.h"

TDbaseConnectionSetup::TDbaseConnectionSetup(QString host, int port, QString database, QString user, QString password)
    : FHost(std::move(host))
    , FPort(port)
    , FDatabase(std::move(database))
    , FUser(std::move(user))
    , FPassword(std::move(password))
{
}

QString TDbaseConnectionSetup::GetServer()
{
    // The port counts only together with a host: host "db1" and port 3050 give "db1/3050", an
    // empty host gives an empty server whatever the port.
    return FHost.isEmpty() ? QString() : PureFormat(QStringLiteral("%s/%d"), FHost, FPort);
}

QString TDbaseConnectionSetup::GetConnectionString()
{
    QString text = GetServer();
    AppendDelimited(text, QStringLiteral(":"), FDatabase);
    return text;
}

PureRef<YDbaseConnectionSetup> TDbaseConnectionSetup::CloneMutable()
{
    // The copy shares no state with this object, so its setters leave this one unchanged.
    return PureNew<TDbaseConnectionSetup>(FHost, FPort, FDatabase, FUser, FPassword);
}

QString TDbaseConnectionSetup::GetDescription()
{
    return PureFormat(QStringLiteral("Database=%s User=%s"), GetConnectionString(), FUser);
}
