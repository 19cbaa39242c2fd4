/*
 * Sends filings through the registered GovTalk channel to a local gateway that answers from a
 * script, and checks the messages exchanged, the phase the filing ends in and the texts shown on
 * the way. A test scripts FGateway, makes a filing, takes a communicator from Channel() and calls
 * Send, which runs the whole dialogue of submitting, polling and deleting before it returns or
 * throws. Waiting costs no real time, because the communicator runs on the fixture's clock, which
 * adds up the requested sleep. The gateway's request list and the recorded steps grow through a
 * test, so tests that send several times compare only what was added.
 */
#include "channels/Endpoints.h"
#include "channels/RegisterChannels.h"
#include "channels/cssz/TGovTalkCommunicator.h"
#include "channels/data/TRequest.h"
#include "channels/govtalk/GovTalkTypes.h"
#include "channels/http/TrustedRoots.h"
#include "channels/inet/TInetConnection.h"
#include "filing/cssz/TCsszOffice.h"
#include "filing/kinds/TKindList.h"
#include "foundation/log/TPureLog.h"
#include "store/TPvsSubmission.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/channels/CsszGatewayTestKind.h"
#include "tests/store/TestStatistics.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestProxyPeer.h"

#include <QSettings>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// What a filing's sentence holds; the log must never show it.
const QString SecretValue = QStringLiteral("Rodné číslo 8001011234, příjem 48 213 Kč");
// Takes SecretValue in through arg(), so it has to stay below it: objects of one source file are
// initialized in the order of their definitions.
const QString FormXml = QStringLiteral("<NEMPRI><Pojistenec rc=\"8001011234\" pozn=\"%1\"/></NEMPRI>").arg(SecretValue);
const QString ProxyUser = QStringLiteral("proxy-uživatel");
const QString ProxyPassword = QStringLiteral("Proxy-heslo-9");

// The poll interval is in seconds, while the channel sleeps in milliseconds: 2 here becomes a
// sleep of 2000. Without an endPoint the next message goes to the address used before.
TTestGatewayReply Reply(const QString& function, const QString& qualifier, int pollInterval = 0,
                        const QString& endPoint = QString())
{
    TTestGatewayReply reply;
    reply.Function = function;
    reply.Qualifier = qualifier;
    reply.PollInterval = pollInterval;
    reply.EndPoint = endPoint;
    return reply;
}

// Also serves as the answer to a poll, where it means that the filing is still being processed.
TTestGatewayReply Acknowledgement(int pollInterval, const QString& endPoint = QString())
{
    return Reply(QStringLiteral("submit"), QStringLiteral("acknowledgement"), pollInterval, endPoint);
}

// The default body lists no form errors, which is what makes a filing end accepted; pass a body
// with errors for a refusal.
TTestGatewayReply Result(const QByteArray& body = TestCsszResultBody({}))
{
    TTestGatewayReply reply = Reply(QStringLiteral("submit"), QStringLiteral("response"));
    reply.Body = body;
    return reply;
}

// The function stays "submit" even when the error answers a poll. The type decides what the
// channel does: "recoverable" is retried after the poll interval, "fatal" ends the sending at once
// and "business" is a final answer with a body.
TTestGatewayReply Error(const QString& type, int number, int pollInterval = 0)
{
    TTestGatewayReply reply = Reply(QStringLiteral("submit"), QStringLiteral("error"), pollInterval);
    reply.ErrorType = type;
    reply.ErrorNumber = number;
    reply.ErrorText = QStringLiteral("Chyba brány");
    return reply;
}

// An error of the first form.
TTestResultItem FormError(const QString& errNum, const QString& errMsg)
{
    return {QStringLiteral("1"), QStringLiteral("ERROR"), errNum, errMsg, QString()};
}

// Makes the channel wait and send the delete request again, so a script needs one more reply after
// it.
TTestGatewayReply DeleteAcknowledgement(int pollInterval)
{
    return Reply(QStringLiteral("delete"), QStringLiteral("acknowledgement"), pollInterval);
}

// Ends the dialogue: after it the channel sends nothing more for the filing.
TTestGatewayReply DeleteResponse()
{
    return Reply(QStringLiteral("delete"), QStringLiteral("response"));
}

// One event of the channel as the host saw it.
struct TStep
{
    QString Event;
    QString Text;
    // For a "begin" event this holds the number of the step's image, not a maximum, because
    // Channel() reuses the field.
    int Maximum = 0;
    int Position = 0;
    bool CanAbort = false;
};

// The services, the trusted roots and the endpoint hosts are global to the process, so the fixture
// installs them for its tests and takes them back afterwards. Members are built before SetUp and
// destroyed after TearDown, which means that the gateway exists during both.
class GovTalkChannel : public ::testing::Test
{
protected:
    // The channel verifies the gateway's TLS certificate against these roots, and the test
    // authority is not among the usual ones. Without this line the connection would be refused
    // before any message is sent.
    static void SetUpTestSuite() { SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile); }
    static void TearDownTestSuite() { SetTrustedRootsFile(QString()); }

    void SetUp() override
    {
        RegisterCsszGatewayTestKind();
        RegisterChannels(FData.Path());
        FLogin.LogIn()->Certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        // Every test has a gateway of its own, so its host has to be set anew each time.
        SetGatewayHost(FGateway.Host());
    }
    // Resets the global services, so that a later test in the same process does not find the ones
    // bound to this fixture's folder, login and gateway.
    void TearDown() override
    {
        SetGatewayHost(QString());
        InetConnectionService.Set(nullptr);
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        GovTalkCommunicatorService.Set({});
        CsszOfficeSetupService.Set({});
        FilingServices.Set({});
    }

    // Both the production and the test host: the suite runs in either build.
    void SetGatewayHost(const QString& host)
    {
        // The same QSettings object is written and then read by LoadEndpointHosts, so the values
        // need not reach the file first.
        QSettings settings(FData.File(QStringLiteral("machine.ini")), QSettings::IniFormat);
        settings.setValue(EndpointHostSetting(TEndpointHost::CsszGateway), host);
        settings.setValue(EndpointHostSetting(TEndpointHost::CsszGatewayTest), host);
        LoadEndpointHosts(settings);
    }

    // Gives a separate submission on each call. The XML check is EXPECT and not ASSERT, because a
    // fatal assertion can only stand in a function that returns void.
    PureRef<TPvsSubmission> NewFiling()
    {
        const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(CsszGatewayTestKind().get());
        TXmlDocument document = TXmlDocument::Create();
        EXPECT_TRUE(document.LoadXml(FormXml));
        submission->GetDocument()->LoadXml(document);
        return submission;
    }

    // A filing the gateway took earlier and is still processing.
    PureRef<TPvsSubmission> FilingInProcessing()
    {
        // The phase and the correlation identifier belong together: the phase makes Send start
        // with a poll instead of a submission, and the identifier tells the gateway which filing
        // is meant.
        const PureRef<TPvsSubmission> submission = NewFiling();
        submission->GetHeader()->SetPhase(TSubmissionPhase::Processing);
        submission->GetHeader()->SetCorrelationId(QStringLiteral("VREP-77"));
        return submission;
    }

    // The registered channel on the test's clock, its events recorded into Steps.
    std::unique_ptr<TCommunicator> Channel()
    {
        // Get() returns the registered maker and the second pair of parentheses calls it, so each
        // call gives a new communicator owned by the caller.
        std::unique_ptr<TCommunicator> channel = GovTalkCommunicatorService.Get()();
        // The cast is unchecked and holds only while the registered maker creates a
        // TGovTalkCommunicator. The callbacks below capture the fixture, so the communicator must
        // not outlive the test.
        static_cast<TGovTalkCommunicator*>(channel.get())->Clock = {[this] { return FNow; },
                                                                    [this](int milliseconds) {
                                                                        // Both counters move together, but only Slept is set
                                                                        // back between cases; the clock itself never runs
                                                                        // backwards.
                                                                        FNow += milliseconds;
                                                                        Slept += milliseconds;
                                                                    }};
        channel->OnStepBegin = [this](TCommunicator*, const QString& text, TStepImage image, bool canAbort) {
            Steps.append({QStringLiteral("begin"), text, static_cast<int>(image), 0, canAbort});
        };
        // A test that assigns its own OnProgress replaces this recorder, and Waits() then finds
        // nothing from that communicator.
        channel->OnProgress = [this](TCommunicator*, const QString& text, int maximum, int position, bool canAbort) {
            Steps.append({QStringLiteral("progress"), text, maximum, position, canAbort});
        };
        channel->OnStepEnd = [this](TCommunicator*, const QString& text, bool canAbort) {
            Steps.append({QStringLiteral("end"), text, 0, 0, canAbort});
        };
        return channel;
    }

    // Keeps the order and the repetitions, since two polls in a row show the same text twice.
    QStringList StepTexts(const QString& event) const
    {
        QStringList texts;
        for (const TStep& step : Steps)
            if (step.Event == event)
                texts.append(step.Text);
        return texts;
    }

    // One wait reports its progress many times. Only the report at position 0 is taken, so a wait
    // of 2 seconds gives one entry and not one for each slice.
    QStringList Waits() const
    {
        QStringList waits;
        for (const TStep& step : Steps)
            if (step.Event == u"progress" && step.Text.startsWith(u"Prodleva") && step.Position == 0)
                waits.append(step.Text);
        return waits;
    }

    // Each request as "function qualifier target".
    QStringList Exchanges() const
    {
        // The list holds the requests since the fixture was made; a test with several sendings
        // cuts off the earlier ones with mid().
        QStringList exchanges;
        for (const TTestGatewayRequest& request : FGateway.Requests())
            exchanges.append(request.Function + u' ' + request.Qualifier + u' ' + QString::fromLatin1(request.Target));
        return exchanges;
    }

    // Returns a plain pointer into the submission's response, so the submission has to be kept
    // while the pointer is used.
    static TCsszResponse2009* Response(const PureRef<TPvsSubmission>& submission)
    {
        return submission->GetResponse()->AsObject<TCsszResponse2009>();
    }

    // Declared first and so destroyed last, after the members below it.
    TestFolder FData;
    TTestLogin FLogin;
    TTestStatistics FStatistics;
    TTestCsszGateway FGateway{TTestPki::Instance().TlsServer()};
    QList<TStep> Steps;
    // Milliseconds of the test clock, moved only by the sleep callback in Channel().
    qint64 FNow = 1000000;
    // The sum of the requested sleeps in milliseconds; a test that loops over cases sets it to 0
    // before each one.
    qint64 Slept = 0;
};

// These constants have the form Exchanges() builds, with single spaces between function, qualifier
// and target.
const QString Submit = QStringLiteral("submit request /VREP/submission");
const QString Poll = QStringLiteral("submit poll /VREP/submission");
const QString Delete = QStringLiteral("delete request /VREP/submission");

} // namespace

// The suite's kind must not take a real kind's identifier: a suite that also
// registers that kind's family would refuse the second registration.
TEST_F(GovTalkChannel, TheTestKindIsFoundUnderAnIdentifierNoRealKindHas)
{
    EXPECT_TRUE(std::none_of(KindTable().begin(), KindTable().end(),
                             [](const TKindTableRow& row) { return CsszGatewayTestKindId == QLatin1String(row.Id); }));
    // Compares addresses, both as YKind pointers, so a different kind object with the same
    // identifier would fail here.
    EXPECT_EQ(NewFiling()->GetHeader()->GetKind().get(), static_cast<YKind*>(CsszGatewayTestKind().get()));
}

// Walks through the longest dialogue, with one extra round both for polling and for deleting, and
// checks it from all sides: the filing, the gateway's requests, the HTTP headers, the shown steps
// and the log.
TEST_F(GovTalkChannel, ANewFilingIsSentPolledAnsweredAndDeleted)
{
    auto logger = std::make_unique<TRecordingLogger>();
    // The global logger takes over ownership, so this pointer is good only until the logger is
    // replaced at the end of the test.
    TRecordingLogger* log = logger.get();
    SetGlobalLogger(std::move(logger));
    // The replies are used in order: the submission gets a wait of 2 seconds, the first poll one
    // of 3, the second poll the result, the first delete a wait of 1 second and the second delete
    // the final response.
    FGateway.Script({Acknowledgement(2), Acknowledgement(3), Result(), DeleteAcknowledgement(1), DeleteResponse()});
    const PureRef<TPvsSubmission> filing = NewFiling();
    // Saved before sending, to show both that the gateway received this content and that signing
    // and encrypting left the filing's own document unchanged.
    const QByteArray stored = filing->GetDocument()->AsObject<TDocument>()->GetSentence().SaveToBytes();
    Channel()->Send(filing.get());

    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_TRUE(filing->GetAccepted());
    EXPECT_EQ(filing->GetCorrelationId(), QStringLiteral("VREP-1"));
    EXPECT_EQ(Exchanges(), (QStringList{Submit, Poll, Poll, Delete, Delete}));
    const QList<TTestGatewayRequest> requests = FGateway.Requests();
    EXPECT_EQ(requests[0].Class, QStringLiteral("CSSZ_NEMPRI"));
    EXPECT_EQ(requests[0].Keys, QStringList{QStringLiteral("vs=1234567890")});
    // The submission carries no identifier yet, because the gateway assigns it in the
    // acknowledgement; the messages that follow must repeat it.
    EXPECT_TRUE(requests[0].CorrelationId.isEmpty());
    for (qsizetype i = 1; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].CorrelationId, QStringLiteral("VREP-1"));
    // What the gateway decrypted and verified is the stored sentence.
    EXPECT_EQ(FGateway.LastContent(), stored);
    EXPECT_EQ(FGateway.LastDigest(), QStringLiteral("SHA256"));
    EXPECT_EQ(filing->GetDocument()->AsObject<TDocument>()->GetSentence().SaveToBytes(), stored);
    EXPECT_TRUE(filing->GetRequest()->IsAssigned());
    EXPECT_EQ(FStatistics.Recorder->Events, QList<int>{StatisticsEvent::GovTalkSending});
    // One connection per message, each body sent after the gateway's go-ahead.
    const QList<TTestHttpRequest> posts = FGateway.HttpRequests();
    // This is one more than the five messages in Exchanges(), so the two lists cannot be matched
    // by index.
    ASSERT_EQ(posts.size(), 6);
    for (const TTestHttpRequest& post : posts) {
        EXPECT_EQ(post.Header("Content-Type"), "text/xml");
        EXPECT_EQ(post.Header("Expect"), "100-continue");
        EXPECT_EQ(post.Header("Connection"), "close");
    }

    EXPECT_EQ(Waits(), (QStringList{QStringLiteral("Prodleva 2 sekund"), QStringLiteral("Prodleva 3 sekund"),
                                    QStringLiteral("Prodleva 1 sekund")}));
    // The waits of 2, 3 and 1 seconds add up to 6000 milliseconds.
    EXPECT_EQ(Slept, 6000);
    // In test mode the first step also shows the address it connects to, so the expected text
    // depends on the build.
    EXPECT_EQ(StepTexts(QStringLiteral("begin")),
              (QStringList{QStringLiteral("Připojení k serveru") + (IsTestMode() ? QStringLiteral(" (%1)").arg(FGateway.Url(QStringLiteral("/VREP/submission"))) : QString()),
                           QStringLiteral("Elektronické podání NEMPRI"),
                           QStringLiteral("Elektronický podpis a šifrování formuláře"),
                           QStringLiteral("Odesílání formuláře"), QStringLiteral("Kontrola stavu"),
                           QStringLiteral("Kontrola stavu"), QStringLiteral("Dokončování transakce"),
                           QStringLiteral("Dokončování transakce")}));
    // There are seven ends for eight begins, as one step reports no end of its own; do not pair
    // the two lists by position.
    EXPECT_EQ(StepTexts(QStringLiteral("end")),
              (QStringList{QStringLiteral("OK"), QStringLiteral("OK"), QStringLiteral("dokončeno"),
                           QStringLiteral("zpracování ještě není dokončeno, server požaduje prodlevu 3 sekund"),
                           QStringLiteral("podání dokončeno"), QStringLiteral("potvrzeno, server požaduje prodlevu 1 sekund"),
                           QStringLiteral("transakce dokončena")}));

    const QString all = log->Lines.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("Send message SUBMISSION_REQUEST successfully end with response "
                                            "SUBMISSION_ACKNOWLEDGEMENT.")));
    // "NEMPRI><" is how the form's XML begins after its first bracket, so finding it would mean
    // that the raw form was logged even if the values were masked.
    for (const QString& secret : {SecretValue, QStringLiteral("8001011234"), QStringLiteral("NEMPRI><"),
                                  TTestPki::Password()})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
    // Destroys the recording logger, so the lines have to be read before this.
    SetGlobalLogger(nullptr);
}

// Shows how many repeated acknowledgements the channel accepts before it leaves a filing in
// processing, and that an acknowledgement naming a new address is followed at once without
// counting as a repetition.
TEST_F(GovTalkChannel, TheAcknowledgementBudgetAndMovedEndPoints)
{
    struct TCase
    {
        const char* Name;
        bool StatusQuery;
        QList<TTestGatewayReply> Script;
        QStringList Exchanges;
        TSubmissionPhase Phase;
        qint64 Slept;
    };
    const QString results = QStringLiteral("/VREP/results/1");
    // In the first case the submission and three polls get four acknowledgements; the channel
    // waits after the first three, 3 x 1000 ms, and gives up at the fourth. The status query stops
    // at its first acknowledgement and never starts the wait of 30 seconds. In the third case both
    // 30-second intervals are skipped because the address changes, and the delete request goes to
    // the last address given.
    const TCase cases[] = {
        {"a new filing polls three times at one endpoint", false,
         {Acknowledgement(1), Acknowledgement(1), Acknowledgement(1), Acknowledgement(1)},
         {Submit, Poll, Poll, Poll}, TSubmissionPhase::Processing, 3000},
        {"a status query stops after one repeated acknowledgement", true, {Acknowledgement(30)}, {Poll},
         TSubmissionPhase::Processing, 0},
        {"moved endpoints use no budget and no wait", false,
         {Acknowledgement(30, results), Acknowledgement(30, QStringLiteral("/VREP/results/2")), Result(),
          DeleteResponse()},
         {Submit, QStringLiteral("submit poll ") + results, QStringLiteral("submit poll /VREP/results/2"),
          QStringLiteral("delete request /VREP/results/2")},
         TSubmissionPhase::Finished, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList before = Exchanges();
        Slept = 0;
        FGateway.Script(c.Script);
        const PureRef<TPvsSubmission> filing = c.StatusQuery ? FilingInProcessing() : NewFiling();
        Channel()->Send(filing.get());
        EXPECT_EQ(Exchanges().mid(before.size()), c.Exchanges);
        EXPECT_EQ(filing->GetPhase(), c.Phase);
        EXPECT_EQ(Slept, c.Slept);
    }
    // Steps is not cleared between cases, so this looks through the texts of all of them.
    EXPECT_TRUE(StepTexts(QStringLiteral("end")).contains(
        QStringLiteral("přesměrování komunikace na server vracející výsledky zpracování")));
}

// A business error is a regular end of the dialogue: Send does not throw, the transaction is
// deleted as after a success, and only the accepted flag and the error list tell the difference.
TEST_F(GovTalkChannel, ABusinessErrorIsDeletedAndEndsNotAccepted)
{
    TTestGatewayReply business = Error(QStringLiteral("business"), 3001);
    business.Body = TestCsszResultBody(
        {FormError(QStringLiteral("12"), QStringLiteral("NEMPRI: Chybné datum"))});
    FGateway.Script({Acknowledgement(0), business, DeleteResponse()});
    const PureRef<TPvsSubmission> filing = NewFiling();
    Channel()->Send(filing.get());
    EXPECT_EQ(Exchanges(), (QStringList{Submit, Poll, Delete}));
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_FALSE(filing->GetAccepted());
    ASSERT_EQ(Response(filing)->FormErrors().size(), 1u);
    // The form's name and the colon at the start of "NEMPRI: Chybné datum" are taken off when the
    // answer is read.
    EXPECT_EQ(Response(filing)->FormErrors()[0].Messages[0].Text, QStringLiteral("Chybné datum"));
    EXPECT_TRUE(StepTexts(QStringLiteral("end")).contains(QStringLiteral("podání nebylo přijato, některé údaje jsou chybné")));
}

TEST_F(GovTalkChannel, GatewayErrorsRaiseTheirTexts)
{
    struct TCase
    {
        const char* Name;
        QList<TTestGatewayReply> Script;
        // Left empty for a case in which the filing has to go through without an exception.
        QString Headline;
        int Requests;
        qint64 Slept;
    };
    // The first case makes one attempt and three retries, with 3 x 5000 ms between them, and
    // raises the fourth error. In the second the submission is repeated after 2000 ms, then polled
    // and deleted, which gives four requests. The fatal errors end after one request with no wait.
    const TCase cases[] = {
        {"recoverable 2003, retried three times", QList<TTestGatewayReply>(4, Error(QStringLiteral("recoverable"), 2003, 5)),
         QStringLiteral("<b>Server je momentálně nedostupný.</b><br>Zkuste se připojit později."), 4, 15000},
        {"recoverable, then through", {Error(QStringLiteral("recoverable"), 3000, 2), Acknowledgement(0), Result(), DeleteResponse()},
         QString(), 4, 2000},
        {"1002", {Error(QStringLiteral("fatal"), 1002)}, QStringLiteral("<b>Přihlášení se nezdařilo.</b><br>Portál veřejné správy odmítnul"), 1, 0},
        {"1046", {Error(QStringLiteral("fatal"), 1046)}, QStringLiteral("<b>Přihlášení se nezdařilo.</b><br>Přihlašovací údaje nebyly"), 1, 0},
        {"1000", {Error(QStringLiteral("fatal"), 1000)}, QStringLiteral("<b>Server má technické potíže.</b><br>Zkuste se připojit později."), 1, 0},
        {"1001", {Error(QStringLiteral("fatal"), 1001)}, QStringLiteral("<b>Chyba při GovTalk komunikaci.</b>"), 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const qsizetype before = FGateway.Requests().size();
        Slept = 0;
        FGateway.Script(c.Script);
        const PureRef<TPvsSubmission> filing = NewFiling();
        try {
            Channel()->Send(filing.get());
            EXPECT_TRUE(c.Headline.isEmpty()) << "the filing went through";
            EXPECT_TRUE(filing->GetAccepted());
        } catch (const EGovTalkError& e) {
            EXPECT_TRUE(e.FriendlyText().startsWith(c.Headline)) << e.FriendlyText().toStdString();
            // An empty headline is a prefix of any text and passes the check above, so this line
            // is what reports an error in a case that should have gone through.
            EXPECT_FALSE(c.Headline.isEmpty());
            // The gateway did not take the filing, so it goes back to a state in which the user
            // can send it again.
            EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::ReadyToSend);
        }
        EXPECT_EQ(FGateway.Requests().size() - before, c.Requests);
        EXPECT_EQ(Slept, c.Slept);
    }
}

TEST_F(GovTalkChannel, AFinishedFilingSentAgainStartsANewSubmission)
{
    // Nothing is scripted for the first sending: the gateway then answers by itself with an
    // acknowledgement, a result without errors and a delete response.
    const PureRef<TPvsSubmission> filing = NewFiling();
    Channel()->Send(filing.get());
    ASSERT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    FGateway.Script({Acknowledgement(0), Result(TestCsszResultBody({FormError(QStringLiteral("7"), QString())})),
                     DeleteResponse()});
    Channel()->Send(filing.get());
    EXPECT_EQ(Exchanges(), (QStringList{Submit, Poll, Delete, Submit, Poll, Delete}));
    // Index 3 is the second submission, after the three messages of the first sending. The old
    // identifier must not be sent with it, and the gateway assigns VREP-2.
    EXPECT_EQ(FGateway.Requests()[3].CorrelationId, QString());
    EXPECT_EQ(filing->GetCorrelationId(), QStringLiteral("VREP-2"));
    EXPECT_FALSE(filing->GetAccepted());
    EXPECT_EQ(Response(filing)->GetErrorCode(), 7);
}

TEST_F(GovTalkChannel, TheGatewayIsTrustedOnlyAtItsConfiguredHostsOverVerifiedTls)
{
    const QString parseError = QStringLiteral("<b>Chyba ve struktuře odpovědi ze serveru.</b>");
    // The first address has the gateway's port under another host name, the second its host
    // without TLS, the third its host with a user name in front, and the last another scheme.
    const QStringList refused = {
        QStringLiteral("https://localhost:%1/VREP/results").arg(FGateway.Port()),
        QStringLiteral("http://%1/VREP/results").arg(FGateway.Host()),
        QStringLiteral("https://user@%1/VREP/results").arg(FGateway.Host()),
        QStringLiteral("ftp://127.0.0.1/"),
    };
    for (const QString& endPoint : refused) {
        SCOPED_TRACE(endPoint.toStdString());
        const TTestGatewayReply moved = Acknowledgement(0, endPoint);
        FGateway.Script({moved});
        const qsizetype before = FGateway.Requests().size();
        const PureRef<TPvsSubmission> filing = NewFiling();
        try {
            Channel()->Send(filing.get());
            ADD_FAILURE() << "the moved endpoint was followed";
        } catch (const EGovTalkParseError& e) {
            EXPECT_TRUE(e.FriendlyText().startsWith(parseError)) << e.FriendlyText().toStdString();
            EXPECT_TRUE(e.Details().contains(moved.EndPoint)) << e.Details().toStdString();
        }
        // Only the submission arrived; the channel rejected the new address before sending a poll
        // to it.
        EXPECT_EQ(FGateway.Requests().size() - before, 1);
        // The acknowledgement itself was valid, so the gateway has the filing and it must not
        // return to the unsent state.
        EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Processing);
    }

    // This gateway's certificate does not come from the authority in the trusted roots, so the
    // connection fails before the filing is handed over and the filing stays ready to send.
    TTestCsszGateway untrusted(TTestPki::Instance().UntrustedTlsServer());
    SetGatewayHost(untrusted.Host());
    const PureRef<TPvsSubmission> filing = NewFiling();
    try {
        Channel()->Send(filing.get());
        ADD_FAILURE() << "an untrusted gateway was taken";
    } catch (const EGovTalkConnectError& e) {
        EXPECT_TRUE(e.FriendlyText().startsWith(QStringLiteral("<b>Chyba při připojení protokolem SSL (HTTPS).</b>")));
        EXPECT_TRUE(e.Details().startsWith(QStringLiteral("SSL connection error "))) << e.Details().toStdString();
    }
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::ReadyToSend);
}

TEST_F(GovTalkChannel, AProxyLoginIsAskedForAsTheEpoDoes)
{
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        TTestProxyPeer proxy(ProxyUser, ProxyPassword);
        const PureRef<TInetConnection> connection = PureNew<TInetConnection>();
        TProxyProtocol& http = connection->Setup().Proxy.GetProtocol(TProxyProtocolKind::Http);
        connection->Setup().Proxy.FromWindows = false;
        http.Used = true;
        http.Host = QStringLiteral("127.0.0.1");
        http.Port = proxy.Port();
        // Only the user name is set. The missing password makes the proxy answer 407, and the
        // channel then has to ask through OnProxyLogin.
        http.UserName = ProxyUser;
        InetConnectionService.Set(connection);
        int asked = 0;
        std::unique_ptr<TCommunicator> channel = Channel();
        channel->OnProxyLogin = [&](TCommunicator*, QString& userName, QString& password, bool& accepted,
                                    bool& remember) {
            ++asked;
            EXPECT_EQ(userName, ProxyUser);
            password = ProxyPassword;
            // Refusing the login ends the sending with the proxy's 407 as a connection error,
            // without another attempt with the password filled in above.
            accepted = accept;
            remember = false;
        };
        const PureRef<TPvsSubmission> filing = NewFiling();
        if (accept) {
            channel->Send(filing.get());
            EXPECT_TRUE(filing->GetAccepted());
            EXPECT_EQ(asked, 1);
        } else {
            try {
                channel->Send(filing.get());
                ADD_FAILURE() << "the filing went through";
            } catch (const EGovTalkConnectError& e) {
                EXPECT_TRUE(e.FriendlyText().startsWith(QStringLiteral("<b>Přihlášení k proxy serveru se nezdařilo.</b>")));
                EXPECT_EQ(e.Details(), QStringLiteral("Proxy require authorization (HTTP error 407 \"Proxy Authentication Required\")."));
            }
        }
        // The proxy peer goes away at the end of this pass, so the connection that points to its
        // port is removed first.
        InetConnectionService.Set(nullptr);
    }
}

TEST_F(GovTalkChannel, AWaitCanBeAborted)
{
    FGateway.Script({Acknowledgement(600)});
    const PureRef<TPvsSubmission> filing = NewFiling();
    std::unique_ptr<TCommunicator> channel = Channel();
    int waited = 0;
    // Takes the place of the recorder set by Channel(), and lets progress other than the waiting
    // pass.
    channel->OnProgress = [&](TCommunicator*, const QString& text, int maximum, int position, bool canAbort) {
        if (!text.startsWith(u"Prodleva"))
            return;
        EXPECT_TRUE(canAbort);
        EXPECT_EQ(maximum, 600000);
        // The wait is cut into slices of 100 ms, so the reports come at 0, 100, 200, 300 and 400
        // of 600000.
        EXPECT_EQ(position, waited * 100);
        if (++waited == 5)
            throw EAbort(QStringLiteral("Přerušeno uživatelem"));
    };
    EXPECT_THROW(channel->Send(filing.get()), EAbort);
    EXPECT_EQ(waited, 5);
    // The fifth report throws before its slice is slept, which leaves four slices of 100 ms.
    EXPECT_EQ(Slept, 400);
    // The abort comes after the acknowledgement, so the filing keeps its phase and identifier and
    // a later sending can go on with a poll.
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Processing);
    EXPECT_EQ(filing->GetCorrelationId(), QStringLiteral("VREP-1"));
}

// The gateway took the submission and the connection dropped before its
// acknowledgement: the upload was announced, so the host holds the filing as
// being sent, and the failure leaves it unsent for the host's question.
TEST_F(GovTalkChannel, AnAnswerLostAfterTheUploadLeavesTheFilingAnnouncedAndUnsent)
{
    TTestGatewayReply dropped;
    dropped.Drop = true;
    FGateway.Script({dropped});
    const PureRef<TPvsSubmission> filing = NewFiling();
    const qsizetype before = FGateway.Requests().size();
    const std::unique_ptr<TCommunicator> channel = Channel();
    QStringList uploads;
    channel->OnUpload = [&](TCommunicator*, const QString& name) { uploads.append(name); };
    EXPECT_ANY_THROW(channel->Send(filing.get()));
    EXPECT_EQ(uploads, QStringList{GatewaySendingChannel});
    // The submission is not repeated after the lost answer, since a second one could file the same
    // form twice.
    EXPECT_EQ(FGateway.Requests().size() - before, 1) << "the gateway took the submission";
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::ReadyToSend);
    // The identifier would have come with the acknowledgement that never arrived.
    EXPECT_TRUE(filing->GetCorrelationId().isEmpty());
}

// The host stores that the filing is being sent before it leaves: the upload
// is announced once, before the gateway sees the submission request; a state
// query of a filing in processing uploads
// nothing.
TEST_F(GovTalkChannel, TheUploadIsAnnouncedJustBeforeTheSubmissionRequest)
{
    for (const bool processing : {false, true}) {
        SCOPED_TRACE(processing);
        const PureRef<TPvsSubmission> filing = processing ? FilingInProcessing() : NewFiling();
        const qsizetype before = FGateway.Requests().size();
        const std::unique_ptr<TCommunicator> channel = Channel();
        QStringList uploads;
        // Stays at -1 when no upload is announced, which keeps that apart from an announcement
        // before the first request, where the count is 0.
        qsizetype requestsAtUpload = -1;
        channel->OnUpload = [&](TCommunicator*, const QString& name) {
            uploads.append(name);
            // Read inside the callback, because after Send the count would no longer show which
            // came first.
            requestsAtUpload = FGateway.Requests().size() - before;
        };
        channel->Send(filing.get());
        EXPECT_EQ(uploads, processing ? QStringList() : QStringList{GatewaySendingChannel});
        if (!processing) {
            EXPECT_EQ(requestsAtUpload, 0);
            EXPECT_EQ(FGateway.Requests()[before].CorrelationId, QString()) << "the first request submits";
        }
    }
}
