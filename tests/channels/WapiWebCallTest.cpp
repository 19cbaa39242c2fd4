/*
 * Runs TWapiWebCall against a local TLS server and checks which outcome each kind of answer or
 * failure turns into. A test builds a request with Request, and Call executes it over a transport
 * with a short stall limit, then lets the resulting outcome visit a TRecordingVisitor. The test
 * server picks its canned reply from the request path alone, so a path such as "/short" or
 * "/hop/11" names the situation under test. The fixture registers the test authority as root
 * before the first test runs, which the successful calls depend on. Other tests look at what the
 * server received or what was written to the log.
 */
#include "channels/http/TrustedRoots.h"
#include "channels/wapi/TWapiWebCall.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFaultPeer.h"
#include "tests/support/TestPki.h"

#include <QTcpServer>
#include <cerrno>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Records the one visit and Complete; gives a result of its own.
class TRecordingVisitor : public TPureObject, public virtual YWapiOutcomeVisitor
{
    PURE_CLASS(TRecordingVisitor, TPureObject, YWapiOutcomeVisitor)
public:
    // Holds the name of the visited outcome first and the "Complete:" entry after it, so comparing
    // the whole list also proves that nothing was visited twice.
    QStringList Calls;
    // Stays null after outcomes that are visited without a response, such as a timeout or a
    // cancelled call.
    PureRef<YWapiResponse> Response;
    QString ExceptionName;
    QString ErrorMessage;
    int ErrorNumber = 0;

    void VisitSuccessHttpResponse(YWapiResponse* r, YWapiRequest*, YPureStringList*, PureRef<YPureObject>&) override
    {
        Visit(QStringLiteral("SuccessHttpResponse"), r);
    }
    void VisitCallCanceled(YWapiRequest*, YPureStringList*, PureRef<YPureObject>&) override
    {
        Visit(QStringLiteral("CallCanceled"));
    }
    void VisitHttpAuthorizationError(YWapiResponse* r, YWapiRequest*, YPureStringList*, PureRef<YPureObject>&) override
    {
        Visit(QStringLiteral("HttpAuthorizationError"), r);
    }
    void VisitProxyAuthorizationError(YWapiResponse* r, YWapiRequest*, YPureStringList*, PureRef<YPureObject>&) override
    {
        Visit(QStringLiteral("ProxyAuthorizationError"), r);
    }
    void VisitHttpError(YWapiResponse* r, YWapiRequest*, YPureStringList*, PureRef<YPureObject>&) override
    {
        Visit(QStringLiteral("HttpError"), r);
    }
    void VisitContentLengthMismatch(YWapiResponse* r, YWapiRequest*, YPureStringList*, PureRef<YPureObject>&) override
    {
        Visit(QStringLiteral("ContentLengthMismatch"), r);
    }
    void VisitRedirectLimitExceededError(YWapiRequest*, YPureStringList*, PureRef<YPureObject>&) override
    {
        Visit(QStringLiteral("RedirectLimitExceededError"));
    }
    void VisitSslError(const QString& name, const QString& message, YWapiRequest*, YPureStringList*,
                       PureRef<YPureObject>& result) override
    {
        Visit(QStringLiteral("SslError"));
        ExceptionName = name;
        ErrorMessage = message;
        // This is the one visit that sets a result. Complete must then receive it and record
        // "Complete:visited", while after the other visits it records "Complete:nil".
        result = PureNew<TPureString>(QStringLiteral("visited"));
    }
    void VisitSocketError(int number, const QString& message, YWapiRequest*, YPureStringList*,
                          PureRef<YPureObject>&) override
    {
        Visit(QStringLiteral("SocketError"));
        ErrorNumber = number;
        ErrorMessage = message;
    }
    void VisitTimeoutError(YWapiRequest*, YPureStringList*, PureRef<YPureObject>&) override
    {
        Visit(QStringLiteral("TimeoutError"));
    }
    void VisitLoadLibraryError(YWapiRequest*, YPureStringList*, PureRef<YPureObject>&) override
    {
        Visit(QStringLiteral("LoadLibraryError"));
    }
    void VisitGeneralError(const QString& name, const QString& message, YWapiRequest*, YPureStringList*,
                           PureRef<YPureObject>&) override
    {
        Visit(QStringLiteral("GeneralError"));
        ExceptionName = name;
        ErrorMessage = message;
    }
    PureRef<YPureObject> Complete(YPureObject* result, YWapiRequest*, YPureStringList*) override
    {
        // The incoming result is recorded as text, with "nil" for a null one, so a test can tell
        // whether the value set in the visit got this far.
        Calls.append(QStringLiteral("Complete:") + (result ? StringBoxText(result) : QStringLiteral("nil")));
        // Differs from the "visited" text on purpose: a caller that ends up with "final" has the
        // return value of Complete and not the one left by the visit.
        return PureNew<TPureString>(QStringLiteral("final"));
    }

private:
    // Each visit ends up here. The default null replaces any response held before, so Response
    // belongs to the latest visit.
    void Visit(const QString& name, YWapiResponse* response = nullptr)
    {
        Calls.append(name);
        Response = PureRef<YWapiResponse>(response);
    }
};

// Builds a complete reply whose Content-Length is computed from the body, so it matches by
// construction; replies that need a wrong length are written out by hand in FaultAnswer. Each line
// in extraHeaders must end with its own CRLF, because the blank line that closes the headers
// follows directly.
QByteArray Answer(int status, const QByteArray& reason, const QByteArray& body,
                  const QByteArray& extraHeaders = QByteArray())
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

// The explicit zero length tells the client that no body follows, so it need not wait for one
// before going to the new location.
QByteArray Redirect(const QByteArray& location)
{
    return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n";
}

// Paths of the fault peer: each answer it knows.
TTestRawReply FaultAnswer(const TTestHttpRequest& request)
{
    const QByteArray path = request.Target;
    const QByteArray port = request.Header("Host").split(':').value(1);
    if (path == "/ok")
        return {Answer(200, "OK", "<ok/>", "Content-Type: text/xml; charset=utf-8\r\n")};
    if (path == "/big")
        return {Answer(200, "OK", QByteArray(200000, 'b'))};
    if (path == "/401")
        return {Answer(401, "Unauthorized", "who?", "WWW-Authenticate: Basic realm=\"x\"\r\n")};
    if (path == "/407")
        return {Answer(407, "Proxy Authentication Required", "proxy?")};
    if (path == "/404")
        return {Answer(404, "Not Found", "missing")};
    if (path == "/500")
        return {Answer(500, "Internal Server Error", "broken")};
    // Announces 100 bytes and carries 60. The client must report the mismatch and still hand over
    // the 60 bytes it got.
    if (path == "/short")
        return {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + QByteArray(60, 's'), false, true};
    // A 204 answer has no body by the HTTP standard, whatever its Content-Length says. The 10
    // announced here must therefore not count as a mismatch.
    if (path == "/204")
        return {"HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n"};
    // Two chunks of 5 and 6 bytes, "hello" and " world", closed by the zero chunk. The client must
    // join them into the 11 bytes of "hello world".
    if (path == "/chunked")
        return {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n"};
    // The reply holds no bytes, so the call can end only through the client's own stall limit.
    if (path == "/stall")
        return {{}, true};
    // The number in the path is the count of redirects still to come: "/hop/2" leads to "/hop/1",
    // then to "/hop/0", which answers 200. So "/hop/10" takes ten redirects and "/hop/11" eleven,
    // one on each side of the limit.
    if (path.startsWith("/hop/")) {
        const int left = path.mid(5).toInt();
        return {left > 0 ? Redirect("/hop/" + QByteArray::number(left - 1)) : Answer(200, "OK", "arrived")};
    }
    // Leads to the same server and port under another host name. That makes it a different origin,
    // while the second request still lands in this server's own list.
    if (path == "/elsewhere")
        return {Redirect("https://localhost:" + port + "/ok")};
    // Leads from https to plain http, which the client has to refuse with a GeneralError instead
    // of following.
    if (path == "/downgrade")
        return {Redirect("http://127.0.0.1:" + port + "/ok")};
    // A mistyped path in a test shows up as an HttpError with status 400 and not as a hanging
    // call.
    return {Answer(400, "Bad Request", "unknown path")};
}

class TFaultServer : public TTestFaultPeer
{
public:
    // The defaults give a server that the client accepts. A test passes another identity or TLS
    // version to make the handshake fail.
    explicit TFaultServer(const TTestIdentity& identity = TTestPki::Instance().TlsServer(),
                          TTestTlsVersions versions = TTestTlsVersions::Current)
        : TTestFaultPeer(FaultAnswer,
                         identity.CertificateFile, identity.KeyFile, versions)
    {
    }
};

TWapiTransport QuickTransport()
{
    TWapiTransport transport = TWapiTransport::Configured();
    // One second keeps the "/stall" case short. The rest of the transport stays as configured.
    transport.StallSeconds = 1;
    return transport;
}

// Each request carries the four bytes "body", whatever its method; the header test and the log
// test rely on that content.
PureRef<YWapiRequest> Request(const QString& url, TWapiMethod method = TWapiMethod::Get)
{
    const PureRef<TWapiConfig> config = PureNew<TWapiConfig>();
    // Direct routing is set explicitly, so the calls to the local server don't go through a proxy.
    config->SetProxy(PureNew<TProxyConfig>(PureNew<TProxyDirectRouting>().get(), nullptr).get());
    return TWapiRequest::New(method, url, PureNew<TPureData>(QByteArray("body")).get(), config.get());
}

// What one call left behind. The visitor keeps a reference to the response, so status and body can
// still be read after Call has dropped the outcome.
struct TVisited
{
    PureRef<TRecordingVisitor> Visitor = PureNew<TRecordingVisitor>();
    PureRef<YPureObject> Result;
    // The first entry is the visited outcome. Without any visit, value(0) gives an empty string
    // instead of failing on the index.
    QString Kind() const { return Visitor->Calls.value(0); }
    QByteArray Body() const
    {
        // A missing response and a response without content both read as an empty body; Status
        // tells them apart, as it is 0 only without a response.
        const PureRef<YPureData> content = Visitor->Response ? Visitor->Response->GetContent() : PureRef<YPureData>();
        return content ? QByteArray(content->GetBuffer(), content->GetSize()) : QByteArray();
    }
    int Status() const { return Visitor->Response ? Visitor->Response->GetStatus()->GetCode() : 0; }
};

// Runs the request and sends the outcome through a fresh visitor, so results of separate calls
// never mix. The transport is taken by value, and a test that passes its own can use it for
// several calls.
TVisited Call(const PureRef<YWapiRequest>& request, TWapiTransport transport = QuickTransport(),
             const TWapiProgressEvent& onProgress = {})
{
    const PureRef<YWapiOutcome> outcome = PureNew<TWapiWebCall>(request, std::move(transport))->Execute(onProgress);
    TVisited visited;
    // Accept makes the one matching visit and then calls Complete, whose return value arrives in
    // Result.
    outcome->Accept(visited.Visitor.get(), visited.Result);
    return visited;
}

class WapiWebCall : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Needed before the first call: the certificate of the default server is issued by this
        // authority, and without it as root the handshakes would end as SslError.
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
    }
    static void TearDownTestSuite() { SetTrustedRootsFile(QString()); }
};

} // namespace

TEST_F(WapiWebCall, AnswersBecomeTheirOutcomes)
{
    TFaultServer server;
    // A status of 0 with an empty body marks the outcomes that come without a response. Error
    // statuses such as 404 must still deliver theirs, body included.
    const struct
    {
        QString Path;
        QString Kind;
        int Status;
        QByteArray Body;
    } cases[] = {
        {QStringLiteral("/ok"), QStringLiteral("SuccessHttpResponse"), 200, "<ok/>"},
        {QStringLiteral("/401"), QStringLiteral("HttpAuthorizationError"), 401, "who?"},
        {QStringLiteral("/407"), QStringLiteral("ProxyAuthorizationError"), 407, "proxy?"},
        {QStringLiteral("/404"), QStringLiteral("HttpError"), 404, "missing"},
        {QStringLiteral("/500"), QStringLiteral("HttpError"), 500, "broken"},
        {QStringLiteral("/short"), QStringLiteral("ContentLengthMismatch"), 200, QByteArray(60, 's')},
        {QStringLiteral("/204"), QStringLiteral("SuccessHttpResponse"), 204, ""},
        {QStringLiteral("/chunked"), QStringLiteral("SuccessHttpResponse"), 200, "hello world"},
        {QStringLiteral("/hop/10"), QStringLiteral("SuccessHttpResponse"), 200, "arrived"},
        {QStringLiteral("/hop/11"), QStringLiteral("RedirectLimitExceededError"), 0, ""},
        {QStringLiteral("/stall"), QStringLiteral("TimeoutError"), 0, ""},
        {QStringLiteral("/downgrade"), QStringLiteral("GeneralError"), 0, ""},
    };
    for (const auto& c : cases) {
        const TVisited visited = Call(Request(server.Url(c.Path)));
        // Compares the complete list, so an additional visit, a missing Complete or a result
        // nobody set would each fail here.
        EXPECT_EQ(visited.Visitor->Calls, (QStringList{c.Kind, QStringLiteral("Complete:nil")})) << c.Path.toStdString();
        EXPECT_EQ(visited.Status(), c.Status) << c.Path.toStdString();
        EXPECT_EQ(visited.Body(), c.Body) << c.Path.toStdString();
    }
}

TEST_F(WapiWebCall, ResponseCarriesStatusTextHeadersAndContentType)
{
    TFaultServer server;
    const TVisited visited = Call(Request(server.Url(QStringLiteral("/404"))));
    // The lines below dereference the response, so the test has to stop here when there is none.
    ASSERT_TRUE(visited.Visitor->Response);
    EXPECT_EQ(visited.Visitor->Response->GetStatus()->GetText(), QStringLiteral("Not Found"));
    const TVisited ok = Call(Request(server.Url(QStringLiteral("/ok"))));
    // The server writes "Content-Length", so asking in lower case checks that the lookup ignores
    // case. The 5 is the length of "<ok/>".
    EXPECT_EQ(ok.Visitor->Response->GetHeaders()->GetHeader(QStringLiteral("content-length")), QStringLiteral("5"));
    EXPECT_EQ(ok.Visitor->Response->GetContentType().Charset, QStringLiteral("utf-8"));
}

TEST_F(WapiWebCall, TransportFailuresBecomeTheirOutcomes)
{
    // Three servers whose handshakes fail for different reasons: an issuer outside the registered
    // roots, a certificate for another host name, and an offer of TLS 1.1 only. All three must end
    // as the same outcome.
    TFaultServer untrusted(TTestPki::Instance().UntrustedTlsServer());
    TFaultServer otherHost(TTestPki::Instance().TlsServerOfOtherHost());
    TFaultServer oldTls(TTestPki::Instance().TlsServer(), TTestTlsVersions::OnlyTls11);
    for (const TTestFaultPeer* server : {static_cast<const TTestFaultPeer*>(&untrusted),
                                         static_cast<const TTestFaultPeer*>(&otherHost),
                                         static_cast<const TTestFaultPeer*>(&oldTls)}) {
        const TVisited visited = Call(Request(server->Url(QStringLiteral("/ok"))));
        EXPECT_EQ(visited.Kind(), QStringLiteral("SslError")) << visited.Visitor->ErrorMessage.toStdString();
        EXPECT_EQ(visited.Visitor->ExceptionName, QStringLiteral("EWapiSslError"));
        EXPECT_FALSE(visited.Visitor->ErrorMessage.isEmpty());
        // Follows the result along its whole way: VisitSslError sets "visited", Complete receives
        // it, and what Complete returns is what the caller gets.
        EXPECT_EQ(visited.Visitor->Calls.value(1), QStringLiteral("Complete:visited"));
        EXPECT_EQ(StringBoxText(visited.Result.get()), QStringLiteral("final"));
    }

    // Listening on port 0 lets the system choose a free port. After closing, nobody listens on it,
    // so a connection there is refused at once.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    const TVisited refused = Call(Request(QStringLiteral("https://127.0.0.1:%1/").arg(port)));
    EXPECT_EQ(refused.Kind(), QStringLiteral("SocketError"));
    // The visitor must get the system's own error number and not one of the client's making.
    EXPECT_EQ(refused.Visitor->ErrorNumber, ECONNREFUSED);
}

TEST_F(WapiWebCall, FailingTlsSetUpIsLoadLibraryErrorAlsoForHttp)
{
    TWapiTransport transport = QuickTransport();
    // Replaces the set-up step with one that fails, so the test does not depend on how OpenSSL is
    // installed on the machine.
    transport.SetUpTls = []() -> QString {
        throw ELoadOpenSslError(QStringLiteral("Cannot load OpenSSL libraries (libssl)"));
    };
    // No server is needed at these addresses. Getting LoadLibraryError and not a SocketError shows
    // that TLS is set up before the connection is tried, for plain http as well.
    for (const QString& url : {QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("https://127.0.0.1:9/")})
        EXPECT_EQ(Call(Request(url), transport).Kind(), QStringLiteral("LoadLibraryError")) << url.toStdString();
}

TEST_F(WapiWebCall, CancelFromTheProgressCallback)
{
    TFaultServer server;
    int calls = 0;
    const TVisited visited = Call(Request(server.Url(QStringLiteral("/big"))), QuickTransport(),
                                 [&calls](bool receiving, bool& cancel, qint64, qint64 done) {
                                     ++calls;
                                     // Lets the sending phase pass and cancels only once some of
                                     // the 200000 bytes have arrived, so the call is broken off in
                                     // the middle of a body.
                                     cancel = receiving && done > 0;
                                 });
    EXPECT_EQ(visited.Kind(), QStringLiteral("CallCanceled"));
    // More than one report proves that the callback ran before the one that cancelled.
    EXPECT_GT(calls, 1);
}

TEST_F(WapiWebCall, HeadersComeOnlyFromTheRequest)
{
    TFaultServer server;
    const PureRef<YWapiRequest> request = Request(server.Url(QStringLiteral("/ok")), TWapiMethod::Post);
    // A null value must leave the header out altogether, not send it empty.
    request->GetHeaders()->SetHeader(QStringLiteral("User-Agent"), QString());
    request->GetHeaders()->SetHeader(QStringLiteral("Content-Type"), QStringLiteral("text/xml"));
    // This value must not reach the server. The Host header has to follow the address being
    // called, as checked below.
    request->GetHeaders()->SetHeader(QStringLiteral("Host"), QStringLiteral("evil.example"));
    ASSERT_EQ(Call(request).Kind(), QStringLiteral("SuccessHttpResponse"));

    const TTestHttpRequest received = server.Requests().value(0);
    EXPECT_FALSE(received.HasHeader("User-Agent"));
    // The test never set Accept, so this value comes from the headers a new request starts with.
    // The second request below clears them, and then nothing may be added in their place.
    EXPECT_TRUE(received.Header("Accept").startsWith("application/json"));
    EXPECT_EQ(received.Header("Content-Type"), "text/xml");
    EXPECT_EQ(received.Header("Host"), "127.0.0.1:" + QByteArray::number(server.Port()));
    EXPECT_EQ(received.Method, "POST");
    EXPECT_EQ(received.Body, "body");

    const PureRef<YWapiRequest> bare = Request(server.Url(QStringLiteral("/ok")));
    bare->GetHeaders()->Clear();
    ASSERT_EQ(Call(bare).Kind(), QStringLiteral("SuccessHttpResponse"));
    // The server lists requests in the order received, so index 1 is the bare request.
    const TTestHttpRequest second = server.Requests().value(1);
    EXPECT_FALSE(second.HasHeader("Accept"));
    EXPECT_FALSE(second.HasHeader("User-Agent"));
}

TEST_F(WapiWebCall, CredentialsStayWithTheRequestsOrigin)
{
    TFaultServer server;
    const PureRef<YWapiRequest> request = Request(server.Url(QStringLiteral("/elsewhere")));
    request->SetAuthorization(PureNew<TWapiAuthorization>(QStringLiteral("jan"), QStringLiteral("tajne")).get());
    // Set besides the authorization object to see which one wins: the first request must carry the
    // Basic credentials, not this Bearer value.
    request->GetHeaders()->SetHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer abc"));
    EXPECT_EQ(Call(request).Kind(), QStringLiteral("SuccessHttpResponse"));
    const QList<TTestHttpRequest> received = server.Requests();
    // Both requests reach the same server, and the indexes below need both to be there.
    ASSERT_EQ(received.size(), 2);
    EXPECT_TRUE(received[0].Header("Authorization").startsWith("Basic "));
    EXPECT_TRUE(received[1].Header("Host").startsWith("localhost:"));
    EXPECT_FALSE(received[1].HasHeader("Authorization"));
}

TEST_F(WapiWebCall, LogShowsRedirectLimitAndDumpsWithoutBodiesOrSecrets)
{
    TFaultServer server;
    // Has to exist before the call, because it is the call's own lines that are examined.
    TLogCapture log(WapiLog(), TPureLogLevel::Progress);
    const PureRef<YWapiRequest> request = Request(server.Url(QStringLiteral("/hop/11")), TWapiMethod::Post);
    request->SetAuthorization(PureNew<TWapiAuthorization>(QStringLiteral("jan"), QStringLiteral("tajne")).get());
    ASSERT_EQ(Call(request).Kind(), QStringLiteral("RedirectLimitExceededError"));
    const QString all = log.Lines().join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Max redirect count (10) exceeded"))) << all.toStdString();
    // The request starts as a POST, and following a 302 turns it into a GET. The eleventh redirect
    // is still logged before the limit of ten stops the call.
    EXPECT_TRUE(all.contains(QStringLiteral("HTTP: Redirect(11) GET: ")));
    EXPECT_TRUE(all.contains(QStringLiteral("OpenSSL loaded (OpenSSL ")));
    // The header's name stays visible in the dump while its value is masked.
    EXPECT_TRUE(all.contains(QStringLiteral("Authorization: ***")));
    // The body appears only as its length and digest: "body" has 4 bytes, and the SHA-256 lets two
    // dumps be compared without showing the content.
    EXPECT_TRUE(all.contains(QStringLiteral("[body: 4 bytes, SHA-256 230d8358dc8e8890b4c58deeb62912ee2f20357ae92a5cc861b98e68fe31acb5]")))
        << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("tajne"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("amFuOnRham5l")));
}

TEST_F(WapiWebCall, EveryCertificateThePeerSubmitsIsLoggedWithTheVerdictKept)
{
    const QString authority = QStringLiteral("CN=Testovací certifikační autorita,O=Dokalis Test,C=CZ");
    // The text ends after "Serial=", so a case can append the expected number or leave it open.
    // The comparison uses contains, which lets the rest of the logged line vary.
    const QString line = QStringLiteral("SSL: VerifyPeer: Certificate: Subject=\"%1\", Issuer=\"%2\", Serial=");
    // The lines are expected in the order of verification, from the authority down to the server's
    // certificate. A self-signed certificate has equal subject and issuer and gives a single line.
    const struct
    {
        const TTestIdentity& Identity;
        QString Kind;
        QStringList Lines;
    } cases[] = {
        {TTestPki::Instance().TlsServer(), QStringLiteral("SuccessHttpResponse"),
         {line.arg(authority, authority) + QStringLiteral("01"),
          line.arg(QStringLiteral("CN=127.0.0.1,O=Testovací úřad,C=CZ"), authority)}},
        {TTestPki::Instance().UntrustedTlsServer(), QStringLiteral("SslError"),
         {line.arg(QStringLiteral("CN=127.0.0.1,O=Neznámý,C=CZ"), QStringLiteral("CN=127.0.0.1,O=Neznámý,C=CZ"))}},
    };
    for (const auto& c : cases) {
        TFaultServer server(c.Identity);
        // Created anew for each case, so lines of the previous server are not counted.
        TLogCapture log(WapiLog(), TPureLogLevel::Info);
        // The outcome is checked together with the log, since logging the certificates must not
        // change whether they are accepted.
        EXPECT_EQ(Call(Request(server.Url(QStringLiteral("/ok")))).Kind(), c.Kind);
        const QStringList logged = log.Lines().filter(QStringLiteral("SSL: VerifyPeer: "));
        // Must hold before the loop, which uses the same index for both lists.
        ASSERT_EQ(logged.size(), c.Lines.size()) << log.Lines().join(u'\n').toStdString();
        for (qsizetype i = 0; i < logged.size(); ++i)
            EXPECT_TRUE(logged[i].contains(c.Lines[i])) << logged[i].toStdString();
    }
}

TEST_F(WapiWebCall, TwoThreadsCallAtOnce)
{
    TFaultServer server;
    const auto worker = [&server](QStringList& kinds) {
        // Each fifth call asks for the missing page: i = 4, 9, up to 49 makes 10 errors and 40
        // successes in 50 calls.
        for (int i = 0; i < 50; ++i)
            kinds.append(Call(Request(server.Url(i % 5 == 4 ? QStringLiteral("/404") : QStringLiteral("/ok")))).Kind());
    };
    // Each thread fills a list of its own, and the lists are read only after both joins, so they
    // need no lock.
    QStringList first;
    QStringList second;
    std::thread a(worker, std::ref(first));
    std::thread b(worker, std::ref(second));
    a.join();
    b.join();
    for (const QStringList* kinds : {&first, &second}) {
        ASSERT_EQ(kinds->size(), 50);
        EXPECT_EQ(kinds->count(QStringLiteral("SuccessHttpResponse")), 40);
        EXPECT_EQ(kinds->count(QStringLiteral("HttpError")), 10);
    }
}
