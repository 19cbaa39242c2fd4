/*
 * Runs submissions on a real worker over a scripted channel, so that every exchange, the clock and
 * the pauses are set by the test. A test fills Script with the steps of one pass, starts it,
 * serves events until the worker is gone, and then compares the report, the observer's events and
 * the stored rows. The first group checks how passes move the state and what happens on a double
 * start, an abort, a failure, an exception, a released object or a quit. The second checks the
 * texts and lists that a report gives for each state. The worker calls the pause seam, so a test
 * can hold it there or make it throw.
 */
#include "channels/cssz/TCsszOutcomePage2009.h"
#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaSubmission.h"
#include "jmhz/JehlaSubmissionThread.h"
#include "jmhz/JehlaTexts.h"
#include "jmhz/JehlaWorker.h"
#include "tests/jmhz/JehlaScriptedHandling.h"
#include "tests/jmhz/JehlaSubmissionFixture.h"
#include "tests/jmhz/JehlaServeUntil.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/TestCsszGateway.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <QTimer>

#include <atomic>
#include <semaphore>
#include <stdexcept>

namespace {

// The identifiers by which a status answer names the submission, one for each kind of channel. An
// answer with another identifier does not count as one for this submission.
const QString ApepId = QStringLiteral("c0ffee00-1234-4abc-9def-0123456789ab");
const QString IsdsId = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
const TDateTime SentTime = EncodeDateTime(2025, 3, 3, 14, 0, 0);
// The tests count their minutes from this time, five minutes after SentTime.
const TDateTime QueryTime = EncodeDateTime(2025, 3, 3, 14, 5, 0);

// The status answer has to carry the identifier that belongs to the channel in use.
QString Identifier(bool dataBox)
{
    return dataBox ? IsdsId : ApepId;
}

// The input system's protocol of a shipment: accepted with an identifier
// assigned to the first form, or rejected with the items given.
QString ShipmentProtocol(bool accepted, const QString& items = QString())
{
    const QString state = accepted ? QStringLiteral("Podání bylo přijato") : QStringLiteral("Podání bylo zamítnuto");
    // The default item is chosen by a null text, not by an empty one: a caller that passes an
    // empty but non-null text gets a protocol without items. The default assigns two identifiers,
    // 111 and 222, to the first form.
    const QString body = items.isNull() ? QStringLiteral("<Item sqnr=\"%1\" identifier=\"111;222\"/>")
                                              .arg(JehlaTestFormId(0))
                                        : items;
    // Both values go in by a single call of arg, so a percent sign and digit inside the items
    // would not be taken for a place to fill. The state travels in a comment ahead of the
    // envelope, the items inside the details.
    return QStringLiteral("<!--%1--><GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><EnvelopeVersion>2.0"
                          "</EnvelopeVersion><Header><MessageDetails><Class>CSSZ_JMHZ</Class><Qualifier>response"
                          "</Qualifier><Function>submit</Function></MessageDetails></Header>"
                          "<Body><Message xmlns=\"urn:test:cssz:answer\"><Body><ProcessingResult><Details>%2"
                          "</Details></ProcessingResult></Body></Message></Body></GovTalkMessage>")
        .arg(TestJehlaProtocolComment(state, IsdsId), body);
}

// The status answer as the query's exchange brings it.
QString StatusAnswer(const QString& id, const QString& code, const QString& name = QStringLiteral("Zpracováno"),
                     const QString& errors = QString())
{
    // The code is used twice, for the entry of the submission and for the answer as a whole.
    return QString::fromUtf8(
        JehlaTestDzmhResponse(JehlaTestDzmhBody(JehlaTestStatusAnswer({{id, code, name, errors}}, code))));
}

// The first step of a shipment: it is on its way and has no answer yet, which moves a new
// submission to PollingForShipment.
TJehlaScriptedStep Sent()
{
    return {TJehlaHandlingState::Delivering, SentTime};
}
// Ends a shipment. Accepted, it lets the same pass go on to the query, so scripts put a query step
// after it; rejected, it ends the run and nothing more is asked.
TJehlaScriptedStep Protocol(bool accepted = true, const QString& items = QString())
{
    return {TJehlaHandlingState::Done, 0, ShipmentProtocol(accepted, items)};
}
// A query that went out and is still waiting, so the submission stays in a polling state.
TJehlaScriptedStep QuerySent()
{
    return {TJehlaHandlingState::Delivering, QueryTime};
}
// A query answered within the pass. The code in it decides the state that follows.
TJehlaScriptedStep Answer(const QString& id, const QString& code, const QString& name = QStringLiteral("Zpracováno"),
                          const QString& errors = QString())
{
    return {TJehlaHandlingState::Done, QueryTime, StatusAnswer(id, code, name, errors)};
}

// The scripted channel with a connection test that writes its step line,
// and may fail with an exception that is no operation error.
class TTestChannel : public TJehlaScriptedChannel
{
    PURE_CLASS(TTestChannel, TJehlaScriptedChannel, YJehlaChannel)
public:
    using TJehlaScriptedChannel::TJehlaScriptedChannel;
    void CheckConnection(YJehlaMonitorCallbacks* callbacks, YProxyConfig*) override
    {
        // The begin line is written before the throw, so a broken connection test still shows
        // where it broke but has no end line.
        callbacks->StepBegin(0, QStringLiteral("Připojení"));
        // A standard exception and no operation error, which is why the pass has to turn it into
        // the unexpected error.
        if (Throw)
            throw std::runtime_error("connection test broke");
        callbacks->StepEnd(QStringLiteral("OK"));
    }
    bool Throw = false;
};

// Can be set as progress observer, as status observer or as both, and puts what it hears into one
// list in order of arrival. The tests compare that list as a whole or by its last entry.
class TRecordingObserver : public TPureObject,
                           public virtual YJehlaSubmissionProgressObserver,
                           public virtual YJehlaSubmissionStatusObserver
{
    PURE_CLASS(TRecordingObserver, TPureObject, YJehlaSubmissionProgressObserver, YJehlaSubmissionStatusObserver)
public:
    void SubmissionStarted() override { Events.append(QStringLiteral("started")); }
    void StepBegin(int imageIndex, const QString& text) override
    {
        Events.append(QStringLiteral("begin %1 %2").arg(imageIndex).arg(text));
    }
    void StepEnd(const QString& text) override { Events.append(QStringLiteral("end ") + text); }
    void SubmissionFinished(YJehlaOperationError* error) override
    {
        Events.append(error ? QStringLiteral("finished with error") : QStringLiteral("finished"));
        // Replaced at every finish, so after a good pass it is null again. Clearing Events does
        // not touch it.
        Error = PureRef<YJehlaOperationError>(error);
    }
    void SubmissionStatusChanged() override { Events.append(QStringLiteral("status")); }

    QStringList Events;
    PureRef<YJehlaOperationError> Error;
};

// One pass of a case: the exchanges the channel will play, and the state expected once they are
// used up. No steps means that the pass must not start an exchange.
struct TPass
{
    QList<TJehlaScriptedStep> Steps;
    TJehlaSituationState State;
    // Minutes after the first query when the pass runs.
    int Minutes = 100;
};

// Gives the tests a clock, counters for the pauses and a channel that plays Script. What a test
// sets before NewSubmission or before a pass decides how the submission behaves.
class JehlaSubmissionRun : public JehlaSubmissionTest
{
protected:
    static void SetUpTestSuite() { JehlaWorkers::Start(); }

    void SetUp() override
    {
        JehlaSubmissionTest::SetUp();
        // The default locale belongs to the whole process, so TearDown sets it back to the C
        // locale for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        TJehlaCreator creator;
        creator.ShowOperationError = [this](YPureObject* error) {
            Shown.append(error->As<YJehlaOperationError>()->GetTitle());
        };
        JehlaCreatorService.Set(creator);
    }

    void TearDown() override
    {
        // The worker uses the seams, which hold this fixture, so it has to be gone before anything
        // here is taken down.
        ASSERT_TRUE(ServeUntil([] { return JehlaWorkers::RunningCount() == 0; }));
        JehlaCreatorService.Set({});
        QLocale::setDefault(QLocale::c());
        JehlaSubmissionTest::TearDown();
    }

    // Builds the seams around the members of the fixture, which they read at the moment of the
    // call: changing Now or PauseHook between passes also affects a submission made earlier.
    // Packages is the exception, see below.
    TJehlaSubmissionSeams Seams()
    {
        TJehlaSubmissionSeams seams;
        seams.Pause = [this](int milliseconds) {
            // The final wait at the end of a pass and the pauses after step lines are counted
            // apart, so a test can tell whether the pass went through its final wait.
            if (milliseconds == TJehlaSubmissionThread::FinalWaitPause)
                ++FinalWaits;
            else
                ++StepPauses;
            // Called on the worker after the pause was counted. A hook may block here to hold the
            // pass, or throw to break it.
            if (PauseHook)
                PauseHook(milliseconds);
        };
        seams.Situation = TJehlaSituationSeams::Standard();
        seams.Situation.Clock = [this] { return QDateTimeToDateTime(Now); };
        seams.Situation.CreateQuery = [this](YJehlaSeason* season, YJehlaChannel* channel, const QString& title,
                                             const QString& variableSymbol) {
            const PureRef<YJehlaQuery> query = TJehlaQuery::Create(season, channel, title + QueryTitleTail,
                                                                   variableSymbol);
            // The query gets the same clock as the situation; otherwise its waiting time would be
            // counted from the real date and not from QueryTime.
            query->AsObject<TJehlaQuery>()->SetSeams(
                {[this] { return Now; }, [] { return false; }, [] { return qint64(1) << 28; }});
            return query;
        };
        // Decided when the seams are built, so Packages has to be set before NewSubmission. With 1
        // the standard way of making shipments stays in place.
        if (Packages > 1)
            seams.Situation.CreateShipments = [this](YJehlaDocument* document, YJehlaChannel* channel) {
                // The same document goes into each shipment; they differ by their index, from 0 to
                // Packages - 1.
                const PureRef<TJehlaShipmentList> list = PureNew<TJehlaShipmentList>();
                for (int index = 0; index < Packages; ++index)
                    list->Add(TJehlaShipment::Create(index, channel, document, JehlaShipmentCapacity).get());
                return PureRef<YJehlaShipmentList>(list);
            };
        return seams;
    }

    PureRef<YJehlaSubmission> NewSubmission(bool dataBox, const QString& type = QStringLiteral("R"),
                                            const TJehlaTestReport& base = TJehlaTestReport())
    {
        TJehlaTestReport report = base;
        // The type given here replaces the one in the base report. The header below stays Regular
        // even for a cancellation, so it is the document that makes a submission a cancellation in
        // these tests.
        report.Type = type;
        TXmlDocument xml = TXmlDocument::Create();
        EXPECT_TRUE(xml.LoadUtf8(GenerateJehlaReport(report)));
        Header = TJehlaHeader::CreateNew(QStringLiteral("TJehlaManager"), TJehlaSeason::Create(3, 2025).get(),
                                         TJehlaFormType::Regular);
        Header->SetSubject(SavedSubject(QStringLiteral("Nová a syn s.r.o.")).get());
        // The channel keeps a pointer to Script, so a test can refill the steps between passes
        // without making a new submission.
        Channel = PureNew<TTestChannel>(&Script, dataBox);
        return TJehlaSubmission::Create(Channel.get(), Header.get(), TJehlaDocument::Create(xml).get(), Seams());
    }

    // One pass on the worker, served here to its end.
    void RunPass(YJehlaSubmission* submission)
    {
        submission->StartSubmissionThread();
        // Waits for the flag of the submission and for the count of workers. With the worker gone,
        // the test can read the rows and change Script and Now without racing it.
        ASSERT_TRUE(ServeUntil([&] { return !submission->IsRunning() && JehlaWorkers::RunningCount() == 0; }));
    }

    // The state name as it stands in the first metadata node of the submission's row. When there
    // is not exactly one row the count is returned as text, for example 0 rows, so a failed
    // comparison says what was found and a missing row can be expected by name.
    QString StoredState()
    {
        const QList<QStringList> rows = Rows(
            QStringLiteral("SELECT Metadata FROM Files WHERE Category = 'Submission' AND SubmissionId = %1")
                .arg(Header->GetId()));
        if (rows.size() != 1)
            return QStringLiteral("%1 rows").arg(rows.size());
        return PureNew<TStringTreeNodeList>(rows.at(0).at(0))->GetNode(0)->GetText();
    }

    int RowCount(const QString& category)
    {
        return Rows(QStringLiteral("SELECT COUNT(*) FROM Files WHERE Category = '%1' AND SubmissionId = %2")
                        .arg(category)
                        .arg(Header->GetId()))
            .value(0)
            .value(0)
            .toInt();
    }

    // Declared before Channel, which points to it, so the fixture lets go of the channel first
    // when it is destroyed.
    TJehlaHandlingScript Script;
    PureRef<TTestChannel> Channel;
    PureRef<YJehlaHeader> Header;
    // 100 minutes after 14:05 is 15:45, late enough for a new query in the cases below that have
    // to wait.
    QDateTime Now = DateTimeToQDateTime(QueryTime).addSecs(100 * 60);
    QString QueryTitleTail;
    // The number of shipments the document is sent in.
    int Packages = 1;
    // Atomic because the worker counts while the test thread reads or resets.
    std::atomic<int> FinalWaits = 0;
    std::atomic<int> StepPauses = 0;
    std::function<void(int milliseconds)> PauseHook;
    QStringList Shown;
};

// A case runs its passes on one submission, so every pass begins in the state the one before it
// left. The counts below are taken over all passes.
struct TRunCase
{
    const char* Name;
    bool DataBox;
    QString Type;
    int Packages;
    QList<TPass> Passes;
    // Exchanges made in all: one per shipment, two per query (made, then
    // reset to count its wait).
    int Handlings;
    // A step line the last pass shows, when not empty.
    QString Step = QString();
};

// For every pass the state is checked in the report, in the submission's own row and in the
// header's row, so the three cannot drift apart unnoticed.
TEST_F(JehlaSubmissionRun, PassesMoveTheStateAlongTheScriptsAndStoreItEachTime)
{
    using S = TJehlaSituationState;
    const auto runs = [](bool dataBox) {
        const QString id = Identifier(dataBox);
        // Exchanges are counted as shipments plus two for each query. The first case makes one
        // shipment and one query, 1 + 2 = 3; the second asks twice, 1 + 2 * 2 = 5. In the second,
        // the pass at 20 minutes is too early to ask again, and the one at 100 minutes does.
        return QList<TRunCase>{
            {"sent, accepted by the input system, then by the processing system", dataBox, QStringLiteral("R"), 1,
             {{{Sent()}, S::PollingForShipment},
              {{Protocol(), QuerySent()}, S::PollingForStatus},
              {{Answer(id, QStringLiteral("1"))}, S::CompletelyAccepted},
              {{}, S::CompletelyAccepted}},
             3},
            {"code 5 asks again; the next answer accepts", dataBox, QStringLiteral("R"), 1,
             {{{Sent()}, S::PollingForShipment},
              {{Protocol(), Answer(id, QStringLiteral("5"))}, S::PollingForCompletion, 20},
              {{QuerySent()}, S::PollingForCompletion},
              {{Answer(id, QStringLiteral("1"))}, S::CompletelyAccepted}},
             5},
        };
    };
    const QString id = ApepId;
    QList<TRunCase> cases = runs(false) + runs(true);
    // These run over the gateway only. A rejected protocol leaves 1 exchange because no query
    // follows, and two shipments with one query make 2 + 2 = 4. In the case without the
    // submission, a new query is made at 20 minutes but has to wait, and its step line asks for 45
    // minutes more.
    cases += QList<TRunCase>{
        {"code 3 rejects", false, QStringLiteral("R"), 1,
         {{{Protocol(), Answer(id, QStringLiteral("3"))}, S::SubmissionRejected}, {{}, S::SubmissionRejected}}, 3},
        {"code 4 accepts in part", false, QStringLiteral("R"), 1,
         {{{Protocol(), Answer(id, QStringLiteral("4"))}, S::PartiallyAccepted}}, 3},
        {"code 6 accepts with permeable errors", false, QStringLiteral("R"), 1,
         {{{Protocol(), Answer(id, QStringLiteral("6"))}, S::PartiallyAccepted}}, 3},
        {"code 1 for a cancellation", false, QStringLiteral("S"), 1,
         {{{Protocol(), Answer(id, QStringLiteral("1"))}, S::CompletelyCancelled}}, 3},
        {"a rejected protocol asks nothing", false, QStringLiteral("R"), 1,
         {{{Sent()}, S::PollingForShipment}, {{Protocol(false)}, S::ShipmentRejected}, {{}, S::ShipmentRejected}},
         1},
        {"an answer without the submission keeps the state and waits", false, QStringLiteral("R"), 1,
         {{{Protocol(), Answer(QStringLiteral("jine-podani"), QStringLiteral("1"))}, S::PollingForStatus, 20}},
         5,
         QStringLiteral("end systém úřadu vyžaduje před odesláním ještě 45 minut")},
        {"two shipments: one delivering is enough to poll, both protocols to ask", false, QStringLiteral("R"), 2,
         {{{Sent(), {TJehlaHandlingState::SentUnconfirmed, SentTime}}, S::PollingForShipment},
          {{Protocol(), Sent()}, S::PollingForShipment},
          {{Protocol(), QuerySent()}, S::PollingForStatus}},
         4},
    };
    for (const TRunCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SCOPED_TRACE(c.DataBox ? "data box" : "gateway");
        // A new script also sets the count of exchanges back to zero for this case.
        Script = TJehlaHandlingScript();
        // Has to come before NewSubmission, which builds the seams from it.
        Packages = c.Packages;
        const PureRef<YJehlaSubmission> submission = NewSubmission(c.DataBox, c.Type);
        const PureRef<TRecordingObserver> observer = PureNew<TRecordingObserver>();
        submission->SetProgressObserver(observer.get());
        for (int pass = 0; pass < c.Passes.size(); ++pass) {
            SCOPED_TRACE(pass);
            Script.Steps = c.Passes.at(pass).Steps;
            // The clock is moved between passes, while no worker is reading it.
            Now = DateTimeToQDateTime(QueryTime).addSecs(c.Passes.at(pass).Minutes * 60);
            observer->Events.clear();
            RunPass(submission.get());
            // Leftover steps would mean that the pass ended early or skipped an exchange.
            EXPECT_TRUE(Script.Steps.isEmpty()) << "steps left";
            EXPECT_EQ(observer->Events.last(), QStringLiteral("finished"))
                << (observer->Error ? observer->Error->ToString().toStdString() : std::string());
            EXPECT_EQ(JehlaName(submission->GetSubmissionReport()->As<YJehlaAvailableSubmissionReport>()->GetState()),
                      JehlaName(c.Passes.at(pass).State));
            EXPECT_EQ(StoredState(), JehlaName(c.Passes.at(pass).State));
            // The header keeps the state of the submission as the last part of SpecificData, here
            // compared with what the situation gives for it.
            EXPECT_TRUE(Rows(QStringLiteral("SELECT SpecificData FROM Submissions WHERE Id = %1").arg(Header->GetId()))
                            .value(0)
                            .value(0)
                            .endsWith(u'|' + JehlaName(submission->AsObject<TJehlaSubmission>()
                                                           ->GetSituation()
                                                           ->GetSubmissionState())));
        }
        EXPECT_EQ(Script.Created, c.Handlings);
        if (!c.Step.isEmpty()) {
            EXPECT_TRUE(observer->Events.contains(c.Step)) << observer->Events.join(u'\n').toStdString();
        }
        // Later passes update the shipment rows: after up to four passes there is still one row
        // for each shipment.
        EXPECT_EQ(RowCount(JehlaShipmentCategory), c.Packages);
    }
}

// Holds the worker in its pause after the connection test's step line until
// the test lets it go.
class THeldPass
{
public:
    // The hook keeps a pointer to this object, so the object has to live until the pass is over
    // and the hook has been replaced or removed.
    std::function<void(int)> Hook()
    {
        return [this](int milliseconds) {
            // The exchange lets only the first step pause block; later ones run through, so a
            // single Release is enough for the whole pass. An object that has held once does not
            // hold again, which is why each pass to be held gets a new one.
            if (milliseconds == TJehlaSubmissionThreadCallbacks::StepPause && !FHeld.exchange(true))
                FRelease.acquire();
        };
    }
    // May come before the worker has reached its pause: the semaphore keeps the release and the
    // acquire then returns at once.
    void Release() { FRelease.release(); }

private:
    std::atomic<bool> FHeld = false;
    // Starts at 0, so the first acquire waits for a release.
    std::binary_semaphore FRelease{0};
};

// The second start falls into a running pass and must be ignored: one worker, one started event,
// and the single scripted step is enough.
TEST_F(JehlaSubmissionRun, TwoStartsStartOneWorkerAndTellTheObserverOnce)
{
    const PureRef<YJehlaSubmission> submission = NewSubmission(false);
    const PureRef<TRecordingObserver> observer = PureNew<TRecordingObserver>();
    submission->SetProgressObserver(observer.get());
    Script.Steps = {Sent()};
    submission->StartSubmissionThread();
    submission->StartSubmissionThread();
    EXPECT_TRUE(submission->IsRunning());
    EXPECT_EQ(JehlaWorkers::RunningCount(), 1);
    ASSERT_TRUE(ServeUntil([&] { return !submission->IsRunning() && JehlaWorkers::RunningCount() == 0; }));
    EXPECT_EQ(observer->Events,
              (QStringList{QStringLiteral("started"), QStringLiteral("begin 0 Připojení"), QStringLiteral("end OK"),
                           QStringLiteral("finished")}));
    // One step pause belongs to the connection test's line. The final wait is made of
    // FinalWaitChecks short pauses, and a pass that ends well goes through all of them.
    EXPECT_EQ(StepPauses, 1);
    EXPECT_EQ(FinalWaits, TJehlaSubmissionThread::FinalWaitChecks);
}

// Both endings leave out the final wait, but both are stored. An abort is no error for the
// observer, while a failed exchange is.
TEST_F(JehlaSubmissionRun, AnAbortedOrFailedPassIsStoredAndEndsWithoutTheFinalWait)
{
    struct TCase
    {
        const char* Name;
        bool Abort;
        TJehlaScriptedStep Step;
        QString Ending;
        QString Stored;
    };
    // When aborted, the exchange still counts as sent, so the next state is stored. The failed one
    // stays unconfirmed, so ReadyToSubmit is stored and a later pass can send again.
    const QList<TCase> cases = {
        {"aborted while the exchange runs", true, Sent(), QStringLiteral("finished"),
         QStringLiteral("PollingForShipment")},
        {"the exchange fails", false,
         {TJehlaHandlingState::SentUnconfirmed, SentTime, QString(),
          TJehlaOperationError::Create(QStringLiteral("Chyba při komunikaci"), QStringLiteral("text"), QString())},
         QStringLiteral("finished with error"), QStringLiteral("ReadyToSubmit")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Script = TJehlaHandlingScript();
        // Both cases share the fixture, so the counter starts again for each.
        FinalWaits = 0;
        THeldPass held;
        PauseHook = held.Hook();
        const PureRef<YJehlaSubmission> submission = NewSubmission(false);
        const PureRef<TRecordingObserver> observer = PureNew<TRecordingObserver>();
        submission->SetProgressObserver(observer.get());
        Script.Steps = {c.Step};
        submission->StartSubmissionThread();
        // The begin line shows that the worker is in the pass, and the hold keeps it before the
        // exchange, so the abort is sure to arrive in time.
        ASSERT_TRUE(ServeUntil([&] { return observer->Events.contains(QStringLiteral("begin 0 Připojení")); }));
        if (c.Abort)
            submission->Abort();
        held.Release();
        ASSERT_TRUE(ServeUntil([&] { return !submission->IsRunning() && JehlaWorkers::RunningCount() == 0; }));
        EXPECT_EQ(observer->Events.last(), c.Ending);
        EXPECT_EQ(FinalWaits, 0);
        // The step was played even after the abort, so the abort did not skip the exchange that
        // followed the connection test.
        EXPECT_TRUE(Script.Steps.isEmpty());
        EXPECT_EQ(StoredState(), c.Stored);
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
    }
    // The hook points to an object that ended with the loop, so it is removed before anything can
    // call it.
    PauseHook = nullptr;
}

// The window may be closed while a pass runs. Whichever side is released, the worker finishes,
// stores the state and shows no error on its own.
TEST_F(JehlaSubmissionRun, APassWhoseSubmissionOrPresenterIsLetGoIsStillStored)
{
    for (const bool releaseSubmission : {false, true}) {
        SCOPED_TRACE(releaseSubmission ? "submission let go" : "presenter let go");
        Script = TJehlaHandlingScript();
        THeldPass held;
        PauseHook = held.Hook();
        PureRef<YJehlaSubmission> submission = NewSubmission(false);
        PureRef<TRecordingObserver> presenter = PureNew<TRecordingObserver>();
        const PureRef<TRecordingObserver> status = PureNew<TRecordingObserver>();
        submission->SetProgressObserver(presenter.get());
        submission->SetStatusObserver(status.get());
        Script.Steps = {Sent()};
        submission->StartSubmissionThread();
        ASSERT_TRUE(ServeUntil([&] { return presenter->Events.contains(QStringLiteral("begin 0 Připojení")); }));
        // Kept so that the events after the release can be told from those before it.
        const QStringList seen = presenter->Events;
        // Watches the presenter without keeping it alive, to prove that neither the submission nor
        // the worker holds on to it.
        const PureRef<YPureWeakReference> presenterGone = WeakReferenceOf(presenter.get());
        if (releaseSubmission)
            submission = nullptr;
        else
            presenter = nullptr;
        held.Release();
        // Only the workers are counted here, because in one of the rounds the submission reference
        // is already null.
        ASSERT_TRUE(ServeUntil([&] { return JehlaWorkers::RunningCount() == 0; }));
        EXPECT_EQ(StoredState(), QStringLiteral("PollingForShipment"));
        EXPECT_TRUE(Shown.isEmpty());
        if (releaseSubmission) {
            // A presenter that is still there is told the rest of the pass, although the test has
            // let go of the submission.
            EXPECT_EQ(presenter->Events.mid(seen.size()),
                      (QStringList{QStringLiteral("end OK"), QStringLiteral("finished")}));
            EXPECT_EQ(status->Events, QStringList{QStringLiteral("status")});
        } else {
            // The last strong reference was the test's own, so the presenter is gone, and the
            // status observer still hears of the change once.
            EXPECT_FALSE(presenterGone->IsAlive());
            EXPECT_FALSE(submission->IsRunning());
            EXPECT_EQ(status->Events, QStringList{QStringLiteral("status")});
        }
    }
    PauseHook = nullptr;
}

// Covers two places for an exception. One thrown inside the pass is reported with the pass and
// leaves the report available; one that escapes the run makes the report unavailable. In both the
// submission must be free to start again.
TEST_F(JehlaSubmissionRun, AnExceptionEndsThePassWithTheUnexpectedErrorAndTheNextStartWorks)
{
    struct TCase
    {
        const char* Name;
        bool InProcess;
        bool Observed;
        bool Unavailable;
        QStringList Shown;
    };
    const QString unexpected = QStringLiteral("Neočekávaná chyba");
    // The unexpected error goes to the progress observer when there is one. Only when nobody
    // follows the pass is it shown to the user instead.
    const QList<TCase> cases = {
        {"in the pass, followed", true, true, false, {}},
        {"escaping the run, followed", false, true, true, {}},
        {"escaping the run, nobody follows", false, false, true, {unexpected}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Script = TJehlaHandlingScript();
        Shown.clear();
        const PureRef<YJehlaSubmission> submission = NewSubmission(false);
        const PureRef<TRecordingObserver> observer = PureNew<TRecordingObserver>();
        const PureRef<TRecordingObserver> status = PureNew<TRecordingObserver>();
        if (c.Observed)
            submission->SetProgressObserver(observer.get());
        submission->SetStatusObserver(status.get());
        Channel->Throw = c.InProcess;
        Script.Steps = {Sent()};
        // Set in every case but only reached in the last two: when the channel throws, the pass
        // has failed and there is no final wait.
        PauseHook = [](int milliseconds) {
            if (milliseconds == TJehlaSubmissionThread::FinalWaitPause)
                throw std::runtime_error("the wait broke");
        };
        RunPass(submission.get());
        EXPECT_FALSE(submission->IsRunning());
        // The status observer hears of the end once, no matter how the pass broke.
        EXPECT_EQ(status->Events, QStringList{QStringLiteral("status")});
        if (c.Observed) {
            EXPECT_EQ(observer->Events.filter(QStringLiteral("finished")),
                      QStringList{QStringLiteral("finished with error")});
            ASSERT_TRUE(observer->Error);
            EXPECT_EQ(observer->Error->GetTitle(), unexpected);
        }
        EXPECT_EQ(Shown, c.Shown);
        const PureRef<YJehlaUnavailableSubmissionReport> unavailable =
            submission->GetSubmissionReport()->TryAs<YJehlaUnavailableSubmissionReport>();
        EXPECT_EQ(static_cast<bool>(unavailable), c.Unavailable);
        if (unavailable) {
            EXPECT_EQ(unavailable->GetError()->GetTitle(), unexpected);
        }

        // Both faults are taken away, so the same submission can now run to a good end.
        Channel->Throw = false;
        PauseHook = nullptr;
        observer->Events.clear();
        // The exchange goes on where the failed pass left it.
        if (Script.Steps.isEmpty())
            Script.Steps = {Sent()};
        RunPass(submission.get());
        EXPECT_EQ(StoredState(), QStringLiteral("PollingForShipment"));
        EXPECT_TRUE(submission->GetSubmissionReport()->TryAs<YJehlaAvailableSubmissionReport>());
        if (c.Observed) {
            EXPECT_EQ(observer->Events.last(), QStringLiteral("finished"));
        }
    }
}

// The tail alone is as long as the column allows, so with the rest of its metadata the query's row
// is too long and the storer refuses it. The observer gets this error as the result of the pass.
TEST_F(JehlaSubmissionRun, AStoreThatFailsIsThePassErrorAndIsNotShownOnItsOwn)
{
    // The query's title makes its row too long for the Metadata column.
    QueryTitleTail = QString(JehlaMaxMetadataLength, u'x');
    const PureRef<YJehlaSubmission> submission = NewSubmission(false);
    const PureRef<TRecordingObserver> observer = PureNew<TRecordingObserver>();
    submission->SetProgressObserver(observer.get());
    // The pass has to get as far as a query, since it is the query's row that cannot be stored.
    Script.Steps = {Protocol(), QuerySent()};
    RunPass(submission.get());
    EXPECT_EQ(observer->Events.last(), QStringLiteral("finished with error"));
    ASSERT_TRUE(observer->Error);
    // The text names the category of the refused row, which shows that this store was the one that
    // failed.
    EXPECT_TRUE(observer->Error->ToString().contains(QStringLiteral("CurrentQuery")))
        << observer->Error->ToString().toStdString();
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_EQ(FinalWaits, 0);
    EXPECT_FALSE(submission->IsRunning());
    // Nothing of the failed transaction stays.
    EXPECT_EQ(StoredState(), QStringLiteral("0 rows"));
}

// Leaving the program must not lose a pass. WaitForAll is called while the worker is held and may
// return only after it has ended and its state is stored.
TEST_F(JehlaSubmissionRun, QuittingDuringAHeldPassWaitsForItAndStoresIt)
{
    THeldPass held;
    PauseHook = held.Hook();
    const PureRef<YJehlaSubmission> submission = NewSubmission(false);
    Script.Steps = {Sent()};
    submission->StartSubmissionThread();
    // The timer belongs to this thread and fires while WaitForAll is running, so the worker is let
    // go only if WaitForAll goes on serving events. One that merely blocked would wait forever.
    QTimer::singleShot(100, [&held] { held.Release(); });
    JehlaWorkers::WaitForAll();
    EXPECT_EQ(JehlaWorkers::RunningCount(), 0);
    EXPECT_FALSE(submission->IsRunning());
    EXPECT_EQ(StoredState(), QStringLiteral("PollingForShipment"));
    PauseHook = nullptr;
    // Started again for the tests that follow, since SetUpTestSuite runs once and WaitForAll has
    // ended the work.
    JehlaWorkers::Start();
}

// An error tied to a form by the form's id. The report lists it under that form, so it raises the
// count of component reports and not that of general errors.
QString FormError(const QString& form)
{
    return QStringLiteral("<chyba><castPodani>FORM</castPodani><idFormulare>%1</idFormulare><kod>7</kod><popis>"
                          "(Propustnost: nepropustná) Opravte</popis></chyba>")
        .arg(form);
}

// Adds known addresses for the two pages that the contact advice links to, so its text does not
// depend on the settings of the machine.
class JehlaSituationReport : public JehlaSubmissionRun
{
protected:
    void SetUp() override
    {
        JehlaSubmissionRun::SetUp();
        FSettings = std::make_unique<MachineSettingsOverride>(QVariantMap{
            {QStringLiteral("Software/Orbo/Dokalis/Cssz/ContactsPageUrl"), QStringLiteral("https://cssz.test/kontakty")},
            {QStringLiteral("Software/Orbo/Dokalis/Cssz/HelpdeskFormUrl"),
             QStringLiteral("https://mpsv.test/zadani-pozadavku")}});
    }
    void TearDown() override
    {
        // The override lasts as long as this object, so it is dropped before the base goes down.
        FSettings.reset();
        JehlaSubmissionRun::TearDown();
    }

    std::unique_ptr<MachineSettingsOverride> FSettings;
};

// Plays the passes of a case and compares every part of the report with the expected texts and
// counts. The clock stands still at 14:25 for all cases.
TEST_F(JehlaSituationReport, EachStateTellsItsHeadlineStatusAdviceAndLists)
{
    const QString id = ApepId;
    // A query asked after code 5 then only tells how long to wait.
    Now = DateTimeToQDateTime(QueryTime).addSecs(20 * 60);
    // 20 minutes after 14:05 gives the 14:25:00 in the text.
    const QString lastCheck = QStringLiteral("poslední kontrola stavu 03.03.25 v 14:25:00");
    const QString contact = JehlaContactAdvice();
    const QString fix = JehlaFixAdvice();
    const QString others = QStringLiteral("Všechny ostatní formuláře, které nejsou uvedeny v sekci <i>Zjištěné chyby</i>, "
                                          "byly úřadem přijaty jako bezchybné.");
    // The first form still waits for the identifiers the authority assigns.
    TJehlaTestReport unassigned;
    // Without these two values the first form has something to receive, so the accepted cases list
    // one identification. A document that already carries them lists none.
    unassigned.EditForm = [](int index, TJehlaTestForm& form) {
        if (index == 0) {
            form.IkMpsv = std::nullopt;
            form.IdPpv = std::nullopt;
        }
    };
    // The three counts after Whole are errors, component reports and identifications, each 0
    // unless given.
    struct TCase
    {
        const char* Name;
        QList<QList<TJehlaScriptedStep>> Passes;
        TJehlaSituationState State;
        QString Headline;
        QString StatusLine;
        // The advice starts with it, or is it when Whole.
        QString Advice;
        bool Whole;
        int Errors = 0;
        int ComponentReports = 0;
        int Identifications = 0;
        QString Type = QStringLiteral("R");
        bool Carrying = false;
    };
    // A rejected item with the id of a form counts as a component report, one without it as an
    // error. Code 20017 brings the advice to correct the data, while 1003 alone brings no advice.
    // Names sent by the authority are escaped again for the headline, so a name with bold tags
    // appears as text, while the headline's own bold stays markup.
    const QList<TCase> cases = {
        {"nothing sent", {}, TJehlaSituationState::ReadyToSubmit, QStringLiteral("Podání je připraveno k odeslání"),
         QString(), QString(), true},
        {"sent", {{Sent()}}, TJehlaSituationState::PollingForShipment,
         QStringLiteral("Probíhá zpracování podání ve vstupním systému DIS"),
         QStringLiteral("úřad zatím nevrátil výsledky, ") + lastCheck,
         JehlaText(TJehlaText::InputSystemAdvice) + u' ' + contact, true},
        {"delivered, status awaited", {{Protocol(), QuerySent()}}, TJehlaSituationState::PollingForStatus,
         QStringLiteral("Probíhá zpracování podání v systému cJMHZ"),
         QStringLiteral("úřad zatím nevrátil výsledky, ") + lastCheck,
         JehlaText(TJehlaText::ProcessingSystemAdvice) + u' ' + contact, true},
        {"code 5 with the authority's name in markup",
         {{Protocol(), Answer(id, QStringLiteral("5"), QStringLiteral("&lt;b&gt;x&lt;/b&gt;"))}},
         TJehlaSituationState::PollingForCompletion, QStringLiteral("&lt;b&gt;x&lt;/b&gt;"),
         QStringLiteral("stav: 5, úřad zatím nevrátil výsledky, ") + lastCheck,
         QStringLiteral("Podání v tomto stavu většinou znamená, že se úřadu zatím nepodařilo ověřit všechny "
                        "zaměstnance či jejich pracovněprávní vztahy uvedené v hlášení. Protože v těchto případech "
                        "často musí dohledávat údaje o zaměstnancích sami úřednící, může zpracování trvat delší "
                        "dobu. ")
             + contact,
         true},
        {"rejected with a form's report",
         {{Protocol(false, QStringLiteral("<Item sqnr=\"%1\" errMsg=\"1003 - Chyba\"/>").arg(JehlaTestFormId(0)))}},
         TJehlaSituationState::ShipmentRejected,
         QStringLiteral("Podání bylo úřadem <b>zamítnuto</b> ve vstupním systému DIS"), QString(), fix, true, 0, 1},
        {"rejected with a content error", {{Protocol(false, QStringLiteral("<Item errMsg=\"20017 - Chybné datum\"/>"))}},
         TJehlaSituationState::ShipmentRejected,
         QStringLiteral("Podání bylo úřadem <b>zamítnuto</b> ve vstupním systému DIS"), QString(), fix, true, 1},
        {"rejected with lower codes only", {{Protocol(false, QStringLiteral("<Item errMsg=\"1003 - Chyba\"/>"))}},
         TJehlaSituationState::ShipmentRejected,
         QStringLiteral("Podání bylo úřadem <b>zamítnuto</b> ve vstupním systému DIS"), QString(), QString(), true, 1},
        {"code 3", {{Protocol(), Answer(id, QStringLiteral("3"), QStringLiteral("Zamítnuto"), FormError(JehlaTestFormId(1)))}},
         TJehlaSituationState::SubmissionRejected,
         QStringLiteral("Podání bylo úřadem <b>zamítnuto</b> pro chyby v údajích"), QStringLiteral("stav: 3"), fix,
         true, 0, 1},
        {"code 4", {{Protocol(), Answer(id, QStringLiteral("4"), QStringLiteral("Částečně"), FormError(JehlaTestFormId(1)))}},
         TJehlaSituationState::PartiallyAccepted, QStringLiteral("Podání je úřadem částečně <b>přijato</b>"),
         QStringLiteral("stav: 4"),
         QStringLiteral("Některé formuláře byly zamítnuty pro nepropustné chyby nebo je nutné doposlat zbývající "
                        "zaměstnance / pracovně právní vztahy. ")
             + others + u' ' + fix,
         true, 0, 1, 1},
        {"code 6", {{Protocol(), Answer(id, QStringLiteral("6"))}}, TJehlaSituationState::PartiallyAccepted,
         QStringLiteral("Podání je úřadem <b>přijato</b> s propustnými chybami"), QStringLiteral("stav: 6"),
         QStringLiteral("Některé formuláře obsahují propustné chyby, které by měly být opraveny. ") + others + u' '
             + fix,
         true, 0, 0, 1},
        {"code 1", {{Protocol(), Answer(id, QStringLiteral("1"), QStringLiteral("Přijato &amp; hotovo"))}},
         TJehlaSituationState::CompletelyAccepted, QStringLiteral("Přijato &amp; hotovo"),
         QStringLiteral("Stav, stav: 1"),
         QStringLiteral("Všechny formuláře které byly v rámci řádného a případných opravných podání odeslány byly "
                        "úřadem přijaty. Měsíční hlášení za období 3/2025 máte hotové. Gratulujeme."),
         true, 0, 0, 1},
        {"code 1, the document carries the assigned identifiers", {{Protocol(), Answer(id, QStringLiteral("1"))}},
         TJehlaSituationState::CompletelyAccepted, QStringLiteral("Zpracováno"), QStringLiteral("Stav, stav: 1"),
         QStringLiteral("Všechny formuláře"), false, 0, 0, 0, QStringLiteral("R"), true},
        {"code 1 for a cancellation", {{Protocol(), Answer(id, QStringLiteral("1"))}},
         TJehlaSituationState::CompletelyCancelled, QStringLiteral("Storno bylo přijato"),
         QStringLiteral("celé podání bylo zneplatněno"),
         QStringLiteral("Všechny formuláře které byly v rámci řádného a případných opravných podání odeslány byly v "
                        "systému úřadu zneplatněny. Za období 3/2025 odešlete nové řádné podání."),
         true, 0, 0, 0, QStringLiteral("S")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Script = TJehlaHandlingScript();
        // The forms lack their identifiers unless the case says that the document carries them.
        const PureRef<YJehlaSubmission> submission =
            NewSubmission(false, c.Type, c.Carrying ? TJehlaTestReport() : unassigned);
        // The passes run on one submission, so a case may build its state in several steps; with
        // no passes the report of a new submission is read.
        for (const QList<TJehlaScriptedStep>& steps : c.Passes) {
            Script.Steps = steps;
            RunPass(submission.get());
            EXPECT_TRUE(Script.Steps.isEmpty());
        }
        const PureRef<YJehlaAvailableSubmissionReport> report =
            submission->GetSubmissionReport()->TryAs<YJehlaAvailableSubmissionReport>();
        // The pointer is used from here on, so the test stops when the report is unavailable and
        // prints its text.
        ASSERT_TRUE(report) << submission->GetSubmissionReport()->ToString().toStdString();
        EXPECT_EQ(JehlaName(report->GetState()), JehlaName(c.State));
        EXPECT_EQ(report->GetHeadline(), c.Headline);
        EXPECT_EQ(report->GetStatusLine(), c.StatusLine);
        if (c.Whole) {
            EXPECT_EQ(report->GetAdvice(), c.Advice);
        } else {
            EXPECT_TRUE(report->GetAdvice().startsWith(c.Advice)) << report->GetAdvice().toStdString();
        }
        EXPECT_EQ(report->GetErrors()->GetCount(), c.Errors);
        EXPECT_EQ(report->GetComponentReports()->GetCount(), c.ComponentReports);
        EXPECT_EQ(report->GetIdentifications()->GetCount(), c.Identifications);
        // A submission that was not sent reports no shipments, even though it has a document
        // ready.
        EXPECT_EQ(report->GetShipmentReports()->GetCount(), c.Passes.isEmpty() ? 0 : 1);
    }
}

// First checks that both links take their address from the settings, the second with a label added
// as a query parameter. Then checks whose answer the headline uses after code 5.
TEST_F(JehlaSituationReport, TheContactAdviceLinksTheSettingsPagesAndCodeFiveReadsThePreviousAnswer)
{
    const QString contact = JehlaContactAdvice();
    EXPECT_TRUE(contact.contains(QStringLiteral("<a href=\"https://cssz.test/kontakty\">OSSZ</a>")));
    EXPECT_TRUE(contact.contains(
        QStringLiteral("<a href=\"https://mpsv.test/zadani-pozadavku?stitek=JMHZQM-MPSV\">Helpdesk</a>")));
    EXPECT_TRUE(contact.contains(QStringLiteral("tel. 800 050 248")));
    EXPECT_TRUE(contact.contains(
        QStringLiteral("<i>\"Technický tým JMHZ - Chyba a dohledání e-podání Měsíční hlášení\"</i>")));

    const PureRef<YJehlaSubmission> submission = NewSubmission(false);
    Script.Steps = {Protocol(), Answer(ApepId, QStringLiteral("5"), QStringLiteral("Zpracovává se"))};
    // Code 5 leads to a new query, but at 20 minutes it has to wait, so the pass ends with two
    // queries: the answered one as previous and an open one as current.
    Now = DateTimeToQDateTime(QueryTime).addSecs(20 * 60);
    RunPass(submission.get());
    ASSERT_TRUE(submission->GetPreviousQueryReport());
    ASSERT_TRUE(submission->GetCurrentQueryReport());
    // The current query has no status yet, so the headline must come from the previous answer.
    EXPECT_FALSE(submission->GetCurrentQueryReport()->GetStatus());
    EXPECT_EQ(submission->GetSubmissionReport()->As<YJehlaAvailableSubmissionReport>()->GetHeadline(),
              QStringLiteral("Zpracovává se"));
}

} // namespace
