#pragma once

#include "foundation/xml/TXmlDocument.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// How the program reaches the internet: the user's choice of dial-up and
// proxy, kept in the settings file as "InternetSetup". Reading raises
// EConvertError for a flag other than "yes" or "no" and for a port that is
// no number, and ESimpleCryptoError for a password whose checksum fails.

// The protocols a proxy can be set for.
enum class TProxyProtocolKind : std::uint8_t { Http };
inline constexpr std::array<TProxyProtocolKind, 1> AllProxyProtocolKinds{TProxyProtocolKind::Http};
// "Http".
QString ProxyProtocolKindName(TProxyProtocolKind kind);
// A decimal port; EConvertError for anything else.
int ProxyPortFromText(const QString& text);

class TDialUpSetup
{
public:
    // Leaves dialling to the system.
    bool FromWindows = true;
    // The phone-book entry to dial.
    QString ConnectionName;
    bool Dialling = true;
    bool HangUp = false;

    void SaveToXml(TXmlNode parent) const;
    void LoadFromXml(const TXmlNode& element);
};

class TProxyProtocol
{
public:
    TProxyProtocolKind Protocol = TProxyProtocolKind::Http;
    bool Used = false;
    QString Host;
    int Port = 0;
    // Basic authentication with UserName and Password. The password is plain
    // in memory and scrambled only in the settings file.
    bool Authentication = false;
    QString UserName;
    QString Password;

    QString Name() const { return ProxyProtocolKindName(Protocol); }
    void SaveToXml(TXmlNode protocols) const;
    // Nothing but Used changes when the protocol has no element; user name
    // and password only when authentication is on.
    void LoadFromXml(const TXmlNode& protocols);
};

// Whether a host matches a file mask ("*", "?" and "[...]"), letter case
// ignored.
bool HostMatchesMask(const QString& host, const QString& mask);

// The masks of hosts reached without the proxy, one a line, in order.
class TProxyBypass
{
public:
    QStringList Masks;

    // Whether the URL's host matches a mask (blanks and line breaks of a mask
    // ignored; "*", "?" and "[...]" as in file masks, letter case ignored), or
    // has no dot while a mask holds "<LOCAL>".
    bool IsBypassed(const QString& url) const;
    void SaveToXml(TXmlNode proxy) const;
    void LoadFromXml(const TXmlNode& proxy);
};

class TProxySetup
{
public:
    TProxySetup();

    // Takes the proxy settings of the desktop.
    bool FromWindows = true;
    std::array<TProxyProtocol, AllProxyProtocolKinds.size()> Protocols;
    TProxyBypass Bypass;

    TProxyProtocol& GetProtocol(TProxyProtocolKind kind);
    const TProxyProtocol& GetProtocol(TProxyProtocolKind kind) const;
    // "http=http://proxy1:3128" for each used protocol, joined by blanks.
    QString ProxyList() const;
    // The masks joined by blanks.
    QString BypassList() const;
    void SaveToXml(TXmlNode parent) const;
    void LoadFromXml(const TXmlNode& element);
};

class TInetSetup
{
public:
    TDialUpSetup DialUp;
    TProxySetup Proxy;

    // Replaces the element's child "InternetSetup".
    void SaveToXml(TXmlNode element) const;
    // SetDefaults when the element has no "InternetSetup".
    void LoadFromXml(const TXmlNode& element);
    // Both parts take the desktop's settings; nothing else changes.
    void SetDefaults();
};
