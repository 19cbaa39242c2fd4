/*
 * Takes a submission from sending to acceptance on a real worker, once over a test gateway and
 * once through a test data box, and checks the stored form after every pass. Pass runs the worker,
 * loads the submission back from its row, attaches the same header and document and compares both
 * as one text made by ReportText. RunToAcceptance repeats this and collects the states, so a test
 * can judge the path as well as its end. The last two tests look at the row itself and at a state
 * name that is unknown.
 */
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaSubmission.h"
#include "jmhz/JehlaWorker.h"
#include "tests/jmhz/JehlaExchangeTestSupport.h"
#include "tests/jmhz/JehlaSubmissionFixture.h"
#include "tests/jmhz/JehlaServeUntil.h"
#include "tests/support/JehlaReportGenerator.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

// The identifier carried by the scripted protocols. In the data box test the status answer names
// the same one, which ties it to the shipment sent before.
const QString AuthorityGuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

TTestGatewayReply Reply(const QString& function, const QString& qualifier, const QByteArray& body = {},
                        const QString& comment = {})
{
    TTestGatewayReply reply;
    reply.Function = function;
    reply.Qualifier = qualifier;
    reply.Body = body;
    reply.Comment = comment;
    return reply;
}

// Everything a window shows of a report, in one text.
QString ReportText(YJehlaSubmission* submission)
{
    const PureRef<YJehlaSubmissionReport> report = submission->GetSubmissionReport();
    // A submission restored from its row has no report until it is attached, so null is an
    // expected answer here.
    if (!report)
        return QStringLiteral("none");
    const PureRef<YJehlaAvailableSubmissionReport> available = report->TryAs<YJehlaAvailableSubmissionReport>();
    // Only an available report has the parts listed below; any other is described by its own text.
    if (!available)
        return report->ToString();
    QStringList shipments;
    const PureRef<YJehlaShipmentReportList> list = submission->GetShipmentReports();
    for (int index = 0; index < list->GetCount(); ++index) {
        const PureRef<YJehlaShipmentReport> shipment = list->GetReport(index);
        shipments.append(QStringLiteral("%1 %2 %3")
                             .arg(JehlaName(shipment->GetHandlingReport()->GetState()))
                             .arg(shipment->GetHandlingReport()->GetSentTime())
                             .arg(shipment->GetProtocol() ? shipment->GetProtocol()->GetSubmissionId() : QString()));
    }
    // Tells apart a missing query, one that is still open and one whose status has arrived, so a
    // restored submission that lost an answer would differ in the text.
    const auto query = [](YJehlaQueryReport* query) {
        return query ? JehlaName(query->GetState()) + (query->GetStatus() ? QStringLiteral(" answered") : QString())
                     : QStringLiteral("no query");
    };
    // The state comes first, which a test below relies on when it checks how the text starts.
    // Lists of errors and identifications are compared by their count, shipments one by one.
    return QStringList{JehlaName(available->GetState()), available->GetHeadline(), available->GetStatusLine(),
                       available->GetAdvice(), QString::number(available->GetErrors()->GetCount()),
                       QString::number(available->GetIdentifications()->GetCount()), shipments.join(u','),
                       query(submission->GetCurrentQueryReport().get()),
                       query(submission->GetPreviousQueryReport().get())}
        .join(u'|');
}

// Adds to the saved submission of the base its own header, document and subject, and the bench
// with both test servers.
class JehlaSubmissionPeers : public JehlaSubmissionTest
{
protected:
    // Started once and shared by the tests of the suite, which is why TearDown waits for the
    // running count to fall to 0 and does not stop the workers.
    static void SetUpTestSuite() { JehlaWorkers::Start(); }

    void SetUp() override
    {
        JehlaSubmissionTest::SetUp();
        TJehlaCreator creator;
        // Errors that would be shown to the user are collected instead, and the tests then demand
        // that there are none. The function holds this fixture, so TearDown has to take it out of
        // the service again.
        creator.ShowOperationError = [this](YPureObject* error) {
            Shown.append(error->As<YJehlaOperationError>()->ToString());
        };
        JehlaCreatorService.Set(creator);
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadUtf8(GenerateJehlaReport(TJehlaTestReport())));
        Document = TJehlaDocument::Create(xml);
        // The header is left unsaved here; a test that writes a row by hand has to save it first
        // to get an id.
        Header = TJehlaHeader::CreateNew(QStringLiteral("TJehlaManager"), TJehlaSeason::Create(3, 2025).get(),
                                         TJehlaFormType::Regular);
        const PureRef<YSubject> subject = SavedSubject(QStringLiteral("Nová a syn s.r.o."));
        // The login is that of the test company's data box. It is set on a subject already saved,
        // so a second save is needed to bring it into the database.
        subject->SetIsdsLogin(TIsdsLogin::Create(JehlaCompanyBox().UserName, JehlaCompanyBox().Password).get());
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        subject->Save(transaction.get());
        transaction->Commit();
        Header->SetSubject(subject.get());
    }

    void TearDown() override
    {
        // A worker may still call back into the fixture, so none may be running when the creator
        // service is emptied and the base goes down.
        ASSERT_TRUE(ServeUntil([] { return JehlaWorkers::RunningCount() == 0; }));
        JehlaCreatorService.Set({});
        JehlaSubmissionTest::TearDown();
    }

    // Everything is as in real use except the pauses, which return at once and keep the passes
    // short.
    static TJehlaSubmissionSeams Seams()
    {
        TJehlaSubmissionSeams seams = TJehlaSubmissionSeams::Standard();
        seams.Pause = [](int) {};
        return seams;
    }

    // One pass on the worker; then the stored submission, restored in a
    // transaction of its own and attached, must read as the one in memory.
    TJehlaSituationState Pass(YJehlaSubmission* submission)
    {
        submission->StartSubmissionThread();
        // The events are served on this thread while the worker runs.
        EXPECT_TRUE(ServeUntil([&] { return !submission->IsRunning(); }, 60000));
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        // Loaded inside its own transaction after the pass has ended, so it sees what the pass
        // committed and shares no object with the submission in memory.
        const PureRef<YJehlaSubmission> restored =
            JehlaItemAs<YJehlaSubmission>(JehlaStorer()->LoadFirst(Header->GetId(), JehlaSubmissionCategory,
                                                                   transaction.get()));
        transaction->Commit();
        EXPECT_TRUE(restored);
        if (restored) {
            // Only with its header and document can the restored submission report, so this comes
            // before the comparison.
            restored->Attach(Header.get(), Document.get());
            EXPECT_EQ(ReportText(restored.get()), ReportText(submission));
        }
        return submission->GetSubmissionReport()->As<YJehlaAvailableSubmissionReport>()->GetState();
    }

    // The states of the passes until the submission is accepted, at most ten.
    QList<TJehlaSituationState> RunToAcceptance(YJehlaSubmission* submission, const std::function<void()>& beforePass)
    {
        QList<TJehlaSituationState> states;
        // The limit of ten ends the loop when a script does not lead to acceptance; the caller
        // then sees another state at the end of the list. A failed check also stops it, since
        // further passes would only pile up messages.
        for (int pass = 0; pass < 10; ++pass) {
            if (beforePass)
                beforePass();
            states.append(Pass(submission));
            if (states.last() == TJehlaSituationState::CompletelyAccepted || HasFailure())
                break;
        }
        return states;
    }

    TJehlaExchangeBench FBench;
    PureRef<YJehlaDocument> Document;
    PureRef<YJehlaHeader> Header;
    QStringList Shown;
};

TEST_F(JehlaSubmissionPeers, OverTheGatewayFromSendingToAcceptanceEveryPassIsStoredAsItReads)
{
    const PureRef<YJehlaSubmission> submission =
        TJehlaSubmission::Create(JehlaApepChannel().get(), Header.get(), Document.get(), Seams());
    // The first three answers: the submission is acknowledged, the next request brings the result
    // with the protocol, and the exchange is then deleted. The status answer cannot be prepared
    // yet.
    FBench.Gateway().Script({Reply(QStringLiteral("submit"), QStringLiteral("acknowledgement")),
                             Reply(QStringLiteral("submit"), QStringLiteral("response"), TestCsszResultBody({}),
                                   TestJehlaProtocolComment(QStringLiteral("Podání bylo přijato"), AuthorityGuid)),
                             Reply(QStringLiteral("delete"), QStringLiteral("response"))});
    bool answerScripted = false;
    // Called before each pass. It does nothing until a query exists, then adds the status answer
    // once; the flag keeps later passes from adding it again.
    const QList<TJehlaSituationState> states = RunToAcceptance(submission.get(), [&] {
        // The status answer names the exchange's correlation id, known once
        // the shipment went out.
        if (answerScripted || submission->GetCurrentQueryReport() == nullptr)
            return;
        const QString id =
            submission->GetShipmentReports()->GetReport(0)->GetHandlingReport()->As<YJehlaApepHandlingReport>()
                ->GetCorrelationId();
        // Code 1 under the correlation id of the first shipment is what leads to acceptance.
        FBench.Gateway().Script(
            {Reply(QStringLiteral("submit"), QStringLiteral("response"),
                   JehlaTestDzmhBody(JehlaTestStatusAnswer({{id, QStringLiteral("1")}}))),
             Reply(QStringLiteral("delete"), QStringLiteral("response"))});
        answerScripted = true;
    });
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.last(), TJehlaSituationState::CompletelyAccepted);
    // Both waiting states must have been seen, so a run that jumped straight to acceptance would
    // fail.
    EXPECT_TRUE(states.contains(TJehlaSituationState::PollingForShipment));
    EXPECT_TRUE(states.contains(TJehlaSituationState::PollingForStatus));
    // The states are compared by their enum values: a submission may stay in a state or move
    // forward but not fall back.
    EXPECT_TRUE(std::is_sorted(states.begin(), states.end()));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
    EXPECT_NE(Header->GetMasterTime(), 0);
}

TEST_F(JehlaSubmissionPeers, ThroughADataBoxFromSendingToAcceptanceEveryPassIsStoredAsItReads)
{
    // Here the whole script can be set at the start, because the status answer names
    // AuthorityGuid, which is known beforehand.
    FBench.Isds().SetScript(JehlaAuthorityAnswers(JehlaAcceptedProtocol(AuthorityGuid, QByteArray()),
                                                  JehlaTestStatusAnswer({{AuthorityGuid}}, QStringLiteral("1"))));
    const PureRef<YJehlaSubmission> submission =
        TJehlaSubmission::Create(JehlaIsdsChannel().get(), Header.get(), Document.get(), Seams());
    const QList<TJehlaSituationState> states = RunToAcceptance(submission.get(), nullptr);
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.last(), TJehlaSituationState::CompletelyAccepted);
    EXPECT_TRUE(states.contains(TJehlaSituationState::PollingForShipment));
    EXPECT_TRUE(std::is_sorted(states.begin(), states.end()));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
}

// Sets state and time by hand, with no exchange, to see exactly what StoreNow writes. The Metadata
// column holds the state name, the channel name and the time of the last check, in that order.
TEST_F(JehlaSubmissionPeers, TheRowHoldsStateChannelAndCheckTimeAndARestoredSubmissionReportsAfterAttach)
{
    const PureRef<YJehlaSubmission> submission =
        TJehlaSubmission::Create(JehlaIsdsChannel().get(), Header.get(), Document.get(), Seams());
    TJehlaSubmission* object = submission->AsObject<TJehlaSubmission>();
    object->GetSituation()->SetState(TJehlaSituationState::PollingForStatus);
    object->GetSituation()->SetLastCheckTime(EncodeDateTime(2025, 3, 3, 14, 5, 9, 250));
    object->StoreNow();
    const QList<QStringList> rows = Rows(
        QStringLiteral("SELECT Metadata, ClassName, SortOrder FROM Files WHERE Category = 'Submission'"));
    ASSERT_EQ(rows.size(), 1);
    // The time is written to the millisecond: 14:05:09 and 250 ms on 3 March 2025 becomes
    // 03.03.2025-14:05:09.250.
    const PureRef<YStringTreeNodeList> metadata = PureNew<TStringTreeNodeList>(rows.at(0).at(0));
    EXPECT_EQ((QStringList{metadata->GetNode(0)->GetText(), metadata->GetNode(1)->GetText(),
                           metadata->GetNode(2)->GetText()}),
              (QStringList{QStringLiteral("PollingForStatus"), QStringLiteral("ISDS"),
                           QStringLiteral("03.03.2025-14:05:09.250")}));
    EXPECT_EQ(rows.at(0).mid(1), (QStringList{QStringLiteral("TJehlaSubmission"), QStringLiteral("0")}));

    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    const PureRef<YJehlaSubmission> restored = JehlaItemAs<YJehlaSubmission>(
        JehlaStorer()->LoadFirst(Header->GetId(), JehlaSubmissionCategory, transaction.get()));
    transaction->Commit();
    ASSERT_TRUE(restored);
    // The state is already loaded at this point, but without header and document there is no
    // report, and no worker is running.
    EXPECT_FALSE(restored->GetSubmissionReport());
    EXPECT_FALSE(restored->IsRunning());
    restored->Attach(Header.get(), Document.get());
    submission->Attach(Header.get(), Document.get());
    EXPECT_EQ(ReportText(restored.get()), ReportText(submission.get()));
    EXPECT_TRUE(ReportText(restored.get()).startsWith(QStringLiteral("PollingForStatus|")));
    // The milliseconds survive the way through text and back.
    EXPECT_EQ(restored->AsObject<TJehlaSubmission>()->GetSituation()->GetLastCheckTime(),
              EncodeDateTime(2025, 3, 3, 14, 5, 9, 250));
}

// An unknown state name must not stop the load. It becomes a value outside the members, and the
// submission then reports itself as unavailable.
TEST_F(JehlaSubmissionPeers, AStoredStateThatNamesNoMemberRestoresAsNone)
{
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    // The header needs its id before a row can be stored under it; both happen in one transaction.
    Header->Save(transaction.get());
    const PureRef<YStringTreeNodeList> metadata = PureNew<TStringTreeNodeList>();
    metadata->GetNode(0)->SetText(QStringLiteral("PollingForEver"));
    metadata->GetNode(1)->SetText(QStringLiteral("APEP"));
    metadata->GetNode(2)->SetText(QString());
    JehlaStorer()->Store(NullInteger, Header->GetId(), JehlaSubmissionCategory, 0, QStringLiteral("TJehlaSubmission"),
                         metadata.get(), DataOfByteArray(QByteArray()).get(), transaction.get());
    // Read in the same transaction that wrote the row, so it is visible before the commit.
    const PureRef<YJehlaSubmission> restored = JehlaItemAs<YJehlaSubmission>(
        JehlaStorer()->LoadFirst(Header->GetId(), JehlaSubmissionCategory, transaction.get()));
    transaction->Commit();
    ASSERT_TRUE(restored);
    const PureRef<YJehlaSituation> situation = restored->AsObject<TJehlaSubmission>()->GetSituation();
    // PollingForEver reads as 9, the value for a name that fits no member, and the empty third
    // node reads as time 0.
    EXPECT_EQ(static_cast<int>(situation->GetState()), 9);
    EXPECT_EQ(situation->GetLastCheckTime(), 0);
    restored->Attach(Header.get(), Document.get());
    EXPECT_TRUE(restored->GetSubmissionReport()->TryAs<YJehlaUnavailableSubmissionReport>());
}

} // namespace
