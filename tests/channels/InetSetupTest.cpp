#include "channels/inet/TInetConnection.h"
#include "channels/inet/TUri.h"
#include "foundation/data/VexCryptoUtils.h"
#include "foundation/log/TPureLog.h"
#include "foundation/xml/MsXml.h"
#include "platform/TDesktopProxy.h"
#include "tests/support/EnvironmentOverride.h"
#include "tests/support/RecordingLogger.h"

#include <gtest/gtest.h>

namespace {

TXmlDocument SettingsDocument(const QString& xml = QStringLiteral("<Setup/>"))
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.LoadXml(xml);
    return document;
}

TInetSetup FilledSetup()
{
    TInetSetup setup;
    setup.DialUp.FromWindows = false;
    setup.DialUp.ConnectionName = QStringLiteral("Modem \"O2\"");
    setup.DialUp.Dialling = false;
    setup.DialUp.HangUp = true;
    setup.Proxy.FromWindows = false;
    TProxyProtocol& http = setup.Proxy.GetProtocol(TProxyProtocolKind::Http);
    http.Used = true;
    http.Host = QStringLiteral("proxy1");
    http.Port = 3128;
    http.Authentication = true;
    http.UserName = QStringLiteral("novák");
    http.Password = QStringLiteral("Tajné-heslo");
    setup.Proxy.Bypass.Masks = {QStringLiteral("*.local"), QStringLiteral("<local>")};
    return setup;
}

} // namespace

TEST(InetSetup, MissingElementTakesTheDesktopsSettings)
{
    TInetSetup setup = FilledSetup();
    setup.LoadFromXml(SettingsDocument().DocumentElement());
    EXPECT_TRUE(setup.DialUp.FromWindows);
    EXPECT_TRUE(setup.Proxy.FromWindows);
    EXPECT_EQ(setup.Proxy.GetProtocol(TProxyProtocolKind::Http).Host, QStringLiteral("proxy1"));
}

TEST(InetSetup, SavesOneElementThatReadsBackWhole)
{
    const TXmlDocument document = SettingsDocument();
    const TInetSetup saved = FilledSetup();
    saved.SaveToXml(document.DocumentElement());
    saved.SaveToXml(document.DocumentElement());
    ASSERT_EQ(document.DocumentElement().SelectNodes(QStringLiteral("InternetSetup")).size(), 1);
    const TXmlNode element = document.DocumentElement().SelectSingleNode(QStringLiteral("InternetSetup"));
    EXPECT_EQ(element.GetAttribute(QStringLiteral("Version")), QStringLiteral("1.0"));
    EXPECT_EQ(XmlGetText(element, QStringLiteral("Proxy/Protocols/Http/Port")), QStringLiteral("3128"));
    EXPECT_EQ(XmlGetText(element, QStringLiteral("DialUp/HangUp")), QStringLiteral("yes"));
    EXPECT_EQ(XmlGetText(element, QStringLiteral("Proxy/Bypass/Mask[2]")), QStringLiteral("<local>"));

    TInetSetup read;
    read.LoadFromXml(document.DocumentElement());
    EXPECT_FALSE(read.DialUp.FromWindows);
    EXPECT_EQ(read.DialUp.ConnectionName, saved.DialUp.ConnectionName);
    EXPECT_FALSE(read.DialUp.Dialling);
    EXPECT_TRUE(read.DialUp.HangUp);
    EXPECT_FALSE(read.Proxy.FromWindows);
    const TProxyProtocol& http = read.Proxy.GetProtocol(TProxyProtocolKind::Http);
    EXPECT_TRUE(http.Used);
    EXPECT_EQ(http.Host, QStringLiteral("proxy1"));
    EXPECT_EQ(http.Port, 3128);
    EXPECT_TRUE(http.Authentication);
    EXPECT_EQ(http.UserName, QStringLiteral("novák"));
    EXPECT_EQ(http.Password, QStringLiteral("Tajné-heslo"));
    EXPECT_EQ(read.Proxy.Bypass.Masks, saved.Proxy.Bypass.Masks);
}

TEST(InetSetup, PasswordIsScrambledAsSettingsFilesKeepIt)
{
    const TXmlDocument document = SettingsDocument();
    FilledSetup().SaveToXml(document.DocumentElement());
    const QString stored =
        XmlGetText(document.DocumentElement(), QStringLiteral("InternetSetup/Proxy/Protocols/Http/Authentication/Password"));
    // "Tajné-heslo" under "#3kW9pqzY62)": XOR, then the checksum of the XOR output.
    EXPECT_EQ(stored, QStringLiteral("303030303033343977520139D05D191F2A5A5D"));
    EXPECT_FALSE(document.DocumentElement().Xml().contains(QStringLiteral("Tajné")));
}

TEST(InetSetup, AuthenticationOffKeepsNoCredentials)
{
    const TXmlDocument document = SettingsDocument();
    TInetSetup saved = FilledSetup();
    saved.Proxy.GetProtocol(TProxyProtocolKind::Http).Authentication = false;
    saved.SaveToXml(document.DocumentElement());
    const TXmlNode authentication = document.DocumentElement().SelectSingleNode(
        QStringLiteral("InternetSetup/Proxy/Protocols/Http/Authentication"));
    ASSERT_TRUE(authentication);
    EXPECT_EQ(authentication.GetAttribute(QStringLiteral("Used")), QStringLiteral("no"));
    EXPECT_TRUE(authentication.ChildNodes().isEmpty());

    TInetSetup read;
    TProxyProtocol& http = read.Proxy.GetProtocol(TProxyProtocolKind::Http);
    http.UserName = QStringLiteral("earlier");
    http.Password = QStringLiteral("kept");
    read.LoadFromXml(document.DocumentElement());
    EXPECT_FALSE(http.Authentication);
    EXPECT_EQ(http.UserName, QStringLiteral("earlier"));
    EXPECT_EQ(http.Password, QStringLiteral("kept"));
}

TEST(InetSetup, MissingProtocolLeavesItUnused)
{
    const TXmlDocument document = SettingsDocument(QStringLiteral(
        "<Setup><InternetSetup Version=\"1.0\"><DialUp FromWindows=\"yes\"><Dialling>no</Dialling>"
        "<HangUp>no</HangUp></DialUp><Proxy FromWindows=\"no\"><Protocols/></Proxy></InternetSetup></Setup>"));
    TInetSetup read = FilledSetup();
    read.LoadFromXml(document.DocumentElement());
    const TProxyProtocol& http = read.Proxy.GetProtocol(TProxyProtocolKind::Http);
    EXPECT_FALSE(http.Used);
    EXPECT_EQ(http.Host, QStringLiteral("proxy1"));
    EXPECT_TRUE(read.Proxy.Bypass.Masks.isEmpty());
}

TEST(InetSetup, UnreadableValuesRaise)
{
    const QString http = QStringLiteral(
        "<Setup><InternetSetup><DialUp FromWindows=\"yes\"><Dialling>no</Dialling><HangUp>no</HangUp></DialUp>"
        "<Proxy FromWindows=\"no\"><Protocols><Http Used=\"yes\"><Host>p</Host><Port>%1</Port>"
        "<Authentication Used=\"yes\"><UserName>u</UserName><Password>%2</Password></Authentication>"
        "</Http></Protocols></Proxy></InternetSetup></Setup>");
    TInetSetup read;
    EXPECT_THROW(read.LoadFromXml(SettingsDocument(http.arg(QStringLiteral("31x28"), QString()))
                                      .DocumentElement()),
                 EConvertError);
    // The right length, a wrong checksum.
    EXPECT_THROW(read.LoadFromXml(SettingsDocument(http.arg(QStringLiteral("3128"),
                                                            QStringLiteral("303030303033343977520139D05D191F2A5A5E")))
                                      .DocumentElement()),
                 ESimpleCryptoError);
    EXPECT_THROW(read.LoadFromXml(SettingsDocument(QStringLiteral(
                                                       "<Setup><InternetSetup><DialUp FromWindows=\"ano\"/>"
                                                       "</InternetSetup></Setup>"))
                                      .DocumentElement()),
                 EConvertError);
}

TEST(InetSetup, DesktopListsGiveTheHttpProxy)
{
    struct TCase
    {
        const char* List;
        bool Used;
        const char* Host;
        int Port;
    };
    const TCase cases[] = {
        {"proxy:3128", true, "proxy", 3128},
        {"http=cache", true, "cache", 8080},
        {"ftp=a:21", false, "", 0},
        {"", false, "", 0},
        {"  ftp=a:21   HTTP=web:81 ", true, "web", 81},
        {"ftp=a:21 b:82", true, "b", 82},
        {"http=http://p:3128", true, "http", 8080},
    };
    TProxySetup stored;
    TProxyProtocol& storedHttp = stored.GetProtocol(TProxyProtocolKind::Http);
    storedHttp.Authentication = true;
    storedHttp.UserName = QStringLiteral("u");
    storedHttp.Password = QStringLiteral("p");
    for (const TCase& c : cases) {
        const TProxySetup effective =
            ProxyFromDesktopLists(stored, QString::fromLatin1(c.List), QStringLiteral("*.local  <local>"));
        const TProxyProtocol& http = effective.GetProtocol(TProxyProtocolKind::Http);
        EXPECT_EQ(http.Used, c.Used) << c.List;
        EXPECT_EQ(http.Host, QString::fromLatin1(c.Host)) << c.List;
        EXPECT_EQ(http.Port, c.Port) << c.List;
        EXPECT_TRUE(http.Authentication) << c.List;
        EXPECT_EQ(http.Password, QStringLiteral("p")) << c.List;
        EXPECT_EQ(effective.Bypass.Masks, QStringList({QStringLiteral("*.local"), QStringLiteral("<local>")}));
    }
    EXPECT_THROW(ProxyFromDesktopLists(stored, QStringLiteral("http=p:80x"), QString()), EConvertError);
}

TEST(InetSetup, BypassMasks)
{
    struct TCase
    {
        QStringList Masks;
        const char* Url;
        bool Bypassed;
    };
    const TCase cases[] = {
        {{QStringLiteral("<LOCAL>")}, "https://intranet/a", true},
        {{QStringLiteral("<local>")}, "https://intranet:8443/a", true},
        {{QStringLiteral("x<Local>y")}, "https://intranet/", true},
        {{QStringLiteral("<local>")}, "https://intranet.example/a", false},
        {{QStringLiteral("*.example")}, "https://intranet.example/a", true},
        {{QStringLiteral(" *.EXAMPLE\r\n")}, "https://Intranet.Example/a", true},
        {{QStringLiteral("epo?.example")}, "https://epo2.example/", true},
        {{QStringLiteral("epo[1-3].example")}, "https://epo4.example/", false},
        {{QStringLiteral("epo[1-3].example")}, "https://epo3.example/", true},
        {{QStringLiteral("other"), QStringLiteral("127.0.0.*")}, "https://127.0.0.1:4443/dpr", true},
        {{}, "https://intranet/", false},
        {{QStringLiteral("[")}, "https://[/", false},
    };
    for (const TCase& c : cases) {
        TProxyBypass bypass;
        bypass.Masks = c.Masks;
        EXPECT_EQ(bypass.IsBypassed(QString::fromLatin1(c.Url)), c.Bypassed) << c.Url << " " << c.Masks.join(u'|').toStdString();
    }
}

TEST(InetSetup, UriParts)
{
    struct TCase
    {
        const char* Text;
        const char* Protocol;
        const char* Host;
        const char* Port;
        const char* Path;
        const char* Document;
        const char* Bookmark;
    };
    const TCase cases[] = {
        {"https://host:8443/a/b/page.htm#top", "https", "host", "8443", "/a/b/", "page.htm", "top"},
        {"dir\\file.txt", "", "", "", "/dir/", "file.txt", ""},
        {"https://host", "https", "host", "", "/", "", ""},
        {"https://host/", "https", "host", "", "/", "", ""},
        {"http:\\\\host\\x\\y.htm", "http", "host", "", "/x/", "y.htm", ""},
        {"page.htm#a#b", "", "", "", "/", "page.htm", "a#b"},
        {"", "", "", "", "", "", ""},
    };
    for (const TCase& c : cases) {
        const TUri uri(QString::fromLatin1(c.Text));
        EXPECT_EQ(uri.Uri, QString::fromLatin1(c.Text));
        EXPECT_EQ(uri.Protocol, QString::fromLatin1(c.Protocol)) << c.Text;
        EXPECT_EQ(uri.Host, QString::fromLatin1(c.Host)) << c.Text;
        EXPECT_EQ(uri.Port, QString::fromLatin1(c.Port)) << c.Text;
        EXPECT_EQ(uri.Path, QString::fromLatin1(c.Path)) << c.Text;
        EXPECT_EQ(uri.Document, QString::fromLatin1(c.Document)) << c.Text;
        EXPECT_EQ(uri.Bookmark, QString::fromLatin1(c.Bookmark)) << c.Text;
    }
}

TEST(InetSetup, DesktopProxyFromTheEnvironment)
{
    struct TCase
    {
        const char* HttpProxy;
        const char* HttpsProxy;
        const char* NoProxy;
        const char* ProxyList;
        const char* BypassList;
    };
    const TCase cases[] = {
        {"http://user:secret@proxy.example:3128/", "", "", "http=proxy.example:3128", ""},
        {"proxy:8000", "https://tls-proxy:443", "localhost, .corp.example,10.1.2.3:80",
         "http=proxy:8000 https=tls-proxy:443", "localhost *.localhost *.corp.example 10.1.2.3 *.10.1.2.3"},
        {"cache", "", "*", "http=cache", "*"},
        {"", "", "", "", ""},
    };
    for (const TCase& c : cases) {
        const TEnvironmentOverride http("http_proxy", QString::fromLatin1(c.HttpProxy));
        const TEnvironmentOverride https("https_proxy", QString::fromLatin1(c.HttpsProxy));
        const TEnvironmentOverride upperHttps("HTTPS_PROXY", QString());
        const TEnvironmentOverride noProxy("no_proxy", QString::fromLatin1(c.NoProxy));
        const TEnvironmentOverride upperNoProxy("NO_PROXY", QString());
        const TDesktopProxy desktop = TDesktopProxy::Read();
        EXPECT_EQ(desktop.ProxyList, QString::fromLatin1(c.ProxyList)) << c.HttpProxy;
        EXPECT_EQ(desktop.BypassList, QString::fromLatin1(c.BypassList)) << c.NoProxy;
    }
}

TEST(InetConnection, ConnectingPutsTheSetupInForce)
{
    TRecordingLogger logger;
    const PureRef<TInetConnection> connection = PureNew<TInetConnection>();
    connection->SetLogger(&logger);
    connection->Setup() = FilledSetup();
    EXPECT_FALSE(connection->IsConnected());
    connection->ConnectToInternet();
    EXPECT_TRUE(connection->IsConnected());
    const TProxyProtocol& http = connection->EffectiveProxy().GetProtocol(TProxyProtocolKind::Http);
    EXPECT_EQ(http.Host, QStringLiteral("proxy1"));
    EXPECT_EQ(http.Password, QStringLiteral("Tajné-heslo"));
    EXPECT_EQ(connection->EffectiveDialUp().ConnectionName, QStringLiteral("Modem \"O2\""));
    EXPECT_TRUE(logger.Lines.contains(QStringLiteral(
        "TInetConnection iInetSetup.Proxy: WindowsSetup=false Proxy=http=http://proxy1:3128 Bypass=*.local <local>")))
        << logger.Lines.join(u'\n').toStdString();

    // A changed setup waits for the next connecting.
    connection->Setup().Proxy.GetProtocol(TProxyProtocolKind::Http).Host = QStringLiteral("proxy2");
    EXPECT_EQ(http.Host, QStringLiteral("proxy1"));
    connection->DisconnectFromInternet();
    EXPECT_FALSE(connection->IsConnected());
    connection->ConnectToInternet();
    EXPECT_EQ(http.Host, QStringLiteral("proxy2"));
    EXPECT_FALSE(logger.Lines.join(u'\n').contains(QStringLiteral("Tajné")));
}

TEST(InetConnection, DesktopSettingsKeepTheStoredCredentials)
{
    const TEnvironmentOverride httpProxy("http_proxy", QStringLiteral("http://desk.example:8081"));
    const TEnvironmentOverride noProxy("no_proxy", QStringLiteral(".corp.example"));
    const PureRef<TInetConnection> connection = PureNew<TInetConnection>();
    connection->Setup() = FilledSetup();
    connection->Setup().Proxy.FromWindows = true;
    connection->ConnectToInternet();
    const TProxySetup& effective = connection->EffectiveProxy();
    const TProxyProtocol& http = effective.GetProtocol(TProxyProtocolKind::Http);
    EXPECT_TRUE(http.Used);
    EXPECT_EQ(http.Host, QStringLiteral("desk.example"));
    EXPECT_EQ(http.Port, 8081);
    EXPECT_EQ(http.UserName, QStringLiteral("novák"));
    EXPECT_EQ(effective.Bypass.Masks, QStringList{QStringLiteral("*.corp.example")});
    EXPECT_TRUE(effective.Bypass.IsBypassed(QStringLiteral("https://epo.corp.example/dpr")));
}

TEST(InetConnection, ProxyLoginAnswers)
{
    struct TCase
    {
        const char* Name;
        bool Accept;
        bool Remember;
        bool WithHandler;
        // The stored entry afterwards.
        bool StoredAuthentication;
        const char* StoredUser;
    };
    const TCase cases[] = {
        {"remembered", true, true, true, true, "nový"},
        {"accepted once", true, false, true, false, ""},
        {"refused", false, true, true, false, ""},
        {"no handler", false, false, false, false, ""},
    };
    for (const TCase& c : cases) {
        const PureRef<TInetConnection> connection = PureNew<TInetConnection>();
        connection->Setup() = FilledSetup();
        connection->ConnectToInternet();
        QString offeredUser;
        const TProxyLoginHandler handler = [&](QString& user, QString& password, bool& accepted, bool& remember) {
            offeredUser = user;
            user = QStringLiteral("nový");
            password = QStringLiteral("jiné");
            accepted = c.Accept;
            remember = c.Remember;
        };
        const bool again = AskProxyLogin(*connection, c.WithHandler ? handler : TProxyLoginHandler());
        EXPECT_EQ(again, c.Accept) << c.Name;
        if (c.WithHandler) {
            EXPECT_EQ(offeredUser, QStringLiteral("novák")) << c.Name;
        }
        const TProxyProtocol& effective = connection->EffectiveProxy().GetProtocol(TProxyProtocolKind::Http);
        EXPECT_EQ(effective.Authentication, c.Accept) << c.Name;
        EXPECT_EQ(effective.UserName, c.Accept ? QStringLiteral("nový") : QStringLiteral("novák")) << c.Name;
        const TProxyProtocol& stored = connection->Setup().Proxy.GetProtocol(TProxyProtocolKind::Http);
        EXPECT_EQ(stored.Authentication, c.StoredAuthentication) << c.Name;
        EXPECT_EQ(stored.UserName, QString::fromUtf8(c.StoredUser)) << c.Name;
        EXPECT_EQ(stored.Password, c.StoredAuthentication ? QStringLiteral("jiné") : QString()) << c.Name;
    }
}
