#pragma once

#include "channels/inet/TInetSetup.h"
#include "foundation/object/TPureObject.h"
#include "foundation/object/TServiceSlot.h"

class TLogger;

// The program's one way to the internet for the whole run: the stored setup
// that the settings file keeps, and the setup in force since the last
// connecting, from which the channels' HTTP client takes its proxy per
// request. Dialling and a system internet handle do not exist on this
// platform: connecting always succeeds and takes the proxy settings.
class TInetConnection : public TPureObject
{
    PURE_CLASS(TInetConnection, TPureObject)
public:
    TInetConnection();
    ~TInetConnection() override;

    // What the settings file loads and saves and the setup page edits.
    TInetSetup& Setup() { return FSetup; }
    // Not owned; every line goes through it with the class name as source.
    void SetLogger(TLogger* logger) { FLogger = logger; }
    TLogger* Logger() const { return FLogger; }
    // Sent as the HTTP client's user agent when not blank.
    QString UserAgent;

    const TDialUpSetup& EffectiveDialUp() const { return FEffectiveDialUp; }
    // After a proxy's 407 the channels put the user's credentials here.
    TProxySetup& EffectiveProxy() { return FEffectiveProxy; }
    int DialUpConnectionNumber() const { return FDialUpConnectionNumber; }

    bool IsConnected() const { return FConnected; }
    // Takes the stored setup into force; the desktop's proxy when it says so.
    void ConnectToInternet();
    // A changed setup takes effect at the next ConnectToInternet.
    void DisconnectFromInternet();

private:
    int OpenDialUp(const TDialUpSetup& setup);
    void CloseDialUp();
    int OpenInternet(const TProxySetup& setup);
    void CloseInternet();
    void Log(const QString& text) const;

    TInetSetup FSetup;
    TLogger* FLogger = nullptr;
    TDialUpSetup FEffectiveDialUp;
    TProxySetup FEffectiveProxy;
    bool FConnected = false;
    int FDialUpConnectionNumber = 0;
};

// The effective proxy when the desktop's settings are taken: the stored
// setup's protocols and bypass with the proxies and masks of the desktop's
// lists in place ("http=cache:3128 ftp=a:21", "DefaultProxy" for an item
// without "="; port 8080 when a value has none). Credentials stay as stored.
TProxySetup ProxyFromDesktopLists(const TProxySetup& stored, const QString& proxyList, const QString& bypassList);

// The user's answer to a proxy that asked for credentials (HTTP 407): the
// handler may change user name and password, sets accepted to try again with
// them and remember to keep them in the settings.
using TProxyLoginHandler =
    std::function<void(QString& userName, QString& password, bool& accepted, bool& remember)>;
// Asks the handler (no handler: not accepted) with the effective Http
// credentials and puts the answer into the effective entry (Authentication =
// accepted) and, when accepted, into the stored one: kept with remember,
// cleared without. Answers whether to try again.
bool AskProxyLogin(TInetConnection& connection, const TProxyLoginHandler& handler);

// The application's connection: the shell creates it at start, tests set
// their own. Empty when none is registered; the channels then connect
// directly.
inline TServiceSlot<PureRef<TInetConnection>> InetConnectionService("No internet connection is registered.");
