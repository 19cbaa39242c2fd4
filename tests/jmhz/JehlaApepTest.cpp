/*
 * Runs handlings against a scripted test gateway and checks their state, requests, shown steps and
 * outcome. A handling goes from ReadyToSend through Processing and Completing to Done: it signs
 * and sends, polls for the answer, then asks the gateway to delete the submission. The reply
 * builders make the gateway's answers, the fixture restores a handling in a chosen state and
 * supplies its payload, and a table pairs scripts with expected results. A script must be set
 * before Execute, which uses up the replies while it runs. Further tests cover signing,
 * redirections, failures, the stored form and the log.
 */
#include "channels/govtalk/GovTalkTypes.h"
#include "foundation/text/DateTimeText.h"
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaTexts.h"
#include "tests/jmhz/JehlaExchangeTestSupport.h"
#include "tests/support/JehlaReportGenerator.h"

#include <gtest/gtest.h>

namespace {

// What the report holds that no log may show.
const QString Surname = QStringLiteral("Жуковová-Tajná");
const QString ProtocolGuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

// An empty end point means no move: the next request goes to the address already in use. A path
// such as "/VREP/moved" sends the handling there within the same run.
TTestGatewayReply Reply(const QString& function, const QString& qualifier, const QString& endPoint = QString())
{
    TTestGatewayReply reply;
    reply.Function = function;
    reply.Qualifier = qualifier;
    reply.EndPoint = endPoint;
    return reply;
}

TTestGatewayReply Acknowledgement(const QString& endPoint = QString())
{
    return Reply(QStringLiteral("submit"), QStringLiteral("acknowledgement"), endPoint);
}

// A final answer: its protocol ends up in the outcome, and the handling goes on to the delete in
// the same run.
TTestGatewayReply Response()
{
    TTestGatewayReply reply = Reply(QStringLiteral("submit"), QStringLiteral("response"));
    reply.Comment = TestJehlaProtocolComment(QStringLiteral("Podání bylo přijato"), ProtocolGuid);
    reply.Body = TestCsszResultBody({});
    return reply;
}

// With the defaults this is a final refusal, which ends in Done. The type alone does not decide
// that: fatal errors 1000 and 1701 in the table below leave the handling in Processing.
TTestGatewayReply SubmissionError(const QString& type = QStringLiteral("fatal"), int number = 3001)
{
    TTestGatewayReply reply = Reply(QStringLiteral("submit"), QStringLiteral("error"));
    reply.ErrorType = type;
    reply.ErrorNumber = number;
    reply.ErrorText = QStringLiteral("Podání nelze přijmout");
    return reply;
}

// Confirms the delete, which is what takes a handling from Completing to Done.
TTestGatewayReply DeleteResponse()
{
    return Reply(QStringLiteral("delete"), QStringLiteral("response"));
}

// Without an end point the handling stays in Completing, and a later run asks for the delete
// again. With one, the delete is repeated at the new address at once.
TTestGatewayReply DeleteAcknowledgement(const QString& endPoint = QString())
{
    return Reply(QStringLiteral("delete"), QStringLiteral("acknowledgement"), endPoint);
}

TJehlaTestReport Report()
{
    TJehlaTestReport report;
    // The form index is ignored, so each form the generator passes here gets the surname that the
    // tests look for.
    report.EditForm = [](int, TJehlaTestForm& form) { form.Surname = Surname; };
    return report;
}

// GoogleTest builds a new fixture for each test, so requests, steps and the payload count start
// from nothing. Within one test they add up over the Execute calls.
class JehlaApep : public ::testing::Test
{
protected:
    // A handling in the state given, as restored from its stored form.
    PureRef<YJehlaApepHandling> HandlingIn(TJehlaHandlingState state, const QString& correlationId = QString(),
                                           const QString& kind = JehlaShipmentExchange)
    {
        // Node 0 is the state and node 1 the correlation id, the order of the stored text
        // "Processing|VREP-9". Sent time and certificate are left out, which Restore has to
        // accept.
        const PureRef<YStringTreeNodeList> stored = PureNew<TStringTreeNodeList>();
        stored->GetNode(0)->SetText(JehlaName(state));
        stored->GetNode(1)->SetText(correlationId);
        return TJehlaApepHandling::Restore(kind, stored.get(), TJehlaExchangeBench::Seams());
    }

    TJehlaHandlingOutcome Execute(YJehlaApepHandling* handling, const QString& subjectWord = QStringLiteral("podání"),
                                  const QString& formCode = QStringLiteral("JMHZ25"))
    {
        TJehlaHandlingOutcome outcome;
        // The handling calls back for its payload when it is about to sign, and Payloads counts
        // those calls: a send that has to be repeated makes two, a handling already in Done none.
        // The document is built anew each time.
        handling->Execute(subjectWord, FCallbacks.get(), nullptr, outcome, [this, formCode](TJehlaHandlingPayload& payload) {
            ++Payloads;
            payload.FormCode = formCode;
            payload.VariableSymbol = QStringLiteral("1234567890");
            payload.FileStem = QStringLiteral("Podani");
            payload.Document = TXmlDocument::Create();
            EXPECT_TRUE(payload.Document.LoadUtf8(GenerateJehlaReport(Report())));
        });
        return outcome;
    }

    // Each GovTalk request as "function qualifier target".
    QStringList Exchanges() const
    {
        // Covers the whole test so far, not just the last Execute, so a test with several runs has
        // to cut off the earlier requests itself.
        QStringList exchanges;
        for (const TTestGatewayRequest& request : FBench.Gateway().Requests())
            exchanges.append(request.Function + u' ' + request.Qualifier + u' ' + QString::fromLatin1(request.Target));
        return exchanges;
    }

    TJehlaExchangeBench FBench;
    const PureRef<TTestJehlaCallbacks> FCallbacks = PureNew<TTestJehlaCallbacks>();
    int Payloads = 0;
};

// Entries expected from Exchanges(). Poll and delete use the submission address too, as long as no
// reply has named another end point.
const QString Submit = QStringLiteral("submit request /VREP/submission");
const QString Poll = QStringLiteral("submit poll /VREP/submission");
const QString Delete = QStringLiteral("delete request /VREP/submission");
// Entries expected in FCallbacks->Steps: one at the beginning of a step and one with the closing
// text when it ends. A step broken off by a reported error has no end entry.
const QString Signing = QStringLiteral("begin 3 Elektronický podpis a šifrování podání");
const QString Sending = QStringLiteral("begin 5 Odesílání podání");
const QString Polling = QStringLiteral("begin 1 Zjišťování stavu podání");
const QString Completing = QStringLiteral("begin 2 Dokončování podání");
const QString Done = QStringLiteral("end hotovo");
const QString MoreTime = QStringLiteral("end systém úřadu potřebuje více času");
const QString Redirected = QStringLiteral("end přesměrování");

// One row of the table: a handling restored in Before runs once against Script and must finish in
// After. The last three fields have defaults, so a row that expects neither answer nor error can
// stop at Steps.
struct TApepCase
{
    const char* Name;
    TJehlaHandlingState Before;
    // One reply for each entry of Exchanges, in the same order, so a row leaves no reply over.
    QList<TTestGatewayReply> Script;
    TJehlaHandlingState After;
    QStringList Exchanges;
    QStringList Steps;
    // The answer document the outcome carries.
    bool Answer = false;
    // Of the outcome's error; empty for none.
    QString ErrorTitle{};
    QString ErrorDetail{};
};

QList<TApepCase> ApepCases()
{
    const QString rejected = QStringLiteral("Chyba při komunikaci");
    // Where a submission error arrives decides what follows. At the send it ends in Done with no
    // delete, at the poll a delete still follows, and at the delete itself it counts as the end,
    // with no error in the outcome. A redirection closes the running step and begins the same step
    // again for the new address.
    QList<TApepCase> cases{
        {"acknowledged send", TJehlaHandlingState::ReadyToSend, {Acknowledgement()}, TJehlaHandlingState::Processing,
         {Submit}, {Signing, Done, Sending, Done}},
        {"poll that needs more time", TJehlaHandlingState::Processing, {Acknowledgement()},
         TJehlaHandlingState::Processing, {Poll}, {Polling, MoreTime}},
        {"response to the send, deleted at once", TJehlaHandlingState::ReadyToSend, {Response(), DeleteResponse()},
         TJehlaHandlingState::Done, {Submit, Delete}, {Signing, Done, Sending, Done, Completing, Done}, true},
        {"poll answered and deleted", TJehlaHandlingState::Processing, {Response(), DeleteResponse()},
         TJehlaHandlingState::Done, {Poll, Delete}, {Polling, Done, Completing, Done}, true},
        {"delete acknowledged only", TJehlaHandlingState::Completing, {DeleteAcknowledgement()},
         TJehlaHandlingState::Completing, {Delete}, {Completing, Done}},
        {"submission error at the send", TJehlaHandlingState::SentUnconfirmed, {SubmissionError()},
         TJehlaHandlingState::Done, {Submit}, {Signing, Done, Sending, Done}, true},
        {"submission error at the poll", TJehlaHandlingState::Processing, {SubmissionError(), DeleteResponse()},
         TJehlaHandlingState::Done, {Poll, Delete}, {Polling, Done, Completing, Done}, true},
        {"submission error at the delete", TJehlaHandlingState::Completing, {SubmissionError()},
         TJehlaHandlingState::Done, {Delete}, {Completing, Done}},
        {"moved endpoint polled at once", TJehlaHandlingState::Processing,
         {Acknowledgement(QStringLiteral("/VREP/moved")), Response(), DeleteResponse()}, TJehlaHandlingState::Done,
         {Poll, QStringLiteral("submit poll /VREP/moved"), QStringLiteral("delete request /VREP/moved")},
         {Polling, Redirected, Polling, Done, Completing, Done}, true},
        {"delete moved to another endpoint", TJehlaHandlingState::Completing,
         {DeleteAcknowledgement(QStringLiteral("/VREP/moved")), DeleteResponse()}, TJehlaHandlingState::Done,
         {Delete, QStringLiteral("delete request /VREP/moved")}, {Completing, Redirected, Completing, Done}},
    };
    // These errors leave the handling in Processing, so a later run can poll again. The polling
    // step begins but does not end, no delete is sent, and the error's details carry the number,
    // "Number: 5" for the first.
    for (const auto& [type, number] : {std::pair{QStringLiteral("recoverable"), 5}, {QStringLiteral("fatal"), 1000},
                                       {QStringLiteral("business"), 2003}, {QStringLiteral("fatal"), 1701}})
        cases.append({"GovTalk error the gateway wants retried", TJehlaHandlingState::Processing,
                      {SubmissionError(type, number)}, TJehlaHandlingState::Processing, {Poll}, {Polling}, false,
                      rejected, QStringLiteral("Number: %1").arg(number)});
    return cases;
}

TEST_F(JehlaApep, StepsByScript)
{
    for (const TApepCase& c : ApepCases()) {
        SCOPED_TRACE(c.Name);
        FBench.Gateway().Script(c.Script);
        // The gateway keeps its requests from row to row, so this row's own ones start at this
        // index.
        const int before = static_cast<int>(FBench.Gateway().Requests().size());
        FCallbacks->Steps.clear();
        // The correlation id is set even for rows that have yet to send; what counts for the first
        // request is the state.
        const PureRef<YJehlaApepHandling> handling = HandlingIn(c.Before, QStringLiteral("VREP-77"));
        const TJehlaHandlingOutcome outcome = Execute(handling.get());
        EXPECT_EQ(JehlaName(handling->GetState()), JehlaName(c.After));
        EXPECT_EQ(Exchanges().mid(before), c.Exchanges);
        EXPECT_EQ(FCallbacks->Steps, c.Steps);
        EXPECT_EQ(static_cast<bool>(outcome.Protocol), c.Answer);
        if (c.ErrorTitle.isEmpty()) {
            // The streamed text is evaluated only if the check fails, so a missing error is not
            // dereferenced here.
            EXPECT_FALSE(outcome.Error) << outcome.Error->ToString().toStdString();
        } else {
            // Has to be an ASSERT, since the next lines dereference the error. It leaves the test,
            // so the remaining rows are not run.
            ASSERT_TRUE(outcome.Error);
            EXPECT_EQ(outcome.Error->GetTitle(), c.ErrorTitle);
            EXPECT_TRUE(outcome.Error->GetDetails()->Join(QStringLiteral("\n")).contains(c.ErrorDetail))
                << outcome.Error->ToString().toStdString();
        }
    }
}

TEST_F(JehlaApep, SendSignsAndEncryptsTheReportForTheGateway)
{
    FBench.Gateway().Script({Acknowledgement()});
    // A newly created handling is in ReadyToSend. One run signs and sends it, and the
    // acknowledgement supplies the correlation id and moves it to Processing.
    const PureRef<YJehlaApepHandling> handling = TJehlaApepHandling::Create(JehlaShipmentExchange, TJehlaExchangeBench::Seams());
    const TJehlaHandlingOutcome outcome = Execute(handling.get());
    ASSERT_FALSE(outcome.Error) << outcome.Error->ToString().toStdString();
    EXPECT_EQ(handling->GetCorrelationId(), QStringLiteral("VREP-1"));
    // The expected time is a constant, so it must not come from the machine's clock.
    EXPECT_EQ(DateTimeToText(handling->GetSentTime()), QStringLiteral("01.04.2025-10:15:30.000"));
    // If nothing was sent, value(0) gives an empty request, and the comparisons below fail instead
    // of the test crashing.
    const TTestGatewayRequest request = FBench.Gateway().Requests().value(0);
    EXPECT_EQ(request.Class, QStringLiteral("CSSZ_JMHZ"));
    EXPECT_EQ(request.RecordKind, QStringLiteral("JMHZ25"));
    EXPECT_EQ(request.Keys, QStringList{QStringLiteral("vars=1234567890")});
    // The envelope decrypted and verified: the report's own characters,
    // none turned into "?" on the way.
    const QByteArray content = FBench.Gateway().LastContent();
    // The surname mixes Cyrillic with accented Latin letters. No single-byte Windows code page
    // holds both, so a detour through one would lose characters and fail here.
    EXPECT_TRUE(content.contains(Surname.toUtf8())) << content.left(400).toStdString();
    const PureRef<YJehlaApepHandlingReport> report = handling->GetReport()->As<YJehlaApepHandlingReport>();
    ASSERT_TRUE(report->GetSigningCertificate());
    EXPECT_EQ(report->GetSigningCertificate()->GetSubjectCommonName(), QStringLiteral("Jan Novák"));
    EXPECT_EQ(report->GetSigningCertificate()->GetIssuerOrganization(), QStringLiteral("Dokalis Test"));
    // Compares addresses: the report must return the shared channel object itself, not an equal
    // copy.
    EXPECT_EQ(report->GetChannel().get(), JehlaApepChannel().get());
    // The serial number is read from the certificate, so this text holds whichever number the test
    // certificate has.
    EXPECT_EQ(report->ToString(),
              QStringLiteral("State=Processing, SentTime=01.04.2025-10:15:30.000, CorrelationId=VREP-1, "
                             "SigningCertificate=SubjectCommonName=Jan Novák, SerialNumber=%1, "
                             "IssuerOrganization=Dokalis Test")
                  .arg(report->GetSigningCertificate()->GetSerialNumber()));
}

TEST_F(JehlaApep, StatusQueryCarriesItsOwnClassAndRecordKind)
{
    FBench.Gateway().Script({Acknowledgement()});
    const PureRef<YJehlaApepHandling> handling = HandlingIn(TJehlaHandlingState::ReadyToSend, {}, JehlaStatusQueryExchange);
    // The subject word ends up in the text of the signing step and the form code becomes the
    // record kind of the request.
    const TJehlaHandlingOutcome outcome = Execute(handling.get(), QStringLiteral("dotazu"), QStringLiteral("DZMH25"));
    EXPECT_FALSE(outcome.Error);
    EXPECT_EQ(FCallbacks->Steps.value(0), QStringLiteral("begin 3 Elektronický podpis a šifrování dotazu"));
    EXPECT_EQ(FBench.Gateway().Requests().value(0).Class, QStringLiteral("CSSZ_DZMH"));
    EXPECT_EQ(FBench.Gateway().Requests().value(0).RecordKind, QStringLiteral("DZMH25"));
    EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Processing);
}

TEST_F(JehlaApep, ElevenRedirectionsStopAfterTenWithoutError)
{
    QList<TTestGatewayReply> script;
    // The first poll goes to /VREP/submission and the reply to poll n names hop n. The tenth poll
    // therefore goes to hop9, its reply naming hop10 is not followed, and the eleventh reply stays
    // unused.
    for (int i = 1; i <= 11; ++i)
        script.append(Acknowledgement(QStringLiteral("/VREP/hop%1").arg(i)));
    FBench.Gateway().Script(script);
    const PureRef<YJehlaApepHandling> handling = HandlingIn(TJehlaHandlingState::Processing, QStringLiteral("VREP-5"));
    const TJehlaHandlingOutcome outcome = Execute(handling.get());
    EXPECT_FALSE(outcome.Error);
    EXPECT_EQ(FBench.Gateway().Requests().size(), TJehlaApepHandling::MaxPasses);
    EXPECT_EQ(Exchanges().last(), QStringLiteral("submit poll /VREP/hop9"));
    // Running out of passes is no failure: the state is kept, so a later run can go on polling.
    EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Processing);
}

TEST_F(JehlaApep, ResponseEndPointOffTheGatewayIsRefused)
{
    // Both addresses below use the gateway's own port, so the port cannot be what gets them
    // refused. The first names another host, the second plain http.
    const quint16 port = FBench.Gateway().Port();
    for (const QString& elsewhere : {QStringLiteral("https://other.example:%1/VREP/submission").arg(port),
                                     QStringLiteral("http://127.0.0.1:%1/VREP/submission").arg(port)}) {
        SCOPED_TRACE(elsewhere.toStdString());
        // The Response would complete the handling if the address were followed. It stays unused,
        // so Script has to replace the replies left from the first address, or the second poll
        // would receive it.
        FBench.Gateway().Script({Acknowledgement(elsewhere), Response()});
        const int before = static_cast<int>(FBench.Gateway().Requests().size());
        const PureRef<YJehlaApepHandling> handling = HandlingIn(TJehlaHandlingState::Processing, QStringLiteral("VREP-5"));
        const TJehlaHandlingOutcome outcome = Execute(handling.get());
        ASSERT_TRUE(outcome.Error);
        EXPECT_EQ(outcome.Error->GetTitle(), QStringLiteral("Chyba při komunikaci"));
        EXPECT_TRUE(outcome.Error->GetText().startsWith(QStringLiteral("Systém úřadu neodpověděl správně. Systém úřadu "
                                                                       "má pravděpodobně technické potíže.")));
        EXPECT_TRUE(outcome.Error->GetDetails()->Join(QStringLiteral("\n")).contains(elsewhere));
        // Only the poll that brought the address reached the gateway; no second request followed.
        EXPECT_EQ(FBench.Gateway().Requests().size(), before + 1);
        EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Processing);
    }
}

TEST_F(JehlaApep, ExpiredCertificateSignsNothingAndSendsNothing)
{
    // Has to come before Execute, which signs with the certificate of the user logged in at that
    // time.
    FBench.LogIn(TTestPki::Instance().Expired());
    const PureRef<YJehlaApepHandling> handling = TJehlaApepHandling::Create(JehlaShipmentExchange, TJehlaExchangeBench::Seams());
    const TJehlaHandlingOutcome outcome = Execute(handling.get());
    ASSERT_TRUE(outcome.Error);
    EXPECT_EQ(outcome.Error->GetTitle(), QStringLiteral("Chyba při elektronickém podpisu nebo šifrování"));
    EXPECT_TRUE(outcome.Error->GetText().startsWith(QStringLiteral("Vašemu podpisovému certifikátu pravděpodobně")));
    // Drops the first detail line from the comparison; what remains must be exactly this sentence.
    EXPECT_EQ(outcome.Error->GetDetails()->Join(QStringLiteral("|")).section(u'|', 1),
              QStringLiteral("Doba platnosti certifikátu vypršela."));
    // Signing comes before sending, so its failure leaves the handling as it was: still
    // ReadyToSend, no sent time, and not one HTTP request.
    EXPECT_EQ(handling->GetState(), TJehlaHandlingState::ReadyToSend);
    EXPECT_EQ(handling->GetSentTime(), 0);
    EXPECT_TRUE(FBench.Gateway().HttpRequests().isEmpty());
}

TEST_F(JehlaApep, FailedSendIsSignedAndSentAgainWithANewPayload)
{
    TTestGatewayReply dropped = Acknowledgement();
    // The gateway records the request but the handling gets no usable reply. It cannot know
    // whether the submission arrived, which is the state SentUnconfirmed.
    dropped.Drop = true;
    FBench.Gateway().Script({dropped, Acknowledgement()});
    const PureRef<YJehlaApepHandling> handling = TJehlaApepHandling::Create(JehlaShipmentExchange, TJehlaExchangeBench::Seams());
    EXPECT_TRUE(Execute(handling.get()).Error);
    EXPECT_EQ(handling->GetState(), TJehlaHandlingState::SentUnconfirmed);
    EXPECT_FALSE(Execute(handling.get()).Error);
    EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Processing);
    // The second run does not reuse the first signed content: it asks for the payload again and
    // signs again, so both counts are 2.
    EXPECT_EQ(Payloads, 2);
    EXPECT_EQ(FCallbacks->Signings, 2);
    EXPECT_EQ(Exchanges(), (QStringList{Submit, Submit}));
}

TEST_F(JehlaApep, UntrustedGatewayGivesTheTlsError)
{
    // A second gateway with its own TLS certificate; the host setting sends the handling there
    // instead of to the bench's gateway.
    TTestCsszGateway untrusted(TTestPki::Instance().UntrustedTlsServer());
    FBench.SetGatewayHost(untrusted.Host());
    const PureRef<YJehlaApepHandling> handling = HandlingIn(TJehlaHandlingState::Processing, QStringLiteral("VREP-5"));
    const TJehlaHandlingOutcome outcome = Execute(handling.get());
    ASSERT_TRUE(outcome.Error);
    EXPECT_TRUE(outcome.Error->GetText().startsWith(QStringLiteral("Při komunikaci došlo k chybě na úrovni protokolu "
                                                                   "SSL/TLS.")))
        << outcome.Error->GetText().toStdString();
    // The connection fails in the TLS handshake, before any GovTalk request is sent, so the state
    // stays and the poll can be repeated.
    EXPECT_TRUE(untrusted.Requests().isEmpty());
    EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Processing);
}

// Done is final: Execute returns with an empty outcome and shows no step, asks for no payload and
// contacts nobody.
TEST_F(JehlaApep, DoneHandlingDoesNothing)
{
    const PureRef<YJehlaApepHandling> handling = HandlingIn(TJehlaHandlingState::Done, QStringLiteral("VREP-5"));
    const TJehlaHandlingOutcome outcome = Execute(handling.get());
    EXPECT_FALSE(outcome.Error);
    EXPECT_FALSE(outcome.Protocol);
    EXPECT_TRUE(FCallbacks->Steps.isEmpty());
    EXPECT_TRUE(FBench.Gateway().HttpRequests().isEmpty());
    EXPECT_EQ(Payloads, 0);
}

TEST_F(JehlaApep, ConnectionTest)
{
    TJehlaApepHandling::TestConnection(FCallbacks.get(), nullptr, TJehlaExchangeBench::Seams());
    const QString connecting = QStringLiteral("begin 0 Připojení k systému úřadu");
    // An ASSERT, because at() below must not be called with an index outside the list.
    ASSERT_EQ(FCallbacks->Steps.size(), 2);
    // In test mode the step text also shows the submission address, so the expected text depends
    // on the mode the tests run in.
    EXPECT_EQ(FCallbacks->Steps.at(0),
              IsTestMode() ? connecting + QStringLiteral(" (%1)").arg(GetVrepSubmissionUrl()) : connecting);
    EXPECT_EQ(FCallbacks->Steps.at(1), QStringLiteral("end OK"));

    // An ordinary acknowledgement is a valid GovTalk reply but the wrong one for this test, which
    // accepts only the sign acknowledgement.
    FBench.Gateway().ScriptConnectionTest(Acknowledgement());
    try {
        TJehlaApepHandling::TestConnection(FCallbacks.get(), nullptr, TJehlaExchangeBench::Seams());
        // Reached only if nothing was thrown. TestConnection reports by exception, unlike Execute,
        // which puts the error into the outcome.
        FAIL() << "another answer passed";
    } catch (const EJehlaOperationError& e) {
        const PureRef<YJehlaOperationError> error = e.GetError();
        EXPECT_EQ(error->GetTitle(), QStringLiteral("Chyba při komunikaci"));
        EXPECT_EQ(error->GetText(), QStringLiteral("Systém úřadu neodpověděl správně. Systém úřadu má pravděpodobně "
                                                   "technické potíže. Zkuste se připojit znova za hodinu."));
        EXPECT_EQ(error->GetDetails()->Join(QStringLiteral("\n")),
                  QStringLiteral("Expected GovTalk response was SUBMISSION_SIGN_ACKNOWLEDGEMENT but actual server "
                                 "response was SUBMISSION_ACKNOWLEDGEMENT."));
    }
}

TEST_F(JehlaApep, EmptyGatewaySettingIsNamed)
{
    FBench.SetGatewayHost(QString());
    const PureRef<YJehlaApepHandling> handling = HandlingIn(TJehlaHandlingState::Processing, QStringLiteral("VREP-5"));
    const TJehlaHandlingOutcome outcome = Execute(handling.get());
    ASSERT_TRUE(outcome.Error);
    // Test mode reads a different host setting, and the error details must name the one really in
    // use. The missing host is noticed before any request goes out.
    const QString setting = EndpointHostSetting(IsTestMode() ? TEndpointHost::CsszGatewayTest : TEndpointHost::CsszGateway);
    EXPECT_TRUE(outcome.Error->GetDetails()->Join(QStringLiteral("\n")).contains(setting))
        << outcome.Error->ToString().toStdString();
    EXPECT_EQ(handling->GetState(), TJehlaHandlingState::Processing);
    EXPECT_TRUE(FBench.Gateway().HttpRequests().isEmpty());
}

TEST_F(JehlaApep, StoredFormRoundTrip)
{
    FBench.Gateway().Script({Acknowledgement()});
    const PureRef<YJehlaApepHandling> sent = TJehlaApepHandling::Create(JehlaShipmentExchange, TJehlaExchangeBench::Seams());
    Execute(sent.get());
    // No exchange seams are needed here or for the restored handlings below, because they are only
    // stored and compared, not executed.
    const PureRef<YJehlaApepHandling> fresh = TJehlaApepHandling::Create(JehlaShipmentExchange);
    // The two extremes: one handling with id, time and certificate, the other with nothing but its
    // state.
    for (const PureRef<YJehlaApepHandling>& handling : {sent, fresh}) {
        const QString text = handling->GetStoredState()->ToText(true);
        SCOPED_TRACE(text.toStdString());
        const PureRef<YJehlaApepHandling> restored =
            TJehlaApepHandling::Restore(JehlaShipmentExchange, PureNew<TStringTreeNodeList>(text).get());
        // Both checks are needed: the first compares what the handling shows of itself, the second
        // that storing it again gives the same text, so repeated saving changes nothing.
        EXPECT_EQ(restored->ToString(), handling->ToString());
        EXPECT_EQ(restored->GetStoredState()->ToText(true), text);
    }
    // Fields without a value at the end are not written, so the state stands alone, without
    // separators.
    EXPECT_EQ(fresh->GetStoredState()->ToText(true), QStringLiteral("ReadyToSend"));
    // The certificate is a nested list in angle brackets. Only the beginning is compared, up to
    // the fields that depend on the test certificate.
    EXPECT_TRUE(sent->GetStoredState()->ToText(true).startsWith(
        QStringLiteral("Processing|VREP-1|01.04.2025-10:15:30.000|<Jan Novák|Dokalis Test|")));
    // "none" for no time, as older rows wrote it, and an empty certificate list.
    const PureRef<YJehlaApepHandling> older = TJehlaApepHandling::Restore(
        JehlaShipmentExchange, PureNew<TStringTreeNodeList>(QStringLiteral("Processing|VREP-9|none|<>")).get());
    EXPECT_EQ(older->GetSentTime(), 0);
    EXPECT_FALSE(older->GetReport()->As<YJehlaApepHandlingReport>()->GetSigningCertificate());
}

TEST_F(JehlaApep, LogShowsNoReportContent)
{
    // Takes the handling all the way to Done in one run, so the log covers signing, sending, the
    // answer and the delete.
    FBench.Gateway().Script({Response(), DeleteResponse()});
    const PureRef<YJehlaApepHandling> handling = TJehlaApepHandling::Create(JehlaShipmentExchange, TJehlaExchangeBench::Seams());
    EXPECT_FALSE(Execute(handling.get()).Error);
    const QString log = FBench.LogText();
    // Without this check an empty log would pass the two checks below.
    EXPECT_TRUE(log.contains(QStringLiteral("VREP"))) << "nothing was logged";
    EXPECT_FALSE(log.contains(Surname));
    // Looks for the Cyrillic beginning alone, which would still show up if the rest of the surname
    // had been cut off or altered on its way to the log.
    EXPECT_FALSE(log.contains(QStringLiteral("Жуков")));
}

} // namespace
