/*
 * Drives validation runs of a report against a scripted local HTTPS peer and checks the observer
 * events, the final state, the protocol or error, and the request the peer received. The fixture
 * writes the peer's host into an ini file, loads the endpoint hosts from it, and starts runs with
 * a fixed clock, a fixed GUID and short time limits. Results arrive while the test serves events,
 * so a test starts a run, serves until a condition holds and only then checks. Trusted roots,
 * endpoint hosts and the workers outlive a single test, which is why the fixture sets them up and
 * waits for running work to finish before it moves on.
 */
#include "channels/Endpoints.h"
#include "channels/http/TrustedRoots.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaValidation.h"
#include "jmhz/JehlaWorker.h"
#include "tests/jmhz/JehlaServeUntil.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestJehlaValidationPeer.h"
#include "tests/support/TestPki.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSettings>

namespace {

const QString Guid = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");

// Keeps the callbacks in order of arrival, so a test can compare the whole sequence and notice an
// event that is missing, doubled or out of place.
class TRecordingObserver : public TPureObject, public virtual YJehlaValidationObserver
{
    PURE_CLASS(TRecordingObserver, TPureObject, YJehlaValidationObserver)
public:
    void ValidationStarted() override { Events.append(QStringLiteral("started")); }
    void ValidationCompleted() override { Events.append(QStringLiteral("completed")); }
    void ValidationFailed(YJehlaOperationError* error) override
    {
        Events.append(QStringLiteral("failed"));
        // Takes a counted reference, because the tests read the error long after the callback has
        // returned.
        Error = PureRef<YJehlaOperationError>(error);
    }

    QStringList Events;
    PureRef<YJehlaOperationError> Error;
};

class JehlaValidationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The peer's certificate is checked against this CA, so the roots must be in place before
        // the first run; otherwise the runs would end in the SSL error that the untrusted peer
        // provokes on purpose.
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
        JehlaWorkers::Start();
    }
    // Replaces the path of the test CA, so that suites running later in the same process do not
    // inherit it.
    static void TearDownTestSuite() { SetTrustedRootsFile(QString()); }

    void SetUp() override { UsePeer(TTestPki::Instance().TlsServer()); }

    void TearDown() override
    {
        // Must come before the wait: a call still held by the peer would keep its worker busy
        // until the transport's own limit ended it.
        FPeer->Release();
        // Runs must not leak into the next test. A failed ASSERT returns from TearDown at once, so
        // the host setting is then not reset.
        ASSERT_TRUE(ServeUntil([] { return JehlaWorkers::RunningCount() == 0; }));
        SetHost(QString());
    }

    // Replaces the current peer and points the host setting at the new one. A script set on the
    // earlier peer is lost, so a test that needs another identity calls this before ValidateWith.
    void UsePeer(const TTestIdentity& identity)
    {
        FPeer = std::make_unique<TTestJehlaValidationPeer>(identity);
        SetHost(FPeer->Host());
    }

    void SetHost(const QString& host)
    {
        // The inner block ends the writer's life, and QSettings saves pending changes in its
        // destructor, so the file is complete when the second object reads it.
        const QString fileName = FFolder.File(QStringLiteral("machine.ini"));
        {
            QSettings settings(fileName, QSettings::IniFormat);
            settings.setValue(EndpointHostSetting(TEndpointHost::CsszValidation), host);
        }
        LoadEndpointHosts(QSettings(fileName, QSettings::IniFormat));
    }

    // Reuses one file name, so a later call overwrites the earlier report; the document is created
    // only after the file has been written.
    PureRef<YJehlaDocument> Report(const TJehlaTestReport& report = TJehlaTestReport())
    {
        const QString fileName = FFolder.File(QStringLiteral("report.xml"));
        WriteJehlaReport(fileName, report);
        return TJehlaDocument::CreateFromFile(fileName);
    }

    // Replaces the inputs that would differ between runs. With the clock fixed at 10:15:30.250 and
    // the GUID constant, the request can be compared byte for byte.
    static TJehlaValidationSeams Seams()
    {
        TJehlaValidationSeams seams;
        seams.Clock = [] { return QDateTimeToDateTime(QDateTime(QDate(2025, 4, 1), QTime(10, 15, 30, 250))); };
        seams.NewGuid = [] { return Guid; };
        seams.Transport = [] {
            TWapiTransport transport = TWapiTransport::Configured();
            transport.ConnectTimeoutSeconds = 5;
            // One second without progress ends a call. The stalled answer and the held call at the
            // end of the suite rely on this to finish quickly, well below the total of 30 seconds.
            transport.StallSeconds = 1;
            transport.TotalSeconds = 30;
            return transport;
        };
        return seams;
    }

    // Runs one validation of the report to its delivery.
    PureRef<TRecordingObserver> Validate(const PureRef<TJehlaValidation>& validation, YJehlaDocument* document)
    {
        // The validation does not keep its observer alive, so this reference, handed back to the
        // caller, is what lets the events arrive and be read afterwards.
        const PureRef<TRecordingObserver> observer = PureNew<TRecordingObserver>();
        validation->SetObserver(observer.get());
        validation->Start(document);
        // Two events make a full run: the start and one ending, either completed or failed. EXPECT
        // is used because ASSERT cannot return from a function with a result; on a time-out the
        // events seen so far are printed and the observer is still returned.
        EXPECT_TRUE(ServeUntil([&] { return observer->Events.size() == 2; })) << observer->Events.join(u',').toStdString();
        return observer;
    }

    // Sets the script before the run starts, so the peer answers with it. The validation and the
    // document are kept in members for later checks, and a further call replaces both.
    PureRef<TRecordingObserver> ValidateWith(const TTestValidationScript& script,
                                             const TJehlaTestReport& report = TJehlaTestReport())
    {
        FPeer->SetScript(script);
        FValidation = PureNew<TJehlaValidation>(Seams());
        FDocument = Report(report);
        return Validate(FValidation, FDocument.get());
    }

    // Members are destroyed in reverse order, so the folder outlives the document, the validation
    // and the peer. The last two members are filled only by ValidateWith; tests that build their
    // own validation leave them null.
    TestFolder FFolder;
    std::unique_ptr<TTestJehlaValidationPeer> FPeer;
    PureRef<TJehlaValidation> FValidation;
    PureRef<YJehlaDocument> FDocument;
};

// Joins the details and splits them again, so a detail that itself spans several lines counts as
// several entries. An empty text still splits into one empty entry, so last() has something to
// return.
QStringList DetailsOf(YJehlaOperationError* error)
{
    return error->GetDetails()->Join(QStringLiteral("\n")).split(u'\n');
}

// Puts code and text into one string, such as "101 Chybí počet zaměstnanců", so that one list
// comparison checks number, text, order and count together.
QStringList ErrorTexts(YJehlaProcessingErrorList* errors)
{
    QStringList texts;
    for (int i = 0; i < errors->GetCount(); ++i)
        texts.append(QString::number(errors->GetError(i)->GetCode()) + u' ' + errors->GetError(i)->GetText());
    return texts;
}

} // namespace

TEST_F(JehlaValidationTest, TheRequestIsTheGoldenEnvelopeAndOkIsValid)
{
    const PureRef<TRecordingObserver> observer = ValidateWith({});
    EXPECT_EQ(observer->Events, QStringList({QStringLiteral("started"), QStringLiteral("completed")}));
    EXPECT_EQ(FValidation->GetState(), TJehlaValidationState::Valid);
    EXPECT_FALSE(FValidation->GetProtocol());
    EXPECT_EQ(FPeer->LastRefusal(), QString());

    const QList<TTestHttpRequest> requests = FPeer->Requests();
    // ASSERT stops the test here if no request came, since the checks below index the first one.
    ASSERT_EQ(requests.size(), 1);
    // The fixed clock and GUID reappear here; the 250 milliseconds become ".250" and no time zone
    // follows the time.
    const QByteArray expectedHead =
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<content:ValidujPodani xmlns:content=\"urn:cz:isvs:cssz:schemas:ePodaniValidace:v1\">"
        "<content:PozadavekId>"
        + Guid.toUtf8()
        + "</content:PozadavekId><content:PozadavekCas>2025-04-01T10:15:30.250</content:PozadavekCas>";
    const QByteArray expectedTail = "</content:ValidujPodani></soap:Body></soap:Envelope>";
    // Only the root element is serialised, so the expected body has nothing from before the root,
    // such as an XML declaration, in the middle of the envelope.
    const QByteArray report = FDocument->CloneXml().DocumentElement().Utf8Xml();
    EXPECT_EQ(requests[0].Body, QByteArray(expectedHead + report + expectedTail));
    EXPECT_EQ(requests[0].Header("SOAPAction"), "\"ePodaniValidace\"");
}

TEST_F(JehlaValidationTest, ErrorsGoToTheirComponentsOrToTheReportInTheirForm)
{
    TTestValidationScript script;
    script.Answer = TTestValidationAnswer::Errors;
    const QString form = JehlaTestFormId(1);
    const QString missing = QStringLiteral("FFFFFFFF-0000-4000-8000-000000000099");
    // The seven errors cover the routes an error can take here. 101 and 102 name the summary and
    // the insurance part by fixed identifiers, 201 and "abc" share one existing form, 301 names a
    // form the report does not have, and 401 and 402 carry no identifier.
    script.Errors = {
        {QStringLiteral("101"), QStringLiteral("Chybí počet zaměstnanců"), QStringLiteral("Formular"),
         QStringLiteral("SOUHRN")},
        {QStringLiteral("102"), QStringLiteral("Úhrn nesouhlasí"), QStringLiteral("Formular"), QStringLiteral("PVPOJ")},
        {QStringLiteral("201"), QStringLiteral("Chybné datum"), QStringLiteral("Formular"), form},
        {QStringLiteral("abc"), QString(), QStringLiteral("Formular"), form},
        {QStringLiteral("301"), QStringLiteral("Neznámý formulář"), QStringLiteral("Formular"), missing},
        {QStringLiteral("401"), QStringLiteral("Chybný variabilní symbol"), QStringLiteral("Podani"), QString()},
        {QStringLiteral("402"), QStringLiteral("Duplicitní podání"), QStringLiteral("Hlaseni"), QString()},
    };
    ValidateWith(script);
    EXPECT_EQ(FValidation->GetState(), TJehlaValidationState::Invalid);
    const PureRef<YJehlaValidationProtocol> protocol = FValidation->GetProtocol();
    ASSERT_TRUE(protocol);

    const PureRef<YJehlaComponentReportList> reports = protocol->GetComponentReports();
    // Four errors give three reports, because the two for the same form are gathered in one. The
    // count is asserted first since the lines below index the list.
    ASSERT_EQ(reports->GetCount(), 3);
    EXPECT_EQ(reports->GetReport(0)->GetLocator()->GetKind(), TJehlaComponentKind::Summary);
    EXPECT_EQ(reports->GetReport(1)->GetLocator()->GetKind(), TJehlaComponentKind::Ensurance);
    EXPECT_EQ(reports->GetReport(2)->GetLocator()->GetId(), form);
    EXPECT_EQ(reports->GetReport(2)->GetResult(), TJehlaComponentResult::Rejected);
    EXPECT_EQ(reports->GetReport(2)->GetText(), QStringLiteral("Formulář byl úřadem <b>zamítnut</b> pro chyby v údajích"));
    EXPECT_EQ(ErrorTexts(reports->GetReport(0)->GetErrors().get()),
              QStringList({QStringLiteral("101 Chybí počet zaměstnanců")}));
    // The code "abc" is not a number and shows up as -2147483648, the lowest 32-bit integer, while
    // the empty text is replaced by a standard sentence. The error is thus kept rather than
    // dropped.
    EXPECT_EQ(ErrorTexts(reports->GetReport(2)->GetErrors().get()),
              QStringList({QStringLiteral("201 Chybné datum"),
                           QStringLiteral("-2147483648 Neznámá chyba - systém úřadu nevrátil popis")}));
    // Errors without a matching component land in the protocol's own list. 301 gets the prefix
    // "Formular(identifier): " so the unknown form can still be traced, 402 gets "Hlaseni: ", and
    // 401, raised for "Podani", stays without a prefix.
    EXPECT_EQ(ErrorTexts(protocol->GetErrors().get()),
              QStringList({QStringLiteral("301 Formular(") + missing + QStringLiteral("): Neznámý formulář"),
                           QStringLiteral("401 Chybný variabilní symbol"),
                           QStringLiteral("402 Hlaseni: Duplicitní podání")}));
    EXPECT_TRUE(protocol->GetXmlText().contains(QStringLiteral("CHYBA")));
}

// The script keeps its default answer and only adds an error. The verdict decides alone: the state
// is Valid and no protocol is made from the listed error.
TEST_F(JehlaValidationTest, OkWithErrorsIsValid)
{
    TTestValidationScript script;
    script.Errors = {{QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("Podani"), QString()}};
    ValidateWith(script);
    EXPECT_EQ(FValidation->GetState(), TJehlaValidationState::Valid);
    EXPECT_FALSE(FValidation->GetProtocol());
}

TEST_F(JehlaValidationTest, AnswersThatAreNoVerdictGiveTheCommunicationError)
{
    struct TCase
    {
        TTestValidationAnswer Answer;
        QString Result;
        QString Detail;
    };
    // Three ways to get no verdict: a result code in lower case, which is not recognised and is
    // quoted back, an answer without the result element, and XML that cannot be parsed. They share
    // title and text and differ only in the detail.
    for (const TCase& c : {TCase{TTestValidationAnswer::Result, QStringLiteral("ok"),
                                 QStringLiteral("Unknown result identifier \"ok\" in element <VysledekKod>")},
                           TCase{TTestValidationAnswer::NoResult, QString(),
                                 QStringLiteral("Element <VysledekKod> not found in response")},
                           TCase{TTestValidationAnswer::Malformed, QString(), QStringLiteral("Parsing response XML error: ")}}) {
        SCOPED_TRACE(c.Detail.toStdString());
        TTestValidationScript script;
        script.Answer = c.Answer;
        script.Result = c.Result;
        const PureRef<TRecordingObserver> observer = ValidateWith(script);
        EXPECT_EQ(FValidation->GetState(), TJehlaValidationState::NotValidated);
        // A failure here leaves the whole test, not just this pass, because the lines below read
        // the error; the cases after it are then not run.
        ASSERT_TRUE(observer->Error);
        EXPECT_EQ(observer->Error->GetTitle(), QStringLiteral("Chyba při komunikaci"));
        EXPECT_EQ(observer->Error->GetText(),
                  QStringLiteral("Systém úřadu neodpověděl správně. Systém úřadu má pravděpodobně technické potíže. "
                                 "Zkuste provést kontrolu podani znova za několik minut."));
        // Compares only the start of the last detail line, since in the malformed case the
        // parser's own message follows the prefix.
        EXPECT_TRUE(DetailsOf(observer->Error.get()).last().startsWith(c.Detail));
    }
}

TEST_F(JehlaValidationTest, TransportFailuresGiveTheirTexts)
{
    struct TCase
    {
        TTestValidationScript Script;
        QString Title;
        QString TextStart;
    };
    const auto status = [](int code, const QByteArray& reason) {
        TTestValidationScript script;
        script.Answer = TTestValidationAnswer::Status;
        script.Status = code;
        script.Reason = reason;
        return script;
    };
    // This case sends no status and depends on the one-second stall limit from Seams to end the
    // call.
    TTestValidationScript stall;
    stall.Answer = TTestValidationAnswer::Stall;
    TTestValidationScript drop;
    drop.Answer = TTestValidationAnswer::Drop;
    const QString http = QStringLiteral("Při komunikaci došlo k chybě na úrovni protokolu HTTP. ");
    const QString communication = QStringLiteral("Chyba při komunikaci");
    // The status picks the wording: 500 and 401 share the start of their advice, 502 has another,
    // and 407 changes the title as well, as a proxy login failure. Stall and drop have no HTTP
    // status and get texts about the time limit and the network connection.
    for (const TCase& c :
         {TCase{status(500, "Internal Server Error"), communication, http + QStringLiteral("Systém úřadu")},
          TCase{status(502, "Bad Gateway"), communication, http + QStringLiteral("Proveďte základní kontrolu")},
          TCase{status(401, "Unauthorized"), communication, http + QStringLiteral("Systém úřadu")},
          TCase{status(407, "Proxy Authentication Required"), QStringLiteral("Přihlášení k proxy serveru se nezdařilo"),
                QStringLiteral("Proxy server odmítnul")},
          TCase{stall, communication, QStringLiteral("Spojení se systémem úřadu se nepodařilo v časovém limitu navázat.")},
          TCase{drop, communication, QStringLiteral("Při komunikaci došlo k chybě na úrovni síťového připojení")}}) {
        SCOPED_TRACE(c.TextStart.toStdString());
        const PureRef<TRecordingObserver> observer = ValidateWith(c.Script);
        ASSERT_TRUE(observer->Error);
        EXPECT_EQ(FValidation->GetState(), TJehlaValidationState::NotValidated);
        EXPECT_EQ(observer->Error->GetTitle(), c.Title);
        EXPECT_TRUE(observer->Error->GetText().startsWith(c.TextStart)) << observer->Error->GetText().toStdString();
        // The last detail line names the called URL. Only its start is compared, because the rest
        // depends on where the peer listens.
        EXPECT_TRUE(DetailsOf(observer->Error.get()).last().startsWith(QStringLiteral("URL: https://127.0.0.1:")));
    }
}

TEST_F(JehlaValidationTest, AnUntrustedPeerIsTheSslError)
{
    // Replaces the peer that SetUp created, while the trusted roots stay as they were, so only the
    // server's certificate differs from the other tests.
    UsePeer(TTestPki::Instance().UntrustedTlsServer());
    const PureRef<TRecordingObserver> observer = ValidateWith({});
    ASSERT_TRUE(observer->Error);
    EXPECT_TRUE(observer->Error->GetText().startsWith(
        QStringLiteral("Při komunikaci došlo k chybě na úrovni protokolu SSL/TLS.")));
    // The handshake fails before any HTTP is exchanged, so the report must not have reached the
    // peer.
    EXPECT_TRUE(FPeer->Requests().isEmpty());
}

TEST_F(JehlaValidationTest, AnEmptyHostSettingFailsNamingIt)
{
    // Overrides the host that SetUp stored. The peer goes on running, but the run has no address
    // for it.
    SetHost(QString());
    const PureRef<TRecordingObserver> observer = ValidateWith({});
    ASSERT_TRUE(observer->Error);
    // The whole list is compared, so the setting's name must be the only detail; unlike in the
    // transport failures, no URL line follows.
    EXPECT_EQ(DetailsOf(observer->Error.get()),
              QStringList({QStringLiteral("Setting \"Endpoints/CsszValidationHost\" is empty.")}));
}

TEST_F(JehlaValidationTest, CharactersOutsideCodePage1250ReachThePeerAsUtf8)
{
    TJehlaTestReport report;
    // Neither the Cyrillic letters nor the Greek alpha exist in code page 1250, so a conversion
    // through it anywhere between report file and request would lose them. The body is therefore
    // searched for their UTF-8 bytes.
    report.EmployerComment = QStringLiteral("<zamestnavatel><nazev>Жук α s.r.o.</nazev></zamestnavatel>");
    ValidateWith({}, report);
    const QList<TTestHttpRequest> requests = FPeer->Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].Body.contains(QStringLiteral("Жук α").toUtf8()));
    EXPECT_FALSE(requests[0].Body.contains("?uk"));
}

TEST_F(JehlaValidationTest, StartDuringARunDeliversOnlyTheSecond)
{
    const PureRef<TJehlaValidation> validation = PureNew<TJehlaValidation>(Seams());
    const PureRef<TRecordingObserver> observer = PureNew<TRecordingObserver>();
    validation->SetObserver(observer.get());
    const PureRef<YJehlaDocument> document = Report();
    TTestValidationScript errors;
    errors.Answer = TTestValidationAnswer::Errors;
    errors.Errors = {{QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("Podani"), QString()}};
    FPeer->SetScript(errors);
    // The hold must be set before the first Start, and the wait below makes sure that this run has
    // really reached the peer when the second Start overtakes it.
    FPeer->HoldNext();
    validation->Start(document.get());
    ASSERT_TRUE(FPeer->WaitUntilHolding(10000));
    validation->Start(document.get());
    FPeer->SetScript({});
    FPeer->Release();
    // Waits for the workers, not for two events as Validate does: the two starts alone would
    // already meet that condition, and a result wrongly delivered by the first run could be
    // missed.
    ASSERT_TRUE(ServeUntil([] { return JehlaWorkers::RunningCount() == 0; }));
    // Both starts are reported, but just one ending, so the overtaken run stays silent.
    EXPECT_EQ(observer->Events,
              QStringList({QStringLiteral("started"), QStringLiteral("started"), QStringLiteral("completed")}));
    EXPECT_EQ(validation->GetState(), TJehlaValidationState::Valid);
}

TEST_F(JehlaValidationTest, CancelledRunsAndReleasedObserversAndValidationsGetNothing)
{
    const PureRef<YJehlaDocument> document = Report();
    {
        const PureRef<TJehlaValidation> validation = PureNew<TJehlaValidation>(Seams());
        const PureRef<TRecordingObserver> observer = PureNew<TRecordingObserver>();
        validation->SetObserver(observer.get());
        validation->Start(document.get());
        validation->Cancel();
        // Cancel takes effect at once, before the worker has ended. The same state is checked
        // again after the wait, to show that the late result does not overwrite it.
        EXPECT_EQ(validation->GetState(), TJehlaValidationState::NotValidated);
        ASSERT_TRUE(ServeUntil([] { return JehlaWorkers::RunningCount() == 0; }));
        EXPECT_EQ(observer->Events, QStringList({QStringLiteral("started")}));
        EXPECT_EQ(validation->GetState(), TJehlaValidationState::NotValidated);
    }
    {
        const PureRef<TJehlaValidation> validation = PureNew<TJehlaValidation>(Seams());
        PureRef<TRecordingObserver> observer = PureNew<TRecordingObserver>();
        validation->SetObserver(observer.get());
        validation->Start(document.get());
        // Drops the last counted reference while the run is under way. The validation must still
        // reach its verdict, and its observer then reads as null.
        observer = nullptr;
        ASSERT_TRUE(ServeUntil([] { return JehlaWorkers::RunningCount() == 0; }));
        EXPECT_EQ(validation->GetState(), TJehlaValidationState::Valid);
        EXPECT_FALSE(validation->GetObserver());
    }
    {
        PureRef<TJehlaValidation> validation = PureNew<TJehlaValidation>(Seams());
        validation->Start(document.get());
        // Gives up the test's reference during the run. Nothing is left to query, so the check is
        // that the run still ends and the count returns to zero.
        validation = nullptr;
        ASSERT_TRUE(ServeUntil([] { return JehlaWorkers::RunningCount() == 0; }));
    }
}

TEST_F(JehlaValidationTest, AnExceptionInTheRunEndsAsTheUnexpectedError)
{
    TJehlaValidationSeams seams = Seams();
    // Throws inside the run before the call is made. The seams are passed to the constructor, so
    // the hook has to be set before the validation is created.
    seams.BeforeCall = [] { throw EPureError(QStringLiteral("injected")); };
    const PureRef<TJehlaValidation> validation = PureNew<TJehlaValidation>(seams);
    const PureRef<TRecordingObserver> observer = Validate(validation, Report().get());
    EXPECT_EQ(validation->GetState(), TJehlaValidationState::NotValidated);
    ASSERT_TRUE(observer->Error);
    EXPECT_EQ(observer->Error->GetTitle(), QStringLiteral("Neočekávaná chyba"));
    // The detail is built from the exception's class name and its message, which gives
    // "EPureError: injected".
    EXPECT_EQ(DetailsOf(observer->Error.get()), QStringList({QStringLiteral("EPureError: injected")}));
}

TEST_F(JehlaValidationTest, QuittingWhileThePeerHoldsACallWaitsForItsTimeOut)
{
    FPeer->HoldNext();
    PureRef<TJehlaValidation> validation = PureNew<TJehlaValidation>(Seams());
    // The test's reference to the report ends with this statement, while the run goes on, so the
    // run cannot count on the caller to keep the document.
    validation->Start(Report().get());
    ASSERT_TRUE(FPeer->WaitUntilHolding(10000));
    validation = nullptr;
    // The stall limit of the test's transport ends the held call.
    JehlaWorkers::WaitForAll();
    // Release has not been called, so reaching zero means the held call ended through its own
    // limit.
    EXPECT_EQ(JehlaWorkers::RunningCount(), 0);
    // SetUpTestSuite starts the workers only once for the suite, so they are started again here
    // for TearDown and for tests that run later.
    JehlaWorkers::Start();
}
