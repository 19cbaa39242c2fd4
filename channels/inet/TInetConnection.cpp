/*
 * Puts the stored internet setup into force and takes it out again, logging each step. Connecting
 * copies the dial-up part and works out the effective proxy, either the stored one or the stored
 * one overlaid with the desktop's lists by ProxyFromDesktopLists. The effective copies are
 * separate from the stored setup, so later edits wait for the next connecting. AskProxyLogin works
 * on both: the user's answer goes into the effective proxy for the coming requests and into the
 * stored one for the settings.
 */
#include "channels/inet/TInetConnection.h"

#include "foundation/log/TPureLog.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "platform/TDesktopProxy.h"

namespace {

const QString DefaultProxyName = QStringLiteral("DefaultProxy");
constexpr int DefaultProxyPort = 8080;

} // namespace

TInetConnection::TInetConnection() = default;

TInetConnection::~TInetConnection()
{
    // Disconnecting writes to the log, so a logger that was set has to outlive a connection that
    // is still open.
    if (FConnected)
        DisconnectFromInternet();
}

void TInetConnection::Log(const QString& text) const
{
    TLogger::WriteFrom(FLogger, ClassName(), text);
}

void TInetConnection::ConnectToInternet()
{
    TLogger::WriteSeparator(FLogger);
    Log(QStringLiteral("ConnectToInternet"));
    OpenDialUp(FSetup.DialUp);
    OpenInternet(FSetup.Proxy);
}

void TInetConnection::DisconnectFromInternet()
{
    TLogger::WriteSeparator(FLogger);
    Log(QStringLiteral("DisconnectFromInternet"));
    CloseInternet();
    CloseDialUp();
}

int TInetConnection::OpenDialUp(const TDialUpSetup& setup)
{
    Log(QStringLiteral("OpenDialUp"));
    Log(PureFormat(QStringLiteral("iInetSetup.DialUp: WindowsSetup=%s Dialling=%s ConnectionName=\"%s\" HangUp=%s"),
                   BoolToText(setup.FromWindows), BoolToText(setup.Dialling),
                   setup.ConnectionName, BoolToText(setup.HangUp)));
    // The system keeps its connections up by itself; nothing is dialled here.
    FDialUpConnectionNumber = 0;
    // The copy lets CloseDialUp log the setup that was opened, even if the stored one has been
    // edited since.
    FEffectiveDialUp = setup;
    return 0;
}

void TInetConnection::CloseDialUp()
{
    Log(QStringLiteral("CloseDialUp"));
    Log(PureFormat(QStringLiteral("DialUp: WindowsSetup=%s Dialling=%s ConnectionName=\"%s\" HangUp=%s"),
                   BoolToText(FEffectiveDialUp.FromWindows), BoolToText(FEffectiveDialUp.Dialling),
                   FEffectiveDialUp.ConnectionName, BoolToText(FEffectiveDialUp.HangUp)));
}

int TInetConnection::OpenInternet(const TProxySetup& setup)
{
    Log(QStringLiteral("OpenInternet"));
    Log(PureFormat(QStringLiteral("iInetSetup.Proxy: WindowsSetup=%s Proxy=%s Bypass=%s"),
                   BoolToText(setup.FromWindows), setup.ProxyList(), setup.BypassList()));
    if (FConnected)
        CloseInternet();
    if (setup.FromWindows) {
        Log(QStringLiteral("GetConnectionProxyConfig"));
        const TDesktopProxy desktop = TDesktopProxy::Read();
        Log(PureFormat(QStringLiteral("ProxyFromWindows=%s"), desktop.ProxyList));
        Log(PureFormat(QStringLiteral("ProxyBypassFromWindows=%s"), desktop.BypassList));
        // Built from the stored setup, so credentials given for one connecting without being
        // remembered are gone after the next. A port that is no number throws here, which leaves
        // the previous effective proxy in place and FConnected false.
        FEffectiveProxy = ProxyFromDesktopLists(setup, desktop.ProxyList, desktop.BypassList);
    } else {
        FEffectiveProxy = setup;
    }
    FConnected = true;
    return 0;
}

void TInetConnection::CloseInternet()
{
    Log(QStringLiteral("CloseInternet"));
    // The effective proxy stays as it was; only the flag tells that it is no longer in force.
    FConnected = false;
}

TProxySetup ProxyFromDesktopLists(const TProxySetup& stored, const QString& proxyList, const QString& bypassList)
{
    TProxySetup effective = stored;
    QList<std::pair<QString, QString>> items;
    for (const QString& word : proxyList.split(u' ', Qt::SkipEmptyParts)) {
        const QString item = word.trimmed();
        const qsizetype equals = item.indexOf(u'=');
        if (equals >= 0)
            items.append({item.left(equals), item.mid(equals + 1)});
        else
            items.append({DefaultProxyName, item});
    }
    // The first item of a name wins when the list repeats it, and letter case does not matter, so
    // "http" in the list serves the protocol "Http".
    const auto valueOf = [&items](const QString& name, QString& value) {
        for (const auto& [itemName, itemValue] : items)
            if (itemName.compare(name, Qt::CaseInsensitive) == 0) {
                value = itemValue;
                return true;
            }
        return false;
    };
    for (TProxyProtocol& protocol : effective.Protocols) {
        QString value;
        // A protocol's own item goes before the general one: with "cache:3128 http=web:81" Http
        // gets host web and port 81. With "cache:3128" alone it gets cache and 3128.
        if (!valueOf(protocol.Name(), value) && !valueOf(DefaultProxyName, value)) {
            protocol.Used = false;
            protocol.Host.clear();
            protocol.Port = 0;
            continue;
        }
        protocol.Used = true;
        protocol.Host = value.section(u':', 0, 0);
        // "cache" has no colon and gets 8080. "cache:" has one with no number behind it, and
        // ProxyPortFromText throws EConvertError.
        protocol.Port = value.count(u':') == 1 ? ProxyPortFromText(value.section(u':', 1)) : DefaultProxyPort;
    }
    effective.Bypass.Masks = bypassList.split(u' ', Qt::SkipEmptyParts);
    return effective;
}

bool AskProxyLogin(TInetConnection& connection, const TProxyLoginHandler& handler)
{
    TProxyProtocol& effective = connection.EffectiveProxy().GetProtocol(TProxyProtocolKind::Http);
    QString userName = effective.UserName;
    QString password = effective.Password;
    bool accepted = false;
    bool remember = false;
    // The handler works on local copies, so a refusal leaves the effective user name and password
    // untouched. A handler that does not set accepted counts as a refusal.
    if (handler)
        handler(userName, password, accepted, remember);
    effective.Authentication = accepted;
    if (accepted) {
        effective.UserName = userName;
        effective.Password = password;
    }
    TProxyProtocol& stored = connection.Setup().Proxy.GetProtocol(TProxyProtocolKind::Http);
    // False for a refusal as well as for an answer not to be remembered; in both cases the stored
    // credentials are cleared.
    const bool keep = accepted && remember;
    stored.Authentication = keep;
    stored.UserName = keep ? userName : QString();
    stored.Password = keep ? password : QString();
    return accepted;
}
