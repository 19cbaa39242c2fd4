/*
 * Exercises the EPO channel from end to end against a local TLS peer, then the response parser and
 * the redirect rule on their own. The EpoChannel fixture registers the services, points both EPO
 * hosts at the peer and records the channel's events in Steps. A test usually sets the peer's
 * script, builds a filing with NewFiling, sends it through Channel and then checks the filing, the
 * peer's requests and the recorded statistics. Endpoint hosts, services, logger and version info
 * are shared by the whole process, so whatever a test sets there has to be put back before the
 * next one.
 */
#include "channels/Endpoints.h"
#include "channels/RegisterChannels.h"
#include "channels/certificates/CertificateTypes.h"
#include "channels/data/TRequest.h"
#include "channels/epo/EpoErrors.h"
#include "channels/epo/EpoSetup.h"
#include "channels/epo/TEpoCommunicator.h"
#include "channels/epo/TMfdsResponse.h"
#include "channels/http/TrustedRoots.h"
#include "channels/inet/TInetConnection.h"
#include "filing/mfds/TMfdsOffice.h"
#include "foundation/log/TPureLog.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "store/TPvsSubmission.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/channels/EpoTestKind.h"
#include "tests/store/TestStatistics.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestEpoPeer.h"
#include "tests/support/TestProxyPeer.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <limits>

namespace {

// What a filing's sentence holds; the log must never show it.
const QString SecretValue = QStringLiteral("Tajná obchodní data 4711");
// The secret goes in through %1, so one value can be looked for both in the uploaded form and in
// the log. The meta_note attribute is there to be removed: the first test expects VetaD to arrive
// without it.
const QString FormXml = QStringLiteral("<Pisemnost><DPHDP3><VetaD rok=\"2025\" dokument=\"DP3\" meta_note=\"x\"/>"
                                       "<VetaP c_ufo=\"451\" zkrobchjm=\"%1\"/></DPHDP3></Pisemnost>")
                            .arg(SecretValue);
const QString ProxyUser = QStringLiteral("proxy-uživatel");
const QString ProxyPassword = QStringLiteral("Proxy-heslo-9");

// Loads the key and certificate from the test PKI's PKCS#12 file. The login hands this certificate
// to the channel for signing, and the first test recognises it in the stored request by its serial
// number.
PureRef<TStoredCertificate> UserCertificate()
{
    PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
    return certificate;
}

// One event of the channel as the host saw it.
struct TStep
{
    // Holds "begin", "progress" or "end"; StepTexts selects by this word, so the callbacks in
    // Channel and the tests must spell it alike.
    QString Event;
    QString Text;
    // For a "begin" event this is the number of the step image, not a maximum. Only "progress"
    // events fill it and Position as a pair; "end" leaves both at 0.
    int Maximum = 0;
    int Position = 0;
};

// Holds a peer, a login, a statistics recorder and an event list that are new for each test.
// Within one test they gather results from every sending, so tests that loop over cases clear what
// they compare as a whole.
class EpoChannel : public ::testing::Test
{
protected:
    // The test CA has to be trusted before the first connection, or the peer's certificate would
    // be refused like that of the untrusted server in the failure test. Once for the suite is
    // enough, because the CA does not change between tests.
    static void SetUpTestSuite() { SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile); }
    static void TearDownTestSuite() { SetTrustedRootsFile(QString()); }

    // Members are constructed before SetUp runs, so the peer can already tell its host here. The
    // kind, the channels, the login with its certificate and the host must all be in place before
    // a test calls Channel()->Send.
    void SetUp() override
    {
        RegisterEpoTestKind();
        RegisterChannels(FData.Path());
        FLogin.LogIn()->Certificate = UserCertificate();
        SetEpoHost(FPeer.Host());
    }
    // Runs while the members still exist, so the services let go of the login, statistics and
    // folder before those are destroyed. Each service set here is process-wide and would otherwise
    // reach into the next test.
    void TearDown() override
    {
        SetEpoHost(QString());
        InetConnectionService.Set(nullptr);
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        EpoCommunicatorService.Set({});
        MfdsResponseService.Set({});
        FilingServices.Set({});
    }

    // Both the production and the test host: the suite runs in either build.
    void SetEpoHost(const QString& host)
    {
        // The hosts travel through an ini file in the test's own folder and take effect when
        // LoadEndpointHosts reads it. A test may therefore call this again between two sendings,
        // as the failure test does for each case. The host may also be a comma-separated list.
        QSettings settings(FData.File(QStringLiteral("machine.ini")), QSettings::IniFormat);
        settings.setValue(EndpointHostSetting(TEndpointHost::Epo), host);
        settings.setValue(EndpointHostSetting(TEndpointHost::EpoTest), host);
        LoadEndpointHosts(settings);
    }

    // Builds a fresh filing of the EPO test kind with FormXml loaded into its document. The load
    // is checked with EXPECT_TRUE because ASSERT_TRUE returns without a value and cannot be used
    // in a function that returns one.
    PureRef<TPvsSubmission> NewFiling()
    {
        const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(EpoTestKind().get());
        TXmlDocument document = TXmlDocument::Create();
        EXPECT_TRUE(document.LoadXml(FormXml));
        submission->GetDocument()->LoadXml(document);
        return submission;
    }

    // The registered channel with its events recorded into Steps.
    std::unique_ptr<TCommunicator> Channel()
    {
        // The service holds a maker function, hence the two pairs of brackets: Get() returns the
        // maker and the second call creates the channel. The callbacks capture the fixture, so the
        // channel must not outlive it. Steps is not cleared here, and a second channel adds its
        // events after those of the first.
        std::unique_ptr<TCommunicator> channel = EpoCommunicatorService.Get()();
        channel->OnStepBegin = [this](TCommunicator*, const QString& text, TStepImage image, bool) {
            Steps.append({QStringLiteral("begin"), text, static_cast<int>(image), 0});
        };
        channel->OnProgress = [this](TCommunicator*, const QString& text, int maximum, int position, bool) {
            Steps.append({QStringLiteral("progress"), text, maximum, position});
        };
        channel->OnStepEnd = [this](TCommunicator*, const QString& text, bool) {
            Steps.append({QStringLiteral("end"), text, 0, 0});
        };
        return channel;
    }

    // Keeps the order in which the events came, which lets the tests compare whole sequences and
    // take the first or the remaining steps by position.
    QStringList StepTexts(const QString& event) const
    {
        QStringList texts;
        for (const TStep& step : Steps)
            if (step.Event == event)
                texts.append(step.Text);
        return texts;
    }

    // The pointer is borrowed from the submission's response, so the submission has to stay alive
    // for as long as the result is used.
    static TMfdsResponse* Response(const PureRef<TPvsSubmission>& submission)
    {
        return submission->GetResponse()->AsObject<TMfdsResponse>();
    }

    TestFolder FData;
    TTestLogin FLogin;
    TTestStatistics FStatistics;
    // Starts with the certificate the channel is expected to accept. The failure test builds
    // further peers with other certificates or an older TLS version.
    TTestEpoPeer FPeer{TTestPki::Instance().TlsServer()};
    QList<TStep> Steps;
};

} // namespace

TEST_F(EpoChannel, SendsTheSignedZipAndKeepsTheVerifiedReceipt)
{
    auto logger = std::make_unique<TRecordingLogger>();
    // The global logger takes over ownership, so this pointer is only borrowed. It is read before
    // SetGlobalLogger(nullptr) at the end of the test removes the logger.
    TRecordingLogger* log = logger.get();
    SetGlobalLogger(std::move(logger));
    const PureRef<TPvsSubmission> filing = NewFiling();
    Channel()->Send(filing.get());

    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_TRUE(filing->GetAccepted());
    TMfdsResponse* response = Response(filing);
    EXPECT_EQ(response->GetRoot().GetAttribute(QStringLiteral("Kind")), QStringLiteral("EPO"));
    EXPECT_EQ(response->GetErrorCode(), 0);
    const TMfdsReceipt& receipt = response->Receipt();
    ASSERT_TRUE(receipt.IsAssigned());
    EXPECT_EQ(receipt.GetNumber(), TTestEpoReceipt::Number());
    EXPECT_EQ(receipt.GetPassword(), TTestEpoReceipt::Password());
    EXPECT_EQ(receipt.GetDate(), EncodeDateTime(2025, 4, 22, 10, 15, 42));
    EXPECT_EQ(receipt.GetKC(), TTestEpoReceipt::ControlNumber());
    EXPECT_EQ(receipt.GetFileName(), TTestEpoReceipt::FileName());
    EXPECT_EQ(receipt.Certificate()->GetSubjectName().GetCommonName(), QStringLiteral("Potvrzení podání"));

    // What went: the sentence without the program's marks, signed with sha256RSA.
    const QList<TTestHttpRequest> requests = FPeer.Requests();
    // One sending takes two requests: the first has no body and the second carries the signed zip.
    // The redirect tests below count on the same pair.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[0].Body.isEmpty());
    EXPECT_EQ(requests[1].Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(FPeer.LastDigest(), QStringLiteral("SHA256"));
    // The comparison stops after VetaD: its closing "/>" right behind dokument proves that
    // meta_note is gone. The next check then finds the secret, so the log check further down looks
    // for text that really was sent.
    EXPECT_TRUE(FPeer.LastForm().startsWith("<Pisemnost><DPHDP3><VetaD rok=\"2025\" dokument=\"DP3\"/>"))
        << FPeer.LastForm().toStdString();
    EXPECT_TRUE(FPeer.LastForm().contains(SecretValue.toUtf8())) << FPeer.LastForm().toStdString();

    TRequest* request = filing->GetRequest()->AsObject<TRequest>();
    EXPECT_TRUE(request->IsAssigned());
    EXPECT_EQ(request->SigningCertificate()->GetSerialNumber(), QStringLiteral("00C3A1B2D4E5F60718"));
    EXPECT_TRUE(request->Version());
    EXPECT_EQ(FStatistics.Recorder->Events, QList<int>{StatisticsEvent::EpoSending});

    // The first step is left out because its text depends on the build;
    // TheTestBuildShowsItsEndpoint covers it. Four steps begin in total, while the next check
    // expects three to end with OK.
    EXPECT_EQ(StepTexts(QStringLiteral("begin")).mid(1),
              (QStringList{QStringLiteral("Elektronické podání DPH"), QStringLiteral("Elektronický podpis formuláře"),
                           QStringLiteral("Odesílání formuláře")}));
    EXPECT_EQ(StepTexts(QStringLiteral("end")), QStringList(3, QStringLiteral("OK")));
    // The upload of the filing is reported to its last byte.
    TStep lastUpload;
    // Each match overwrites the one before, so the last progress event of the upload remains.
    // Without any match Maximum and Position stay 0 and both checks below fail, since the uploaded
    // body is not empty.
    for (const TStep& step : Steps)
        if (step.Text == QStringLiteral("Odesílání požadavku"))
            lastUpload = step;
    EXPECT_EQ(lastUpload.Maximum, requests[1].Body.size());
    EXPECT_EQ(lastUpload.Position, requests[1].Body.size());

    // The log shows the exchange but no filing content, receipt or password.
    const QString all = log->Lines.join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("EPO Request OK")));
    // The receipt is searched for by its first 64 Base64 characters, which stand for 48 bytes, so
    // a log line that held just its beginning would be found too. "Pisemnost" does the same for
    // the form, being the name of its root element.
    const QString receiptBase64 = response->GetRoot().SelectSingleNode(QStringLiteral("Receipt")).Text();
    for (const QString& secret : {SecretValue, TTestEpoReceipt::Password(), receiptBase64.left(64),
                                  TTestPki::Password(), QStringLiteral("Pisemnost")})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
    SetGlobalLogger(nullptr);
}

// Reading a stored answer must check the signature again instead of relying on the check made when
// it arrived. The test first reads the untouched answer, then changes one byte of the receipt and
// expects the same call to throw.
TEST_F(EpoChannel, AStoredReceiptIsVerifiedWheneverItIsRead)
{
    const PureRef<TPvsSubmission> filing = NewFiling();
    Channel()->Send(filing.get());
    const TXmlDocument stored = filing->GetResponse()->GetDocument();
    TXmlNode receipt = stored.DocumentElement().SelectSingleNode(QStringLiteral("Receipt"));
    ASSERT_TRUE(receipt);

    const PureRef<TMfdsResponse> again = PureNew<TMfdsResponse>();
    again->LoadFromElement(stored.DocumentElement());
    EXPECT_EQ(again->Receipt().GetNumber(), TTestEpoReceipt::Number());

    QByteArray signedReceipt = QByteArray::fromBase64(receipt.Text().toLatin1());
    // The receipt number stands readable inside the signed bytes, and its first character is
    // overwritten in place. The length stays the same, so the message still parses and the error
    // comes from the signature check, as the expected text shows.
    signedReceipt[signedReceipt.indexOf(TTestEpoReceipt::Number().toUtf8())] = '9';
    // The node belongs to the tree of the stored document, so the changed text is what the next
    // LoadFromElement on that document reads.
    receipt.SetText(QString::fromLatin1(signedReceipt.toBase64()));
    try {
        again->LoadFromElement(stored.DocumentElement());
        FAIL() << "a changed receipt was read";
    } catch (const ECryptoError& e) {
        EXPECT_TRUE(e.Details().startsWith(QStringLiteral("Verify receipt signature error: "))) << e.Details().toStdString();
    }
}

TEST_F(EpoChannel, AnErrorListEndsTheFilingNotAccepted)
{
    // The message is read wherever the entry carries it, with the error's
    // type, code and abbreviation beside it.
    const QString text = TTestEpoScript().ErrorText;
    // Puts the XML declaration with its UTF-8 encoding in front, because the entries contain Czech
    // letters.
    const auto errors = [](const QByteArray& entries) -> QByteArray {
        return R"(<?xml version="1.0" encoding="UTF-8"?>)" + entries;
    };
    struct TCase
    {
        const char* Name;
        TTestEpoAnswer Answer;
        int Status;
        QByteArray Reason;
        QString Expected;
        QByteArray Body;
    };
    // Expected texts follow one pattern: the message, then in brackets the type, code and
    // abbreviation in that order, leaving out whichever is missing. An entry with Typ K and Zkr
    // CHYB_DIC but no code gives "(typ chyby: K, zkratka chyby: CHYB_DIC)". The status 500 case
    // has an empty reason phrase and is still read as an error list; the same answer with a reason
    // phrase is an HTTP error in FailuresKeepTheFilingAndTellWhatHappened.
    const TCase cases[] = {
        {"plain answer", TTestEpoAnswer::Errors, 200, "OK", text + QStringLiteral(" (kód chyby: 1)"), {}},
        {"500 without a reason phrase", TTestEpoAnswer::Status, 500, "", text + QStringLiteral(" (kód chyby: 1)"), {}},
        {"values as attributes", TTestEpoAnswer::ErrorAttributes, 200, "OK",
         text + QStringLiteral(" (typ chyby: E, kód chyby: 12)"), {}},
        {"the message as the entry's own text", TTestEpoAnswer::Xml, 200, "OK",
         QStringLiteral("Podání již bylo přijato. (typ chyby: K, kód chyby: 40, zkratka chyby: DUPL_POD)"),
         errors(R"(<Chyby><Chyba Typ="K" Kod="40" Zkr="DUPL_POD"> Podání již bylo přijato. </Chyba></Chyby>)")},
        {"own text beside child values", TTestEpoAnswer::Xml, 200, "OK",
         QStringLiteral("Neplatné DIČ. (typ chyby: K, zkratka chyby: CHYB_DIC)"),
         errors("<Chyby><Chyba><Typ>K</Typ>Neplatné DIČ.<Zkr>CHYB_DIC</Zkr></Chyba></Chyby>")},
        {"a Text child wins over the own text", TTestEpoAnswer::Xml, 200, "OK",
         text + QStringLiteral(" (zkratka chyby: FORMAT)"),
         errors(QStringLiteral("<Chyby><Chyba><Text>%1</Text><Zkr>FORMAT</Zkr></Chyba></Chyby>").arg(text).toUtf8())},
        {"own text in a namespace", TTestEpoAnswer::Xml, 200, "OK",
         QStringLiteral("Soubor nelze zpracovat. (typ chyby: K)"),
         errors(R"(<e:Chyby xmlns:e="urn:epo:odpoved"><e:Chyba Typ="K"><![CDATA[Soubor nelze zpracovat.]]>)"
                R"(</e:Chyba></e:Chyby>)")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestEpoScript script;
        script.Answer = c.Answer;
        script.Status = c.Status;
        script.Reason = c.Reason;
        script.Body = c.Body;
        FPeer.SetScript(script);
        // The recorder belongs to the fixture and would still hold the errors of the earlier
        // cases, while the check below compares the whole list with a single entry.
        FStatistics.Recorder->SendingErrors.clear();
        const PureRef<TPvsSubmission> filing = NewFiling();
        Channel()->Send(filing.get());

        EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
        EXPECT_FALSE(filing->GetAccepted());
        TMfdsResponse* response = Response(filing);
        // The largest int marks a refused filing whatever code the service gave: the entry with
        // Kod 40 ends with this value too. The service's own code appears only in the error text.
        EXPECT_EQ(response->GetErrorCode(), std::numeric_limits<int>::max());
        EXPECT_FALSE(response->Receipt().IsAssigned());
        EXPECT_EQ(response->ErrorTexts(), QStringList{c.Expected});
        // Matching by local name finds the stored entry both with and without a namespace prefix,
        // which the e:Chyby case needs.
        EXPECT_TRUE(
            response->GetRoot().SelectSingleNode(QStringLiteral("*[local-name()='Chyby']/*[local-name()='Chyba']")));
        // Statistics receive the kind's name together with the same text the user sees, one pair
        // for one refused filing.
        EXPECT_EQ(FStatistics.Recorder->SendingErrors,
                  (QList<std::pair<QString, QString>>{{QStringLiteral("MFDS_DPH_2025"), c.Expected}}));
    }
}

// Covers the answer that confirms the filing but brings an id and a password in place of the
// receipt. It counts as accepted with error code 0, so callers cannot take acceptance as proof
// that a receipt exists.
TEST_F(EpoChannel, AFilingTakenForLaterProcessingKeepsItsHandOverAndIsNotOfferedAgain)
{
    TTestEpoScript script;
    script.Answer = TTestEpoAnswer::HandOver;
    FPeer.SetScript(script);
    const PureRef<TPvsSubmission> filing = NewFiling();
    // Checked before sending so that the later EXPECT_FALSE on CanSend shows a change caused by
    // the answer and not a filing that could never be sent.
    ASSERT_TRUE(filing->CanSend());
    Channel()->Send(filing.get());

    // Taken: finished and filed, so that it is not sent a second time; the
    // receipt follows later.
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_TRUE(filing->GetAccepted());
    EXPECT_FALSE(filing->CanSend());
    TMfdsResponse* response = Response(filing);
    EXPECT_EQ(response->GetErrorCode(), 0);
    EXPECT_FALSE(response->GetReceiptValues());
    ASSERT_TRUE(response->GetHandOver());
    EXPECT_EQ(response->GetHandOver()->Id, TTestEpoReceipt::HandOverId());
    EXPECT_EQ(response->GetHandOver()->Password, TTestEpoReceipt::HandOverPassword());
    EXPECT_TRUE(response->ErrorTexts().isEmpty());
    EXPECT_TRUE(FStatistics.Recorder->SendingErrors.isEmpty());

    // The values stay with the filing's stored answer.
    const PureRef<TMfdsResponse> again = PureNew<TMfdsResponse>();
    // Reads the values back from the stored XML into a new response, which shows that the
    // hand-over is kept in the document and not just in the object that received it.
    again->LoadFromElement(response->GetDocument().DocumentElement());
    ASSERT_TRUE(again->GetHandOver());
    EXPECT_EQ(again->GetHandOver()->Id, TTestEpoReceipt::HandOverId());
    EXPECT_EQ(again->GetErrorCode(), 0);

    // A confirmation without the hand-over's id confirms nothing.
    script.Answer = TTestEpoAnswer::Xml;
    // Only the password is given here. The filing is expected to be refused and no hand-over kept,
    // so the id is the part that decides.
    script.Body = "<Odpoved><Potvrzeni Heslo=\"abc\"/></Odpoved>";
    FPeer.SetScript(script);
    const PureRef<TPvsSubmission> blank = NewFiling();
    Channel()->Send(blank.get());
    EXPECT_FALSE(blank->GetAccepted());
    EXPECT_FALSE(Response(blank)->GetHandOver());
}

// These answers arrive with status 200 and end the filing as finished but refused, without an
// exception. Acceptance therefore rests on what the answer contains and not on the HTTP status.
TEST_F(EpoChannel, AnAnswerWithoutTheSignedReceiptIsNeverAccepted)
{
    const QString text = QStringLiteral("Chybné DIČ");
    // An empty ErrorTexts list does not mean success: the HTML page and the empty <Chyby/> carry
    // no message, yet both must give the error code of a refusal.
    const struct
    {
        const char* Name;
        QByteArray Body;
        QStringList ErrorTexts;
    } cases[] = {
        {"an error list in a namespace",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><e:Chyby xmlns:e=\"urn:epo\"><e:Chyba><e:Text>" + text.toUtf8()
             + "</e:Text></e:Chyba></e:Chyby>",
         {text}},
        {"a page of something else", "<html><body>Služba je nedostupná</body></html>", {}},
        {"an empty error list", "<Chyby/>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestEpoScript script;
        script.Answer = TTestEpoAnswer::Xml;
        script.Body = c.Body;
        FPeer.SetScript(script);
        FStatistics.Recorder->SendingErrors.clear();
        const PureRef<TPvsSubmission> filing = NewFiling();
        Channel()->Send(filing.get());

        EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
        EXPECT_FALSE(filing->GetAccepted());
        EXPECT_EQ(Response(filing)->GetErrorCode(), std::numeric_limits<int>::max());
        EXPECT_EQ(Response(filing)->ErrorTexts(), c.ErrorTexts);
        // One statistics entry is expected for one error text, so the two answers without a
        // message must record nothing.
        EXPECT_EQ(FStatistics.Recorder->SendingErrors.size(), c.ErrorTexts.size());
    }
}

// Covers failures that raise EEpoCommunicationError, as opposed to answers that refuse the filing.
// Each case names the friendly message the user gets and a pattern for the technical details, and
// afterwards the filing must be as it was before sending.
TEST_F(EpoChannel, FailuresKeepTheFilingAndTellWhatHappened)
{
    TTestEpoPeer untrusted(TTestPki::Instance().UntrustedTlsServer());
    TTestEpoPeer otherHost(TTestPki::Instance().TlsServerOfOtherHost());
    TTestEpoPeer oldTls(TTestPki::Instance().TlsServer(), TTestTlsVersions::OnlyTls11);
    quint16 closedPort = 0;
    {
        // The system picks a free port, and the probe closes it at the end of this block. Nothing
        // listens there afterwards, which is what the refused connection case needs.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    const QString ownBase = QStringLiteral("https://") + FPeer.Host();
    // TCase::Message is an index into this array, so the order here must match the enumerators
    // Http, Ssl, Internet and Answer.
    const QString userMessages[] = {
        QStringLiteral("<b>Server vrátil chybu při připojení protokolem HTTPS.</b>"),
        QStringLiteral("<b>Chyba při připojení protokolem SSL (HTTPS).</b>"),
        QStringLiteral("<b>Chyba při připojení k internetu.</b>"),
        QStringLiteral("<b>Server vrátil chybnou odpověď</b>"),
    };
    enum { Http, Ssl, Internet, Answer };
    struct TCase
    {
        const char* Name;
        QString Host;
        TTestEpoScript Script;
        int Message;
        QString Technical;
    };
    // The defaults describe a plain 200 OK without redirects, so a case names only what differs.
    // An empty base leaves the redirect's address to the peer.
    const auto script = [](TTestEpoAnswer answer, int status = 200, QByteArray reason = "OK", int redirects = 0,
                           QString base = QString()) {
        TTestEpoScript s;
        s.Answer = answer;
        s.Status = status;
        s.Reason = std::move(reason);
        s.Redirects = redirects;
        s.LocationBase = std::move(base);
        return s;
    };
    // Up to three redirects are followed, so the case with four ends at the fourth, and its 302 is
    // reported as the error. The localhost case leads back to the same peer and port but fails
    // because that name is not among the configured hosts. The patterns are anchored and use ".+"
    // where the wording comes from a lower layer.
    const TCase cases[] = {
        {"500 with a reason phrase", FPeer.Host(), script(TTestEpoAnswer::Status, 500, "Internal Server Error"), Http,
         QStringLiteral("^Server response HTTP error 500 \"Internal Server Error\"\\.$")},
        {"a fourth redirect", FPeer.Host(), script(TTestEpoAnswer::Receipt, 200, "OK", 4), Http,
         QStringLiteral("^Server response HTTP error 302 \"Found\"\\.$")},
        {"a redirect to another host", FPeer.Host(),
         script(TTestEpoAnswer::Receipt, 200, "OK", 1, QStringLiteral("https://localhost:%1").arg(FPeer.Port())), Http,
         QStringLiteral("^Server response HTTP error 302 \"Found\"\\.$")},
        {"a redirect to plain http", FPeer.Host(),
         script(TTestEpoAnswer::Receipt, 200, "OK", 1, QStringLiteral("http://") + FPeer.Host()), Http,
         QStringLiteral("^Server response HTTP error 302 \"Found\"\\.$")},
        {"an empty answer with 200", FPeer.Host(), script(TTestEpoAnswer::Empty), Internet,
         QStringLiteral("^Server response has zero length\\.$")},
        {"a receipt with a bad signature", FPeer.Host(), script(TTestEpoAnswer::BadSignature), Answer,
         QStringLiteral("^Response signature error: .+")},
        {"an untrusted server", untrusted.Host(), script(TTestEpoAnswer::Receipt), Ssl,
         QStringLiteral("^SSL connection error \\d+ \".+\"\\.$")},
        {"a server of another host name", otherHost.Host(), script(TTestEpoAnswer::Receipt), Ssl,
         QStringLiteral("^SSL connection error \\d+ \".+\"\\.$")},
        {"a server of TLS 1.1 only", oldTls.Host(), script(TTestEpoAnswer::Receipt), Ssl,
         QStringLiteral("^SSL connection error \\d+ \".+\"\\.$")},
        {"a stalled server", FPeer.Host(), script(TTestEpoAnswer::Stall), Internet,
         QStringLiteral("^Socket error 10060 \".+\"\\.$")},
        {"a refused connection", QStringLiteral("127.0.0.1:%1").arg(closedPort), script(TTestEpoAnswer::Receipt),
         Internet, QStringLiteral("^Socket error 111 \".+\"\\.$")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The host changes with the case, while the script goes to FPeer alone. Cases with another
        // peer or the closed port fail while connecting, before any answer could matter.
        SetEpoHost(c.Host);
        FPeer.SetScript(c.Script);
        const PureRef<TPvsSubmission> filing = NewFiling();
        std::unique_ptr<TCommunicator> channel = Channel();
        // A short time-out for the stalled server alone: a busy machine needs
        // the others' whole time.
        if (c.Script.Answer == TTestEpoAnswer::Stall)
            static_cast<TEpoCommunicator*>(channel.get())->Timeout = 1500;
        // Only EEpoCommunicationError is caught, so an exception of another type leaves the test
        // body and fails the test. ADD_FAILURE does not return, which lets the checks of the
        // filing below run even when the sending went through.
        try {
            channel->Send(filing.get());
            ADD_FAILURE() << "the filing went through";
        } catch (const EEpoCommunicationError& e) {
            EXPECT_TRUE(e.FriendlyText().startsWith(userMessages[c.Message])) << e.FriendlyText().toStdString();
            EXPECT_TRUE(QRegularExpression(c.Technical).match(e.Details()).hasMatch()) << e.Details().toStdString();
        }
        // A failed sending must leave neither a response nor a request behind, and the phase must
        // still be ReadyToSend.
        EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::ReadyToSend);
        EXPECT_FALSE(filing->GetResponse()->HasContent());
        EXPECT_FALSE(filing->GetRequest()->IsAssigned());
    }
}

// Both requests of a sending are redirected, and the limit of three applies to each of them
// separately. Three redirects are the highest number that passes; the failure test shows that four
// do not.
TEST_F(EpoChannel, FollowsUpToThreeRedirectsOnItsOwnHosts)
{
    TTestEpoScript script;
    script.Redirects = 3;
    script.RedirectStatus = 301;
    FPeer.SetScript(script);
    const PureRef<TPvsSubmission> filing = NewFiling();
    Channel()->Send(filing.get());
    EXPECT_TRUE(filing->GetAccepted());
    const QList<TTestHttpRequest> requests = FPeer.Requests();
    // Two requests, each sent once and then repeated for three redirects, make 2 * 4 = 8. Numbers
    // 0 to 3 belong to the first request and 4 to 7 to the upload. The last body equals that of
    // number 4, so a 301 must not drop the upload's content.
    ASSERT_EQ(requests.size(), 8);
    EXPECT_EQ(requests[7].Target, "/redirect/3");
    EXPECT_EQ(requests[7].Body, requests[4].Body);
}

// The tax service answers under two names; a setting lists both, the first
// one used, and a redirect to the other is followed.
TEST_F(EpoChannel, FollowsARedirectToTheServicesOtherName)
{
    // This is the same peer under its second name. The failure test redirects to the same address
    // and expects an error, because there the name is missing from the setting.
    const QString otherName = QStringLiteral("localhost:%1").arg(FPeer.Port());
    SetEpoHost(FPeer.Host() + QStringLiteral(", ") + otherName);
    TTestEpoScript script;
    script.Redirects = 1;
    script.LocationBase = QStringLiteral("https://") + otherName;
    FPeer.SetScript(script);
    const PureRef<TPvsSubmission> filing = NewFiling();
    Channel()->Send(filing.get());
    EXPECT_TRUE(filing->GetAccepted());
    const QList<TTestHttpRequest> requests = FPeer.Requests();
    // One redirect for each of the two requests gives 2 * 2 = 4, so number 3 is the upload after
    // its redirect. Its Host header must carry the new name and not the one first contacted.
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[3].Target, "/redirect/1");
    EXPECT_EQ(requests[3].Header("Host"), otherName.toUtf8());
}

TEST_F(EpoChannel, TheSigningAlgorithmComesFromTheMachineSetting)
{
    // The setting is an object identifier, and the peer reports the digest it found in the
    // signature. With no setting, or with a plain name such as "sha1" that is not an identifier,
    // SHA256 is used.
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("SHA256")},
        {QStringLiteral("1.2.840.113549.2.5"), QStringLiteral("MD5")},
        {QStringLiteral("1.2.840.113549.1.1.5"), QStringLiteral("SHA1")},
        {QStringLiteral("1.2.840.113549.1.1.11"), QStringLiteral("SHA256")},
        {QStringLiteral("sha1"), QStringLiteral("SHA256")},
    };
    for (const auto& [setting, digest] : cases) {
        SCOPED_TRACE(setting.toStdString());
        // The override lives for one pass of the loop and must exist before Send. With an empty
        // setting the map has no key at all, which tests a missing value and not a blank one.
        const MachineSettingsOverride machine(
            setting.isEmpty() ? QVariantMap()
                              : QVariantMap{{QStringLiteral("Software/Orbo/Dokalis/EpoSigningAlgorithm"), setting}});
        const PureRef<TPvsSubmission> filing = NewFiling();
        Channel()->Send(filing.get());
        EXPECT_EQ(FPeer.LastDigest(), digest);
    }
}

// The version flags decide whether the first step's text shows the address. SetEpoHost gave both
// builds the same peer, so either sending succeeds and only the text differs.
TEST_F(EpoChannel, TheTestBuildShowsItsEndpoint)
{
    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "test build" : "production build");
        TFileVersionFlags flags;
        flags.set(vfDebug, debug);
        SetApplicationVersionInfo(PureNew<TApplicationVersionInfo>(PureNew<TPureVersion>(7, 3, 45, 12), flags));
        // The check below takes the first "begin" step, which would still be the one of the
        // previous build if the list were not cleared.
        Steps.clear();
        const PureRef<TPvsSubmission> filing = NewFiling();
        Channel()->Send(filing.get());
        const QString endpoint = QStringLiteral(" (https://%1/dpr/epo_podani)").arg(FPeer.Host());
        EXPECT_EQ(StepTexts(QStringLiteral("begin")).first(),
                  QStringLiteral("Připojení k serveru EPO") + (debug ? endpoint : QString()));
    }
    // The version info is global, so it is withdrawn before the next test.
    SetApplicationVersionInfo(nullptr);
}

// The proxy demands a login, and the channel asks for it through OnProxyLogin. Accepting decides
// whether the filing goes out, and remembering decides whether the name and password are kept in
// the connection's setup.
TEST_F(EpoChannel, AProxyLoginIsAskedForAndKeptAsTheUserSays)
{
    struct TCase
    {
        const char* Name;
        bool Accept;
        bool Remember;
    };
    const TCase cases[] = {
        {"accepted and remembered", true, true},
        {"accepted for this run", true, false},
        {"refused", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestProxyPeer proxy(ProxyUser, ProxyPassword);
        const PureRef<TInetConnection> connection = PureNew<TInetConnection>();
        TProxyProtocol& http = connection->Setup().Proxy.GetProtocol(TProxyProtocolKind::Http);
        // Turns off the system's proxy settings so that the protocol entry filled in below is the
        // one used. The password is left out on purpose, which makes the channel ask.
        connection->Setup().Proxy.FromWindows = false;
        http.Used = true;
        http.Host = QStringLiteral("127.0.0.1");
        http.Port = proxy.Port();
        http.UserName = ProxyUser;
        InetConnectionService.Set(connection);
        int asked = 0;
        std::unique_ptr<TCommunicator> channel = Channel();
        // The user name arrives already filled in from the setup, and the handler supplies the
        // password and the two decisions. It captures asked and c by reference, so the channel may
        // be used only within this pass of the loop.
        channel->OnProxyLogin = [&](TCommunicator*, QString& userName, QString& password, bool& accepted,
                                    bool& remember) {
            ++asked;
            EXPECT_EQ(userName, ProxyUser);
            password = ProxyPassword;
            accepted = c.Accept;
            remember = c.Remember;
        };
        const PureRef<TPvsSubmission> filing = NewFiling();
        if (c.Accept) {
            channel->Send(filing.get());
            EXPECT_TRUE(filing->GetAccepted());
            // A sending makes two requests, yet the user is asked once: the login given for the
            // first must serve the rest of the sending, even when it is not to be remembered.
            EXPECT_EQ(asked, 1);
        } else {
            try {
                channel->Send(filing.get());
                ADD_FAILURE() << "the filing went through";
            } catch (const EEpoCommunicationError& e) {
                EXPECT_TRUE(e.FriendlyText().startsWith(QStringLiteral("<b>Přihlášení k proxy serveru se nezdařilo.</b>")));
                EXPECT_EQ(e.Details(), QStringLiteral("Proxy require authorization (HTTP error 407 \"Proxy Authentication Required\")."));
            }
        }
        // Without remembering, the stored user name must be empty as well, although the setup
        // began with ProxyUser. The whole login is dropped and not just the password.
        const TProxyProtocol& stored = connection->Setup().Proxy.GetProtocol(TProxyProtocolKind::Http);
        EXPECT_EQ(stored.Authentication, c.Remember);
        EXPECT_EQ(stored.Password, c.Remember ? ProxyPassword : QString());
        EXPECT_EQ(stored.UserName, c.Remember ? ProxyUser : QString());
        bool tunnelled = false;
        // Looks for at least one tunnel the proxy granted, because a recorded request may also be
        // one it turned down.
        for (const TTestProxyPeer::TTunnelRequest& tunnel : proxy.Tunnels())
            tunnelled = tunnelled || tunnel.Granted;
        EXPECT_EQ(tunnelled, c.Accept);
        InetConnectionService.Set(nullptr);
    }
}

// The proxy is set up and demands a login, but the mask covers the peer's address. No OnProxyLogin
// handler is set, and the proxy must not see a single tunnel request.
TEST_F(EpoChannel, ABypassedHostGoesDirect)
{
    TTestProxyPeer proxy(ProxyUser, ProxyPassword);
    const PureRef<TInetConnection> connection = PureNew<TInetConnection>();
    TProxySetup& setup = connection->Setup().Proxy;
    setup.FromWindows = false;
    TProxyProtocol& http = setup.GetProtocol(TProxyProtocolKind::Http);
    http.Used = true;
    http.Host = QStringLiteral("127.0.0.1");
    http.Port = proxy.Port();
    setup.Bypass.Masks = {QStringLiteral("127.0.0.*")};
    InetConnectionService.Set(connection);
    const PureRef<TPvsSubmission> filing = NewFiling();
    Channel()->Send(filing.get());
    EXPECT_TRUE(filing->GetAccepted());
    EXPECT_TRUE(proxy.Tunnels().isEmpty());
}

// Takes one response object through several ways of delivery, so the order matters: each step also
// shows what is left of the one before. A new response starts as Pvs with error code 0.
TEST(MfdsResponseTest, ReadsTheAnswersOfEachWay)
{
    const PureRef<TMfdsResponse> response = PureNew<TMfdsResponse>();
    EXPECT_EQ(response->Kind(), TResponseKind::Pvs);
    EXPECT_EQ(response->GetErrorCode(), 0);

    TXmlDocument pvs = TXmlDocument::Create();
    ASSERT_TRUE(pvs.LoadXml(QStringLiteral(
        "<Response><Body><ErrorResponse><Application><Error><Number>12</Number><Text>Chybné DIČ</Text></Error>"
        "<Chyby><Chyba><Text>První</Text></Chyba><Chyba/></Chyby></Application></ErrorResponse></Body></Response>")));
    response->LoadFromElement(pvs.DocumentElement());
    // The two lists are read separately: Errors() counts the single Error element, and
    // ErrorTexts() takes the two Chyba entries. An entry without text still yields an empty
    // string, so the count of entries is kept, and the error code is the largest int and not 12.
    EXPECT_EQ(response->Errors().GetCount(), 1);
    EXPECT_EQ(response->ErrorTexts(), (QStringList{QStringLiteral("První"), QString()}));
    EXPECT_EQ(response->GetErrorCode(), std::numeric_limits<int>::max());

    // Marking the response as delivered by ISDS has to remove the errors loaded above and bring
    // the code back to 0.
    response->SetIsdsDelivered();
    EXPECT_EQ(response->Kind(), TResponseKind::Isds);
    EXPECT_EQ(response->GetRoot().GetAttribute(QStringLiteral("Kind")), QStringLiteral("ISDS"));
    EXPECT_TRUE(response->ErrorTexts().isEmpty());
    EXPECT_EQ(response->GetErrorCode(), 0);

    // Kinds are written in capitals in the stored answer but read without regard to case; an
    // unknown name throws instead of falling back to a default.
    EXPECT_EQ(ParseResponseKind(QStringLiteral("epo")), TResponseKind::Epo);
    EXPECT_THROW(ParseResponseKind(QStringLiteral("GovTalk")), EConvertError);

    // An answer that is neither XML nor a signed message.
    try {
        // The second escape ends at "g" because that is not a hexadecimal digit. A letter from a
        // to f in its place would become part of the escape and change the bytes.
        response->SetEpoReply("\x30\x03garbage");
        FAIL() << "garbage was taken";
    } catch (const EEpoCommunicationError& e) {
        EXPECT_TRUE(e.Details().startsWith(QStringLiteral("Response signature error: ")));
    }
    // The failed call must not change the response, so the kind is still the one set by
    // SetIsdsDelivered.
    EXPECT_EQ(response->Kind(), TResponseKind::Isds);
}

TEST(MfdsResponseTest, ReceiptTimesAreReadFieldByField)
{
    // Fractions and the zone offset are ignored without conversion, so 10:15:42.318+02:00 gives
    // 10:15:42. A missing time, month 13 or letters in place of the hour give 0 and no exception.
    const std::pair<QString, TDateTime> cases[] = {
        {QStringLiteral("2025-04-22T10:15:42"), EncodeDateTime(2025, 4, 22, 10, 15, 42)},
        {QStringLiteral("2025-04-22T10:15:42.318+02:00"), EncodeDateTime(2025, 4, 22, 10, 15, 42)},
        {QString(), 0},
        {QStringLiteral("2025-04-22"), 0},
        {QStringLiteral("2025-13-22T10:15:42"), 0},
        {QStringLiteral("2025-04-22Tab:15:42"), 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ReadReceiptDate(text), expected) << text.toStdString();
}

// Checks the rule that keeps redirects on the configured hosts, without a server. The scheme must
// be https, and host and port must both match one of the two settings.
TEST(EpoSetupTest, RedirectsStayOnTheConfiguredHostsOverHttps)
{
    TestFolder folder;
    QSettings settings(folder.File(QStringLiteral("machine.ini")), QSettings::IniFormat);
    settings.setValue(EndpointHostSetting(TEndpointHost::Epo), QStringLiteral("epo.example.cz"));
    settings.setValue(EndpointHostSetting(TEndpointHost::EpoTest), QStringLiteral("test.example.cz:8443"));
    LoadEndpointHosts(settings);
    // Case in the host name does not matter, and port 443 equals no port, so EPO.example.cz:443
    // matches epo.example.cz. The test host is set with port 8443, so its address without a port
    // is refused. A user name in front of a configured host is refused too.
    const std::pair<const char*, bool> cases[] = {
        {"https://epo.example.cz/dpr/epo_podani2", true},
        {"https://EPO.example.cz:443/x", true},
        {"https://test.example.cz:8443/dpr/epo_podani", true},
        {"https://test.example.cz/dpr/epo_podani", false},
        {"http://epo.example.cz/dpr/epo_podani", false},
        {"https://evil.example.cz/dpr/epo_podani", false},
        {"https://user@epo.example.cz/", false},
        {"/relative", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(IsEpoRedirectTarget(QString::fromLatin1(url)), allowed) << url;
    // With the host keys present but empty no redirect is allowed, not even to the host accepted
    // above, and asking for the service's address throws.
    QSettings empty(folder.File(QStringLiteral("empty.ini")), QSettings::IniFormat);
    empty.setValue(EndpointHostSetting(TEndpointHost::Epo), QString());
    empty.setValue(EndpointHostSetting(TEndpointHost::EpoTest), QString());
    LoadEndpointHosts(empty);
    EXPECT_FALSE(IsEpoRedirectTarget(QStringLiteral("https://epo.example.cz/")));
    EXPECT_THROW(GetEpoUrl(), EDisplaingException);
    // The hosts are process-wide, so the last step loads a file that has neither key and the empty
    // hosts do not stay in force for later tests.
    LoadEndpointHosts(QSettings(folder.File(QStringLiteral("none.ini")), QSettings::IniFormat));
}
