/*
 * Checks how the stored internet settings become the proxy configuration for the exchange with the
 * office. Each test writes a DokalisSetup.xml into a temporary folder, and BuildProxyRouting
 * reaches it through two global services that the fixture installs: one names the data folder, the
 * other reads the file. Settings that are absent, damaged or unusable must end in the system
 * routing and not in an exception. Credentials must come back decoded and stay out of both the log
 * and the printed configuration.
 */
#include "jmhz/JehlaProxyRouting.h"
#include "channels/inet/TInetSetup.h"
#include "foundation/xml/MsXml.h"
#include "store/AppPaths.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// "Tajné heslo" as the internet settings store it with the default
// proxy-password key.
const QString StoredPassword = QStringLiteral("30F758F48F15FF9841C819C767E57125376E64");
const QString Password = QStringLiteral("Tajné heslo");

// The data folder is the one path these tests supply; the other members return empty strings to
// satisfy the interface.
class TTestPaths : public YAppPaths
{
public:
    explicit TTestPaths(QString dataFolder) : FDataFolder(std::move(dataFolder)) {}
    QString CreateTempFolder() override { return {}; }
    QString GetManualsFolder() const override { return {}; }
    QString GetCertificatesFolder() const override { return {}; }
    QString GetDocumentSetupFile() const override { return {}; }
    QString GetDataFolder() const override { return FDataFolder; }

private:
    QString FDataFolder;
};

// Inserts the given markup as it stands. An empty string leaves InternetSetup without a Proxy
// element, which is the "no proxy settings" case.
QByteArray SetupFile(const QString& proxy)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DokalisSetup><InternetSetup Version=\"1.0\">%1"
                          "</InternetSetup></DokalisSetup>")
        .arg(proxy)
        .toUtf8();
}

QString HttpProxy(const QString& used, const QString& host, const QString& port, const QString& authentication)
{
    // The four values are filled in by one arg call, so a percent sign inside a value is not taken
    // for a further placeholder. Nothing is escaped, which lets the authentication argument be
    // whole markup.
    return QStringLiteral("<Proxy FromWindows=\"no\"><Protocols><Http Used=\"%1\"><Host>%2</Host><Port>%3</Port>%4"
                          "</Http></Protocols></Proxy>")
        .arg(used, host, port, authentication);
}

class JehlaProxyRoutingTest : public ::testing::Test
{
protected:
    // FPaths is built from FFolder, so FFolder has to stay declared before it.
    JehlaProxyRoutingTest() : FPaths(FFolder.Path())
    {
        AppPathsService.Set(&FPaths);
        // Reads the file as it stands, like the shell's reader, and records
        // each folder it is asked for.
        JehlaSetupFileService.Set([this](const QString& folder) {
            Folders.append(folder);
            TXmlDocument document = GlobalMsXml().CreateDocument();
            if (!document.Load(folder + QStringLiteral("/DokalisSetup.xml")))
                throw EConvertError(QStringLiteral("The settings file cannot be read."));
            return document;
        });
    }
    ~JehlaProxyRoutingTest() override
    {
        // The services hold a lambda that captures this and a pointer to FPaths. Both are
        // withdrawn here, before the members are destroyed, so that later tests do not reach a
        // dead fixture.
        JehlaSetupFileService.Set({});
        AppPathsService.Set(nullptr);
    }

    void Write(const QByteArray& content)
    {
        // Opening with WriteOnly truncates the file, so each call replaces the earlier settings.
        // The content is flushed when the local file object is destroyed, that is, before the
        // caller goes on to read it.
        QFile file(FFolder.File(QStringLiteral("DokalisSetup.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QStringList Folders;

private:
    TestFolder FFolder;
    TTestPaths FPaths;
};

TEST_F(JehlaProxyRoutingTest, SettingsFilesGiveTheirRouting)
{
    struct TCase
    {
        const char* Name;
        QByteArray File;
        const char* Routing;
        QString Host;
        int Port;
    };
    // Spaces around host and port are dropped, so " 3128 " gives 3128. A port such as "abc"
    // discards the custom routing altogether, not just the port. Host and Port are compared for
    // the custom routing alone; in the other rows they are fillers.
    const TCase cases[] = {
        {"custom", SetupFile(HttpProxy("yes", " proxy ", " 3128 ", "")), "TProxyCustomRouting", "proxy", 3128},
        {"direct", SetupFile(HttpProxy("no", "proxy", "3128", "")), "TProxyDirectRouting", {}, 0},
        {"from the desktop", SetupFile(QStringLiteral("<Proxy FromWindows=\"yes\"/>")), "TProxySystemRouting", {}, 0},
        {"no proxy settings", SetupFile(QString()), "TProxySystemRouting", {}, 0},
        {"port no number", SetupFile(HttpProxy("yes", "proxy", "abc", "")), "TProxySystemRouting", {}, 0},
        {"damaged file", QByteArray("<DokalisSetup><InternetSetup>"), "TProxySystemRouting", {}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Write(c.File);
        const PureRef<YProxyConfig> config = BuildProxyRouting();
        ASSERT_TRUE(config);
        EXPECT_EQ(config->GetRouting()->ClassName(), QString::fromLatin1(c.Routing));
        EXPECT_FALSE(config->GetAuthorization());
        if (const PureRef<YProxyCustomRouting> custom = config->GetRouting()->TryAs<YProxyCustomRouting>()) {
            EXPECT_EQ(custom->GetHost(), c.Host);
            EXPECT_EQ(custom->GetPort(), c.Port);
        }
    }
}

TEST_F(JehlaProxyRoutingTest, AMissingFileOrReaderGivesTheSystemRouting)
{
    // Nothing has been written yet, so the reader throws and the default routing results. The
    // single recorded folder shows that the reader really was asked, and asked once.
    EXPECT_EQ(BuildProxyRouting()->GetRouting()->ClassName(), QStringLiteral("TProxySystemRouting"));
    EXPECT_EQ(Folders.size(), 1);
    JehlaSetupFileService.Set({});
    // A file that would give a custom routing with a reader installed, so the system routing below
    // can come from nothing but the missing reader.
    Write(SetupFile(HttpProxy("yes", "proxy", "3128", "")));
    const PureRef<YProxyConfig> config = BuildProxyRouting();
    EXPECT_EQ(config->GetRouting()->ClassName(), QStringLiteral("TProxySystemRouting"));
    EXPECT_FALSE(config->GetAuthorization());
}

TEST_F(JehlaProxyRoutingTest, StoredCredentialsAreReadAndNeverLogged)
{
    // Has to exist before the routing is built, and listens at Trace so that even the most
    // detailed lines are searched for the password.
    const TLogCapture log(ProxyLog(), TPureLogLevel::Trace);
    Write(SetupFile(
        HttpProxy("yes", "proxy", "3128",
                  QStringLiteral("<Authentication Used=\"yes\"><UserName> novak </UserName><Password> %1 </Password>"
                                 "</Authentication>")
                      .arg(StoredPassword))));
    const PureRef<YProxyConfig> config = BuildProxyRouting();
    ASSERT_TRUE(config->GetAuthorization());
    EXPECT_EQ(config->GetAuthorization()->GetUserName(), QStringLiteral("novak"));
    EXPECT_EQ(config->GetAuthorization()->GetPassword(), Password);
    EXPECT_FALSE(config->ToString().contains(Password));
    // Without this check the loop below would also pass if nothing had been logged.
    EXPECT_FALSE(log.Lines().isEmpty());
    for (const QString& line : log.Lines())
        EXPECT_FALSE(line.contains(Password)) << line.toStdString();

    // What the internet settings write themselves reads back the same way.
    TInetSetup inetSetup;
    inetSetup.Proxy.FromWindows = false;
    TProxyProtocol& http = inetSetup.Proxy.GetProtocol(TProxyProtocolKind::Http);
    http.Used = true;
    http.Host = QStringLiteral("proxy.example");
    http.Port = 8080;
    http.Authentication = true;
    http.UserName = QStringLiteral("dvorak");
    // Contains markup characters and accented letters, so saving and reading must preserve both
    // through the password encoding and the XML.
    http.Password = QStringLiteral("Jiné <heslo> & více");
    TXmlDocument written = GlobalMsXml().CreateDocument();
    TXmlNode root = written.CreateElement(QStringLiteral("DokalisSetup"));
    written.AsNode().AppendChild(root);
    inetSetup.SaveToXml(root);
    Write(written.SaveToBytes());
    const PureRef<YProxyConfig> saved = BuildProxyRouting();
    EXPECT_EQ(saved->GetRouting()->As<YProxyCustomRouting>()->GetHost(), QStringLiteral("proxy.example"));
    ASSERT_TRUE(saved->GetAuthorization());
    EXPECT_EQ(saved->GetAuthorization()->GetUserName(), QStringLiteral("dvorak"));
    EXPECT_EQ(saved->GetAuthorization()->GetPassword(), http.Password);

    // A password that does not decode makes the whole routing the default.
    Write(SetupFile(HttpProxy("yes", "proxy", "3128",
                              QStringLiteral("<Authentication Used=\"yes\"><UserName>novak</UserName>"
                                             "<Password>00000000FF</Password></Authentication>"))));
    EXPECT_EQ(BuildProxyRouting()->GetRouting()->ClassName(), QStringLiteral("TProxySystemRouting"));
}

} // namespace
