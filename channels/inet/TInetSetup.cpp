/*
 * Holds the user's dial-up and proxy choice, moves it to and from the settings XML, and answers
 * which hosts go past the proxy. TInetSetup passes saving and loading down to its parts, each of
 * which writes and reads its own element, so the names in the two directions have to stay the
 * same. Loading fills the objects in place and can throw halfway, which leaves the values read
 * until then. The proxy password is scrambled on its way to the XML and restored on its way back.
 */
#include "channels/inet/TInetSetup.h"

#include "channels/inet/ProxyPassword.h"
#include "channels/inet/TUri.h"
#include "foundation/data/ScramblingKeys.h"
#include "foundation/data/VexCryptoUtils.h"
#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const QString InternetSetupName = QStringLiteral("InternetSetup");
const QString DialUpName = QStringLiteral("DialUp");
const QString ProxyName = QStringLiteral("Proxy");
const QString ProtocolsName = QStringLiteral("Protocols");
const QString AuthenticationName = QStringLiteral("Authentication");
const QString BypassName = QStringLiteral("Bypass");
const QString FromWindowsName = QStringLiteral("FromWindows");
const QString UsedName = QStringLiteral("Used");

TXmlNode AddElement(const TXmlNode& parent, const QString& name)
{
    return XmlCreateElement(parent, name, true);
}

void AddTextElement(const TXmlNode& parent, const QString& name, const QString& text)
{
    AddElement(parent, name).SetText(text);
}

TXmlNode Child(const TXmlNode& node, const QString& name)
{
    return XmlSelectNode(node, name, TXmlSelectMode::Find);
}

// Scrambled as settings files have always kept it: the checksum is taken over
// the XOR output, unlike SimpleEncrypt.
QString ScramblePassword(const QString& password)
{
    const QByteArray key = ScramblingKey(TScramblingKey::ProxyPassword);
    // The order is fixed by the stored format: ANSI bytes, XOR with the key, checksum, hex digits.
    // UnscrambleProxyPassword undoes the steps in reverse, so a change to one of the two needs the
    // same change in the other, and passwords already saved would no longer load.
    return QString::fromLatin1(StrToHexStr(AddTrivialCheckSum(EncodeXor(key, AnsiEncode(password)))));
}

} // namespace

QString UnscrambleProxyPassword(const QString& text)
{
    const QByteArray key = ScramblingKey(TScramblingKey::ProxyPassword);
    // The checksum is verified on the still scrambled bytes, before the XOR, because that is what
    // it was taken over.
    return AnsiDecode(DecodeXor(key, VerifyTrivialCheckSum(HexStrToStr(text.toLatin1()))));
}

bool HostMatchesMask(const QString& host, const QString& mask)
{
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
    // A mask that gives no valid expression matches no host.
    return pattern.isValid() && pattern.match(host).hasMatch();
}

int ProxyPortFromText(const QString& text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    // An empty text fails the conversion too, so a blank port throws and does not become 0.
    if (!ok)
        throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid integer value"), text));
    return port;
}

QString ProxyProtocolKindName(TProxyProtocolKind kind)
{
    // The name is more than a label: it is the protocol's element name in the settings, the key
    // looked up in the desktop's proxy list and, in lower case, the scheme in ProxyList. Renaming
    // it would make saved settings unreadable for that protocol.
    switch (kind) {
    case TProxyProtocolKind::Http:
        return QStringLiteral("Http");
    }
    return {};
}

void TDialUpSetup::SaveToXml(TXmlNode parent) const
{
    TXmlNode element = AddElement(parent, DialUpName);
    element.SetAttribute(FromWindowsName, BoolToYesNo(FromWindows));
    AddTextElement(element, QStringLiteral("ConnectionName"), ConnectionName);
    AddTextElement(element, QStringLiteral("Dialling"), BoolToYesNo(Dialling));
    AddTextElement(element, QStringLiteral("HangUp"), BoolToYesNo(HangUp));
}

void TDialUpSetup::LoadFromXml(const TXmlNode& element)
{
    FromWindows = YesNoToBool(element ? element.GetAttribute(FromWindowsName) : QString());
    ConnectionName = XmlGetText(element, QStringLiteral("ConnectionName"));
    Dialling = YesNoToBool(XmlGetText(element, QStringLiteral("Dialling")));
    HangUp = YesNoToBool(XmlGetText(element, QStringLiteral("HangUp")));
}

void TProxyProtocol::SaveToXml(TXmlNode protocols) const
{
    TXmlNode element = AddElement(protocols, Name());
    element.SetAttribute(UsedName, BoolToYesNo(Used));
    AddTextElement(element, QStringLiteral("Host"), Host);
    AddTextElement(element, QStringLiteral("Port"), QString::number(Port));
    TXmlNode authentication = AddElement(element, AuthenticationName);
    authentication.SetAttribute(UsedName, BoolToYesNo(Authentication));
    // With authentication off no credentials are written, so saving in that state drops them from
    // the settings.
    if (Authentication) {
        AddTextElement(authentication, QStringLiteral("UserName"), UserName);
        AddTextElement(authentication, QStringLiteral("Password"), ScramblePassword(Password));
    }
}

void TProxyProtocol::LoadFromXml(const TXmlNode& protocols)
{
    // Set first, so that a protocol without an element ends up unused whatever the object held
    // before.
    Used = false;
    const TXmlNode element = Child(protocols, Name());
    if (!element)
        return;
    Used = YesNoToBool(element.GetAttribute(UsedName));
    Host = XmlGetText(element, QStringLiteral("Host"));
    // Throws for a text that is no number even when the protocol is not used; Used and Host have
    // been replaced by then.
    Port = ProxyPortFromText(XmlGetText(element, QStringLiteral("Port")));
    const TXmlNode authentication = Child(element, AuthenticationName);
    Authentication = YesNoToBool(authentication ? authentication.GetAttribute(UsedName) : QString());
    // With authentication off, a user name and password already in the object stay there; the flag
    // tells whether they count.
    if (Authentication) {
        UserName = XmlGetText(authentication, QStringLiteral("UserName"));
        Password = UnscrambleProxyPassword(XmlGetText(authentication, QStringLiteral("Password")));
    }
}

bool TProxyBypass::IsBypassed(const QString& url) const
{
    const QString host = TUri(url).Host;
    static const QString ignored = QStringLiteral("\r\n ");
    // Blanks and line breaks are taken out of a copy for this comparison, so the masks themselves
    // are kept and saved as the user typed them.
    const bool matched = std::any_of(Masks.begin(), Masks.end(), [&host](const QString& mask) {
        return HostMatchesMask(host, RemoveChars(mask, ignored));
    });
    if (matched)
        return true;
    return !host.contains(u'.') && std::any_of(Masks.begin(), Masks.end(), [](const QString& mask) {
        return mask.contains(QStringLiteral("<LOCAL>"), Qt::CaseInsensitive);
    });
}

void TProxyBypass::SaveToXml(TXmlNode proxy) const
{
    const TXmlNode element = AddElement(proxy, BypassName);
    for (const QString& mask : Masks)
        AddTextElement(element, QStringLiteral("Mask"), mask);
}

void TProxyBypass::LoadFromXml(const TXmlNode& proxy)
{
    // Cleared before the element is looked up, so that a missing one gives an empty list and not
    // the masks of an earlier load.
    Masks.clear();
    const TXmlNode bypass = Child(proxy, BypassName);
    if (!bypass)
        return;
    for (const TXmlNode& child : bypass.ChildNodes())
        if (child.NodeType() == TXmlNodeType::Element)
            Masks.append(child.Text());
}

TProxySetup::TProxySetup()
{
    // Gives each slot its kind by position. GetProtocol uses the kind's number as the index, so
    // AllProxyProtocolKinds has to list the kinds in the order of their enum values, starting at
    // 0.
    for (std::size_t i = 0; i < Protocols.size(); ++i)
        Protocols[i].Protocol = AllProxyProtocolKinds[i];
}

TProxyProtocol& TProxySetup::GetProtocol(TProxyProtocolKind kind)
{
    // A kind beyond the array throws std::out_of_range instead of reading past its end.
    return Protocols.at(static_cast<std::size_t>(kind));
}

const TProxyProtocol& TProxySetup::GetProtocol(TProxyProtocolKind kind) const
{
    return Protocols.at(static_cast<std::size_t>(kind));
}

QString TProxySetup::ProxyList() const
{
    QString list;
    for (const TProxyProtocol& protocol : Protocols)
        if (protocol.Used) {
            const QString name = protocol.Name().toLower();
            AppendDelimited(list, QStringLiteral(" "),
                            PureFormat(QStringLiteral("%s=%s://%s:%d"), name, name, protocol.Host, protocol.Port));
        }
    return list;
}

QString TProxySetup::BypassList() const
{
    // ProxyFromDesktopLists splits its bypass list at blanks, the same form as here, so a mask
    // with a blank inside would come back from there as two.
    return Bypass.Masks.join(u' ');
}

void TProxySetup::SaveToXml(TXmlNode parent) const
{
    TXmlNode element = AddElement(parent, ProxyName);
    element.SetAttribute(FromWindowsName, BoolToYesNo(FromWindows));
    const TXmlNode protocols = AddElement(element, ProtocolsName);
    for (const TProxyProtocol& protocol : Protocols)
        protocol.SaveToXml(protocols);
    Bypass.SaveToXml(element);
}

void TProxySetup::LoadFromXml(const TXmlNode& element)
{
    FromWindows = YesNoToBool(element ? element.GetAttribute(FromWindowsName) : QString());
    const TXmlNode protocols = Child(element, ProtocolsName);
    for (TProxyProtocol& protocol : Protocols)
        protocol.LoadFromXml(protocols);
    Bypass.LoadFromXml(element);
}

void TInetSetup::SaveToXml(TXmlNode element) const
{
    // The old section is removed before the new one is added, so that repeated saving does not
    // pile up sections and no stale values remain from the last one.
    RemoveNode(element, InternetSetupName);
    TXmlNode setup = AddElement(element, InternetSetupName);
    setup.SetAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
    DialUp.SaveToXml(setup);
    Proxy.SaveToXml(setup);
}

void TInetSetup::LoadFromXml(const TXmlNode& element)
{
    const TXmlNode setup = Child(element, InternetSetupName);
    if (!setup) {
        // This covers a settings file without the section. Hosts, masks and credentials already in
        // the object are left alone, so they come from whatever it held before the load.
        SetDefaults();
        return;
    }
    DialUp.LoadFromXml(Child(setup, DialUpName));
    Proxy.LoadFromXml(Child(setup, ProxyName));
}

void TInetSetup::SetDefaults()
{
    // With both flags set, the next connecting asks the desktop for its proxy and does not use the
    // stored hosts.
    DialUp.FromWindows = true;
    Proxy.FromWindows = true;
}
