/*
 * Runs TSnIsdsClient against the test peer held by the fixture's bench and checks both sides of an
 * exchange: what the client hands back, and what the peer recorded of the request. Calls fill a
 * status and a result through reference parameters. A non-zero code from the service comes back as
 * a status, while transport, login, proxy and parsing failures arrive as exceptions whose friendly
 * text and details are compared separately. Peer scripts, setting overrides and global services
 * have to be in place before the call that depends on them.
 */
#include "channels/inet/TInetConnection.h"
#include "channels/isds/IsdsErrors.h"
#include "channels/isds/TSnIsdsClient.h"
#include "filing/offices/ProxyLoginDialog.h"
#include "foundation/object/Exception.h"
#include "tests/channels/IsdsTestSupport.h"
#include "tests/support/TestProxyPeer.h"

#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own FBench.
// Tests rely on that when they expect exactly one sent message or no operation at all.
class IsdsClient : public ::testing::Test
{
protected:
    // Gives a client ready to call: Test environment, logged in with the user name and password of
    // the box. The environment matters, because a new client starts in Production while the
    // overrides that redirect calls in these tests set Isds/TestUrl. Passing a changed box is how
    // a refused login is provoked.
    PureRef<TSnIsdsClient> Client(const TTestIsdsBox& box = CompanyBox())
    {
        const PureRef<TSnIsdsClient> client = TSnIsdsClient::Create();
        client->SetEnvironment(TIsdsEnvironment::Test);
        client->SetLogin(TIsdsLogin::Create(box.UserName, box.Password).get());
        return client;
    }

    // The operation element of the last request as the peer received it.
    QByteArray LastBody() { return FBench.Peer().Requests().last().Body; }

    // Owns the peer, its record of requests and the log text. LastBody() takes last() of that
    // record, so it may be called only after at least one request has reached the peer.
    TIsdsTestBench FBench;
};

} // namespace

TEST_F(IsdsClient, EnvironmentsHaveTheirOwnUrls)
{
    // The production address ends in a slash and the test address does not, yet both must join
    // with "DS/dz" through exactly one slash. The empty namespace plays no part in building
    // addresses and matters only for the call at the end of the test.
    MachineSettingsOverride settings({{QStringLiteral("Software/Orbo/Dokalis/Isds/ProductionUrl"),
                                       QStringLiteral("https://ws.prod.test/")},
                                      {QStringLiteral("Software/Orbo/Dokalis/Isds/TestUrl"),
                                       QStringLiteral("https://ws.test.test")},
                                      {QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), QString()}});
    // No environment is set on this client, which is what makes the next check one of the default
    // value.
    const PureRef<TSnIsdsClient> client = TSnIsdsClient::Create();
    EXPECT_EQ(client->GetEnvironment(), TIsdsEnvironment::Production);
    EXPECT_EQ(client->IsdsServiceUrl(QStringLiteral("DS/dz")), QStringLiteral("https://ws.prod.test/DS/dz"));
    client->SetEnvironment(TIsdsEnvironment::Test);
    EXPECT_EQ(client->IsdsServiceUrl(QStringLiteral("DS/dz")), QStringLiteral("https://ws.test.test/DS/dz"));

    // A namespace set empty is named before anything is sent.
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsOwnerInfo> owner;
    try {
        // Both addresses are well-formed https ones at this point, so the empty namespace is the
        // only setting left to complain about.
        client->GetOwnerInfoFromLogin(status, owner);
        // FAIL() records the failure and returns from the test; by default it throws nothing, so
        // the catch below cannot swallow it.
        FAIL() << "sent without a namespace";
    } catch (const EDisplaingException& e) {
        EXPECT_EQ(e.Details(), QStringLiteral("Setting \"Isds/Namespace\" is empty."));
    }
}

TEST_F(IsdsClient, AnAddressThatIsNoHttpsNamesTheSetting)
{
    // Two ways to miss https: the wrong scheme, and no scheme at all. The loop reports with
    // ADD_FAILURE, which does not return, so a failure on the first address still lets the second
    // be tried.
    for (const QString& address : {QStringLiteral("http://127.0.0.1:1"), QStringLiteral("ws.test.test")}) {
        // The override is declared inside the loop, so each pass has its own address. The
        // namespace is filled in properly, leaving the address as the only possible cause of the
        // exception.
        MachineSettingsOverride settings({{QStringLiteral("Software/Orbo/Dokalis/Isds/TestUrl"), address},
                                          {QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"),
                                           TTestIsdsPeer::Namespace()}});
        const PureRef<TSnIsdsClient> client = TSnIsdsClient::Create();
        client->SetEnvironment(TIsdsEnvironment::Test);
        PureRef<YIsdsOperationStatus> status;
        PureRef<YIsdsOwnerInfo> owner;
        try {
            client->GetOwnerInfoFromLogin(status, owner);
            ADD_FAILURE() << "connected to " << address.toStdString();
        } catch (const EDisplaingException& e) {
            EXPECT_TRUE(e.FriendlyText().contains(QStringLiteral("není správně nastaveno"))) << e.FriendlyText().toStdString();
            // The details quote the setting's value unchanged, so the second pass expects the text
            // to end with: is no https address: "ws.test.test".
            EXPECT_EQ(e.Details(), QStringLiteral("Setting \"Isds/TestUrl\" is no https address: \"%1\".").arg(address));
        }
    }
}

TEST_F(IsdsClient, OwnerInfoSendsOnlyTheDummyAndReadsTheBox)
{
    const PureRef<TSnIsdsClient> client = Client();
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsOwnerInfo> owner;
    client->GetOwnerInfoFromLogin(status, owner);
    EXPECT_EQ(status->GetCode(), 0);
    EXPECT_EQ(owner->GetDataBoxId(), CompanyBox().Id);
    EXPECT_EQ(owner->GetDisplayName(), CompanyBox().FirmName);

    const TTestHttpRequest request = FBench.Peer().Requests().last();
    EXPECT_EQ(request.Target, "/DS/DsManage");
    EXPECT_EQ(request.Header("Content-Type"), "text/xml;charset=utf-8");
    EXPECT_EQ(request.Header("User-Agent"), "Dokalis");
    EXPECT_FALSE(request.HasHeader("SOAPAction"));
    // Basic authentication is the word Basic and the base64 form of "user:password". The pair is
    // joined first and turned into UTF-8 before encoding, so the colon is inside the encoded part.
    EXPECT_EQ(request.Header("Authorization"),
              "Basic " + (CompanyBox().UserName + u':' + CompanyBox().Password).toUtf8().toBase64());
    EXPECT_TRUE(request.Body.startsWith("<?xml version='1.0' encoding='utf-8'?><soapenv:Envelope"));
    TXmlDocument sent = TXmlDocument::Create();
    ASSERT_TRUE(sent.LoadBytes(request.Body));
    // XPath finds namespaced elements only through registered prefixes. "s" and "v" belong to this
    // test alone: the match goes by namespace address, so it works although the request itself
    // writes "soapenv" and "v20".
    sent.AddSelectionNamespace(QStringLiteral("s"), SoapEnvelopeNamespace());
    sent.AddSelectionNamespace(QStringLiteral("v"), TTestIsdsPeer::Namespace());
    const TXmlNode operation = sent.AsNode().SelectSingleNode(QStringLiteral("s:Envelope/s:Body/v:GetOwnerInfoFromLogin"));
    // The fatal form is needed here and for the child count below, since the lines after them read
    // the operation node and its first child.
    ASSERT_TRUE(operation);
    EXPECT_TRUE(sent.AsNode().SelectSingleNode(QStringLiteral("s:Envelope/s:Header")));
    ASSERT_EQ(operation.ChildNodes().size(), 1);
    // NodeName() includes the prefix, so this pins the literal "v20:" spelling. The namespace
    // check after it shows that the prefix is bound to the right address as well.
    EXPECT_EQ(operation.FirstChild().NodeName(), QStringLiteral("v20:dbDummy"));
    EXPECT_EQ(operation.FirstChild().NamespaceUri(), TTestIsdsPeer::Namespace());
    EXPECT_TRUE(operation.FirstChild().Text().isEmpty());
}

TEST_F(IsdsClient, NonZeroStatusReturnsWithoutRaising)
{
    const PureRef<TSnIsdsClient> client = Client();
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsDelivery> delivery;
    // The peer holds no message 999. The code and text of its refusal must land in status, with
    // delivery left null and no exception raised, so callers have to look at the status before
    // touching the result.
    client->GetDeliveryInfo(QStringLiteral("999"), status, delivery);
    EXPECT_EQ(status->GetCode(), 1219);
    EXPECT_EQ(status->GetMessage(), QStringLiteral("Zpráva neexistuje."));
    EXPECT_FALSE(delivery);

    PureRef<YIsdsMessageDescriptorList> list;
    // Nothing has been sent, yet the list must be an object with a count of zero and not a null
    // reference; GetCount() is called on it without a check.
    client->GetListOfSentMessages(TIsdsMessagesFilter::Create().get(), status, list);
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(IsdsClient, MessageRoundTripThroughThePeer)
{
    const PureRef<TSnIsdsClient> client = Client();
    const PureRef<YIsdsMessage> message = TIsdsMessage::Create();
    const QString annotation = QStringLiteral("Přehled o příjmech – žluťoučký kůň");
    message->GetEnvelope()->SetAnnotation(annotation);
    message->GetEnvelope()->SetRecipientId(TaxOfficeBox().Id);
    const PureRef<YIsdsFile> file = TIsdsFile::Create();
    file->SetName(QStringLiteral("Formular.xml"));
    file->SetContent(DataOfByteArray("<Pisemnost>obsah</Pisemnost>").get());
    message->GetFiles()->Add(file.get());
    PureRef<YIsdsOperationStatus> status;
    QString id;
    // The id filled in here is the key for the rest of the test: delivery info, signed download
    // and the downloaded mark all refer to this message. That is why an empty id stops the test
    // two lines on.
    client->CreateMessage(message.get(), status, id);
    EXPECT_EQ(status->GetCode(), 0);
    ASSERT_FALSE(id.isEmpty());
    // The Czech letters travel as UTF-8 after the single-quoted declaration.
    EXPECT_TRUE(LastBody().contains(annotation.toUtf8()));
    ASSERT_EQ(FBench.Peer().Sent().size(), 1);
    // Compares the annotation as the peer decoded it, which covers the whole path there; the check
    // on LastBody() covers only the raw bytes.
    EXPECT_EQ(FBench.Peer().Sent().first().Annotation, annotation);
    EXPECT_EQ(FBench.Peer().Sent().first().Files.first().Content, QByteArray("<Pisemnost>obsah</Pisemnost>"));

    PureRef<YIsdsDelivery> delivery;
    client->GetDeliveryInfo(id, status, delivery);
    ASSERT_TRUE(delivery);
    EXPECT_EQ(delivery->GetStatusInfo()->GetStatus(), IsdsStatusSubmitted);
    EXPECT_EQ(delivery->GetEnvelope()->GetMessageId(), id);
    EXPECT_GT(delivery->GetStatusInfo()->GetDeliveryTime(), 0);
    EXPECT_EQ(FBench.Peer().Requests().last().Target, "/DS/dx");

    PureRef<YPureData> signedData;
    // The peer's signed form of a message is "signed:" followed by its id, so the bytes prove that
    // the right message came back. The same data is then handed to AuthenticateMessage, which
    // makes the order of these calls matter.
    client->SignedSentMessageDownload(id, status, signedData);
    EXPECT_EQ(BytesOfData(signedData.get()), "signed:" + id.toUtf8());
    EXPECT_TRUE(client->AuthenticateMessage(signedData.get(), status));
    client->MarkMessageAsDownloaded(id, status);
    EXPECT_EQ(status->GetCode(), 0);
    // The service's time keeps its zone: the moment is read, in local time.
    EXPECT_EQ(client->GetPasswordInfo(status),
              QDateTimeToDateTime(
                  QDateTime::fromString(QStringLiteral("2030-01-31T12:00:00+01:00"), Qt::ISODate).toLocalTime()));
}

TEST_F(IsdsClient, PasswordsAreEscapedAndNeverLogged)
{
    const PureRef<TSnIsdsClient> client = Client();
    // Holds the three characters that need escaping in the request and a letter outside ASCII, so
    // escaping and encoding are tried together. In the body "&<heslo>" must read
    // "&amp;&lt;heslo&gt;".
    const QString newPassword = QStringLiteral("Nové&<heslo>42");
    PureRef<YIsdsOperationStatus> status;
    client->ChangeISDSPassword(CompanyBox().Password, newPassword, status);
    EXPECT_EQ(status->GetCode(), 0);
    // The peer must end up with the unescaped password. Together with the check on the body, this
    // shows that the value was escaped exactly once.
    EXPECT_EQ(FBench.Peer().Password(CompanyBox().Id), newPassword);
    EXPECT_TRUE(LastBody().contains("<v20:dbNewPassword>Nové&amp;&lt;heslo&gt;42</v20:dbNewPassword>"));
    const QString log = FBench.LogText();
    // Shows that the request did get logged. Without this, an empty log would pass the checks for
    // absent secrets below.
    EXPECT_TRUE(log.contains(QStringLiteral("DsManage")));
    // The third entry is a piece of the new password in its escaped form. A log of the raw body
    // would hold "heslo&gt;42" and not the password as typed, so looking for the plain text alone
    // would miss it.
    for (const QString& secret : {CompanyBox().Password, newPassword, QStringLiteral("heslo&gt;")})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
}

TEST_F(IsdsClient, TransportFailuresBecomeIsdsErrors)
{
    // One row per failure. Headline is compared as the start of the friendly text, Details as the
    // whole text, and Name appears in the trace when a row fails.
    struct TCase
    {
        const char* Name;
        int Status;
        QByteArray Reason;
        QByteArray Body;
        QString Headline;
        QString Details;
    };
    // The first two rows fail on the HTTP status, even though "<x/>" in the first is well-formed
    // XML. The last has status 200 and an unclosed page, so it gets as far as the parser; only the
    // fixed start of that message is compared, and its details are expected to be empty.
    const TCase cases[] = {
        {"server error with a reason", 500, "Internal Server Error", "<x/>",
         QStringLiteral("<b>Server vrátil chybu při připojení protokolem HTTPS.</b>"),
         QStringLiteral("Server response HTTP error 500 \"Internal Server Error\".")},
        {"not found", 404, "Not Found", "", QStringLiteral("<b>Server vrátil chybu při připojení protokolem HTTPS.</b>"),
         QStringLiteral("Server response HTTP error 404 \"Not Found\".")},
        {"no XML", 200, "OK", "<html><body>Údržba", QStringLiteral("Parsing response XML error: "), QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestIsdsScript script;
        script.HttpStatus = c.Status;
        script.HttpReason = c.Reason;
        script.HttpBody = c.Body;
        // The script has to be set before the call, as it decides what the peer answers. Each row
        // replaces the one before it.
        FBench.Peer().SetScript(script);
        PureRef<YIsdsOperationStatus> status;
        PureRef<YIsdsOwnerInfo> owner;
        try {
            Client()->GetOwnerInfoFromLogin(status, owner);
            ADD_FAILURE() << "no error";
        } catch (const EIsdsError& e) {
            EXPECT_TRUE(e.FriendlyText().startsWith(c.Headline)) << e.FriendlyText().toStdString();
            EXPECT_EQ(e.Details(), c.Details);
        }
        // status is declared inside the loop and starts null, so this shows that a failed call
        // leaves no half-read status behind.
        EXPECT_FALSE(status);
    }
}

TEST_F(IsdsClient, SoapFaultWithoutReasonIsReadAsAnAnswer)
{
    TTestIsdsScript script;
    script.HttpStatus = 500;
    // Status 500 here comes with a complete answer for the operation and no HttpReason set, unlike
    // the 500 row of the previous test. The client must read the body and return code 9999 as an
    // ordinary status.
    script.HttpBody = TestIsdsSoapAnswer(QStringLiteral("GetOwnerInfoFromLogin"), QStringLiteral("db"), QString(),
                                         QStringLiteral("9999"), QStringLiteral("Interní chyba."));
    FBench.Peer().SetScript(script);
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsOwnerInfo> owner;
    Client()->GetOwnerInfoFromLogin(status, owner);
    EXPECT_EQ(status->GetCode(), 9999);
    // The answer carries a status but no box data. The owner must still be an object, with empty
    // fields, because it is used here without a null check.
    EXPECT_EQ(owner->GetDataBoxId(), QString());

    // An envelope with an empty body has no status code to read.
    script.HttpStatus = 200;
    script.HttpBody = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body/></s:Envelope>";
    FBench.Peer().SetScript(script);
    // This fails later than a parse error: the envelope is valid XML, and it is the missing code
    // that cannot be converted. Hence EConvertError and not EIsdsError.
    EXPECT_THROW(Client()->GetOwnerInfoFromLogin(status, owner), EConvertError);
    // Before this call status still held the 9999 answer. Finding it null shows that the call
    // drops the old value even when it ends in an exception.
    EXPECT_FALSE(status);
}

TEST_F(IsdsClient, RefusedLoginRaisesTheLoginError)
{
    // A copy with only the password changed, so the user name is one the peer knows and the
    // refusal is due to the password.
    TTestIsdsBox wrong = CompanyBox();
    wrong.Password = QStringLiteral("spatne");
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsUserInfo> user;
    try {
        Client(wrong)->GetUserInfoFromLogin(status, user);
        FAIL() << "logged in with a wrong password";
    } catch (const EIsdsLoginError& e) {
        EXPECT_TRUE(e.FriendlyText().startsWith(QStringLiteral("<b>Přihlášení k datové schránce se nezdařilo.</b>")));
        EXPECT_TRUE(e.FriendlyText().endsWith(QStringLiteral(
            "stránkách <a href=\"https://portal.test/\">datových schránek</a>.")))
            << e.FriendlyText().toStdString();
        EXPECT_EQ(e.Details(), QStringLiteral("Server require authorization (HTTP error 401 \"Unauthorized\")."));
    }
    // A rejected password is still a secret, so it must stay out of the log on the failure path
    // too.
    EXPECT_FALSE(FBench.LogText().contains(QStringLiteral("spatne")));
}

TEST_F(IsdsClient, SocketErrorsNameTheFirewallWhereItIsLikely)
{
    // The first three codes must add the firewall sentence to the friendly text and the last two
    // must not. The details have the same form for all five, for example: Socket error 111
    // "reason".
    for (const int code : {10013, 10051, 10091, 10060, 111}) {
        try {
            RaiseIsdsSocketError(code, QStringLiteral("reason"));
        } catch (const EIsdsError& e) {
            EXPECT_EQ(e.FriendlyText().contains(QStringLiteral("Brána firewall")), code == 10013 || code == 10051 || code == 10091)
                << code;
            EXPECT_EQ(e.Details(), QStringLiteral("Socket error %1 \"reason\".").arg(code));
        }
    }
    // A port nobody listens on: a real socket error, the general message.
    QTcpServer closed;
    // Listening without a port number lets the system pick a free one. The port must be read
    // before close(), because a closed server reports 0; after closing, connecting to that port is
    // refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    // Declared before the client is created and kept to the end of the test, so the call below
    // goes to the closed port and not to the peer.
    MachineSettingsOverride settings({{QStringLiteral("Software/Orbo/Dokalis/Isds/TestUrl"),
                                       QStringLiteral("https://127.0.0.1:%1").arg(port)},
                                      {QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), TTestIsdsPeer::Namespace()}});
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsOwnerInfo> owner;
    try {
        Client()->GetOwnerInfoFromLogin(status, owner);
        FAIL() << "connected to a closed port";
    } catch (const EIsdsError& e) {
        EXPECT_TRUE(e.FriendlyText().startsWith(QStringLiteral("<b>Chyba při připojení k internetu.</b>")))
            << e.FriendlyText().toStdString();
        // The code and the reason depend on the platform, so only the start of the details is
        // fixed.
        EXPECT_TRUE(e.Details().startsWith(QStringLiteral("Socket error "))) << e.Details().toStdString();
    }
    // No answer at all reaches the parser with nothing to read.
    try {
        // Calls the parser directly, without a client or the peer. Empty input must end in the
        // same parse error as broken XML, not in an empty document.
        ParseIsdsAnswer(QByteArray());
        FAIL() << "an empty answer parsed";
    } catch (const EIsdsError& e) {
        EXPECT_TRUE(e.FriendlyText().startsWith(QStringLiteral("Parsing response XML error: "))) << e.FriendlyText().toStdString();
    }
    // The parser's reason is outside text in a message shown as markup.
    try {
        RaiseIsdsParseError(QStringLiteral("<b>tag</b> & more"), 76, 1, 2);
    } catch (const EIsdsError& e) {
        EXPECT_EQ(e.FriendlyText(),
                  QStringLiteral("Parsing response XML error: &lt;b&gt;tag&lt;/b&gt; &amp; more (76) at line 1:2."));
    }
}

TEST_F(IsdsClient, ProxyLoginIsAskedAndCancelEndsWithTheProxyError)
{
    const QString proxyUser = QStringLiteral("proxy-uživatel");
    const QString proxyPassword = QStringLiteral("Proxy-heslo-9");
    // The owner's own handler, or by default the shell's proxy login dialog.
    for (const bool throughShell : {false, true})
    for (const bool accept : {true, false}) {
        // Two handlers times two answers make four passes. Both traces are printed with a failure,
        // so the pass can be told from the report.
        SCOPED_TRACE(throughShell ? "shell's dialog" : "owner's handler");
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        TTestProxyPeer proxy(proxyUser, proxyPassword);
        const PureRef<TInetConnection> connection = PureNew<TInetConnection>();
        // A reference into the connection's own setup, not a copy. The check on
        // http.Authentication near the end of the pass reads through it to see whether the call
        // changed the stored settings.
        TProxyProtocol& http = connection->Setup().Proxy.GetProtocol(TProxyProtocolKind::Http);
        // Turns off the system's proxy settings, so that the local test proxy configured below is
        // the one used.
        connection->Setup().Proxy.FromWindows = false;
        http.Used = true;
        http.Host = QStringLiteral("127.0.0.1");
        http.Port = proxy.Port();
        // Installed before the client is created, so the whole call runs with this connection and
        // its proxy.
        InetConnectionService.Set(connection);
        const PureRef<TSnIsdsClient> client = Client();
        int asked = 0;
        if (throughShell) {
            // remember arrives as true and is left alone, which stands for a user who accepts the
            // offer. The lambda captures locals of this pass by reference, so it must be taken out
            // of the service before the pass ends.
            ProxyLoginDialogService.Set([&](QString& userName, QString& password, bool& remember) {
                ++asked;
                EXPECT_TRUE(remember) << "remembering is offered";
                userName = proxyUser;
                password = proxyPassword;
                return accept;
            });
        } else {
            // Unlike the shell's dialog, the owner's handler reports the answer through the
            // accepted parameter and returns nothing. It also clears remember, so accepted entries
            // may serve this connection but must not be stored.
            client->ProxyLogin = [&](QString& userName, QString& password, bool& accepted, bool& remember) {
                ++asked;
                userName = proxyUser;
                password = proxyPassword;
                accepted = accept;
                remember = false;
            };
        }
        PureRef<YIsdsOperationStatus> status;
        PureRef<YIsdsOwnerInfo> owner;
        if (accept) {
            client->GetOwnerInfoFromLogin(status, owner);
            EXPECT_EQ(owner->GetDataBoxId(), CompanyBox().Id);
        } else {
            try {
                client->GetOwnerInfoFromLogin(status, owner);
                // ADD_FAILURE and not FAIL, because FAIL would return from the test and skip the
                // resetting of the two services below.
                ADD_FAILURE() << "went through the proxy";
            } catch (const EIsdsError& e) {
                EXPECT_TRUE(e.FriendlyText().startsWith(QStringLiteral("<b>Přihlášení k proxy serveru se nezdařilo.</b>")));
                EXPECT_EQ(e.Details(),
                          QStringLiteral("Proxy require authorization (HTTP error 407 \"Proxy Authentication Required\")."));
            }
        }
        // One question per call in all four passes: a correct entry is not asked for again, and
        // Cancel does not bring the question back.
        EXPECT_EQ(asked, 1);
        // The effective proxy takes the login whenever it was accepted, remembered or not. With
        // the owner's handler and OK, this is true while the stored http.Authentication stays
        // false; with the shell's dialog and OK, both are true.
        EXPECT_EQ(connection->EffectiveProxy().GetProtocol(TProxyProtocolKind::Http).Authentication, accept);
        // The shell's dialog keeps accepted entries unless the user unticks it.
        EXPECT_EQ(http.Authentication, accept && throughShell);
        // Both services outlive this pass. Left set, they would carry the dialog, with its
        // references to dead locals, and this connection into the next pass and into other tests.
        ProxyLoginDialogService.Set({});
        InetConnectionService.Set(nullptr);
    }
}

namespace {

// The real client whose requests get one fault before they go: the
// envelope's "dmToHands" moved behind "dmAnnotation".
class TMisorderingIsdsClient : public TSnIsdsClient
{
    PURE_CLASS(TMisorderingIsdsClient, TSnIsdsClient)

protected:
    // Steps in where the finished request is about to be posted, changes a clone and passes it to
    // the real PostDocument. Everything before and after this point is therefore the client's
    // normal behaviour.
    TXmlDocument PostDocument(const TXmlDocument& request, const QString& url) override
    {
        TXmlDocument broken = request.Clone();
        broken.AddSelectionNamespace(QStringLiteral("v"), TTestIsdsPeer::Namespace());
        TXmlNode envelope = broken.AsNode().SelectSingleNode(QStringLiteral("//v:dmEnvelope"));
        TXmlNode toHands = envelope.SelectSingleNode(QStringLiteral("v:dmToHands"));
        const TXmlNode annotation = envelope.SelectSingleNode(QStringLiteral("v:dmAnnotation"));
        // Inserting before the annotation's next sibling places the node directly behind the
        // annotation: toHands, annotation, X becomes annotation, toHands, X. Both elements have to
        // be in the request, although MessageTo sets no value for the first.
        envelope.InsertBefore(envelope.RemoveChild(toHands), annotation.NextSibling());
        return TSnIsdsClient::PostDocument(broken, url);
    }
};

// Builds a small message with a subject, a recipient and one XML file. No file type is set, which
// lets a later test check the type that the client sends for it.
PureRef<YIsdsMessage> MessageTo(const QString& recipientId, const QString& annotation)
{
    const PureRef<YIsdsMessage> message = TIsdsMessage::Create();
    message->GetEnvelope()->SetAnnotation(annotation);
    message->GetEnvelope()->SetRecipientId(recipientId);
    const PureRef<YIsdsFile> file = TIsdsFile::Create();
    file->SetName(QStringLiteral("Formular.xml"));
    file->SetContent(DataOfByteArray("<Pisemnost/>").get());
    message->GetFiles()->Add(file.get());
    return message;
}

} // namespace

TEST_F(IsdsClient, EveryRequestValidatesAgainstThePublishedSchemas)
{
    const PureRef<TSnIsdsClient> client = Client();
    PureRef<YIsdsOperationStatus> status;
    QStringList failed;
    // Collects the names of failed operations instead of stopping, so one run lists them all. It
    // reads the shared status by reference and must therefore follow directly after the call it
    // judges.
    const auto check = [&](const char* operation) {
        if (!status || status->GetCode() != 0)
            failed.append(QString::fromLatin1(operation));
    };

    PureRef<YIsdsOwnerInfo> owner;
    client->GetOwnerInfoFromLogin(status, owner);
    check("GetOwnerInfoFromLogin");
    PureRef<YIsdsUserInfo> user;
    client->GetUserInfoFromLogin(status, user);
    check("GetUserInfoFromLogin");
    client->GetPasswordInfo(status);
    check("GetPasswordInfo");
    // The new password equals the old one, so the login held by the client stays valid for all the
    // calls that follow.
    client->ChangeISDSPassword(CompanyBox().Password, CompanyBox().Password, status);
    check("ChangeISDSPassword");

    // A pattern with every value a user could give, and one with only the id.
    const PureRef<YIsdsOwnerInfo> full = TIsdsOwnerInfo::Create();
    full->SetDataBoxId(TaxOfficeBox().Id);
    full->SetDataBoxType(QStringLiteral("OVM"));
    full->SetDataBoxState(1);
    full->SetIc(TaxOfficeBox().Ic);
    full->SetFirmName(TaxOfficeBox().FirmName);
    full->GetPersonName()->SetFirstName(QStringLiteral("Jana"));
    full->GetAddress()->SetCity(QStringLiteral("Praha"));
    full->GetAddress()->SetZipCode(QStringLiteral("11800"));
    const PureRef<YIsdsOwnerInfo> idOnly = TIsdsOwnerInfo::Create();
    idOnly->SetDataBoxId(TaxOfficeBox().Id);
    // Each pattern must find just the tax office: the full one shows that no extra field spoils
    // the match, the other that the id alone is enough.
    for (const PureRef<YIsdsOwnerInfo>& pattern : {full, idOnly}) {
        PureRef<YIsdsOwnerInfoList> found;
        client->FindDataBox(pattern.get(), status, found);
        check("FindDataBox");
        EXPECT_EQ(found->GetCount(), 1);
    }

    // An envelope with every value set, and the bare one of the channels.
    const PureRef<YIsdsMessage> message = MessageTo(TaxOfficeBox().Id, QStringLiteral("Přiznání k DPH"));
    const PureRef<YIsdsMessageEnvelope> envelope = message->GetEnvelope();
    envelope->SetToHands(QStringLiteral("Ing. Novák"));
    envelope->SetRecipientRefNumber(QStringLiteral("FU/1"));
    envelope->SetSenderRefNumber(QStringLiteral("NS/2"));
    envelope->SetRecipientIdent(QStringLiteral("SZ 3"));
    envelope->SetSenderIdent(QStringLiteral("SZ 4"));
    envelope->SetLegalTitleLaw(280);
    envelope->SetLegalTitleYear(2009);
    envelope->SetLegalTitleSect(QStringLiteral("71"));
    envelope->SetLegalTitlePar(QStringLiteral("1"));
    envelope->SetLegalTitlePoint(QStringLiteral("a"));
    envelope->SetPersonalDelivery(nbTrue);
    QString id;
    // The id is overwritten in each pass, so the delivery and download calls below work with the
    // second, bare message.
    for (const PureRef<YIsdsMessage>& sent : {message, MessageTo(TaxOfficeBox().Id, QStringLiteral("Podání"))}) {
        client->CreateMessage(sent.get(), status, id);
        check("CreateMessage");
    }

    const PureRef<YIsdsMessagesFilter> bounded = TIsdsMessagesFilter::Create();
    bounded->SetFromTime(Now() - 1);
    bounded->SetToTime(Now() + 1);
    bounded->SetOffset(1);
    bounded->SetLimit(100);
    // The second filter has nothing set, so the requests are validated both with bounds and
    // without them.
    for (const PureRef<YIsdsMessagesFilter>& filter : {bounded, TIsdsMessagesFilter::Create()}) {
        PureRef<YIsdsMessageDescriptorList> list;
        client->GetListOfSentMessages(filter.get(), status, list);
        check("GetListOfSentMessages");
        client->GetListOfReceivedMessages(filter.get(), status, list);
        check("GetListOfReceivedMessages");
    }

    PureRef<YIsdsDelivery> delivery;
    client->GetDeliveryInfo(id, status, delivery);
    check("GetDeliveryInfo");
    PureRef<YPureData> signedData;
    client->GetSignedDeliveryInfo(id, status, signedData);
    check("GetSignedDeliveryInfo");
    client->SignedSentMessageDownload(id, status, signedData);
    check("SignedSentMessageDownload");
    // Uses the data of the signed download just above, which has replaced the signed delivery info
    // in the same variable.
    client->AuthenticateMessage(signedData.get(), status);
    check("AuthenticateMessage");

    TTestIsdsMessage received;
    received.SenderId = TaxOfficeBox().Id;
    received.RecipientId = CompanyBox().Id;
    received.Annotation = QStringLiteral("Výzva");
    received.Files = {{QStringLiteral("vyzva.pdf"), QByteArray("%PDF"), QStringLiteral("application/pdf")}};
    // Puts a message straight into the peer's store, addressed to the logged-in box. The messages
    // created above went to the tax office, so the download calls for received messages need this
    // one.
    const QString receivedId = FBench.Peer().AddReceived(received);
    PureRef<YIsdsMessage> downloaded;
    client->MessageDownload(receivedId, status, downloaded);
    check("MessageDownload");
    client->SignedMessageDownload(receivedId, status, signedData);
    check("SignedMessageDownload");
    client->MarkMessageAsDownloaded(receivedId, status);
    check("MarkMessageAsDownloaded");

    EXPECT_TRUE(failed.isEmpty()) << failed.join(u' ').toStdString();
    EXPECT_TRUE(FBench.Peer().SchemaFaults().isEmpty()) << FBench.Peer().SchemaFaults().join(u'\n').toStdString();
    QStringList operations = FBench.Peer().Operations();
    // FindDataBox, CreateMessage and the two list calls run twice each, so repeats are dropped
    // before counting. The 15 left are the distinct operations called above; covering another one
    // means raising the number.
    operations.removeDuplicates();
    EXPECT_EQ(operations.size(), 15);
    // Each file names its type.
    QStringList types;
    for (const TTestIsdsMessage& sent : FBench.Peer().Sent())
        types.append(sent.Files.first().MimeType);
    // Two entries, one for each message created above; the received message is not among the sent
    // ones. Both files are named "Formular.xml" and had no type set, so "application/xml" was
    // filled in on the way.
    EXPECT_EQ(types, (QStringList{"application/xml", "application/xml"}));
}

TEST_F(IsdsClient, RequestOutOfTheSchemasOrderIsRefusedByThePeer)
{
    // Client() creates the plain class, so the environment and the login have to be set here by
    // hand in the same way.
    const PureRef<TMisorderingIsdsClient> client = PureNew<TMisorderingIsdsClient>();
    client->SetEnvironment(TIsdsEnvironment::Test);
    client->SetLogin(TIsdsLogin::Create(CompanyBox().UserName, CompanyBox().Password).get());
    PureRef<YIsdsOperationStatus> status;
    QString id;
    EXPECT_THROW(client->CreateMessage(MessageTo(TaxOfficeBox().Id, QStringLiteral("Podání")).get(), status, id),
                 EIsdsError);
    EXPECT_TRUE(id.isEmpty());
    // The refusal has to be complete: no id for the caller and no message kept by the peer,
    // besides the exception.
    EXPECT_TRUE(FBench.Peer().Sent().isEmpty());
    const QStringList faults = FBench.Peer().SchemaFaults();
    // Exactly one fault is expected for the one moved element. The check is fatal because first()
    // below needs an entry.
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults.first().startsWith(QStringLiteral("CreateMessage: "))) << faults.first().toStdString();
    EXPECT_TRUE(faults.first().contains(QStringLiteral("dmAnnotation"))) << faults.first().toStdString();
}

TEST_F(IsdsClient, SubjectLongerThanTheServiceTakesIsRefusedBeforeSending)
{
    const PureRef<TSnIsdsClient> client = Client();
    PureRef<YIsdsOperationStatus> status;
    QString id;
    try {
        // The letter takes two bytes in UTF-8, so this subject is 600 bytes long. The message must
        // speak of 300, which shows that characters are counted and not bytes.
        client->CreateMessage(MessageTo(TaxOfficeBox().Id, QString(300, QChar(u'č'))).get(), status, id);
        FAIL() << "a subject of 300 characters was sent";
    } catch (const EDisplaingException& e) {
        EXPECT_EQ(e.FriendlyText(), QStringLiteral("<b>Věc datové zprávy je příliš dlouhá.</b><br>Datová schránka "
                                                   "přijme věc o nejvýše 255 znacích, tato má 300 znaků. Nic nebylo "
                                                   "odesláno."));
    }
    // The peer has seen no operation, so the refusal came from the client itself, as the text
    // promises the user.
    EXPECT_TRUE(FBench.Peer().Operations().isEmpty());

    // The longest the service takes goes whole, counted in characters.
    const QString longest = QString(254, QChar(u'č')) + QStringLiteral("😀");
    // The emoji is one character but takes two UTF-16 units, so size() of this string is 256.
    // Counting units would refuse a subject that is exactly at the limit of 255.
    EXPECT_EQ(IsdsAnnotationLength(longest), 255);
    client->CreateMessage(MessageTo(TaxOfficeBox().Id, longest).get(), status, id);
    EXPECT_EQ(status->GetCode(), 0);
    EXPECT_EQ(FBench.Peer().Sent().last().Annotation, longest);
    EXPECT_TRUE(FBench.Peer().SchemaFaults().isEmpty());
}

TEST_F(IsdsClient, FileDeliveredAsXmlIsReadAsItsMarkup)
{
    TTestIsdsMessage received;
    received.SenderId = CsszBox().Id;
    received.RecipientId = CompanyBox().Id;
    // The fourth field is true for the first file only, which is the one delivered as XML; the
    // second leaves it out and travels as ordinary content. Having both in one message shows that
    // the client tells them apart.
    received.Files = {{QStringLiteral("odpoved.xml"),
                       QStringLiteral("<Odpoved xmlns=\"urn:test:odpoved\"><Stav>přijato</Stav></Odpoved>").toUtf8(),
                       QStringLiteral("application/xml"), true},
                      {QStringLiteral("priloha.pdf"), QByteArray("%PDF"), QStringLiteral("application/pdf")}};
    const QString id = FBench.Peer().AddReceived(received);
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsMessage> message;
    Client()->MessageDownload(id, status, message);
    ASSERT_TRUE(message);
    ASSERT_EQ(message->GetFiles()->GetCount(), 2);
    TXmlDocument content = TXmlDocument::Create();
    // The first file is parsed and compared by name, namespace and text instead of byte by byte,
    // because the same markup can be written in more than one way. The PDF content has no such
    // freedom and must match exactly.
    ASSERT_TRUE(content.LoadBytes(BytesOfData(message->GetFiles()->GetItem(0)->GetContent().get())));
    EXPECT_EQ(content.DocumentElement().LocalName(), QStringLiteral("Odpoved"));
    // The default namespace must survive taking the element out of the surrounding answer;
    // otherwise the saved file would be a different document.
    EXPECT_EQ(content.DocumentElement().NamespaceUri(), QStringLiteral("urn:test:odpoved"));
    EXPECT_EQ(content.DocumentElement().Text(), QStringLiteral("přijato"));
    EXPECT_EQ(BytesOfData(message->GetFiles()->GetItem(1)->GetContent().get()), "%PDF");
}
