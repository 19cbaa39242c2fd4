/*
 * Drives the HTTPS client against servers and proxies on the local machine and compares what both
 * ends saw. A test starts a peer whose handler gives the answer, sends a POST through the client
 * of the fixture, then reads the result and errors from the client and the recorded requests or
 * tunnels from the peer. The trusted authorities are shared by the whole process, so a test that
 * changes them has to set them back. GoogleTest makes a new fixture, and so a new client, for each
 * test, but the cases looped inside one test share it and inherit its settings.
 */
#include "channels/http/TSnHttpClient.h"
#include "channels/http/TrustedRoots.h"
#include "channels/inet/TInetConnection.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/object/Exception.h"
#include "tests/support/TestHttpsPeer.h"
#include "tests/support/TestPki.h"
#include "tests/support/TestProxyPeer.h"
#include "tests/support/RecordingLogger.h"

#include <QCryptographicHash>
#include <QTcpServer>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// Nothing but the progress callback of one test throws this type, so catching it proves that the
// exception came through the client unchanged.
PURE_EXCEPTION(ETestAbort, Exception)

const QString ProxyUser = QStringLiteral("proxy-uživatel");
// Distinctive enough that finding it in the log can mean nothing but a leak.
const QString ProxyPassword = QStringLiteral("Proxy-heslo-7");

// The type is text/xml for each answer, which the log test expects to find beside the size of the
// body.
TTestHttpReply Answer(int status, const QByteArray& reason, const QByteArray& body = "answer")
{
    TTestHttpReply reply;
    reply.Status = status;
    reply.Reason = reason;
    reply.Body = body;
    reply.Headers.emplaceBack("Content-Type", "text/xml");
    return reply;
}

// With no arguments it answers 200 to everything, under a certificate the fixture trusts and with
// current TLS versions, so a test names just what it wants to be different.
class TTestServer : public TTestHttpsPeer
{
public:
    explicit TTestServer(TTestHttpHandler handler = [](const TTestHttpRequest&) { return Answer(200, "OK"); },
                         const TTestIdentity& identity = TTestPki::Instance().TlsServer(),
                         TTestTlsVersions versions = TTestTlsVersions::Current)
        : TTestHttpsPeer(identity.CertificateFile, identity.KeyFile, std::move(handler), versions)
    {
    }
};

// A connection whose stored and effective setup use the proxy peer.
PureRef<TInetConnection> ProxyConnection(quint16 proxyPort, bool authentication, const QString& password)
{
    const PureRef<TInetConnection> connection = PureNew<TInetConnection>();
    TProxySetup& proxy = connection->Setup().Proxy;
    proxy.FromWindows = false;
    // The entry for Http also serves the HTTPS requests of these tests, which pass through it as
    // tunnels.
    TProxyProtocol& http = proxy.GetProtocol(TProxyProtocolKind::Http);
    http.Used = true;
    http.Host = QStringLiteral("127.0.0.1");
    http.Port = proxyPort;
    // Name and password are filled in even when this is false, so that a test can see they are not
    // sent then.
    http.Authentication = authentication;
    http.UserName = ProxyUser;
    http.Password = password;
    return connection;
}

class HttpClient : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite and not before each, so trust changed inside a
    // test stays changed for the following ones.
    static void SetUpTestSuite()
    {
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
    }
    // An empty name goes back to the authorities of the system.
    static void TearDownTestSuite() { SetTrustedRootsFile(QString()); }

    TSnHttpClient Client;
};

} // namespace

TEST_F(HttpClient, PostsOverVerifiedHttps)
{
    TTestServer server([](const TTestHttpRequest&) {
        TTestHttpReply reply = Answer(200, "OK", QByteArray(3000, 'r'));
        reply.Headers.emplaceBack("X-Answer", "yes");
        return reply;
    });
    QList<std::tuple<bool, qint64, qint64>> progress;
    // The callback holds a reference to the local list, while the client belongs to the fixture
    // and outlives it. No request may follow once the test body has ended.
    Client.OnProgress = [&progress](bool download, qint64 maximum, qint64 position) {
        progress.append({download, maximum, position});
    };
    Client.MimeType = QStringLiteral("application/octet-stream");
    Client.Body = QByteArray(2000, 'x');
    ASSERT_TRUE(Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/dpr/epo_podani"))))
        << Client.SocketError().Text.toStdString() << Client.SslError().Text.toStdString();
    EXPECT_EQ(Client.ResultCode(), 200);
    EXPECT_EQ(Client.ResultString(), QStringLiteral("OK"));
    EXPECT_EQ(Client.Document(), QByteArray(3000, 'r'));
    EXPECT_TRUE(Client.Headers().contains("X-Answer: yes"));

    const QList<TTestHttpRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Target, "/dpr/epo_podani");
    EXPECT_EQ(requests[0].Body, QByteArray(2000, 'x'));
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/octet-stream");
    // These two headers are sent just on request, through Status100 and KeepAlive; a test further
    // down turns them on.
    EXPECT_FALSE(requests[0].HasHeader("Expect"));
    EXPECT_FALSE(requests[0].HasHeader("Connection"));
    EXPECT_EQ(requests[0].Header("User-Agent"), "Dokalis");

    QList<std::tuple<bool, qint64, qint64>> uploads;
    QList<std::tuple<bool, qint64, qint64>> downloads;
    // Divides the steps by direction. Only the last of each is compared, because how many there
    // are depends on the pieces in which the data travels.
    for (const auto& step : progress)
        (std::get<0>(step) ? downloads : uploads).append(step);
    ASSERT_FALSE(uploads.isEmpty());
    EXPECT_EQ(uploads.last(), std::make_tuple(false, qint64(2000), qint64(2000)));
    ASSERT_FALSE(downloads.isEmpty());
    EXPECT_EQ(downloads.last(), std::make_tuple(true, qint64(3000), qint64(3000)));
    EXPECT_EQ(Client.UploadedBytes(), 2000);
    EXPECT_EQ(Client.DownloadedBytes(), 3000);
}

TEST_F(HttpClient, AnswersAreReadAsTheyCome)
{
    struct TCase
    {
        int Status;
        QByteArray Reason;
        QByteArray Body;
    };
    // The reason is taken as sent: an empty one stays empty, with no standard phrase for 500 put
    // in its place, and a Czech one is kept. Bodies are delivered with error statuses too.
    const TCase cases[] = {
        {500, "", "<Chyby/>"},
        {500, "Internal Server Error", "x"},
        {302, "Found", ""},
        {200, "OK", ""},
        {404, "Nenalezeno", "nic"},
    };
    for (const TCase& c : cases) {
        TTestServer server([&c](const TTestHttpRequest&) {
            TTestHttpReply reply = Answer(c.Status, c.Reason, c.Body);
            // Sent with each status, so that the 302 case has somewhere to go. A client that
            // followed it would not end with 302 as its result.
            reply.Headers.emplaceBack("Location", "https://127.0.0.1:1/elsewhere");
            return reply;
        });
        // True for 500 and 404 as well: the return value tells that an answer was read, and
        // judging its status is left to the caller.
        EXPECT_TRUE(Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/"))));
        EXPECT_EQ(Client.ResultCode(), c.Status);
        EXPECT_EQ(Client.ResultString(), QString::fromLatin1(c.Reason)) << c.Status;
        // The client is reused, so the empty bodies also show that the document of the previous
        // answer does not linger.
        EXPECT_EQ(Client.Document(), c.Body);
        EXPECT_TRUE(Client.Headers().contains("Location: https://127.0.0.1:1/elsewhere"));
        // Redirects are the channels' to judge.
        EXPECT_EQ(server.Requests().size(), 1);
    }
}

TEST_F(HttpClient, HandshakeAndConnectionHeadersOnRequest)
{
    TTestServer server;
    Client.Status100 = true;
    Client.KeepAlive = false;
    Client.UserAgent = QStringLiteral("Agent/1");
    Client.Body = "body";
    ASSERT_TRUE(Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/"))));
    // The result has to be the final status; an interim 100 that comes before it must not be
    // reported.
    EXPECT_EQ(Client.ResultCode(), 200);
    const TTestHttpRequest request = server.Requests().value(0);
    EXPECT_EQ(request.Header("Expect"), "100-continue");
    EXPECT_EQ(request.Header("Connection"), "close");
    EXPECT_EQ(request.Header("User-Agent"), "Agent/1");
    // With Expect the body may wait for the consent of the server, but it still has to arrive
    // whole.
    EXPECT_EQ(request.Body, "body");
}

TEST_F(HttpClient, UntrustedPeersFailAsTlsErrors)
{
    TTestPki& pki = TTestPki::Instance();
    struct TCase
    {
        const char* Name;
        // A reference is enough, since the identities belong to the shared TTestPki instance.
        const TTestIdentity& Identity;
        TTestTlsVersions Versions;
        // Empty for the system's authorities.
        QString Roots;
    };
    // Each row breaks one thing and keeps the rest in order: the issuer, the host name, the
    // protocol version and, in the last one, the list of authorities by which a good certificate
    // is judged.
    const TCase cases[] = {
        {"self-signed", pki.UntrustedTlsServer(), TTestTlsVersions::Current, pki.Ca().CertificateFile},
        {"other host", pki.TlsServerOfOtherHost(), TTestTlsVersions::Current, pki.Ca().CertificateFile},
        {"TLS 1.1 only", pki.TlsServer(), TTestTlsVersions::OnlyTls11, pki.Ca().CertificateFile},
        {"not among the system's authorities", pki.TlsServer(), TTestTlsVersions::Current, QString()},
    };
    for (const TCase& c : cases) {
        SetTrustedRootsFile(c.Roots);
        TTestServer server([](const TTestHttpRequest&) { return Answer(200, "OK"); }, c.Identity, c.Versions);
        EXPECT_FALSE(Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/")))) << c.Name;
        EXPECT_NE(Client.SslError().Code, 0) << c.Name;
        EXPECT_FALSE(Client.SslError().Text.isEmpty()) << c.Name;
        // A failed handshake is reported on the TLS side alone, so callers can tell an untrusted
        // peer from a broken connection.
        EXPECT_EQ(Client.SocketError().Code, 0) << c.Name << " " << Client.SocketError().Text.toStdString();
        EXPECT_EQ(Client.ResultCode(), 0) << c.Name;
        // The peer must be verified before anything is sent, so no request may have reached the
        // server.
        EXPECT_TRUE(server.Requests().isEmpty()) << c.Name;
    }
    // The last case left the authorities of the system in force, and the suite sets its own just
    // once, so the tests that follow would fail without this.
    SetTrustedRootsFile(pki.Ca().CertificateFile);
}

TEST_F(HttpClient, TransportFailuresCarryTheSystemsNumbers)
{
    quint16 closedPort = 0;
    {
        // Finds a free port and gives it up again at the end of the block. Without the block the
        // probe would still be listening and the connection would not be refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    EXPECT_FALSE(Client.HTTPMethod(QStringLiteral("POST"),
                                   QStringLiteral("https://127.0.0.1:%1/").arg(closedPort)));
    EXPECT_EQ(Client.SocketError().Code, ECONNREFUSED);
    EXPECT_FALSE(Client.SocketError().Text.isEmpty());
    EXPECT_EQ(Client.SslError().Code, 0);

    TTestServer stalled([](const TTestHttpRequest&) {
        TTestHttpReply reply;
        reply.Stall = true;
        return reply;
    });
    Client.Timeout = 1500;
    EXPECT_FALSE(Client.HTTPMethod(QStringLiteral("POST"), stalled.Url(QStringLiteral("/"))));
    // The timeout has a fixed number of its own, whereas the refusal above is compared with the
    // errno constant of the platform.
    EXPECT_EQ(Client.SocketError().Code, 10060);
    EXPECT_EQ(Client.ResultCode(), 0);

    // Only HTTPS leaves the program.
    TTestServer server;
    // The port belongs to a server that is really running, so the empty list of requests below
    // shows that the scheme was refused and not that nobody listened.
    EXPECT_FALSE(Client.HTTPMethod(QStringLiteral("POST"), QStringLiteral("http://127.0.0.1:%1/").arg(server.Port())));
    EXPECT_NE(Client.SocketError().Code, 0);
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(HttpClient, WhatTheProgressRaisesEndsTheRequest)
{
    TTestServer server;
    Client.Body = QByteArray(5000, 'x');
    // Throws at the first report of progress. The exception has to leave HTTPMethod with its type
    // intact, so that the caller can recognise a cancelled request.
    Client.OnProgress = [](bool, qint64, qint64) { throw ETestAbort(QStringLiteral("Přerušeno uživatelem")); };
    EXPECT_THROW(Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/"))), ETestAbort);

    // A request started from inside a running one is refused.
    Client.OnProgress = [this, &server](bool, qint64, qint64) {
        // Uses the very client that is just sending. The refusal is raised inside the callback and
        // leaves the outer request the same way as the abort above.
        Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/again")));
    };
    EXPECT_THROW(Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/"))), EPureError);

    // Has to go first, or the next request would start another one from inside itself again. That
    // it then succeeds shows that a request ended by an exception does not leave the client marked
    // as busy.
    Client.OnProgress = nullptr;
    EXPECT_TRUE(Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/"))));
    EXPECT_EQ(Client.ResultCode(), 200);
    for (const TTestHttpRequest& request : server.Requests())
        EXPECT_NE(request.Target, "/again");
}

TEST_F(HttpClient, AnAnswerBeyondTheLimitEndsTheRequest)
{
    TTestServer server([](const TTestHttpRequest&) { return Answer(200, "OK", QByteArray(300000, 'r')); });
    // The limit is inclusive: an answer of exactly 300000 bytes is still read, and with a limit of
    // 299999 the same one is a single byte too long.
    Client.MaxAnswerSize = 300000;
    ASSERT_TRUE(Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/"))));
    EXPECT_EQ(Client.Document().size(), 300000);

    Client.MaxAnswerSize = 299999;
    try {
        Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/")));
        ADD_FAILURE() << "an answer over the limit was read";
    } catch (const EDisplaingException& e) {
        EXPECT_TRUE(e.FriendlyText().contains(QStringLiteral("Odpověď serveru je příliš velká."))) << e.FriendlyText().toStdString();
    }
    // A part of the answer may remain after the failure, but no more than the limit allows.
    EXPECT_LE(Client.Document().size(), 299999);
}

TEST_F(HttpClient, LogKeepsNoBodyAndNoCredentials)
{
    // Demands a login, so that the request really carries credentials which the log could give
    // away.
    TTestProxyPeer proxy(ProxyUser, ProxyPassword);
    const PureRef<TInetConnection> connection = ProxyConnection(proxy.Port(), true, ProxyPassword);
    const QByteArray filing = "<Pisemnost><DPHDP3 c_ufo=\"451\" dic=\"CZ12345678\"/></Pisemnost>";
    TTestServer server([](const TTestHttpRequest&) { return Answer(200, "OK", "<Potvrzeni Heslo=\"tajne-heslo\"/>"); });
    TRecordingLogger logger;
    // The client gets plain pointers to the logger and the connection. Both are local and end
    // before the client does, so it must not send anything after this test body.
    Client.Logger = &logger;
    Client.Connection = connection.get();
    Client.MimeType = QStringLiteral("application/octet-stream");
    Client.Body = filing;
    ASSERT_TRUE(Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/dpr/epo_podani"))));
    ASSERT_EQ(Client.ResultCode(), 200);

    const QString log = logger.All();
    EXPECT_TRUE(log.contains(QStringLiteral("Request start (logged data flows: Upload, Download)")));
    EXPECT_TRUE(log.contains(QStringLiteral("POST /dpr/epo_podani HTTP/1.1"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("HTTP/1.1 200 OK")));
    EXPECT_TRUE(log.contains(QStringLiteral("Proxy-Authorization: ***")));
    // Computed here from the same bytes. The log identifies a body by size and hash, so it can be
    // matched with a filing without holding its contents.
    const QString sentHash = QString::fromLatin1(QCryptographicHash::hash(filing, QCryptographicHash::Sha256).toHex());
    EXPECT_TRUE(log.contains(QStringLiteral("Send body: %1 bytes, type \"application/octet-stream\", SHA-256 %2")
                                 .arg(filing.size())
                                 .arg(sentHash)))
        << log.toStdString();
    // The 32 bytes are the whole answer of the handler above, the Potvrzeni element with its
    // attribute.
    EXPECT_TRUE(log.contains(QStringLiteral("Recv body: 32 bytes, type \"text/xml\"")));
    // The last entry is the login in the form the Basic scheme sends it. Base64 is easily turned
    // back, so it counts as a leak just as the plain password does.
    for (const QString& secret : {QStringLiteral("Pisemnost"), QStringLiteral("CZ12345678"),
                                  QStringLiteral("tajne-heslo"), ProxyPassword,
                                  QString::fromLatin1((ProxyUser + u':' + ProxyPassword).toUtf8().toBase64())})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
}

TEST_F(HttpClient, ProxyLoginOnRefusal)
{
    struct TCase
    {
        const char* Name;
        bool Accept;
        bool Remember;
        int Result;
        bool StoredAuthentication;
    };
    // StoredAuthentication says what the setup holds afterwards: only a login that was both
    // accepted and remembered may stay in it.
    const TCase cases[] = {
        {"accepted and remembered", true, true, 200, true},
        {"accepted once", true, false, 200, false},
        {"refused", false, false, 407, false},
    };
    for (const TCase& c : cases) {
        TTestProxyPeer proxy(ProxyUser, ProxyPassword);
        TTestServer server;
        // Starts with an outdated password, so the first tunnel of each case is refused and the
        // login has to be asked for.
        const PureRef<TInetConnection> connection = ProxyConnection(proxy.Port(), true, QStringLiteral("staré"));
        Client.Connection = connection.get();
        // Fills in the right password even when the dialog is refused, which shows that a password
        // from a dialog that was not accepted is ignored.
        const TProxyLoginHandler login = [&c](QString&, QString& password, bool& accepted, bool& remember) {
            password = ProxyPassword;
            accepted = c.Accept;
            remember = c.Remember;
        };
        // Repeats while the proxy answers 407 and a login is given. With an accepted one the
        // second request gets 200 and the loop ends on the code; with a refused one AskProxyLogin
        // returns false after the first. There is no counter, so the handler has to give a login
        // the proxy takes.
        while (Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/"))) &&
               Client.ResultCode() == 407 && AskProxyLogin(*connection, login)) {
        }
        EXPECT_EQ(Client.ResultCode(), c.Result) << c.Name;
        if (c.Result == 407) {
            EXPECT_EQ(Client.ResultString(), QStringLiteral("Proxy Authentication Required"));
        }
        // The 407 comes from the proxy, so the server behind it sees no request in the refused
        // case.
        EXPECT_EQ(server.Requests().size(), c.Result == 200 ? 1 : 0) << c.Name;
        const TProxyProtocol& stored = connection->Setup().Proxy.GetProtocol(TProxyProtocolKind::Http);
        // The setup began with authentication turned on. Unless the new login is remembered, the
        // stored entry ends with it off and with no password, so the outdated one is not tried
        // again, although an accepted login still serves the repeated request.
        EXPECT_EQ(stored.Authentication, c.StoredAuthentication) << c.Name;
        EXPECT_EQ(stored.Password, c.StoredAuthentication ? ProxyPassword : QString()) << c.Name;
        const QList<TTestProxyPeer::TTunnelRequest> tunnels = proxy.Tunnels();
        // One tunnel for the outdated login and, if a new one was given, a second for the repeated
        // request.
        ASSERT_EQ(tunnels.size(), c.Accept ? 2 : 1) << c.Name;
        EXPECT_FALSE(tunnels.first().Granted);
        EXPECT_EQ(tunnels.last().Granted, c.Accept);
    }
}

TEST_F(HttpClient, ProxyEntryDecidesTheWay)
{
    TTestServer server;
    struct TCase
    {
        const char* Name;
        bool Authentication;
        QStringList Bypass;
        // Empty when the request goes direct.
        QByteArray Authorization;
        // Needed beside Authorization, which is empty both for the direct way and for a proxy used
        // without a login.
        bool ThroughProxy;
    };
    // Name and password are joined by a colon and encoded as UTF-8 before Base64. The ž in the
    // name makes this matter, as Latin-1 has no such letter.
    const QByteArray basic = "Basic " + (ProxyUser + u':' + ProxyPassword).toUtf8().toBase64();
    const TCase cases[] = {
        {"with authentication", true, {}, basic, true},
        {"without authentication", false, {}, QByteArray(), true},
        {"bypassed", true, {QStringLiteral("127.0.0.*")}, QByteArray(), false},
    };
    for (const TCase& c : cases) {
        // Created without credentials and so grants the tunnel in both proxy cases; what the
        // client sent is judged from the record instead.
        TTestProxyPeer proxy;
        const PureRef<TInetConnection> connection = ProxyConnection(proxy.Port(), c.Authentication, ProxyPassword);
        // The mask covers the loopback address of the server, so in the bypassed case the proxy
        // must see no tunnel although its entry is filled in.
        connection->Setup().Proxy.Bypass.Masks = c.Bypass;
        Client.Connection = connection.get();
        ASSERT_TRUE(Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/")))) << c.Name;
        EXPECT_TRUE(connection->IsConnected());
        EXPECT_EQ(Client.ResultCode(), 200) << c.Name;
        const QList<TTestProxyPeer::TTunnelRequest> tunnels = proxy.Tunnels();
        ASSERT_EQ(tunnels.size(), c.ThroughProxy ? 1 : 0) << c.Name;
        if (c.ThroughProxy) {
            // The proxy is told just the host and port of the server, while the path travels
            // inside the encrypted tunnel.
            EXPECT_EQ(tunnels[0].Target, "127.0.0.1:" + QByteArray::number(server.Port()));
            EXPECT_EQ(tunnels[0].Authorization, c.Authorization) << c.Name;
        }
    }

    // Without a connection the client's own setting counts.
    TTestProxyPeer proxy;
    // The last connection was local to the loop and is gone, so the pointer has to be cleared
    // before the client is used again.
    Client.Connection = nullptr;
    Client.ProxyHost = QStringLiteral("127.0.0.1");
    Client.ProxyPort = QString::number(proxy.Port());
    ASSERT_TRUE(Client.HTTPMethod(QStringLiteral("POST"), server.Url(QStringLiteral("/"))));
    // Counts on a proxy made after the loop, so the one tunnel can come from nothing but this last
    // request.
    EXPECT_EQ(proxy.Tunnels().size(), 1);
}
