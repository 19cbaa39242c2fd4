/*
 * Follows the sending of a report from the command through the progress window to the preview, and
 * checks what the user sees on the way. ReportToSend prepares a submission whose pause hook,
 * called on the worker, crosses to the GUI thread and takes a text snapshot of the window, so the
 * window is observed at fixed points of the pass. Wrapped and replaced services write to one
 * Journal, which shows the order of progress, errors and preview. The later tests drive the
 * presenter and the form separately, each against a recording double or by direct calls.
 */
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaEntry.h"
#include "jmhz/JehlaOperationError.h"
#include "jmhz/JehlaSubmissionThread.h"
#include "jmhz/JehlaWorker.h"
#include "jmhz/widgets/JehlaSendCommand.h"
#include "jmhz/widgets/JehlaStepImages.h"
#include "jmhz/widgets/RegisterJehlaWidgets.h"
#include "jmhz/widgets/TJehlaSubmissionForm.h"
#include "foundation/events/TPureAsyncExecutor.h"
#include "tests/jmhz/JehlaExchangeTestSupport.h"
#include "tests/jmhz/JehlaServeUntil.h"
#include "tests/jmhz/JehlaSubmissionFixture.h"
#include "tests/jmhz/JehlaSubmissionRow.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QStyle>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <atomic>

namespace {

const QString AuthorityGuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

// The visible progress windows.
QList<TJehlaSubmissionForm*> ProgressWindows()
{
    // A list instead of a single pointer, because the tests also have to notice that no window is
    // left or that there is one too many.
    QList<TJehlaSubmissionForm*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TJehlaSubmissionForm*>(widget); form && form->isVisible())
            windows.append(form);
    return windows;
}

// The step image an icon shows, or -1.
int ImageIndexOf(const QIcon& icon)
{
    // Compares pixels at 17 by 17, the icon size of the step list. Indexes 0 to 5 are tried in
    // order and the first equal image wins.
    const QImage shown = icon.pixmap(17, 17).toImage();
    for (int index = 0; index < 6; ++index)
        if (JehlaStepImage(index).toImage() == shown)
            return index;
    return -1;
}

// What the one progress window shows: "<steps>|<last step>|<image>|busy or
// idle|<label>|abort or no abort".
QString Snapshot()
{
    const QList<TJehlaSubmissionForm*> windows = ProgressWindows();
    // This text has no separators, so a snapshot taken with no window or with several cannot pass
    // for one with six parts.
    if (windows.size() != 1)
        return QStringLiteral("%1 windows").arg(windows.size());
    TJehlaSubmissionForm* form = windows.first();
    QTreeWidget* list = form->ListView();
    const int count = list->topLevelItemCount();
    QTreeWidgetItem* last = count > 0 ? list->topLevelItem(count - 1) : nullptr;
    // With the step "Připojování" running, this gives "1|Připojování ...|0|busy|Připojování
    // ...|abort". An empty list gives 0, an empty text and image -1.
    return QStringList{QString::number(count), last ? last->text(0) : QString(),
                       QString::number(last ? ImageIndexOf(last->icon(0)) : -1),
                       form->IsBusy() ? QStringLiteral("busy") : QStringLiteral("idle"), form->ProgressLabel()->text(),
                       form->AbortButton()->isEnabled() ? QStringLiteral("abort") : QStringLiteral("no abort")}
        .join(u'|');
}

// Runs on the GUI thread and waits for it, from the worker.
void OnGuiThread(const std::function<void()>& call)
{
    // The blocking connection holds the worker until the call has returned, so the call may use
    // the worker's local variables by reference. On the GUI thread itself it would wait for itself
    // forever.
    QMetaObject::invokeMethod(qApp, call, Qt::BlockingQueuedConnection);
}

// The preview's storing of a queued report, as a task's method.
class TStorer : public TPureObject
{
    PURE_CLASS(TStorer, TPureObject)
public:
    explicit TStorer(std::function<void()> call) : FCall(std::move(call)) {}
    // TPureTaskMethod is given an object and one of its methods, so a lambda needs this wrapper to
    // be posted as a task. The argument is not used.
    void Run(YPureObject*) { FCall(); }

private:
    const std::function<void()> FCall;
};

// Has no behaviour, as only its type counts: the preview window service checks that it is handed
// what the presenter maker returned.
class TPreviewPresenterDouble : public TPureObject
{
    PURE_CLASS(TPreviewPresenterDouble, TPureObject)
};

class JehlaSendingTest : public JehlaSubmissionTest
{
protected:
    static void SetUpTestSuite() { JehlaWorkers::Start(); }

    void SetUp() override
    {
        JehlaSubmissionTest::SetUp();
        RegisterJehlaWidgets();
        TJehlaEntry::Register([this](YPureObject* error) {
            Journal.append(QStringLiteral("error ") + error->As<YJehlaOperationError>()->GetTitle());
        });
        // Must be read after RegisterJehlaWidgets and before the Set below. The wrapper notes that
        // a presenter is wanted and then calls this maker, so the real presenter still runs.
        const auto makePresenter = JehlaSubmissionPresenterMaker.Get();
        JehlaSubmissionPresenterMaker.Set([this, makePresenter](YJehlaSubmission* submission, TJehlaManager* manager) {
            Journal.append(QStringLiteral("progress"));
            return makePresenter(submission, manager);
        });
        JehlaPreviewPresenterMaker.Set(
            [](TJehlaManager*) -> PureRef<YPureObject> { return PureNew<TPreviewPresenterDouble>(); });
        // The entry holds the number of progress windows open at that moment. The tests expect 0,
        // which means that the progress window closes before the preview opens.
        JehlaPreviewWindowService.Set([this](YPureObject* presenter) {
            EXPECT_TRUE(presenter->IsInstanceOf<TPreviewPresenterDouble>());
            Journal.append(QStringLiteral("preview after %1 progress windows").arg(ProgressWindows().size()));
        });
        ReportFile = Folder.File(QStringLiteral("report.xml"));
        WriteJehlaReport(ReportFile, TJehlaTestReport());
    }

    void TearDown() override
    {
        // The pause hook and the service lambdas use members of this fixture, so no pass may be
        // running when the services are emptied and the fixture goes away.
        EXPECT_TRUE(ServeUntil([] { return JehlaWorkers::RunningCount() == 0; }));
        JehlaPreviewWindowService.Set({});
        JehlaPreviewPresenterMaker.Set({});
        JehlaSubmissionPresenterMaker.Set({});
        JehlaCreatorService.Set({});
        JehlaListingService.Set({});
        JehlaSubmissionTest::TearDown();
    }

    // Without a login the company still has its channel, so a pass can start but ends with an
    // error; the error test relies on this.
    PureRef<YSubject> Company(TSendChannel channel, bool withLogin)
    {
        const PureRef<YSubject> subject = SavedSubject(JehlaCompanyBox().FirmName);
        subject->SetSendChannel1(channel);
        if (withLogin)
            subject->SetIsdsLogin(TIsdsLogin::Create(JehlaCompanyBox().UserName, JehlaCompanyBox().Password).get());
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        subject->Save(transaction.get());
        transaction->Commit();
        return subject;
    }

    // A stored report of the company with its data-box submission, whose
    // worker pauses through the test.
    PureRef<TJehlaManager> ReportToSend(bool withLogin = true)
    {
        FBench.Isds().SetScript(JehlaAuthorityAnswers(JehlaAcceptedProtocol(AuthorityGuid, QByteArray()), QByteArray()));
        const PureRef<TJehlaManager> manager = TJehlaManager::CreateForFile(ReportFile, TJehlaManagerMode::StoredSubmission);
        manager->GetHeader()->SetSubject(Company(TSendChannel::Isds, withLogin).get());
        manager->Keep();
        EXPECT_TRUE(manager->CreateChannelSubmission());
        // The seams belong to the submission that CreateChannelSubmission has just linked to the
        // manager. They have to be set after that call and before a command starts the pass.
        TJehlaSubmissionSeams seams = TJehlaSubmissionSeams::Standard();
        // Does not sleep, so a pass runs without its real delays. The counter is raised on the
        // worker, while the snapshot is taken on the GUI thread.
        seams.Pause = [this](int milliseconds) {
            if (milliseconds == TJehlaSubmissionThread::FinalWaitPause)
                ++FinalWaits;
            OnGuiThread([&] {
                // The snapshot comes before OnPause, so during the first pause OnPause finds one
                // entry in Snapshots. The tests count on this to act at a chosen pause.
                Snapshots.append(Snapshot());
                if (OnPause)
                    OnPause(milliseconds);
            });
        };
        manager->GetSubmissionLink()->GetSubmission(nullptr)->AsObject<TJehlaSubmission>()->SetSeams(seams);
        return manager;
    }

    // The manager the listing restores from the report's Submissions row.
    PureRef<TJehlaManager> Listed(int id)
    {
        // Gives a second manager, independent of the one that stored the report, though both stand
        // for the same row.
        return FromSubmissionRow(Connection(), id, [this](YDbaseCommand* row, YDbaseTransaction* transaction) {
            return TJehlaManager::CreateForRow(row, Subjects->GetSubjects(transaction).get(), transaction);
        });
    }

    bool Previewed(int times = 1)
    {
        // Counts all preview entries since the journal was last cleared, so a second sending in
        // the same test waits for two and not for one more.
        return ServeUntil([&] { return Journal.filter(QStringLiteral("preview")).size() >= times; }, 60000);
    }

    int StoredSubmissions()
    {
        // Counts the submission documents of the whole database, not those of one report, so a
        // test that uses it must store no others.
        return Rows(QStringLiteral("SELECT COUNT(*) FROM Files WHERE Category='Submission'")).value(0).value(0).toInt();
    }

    TJehlaExchangeBench FBench;
    TestFolder Folder;
    QString ReportFile;
    QStringList Journal;
    QStringList Snapshots;
    // Runs on the GUI thread while the worker is held, so it may click and read widgets directly.
    std::function<void(int milliseconds)> OnPause;
    // Raised on the worker and read by the test on the GUI thread, hence atomic. Snapshots needs
    // no such care, because it is filled on the GUI thread only.
    std::atomic<int> FinalWaits = 0;
};

TEST_F(JehlaSendingTest, CaptionAndHintFollowTheHeadersState)
{
    const PureRef<TJehlaManager> manager = TJehlaManager::CreateForFile(ReportFile, TJehlaManagerMode::StoredSubmission);
    const PureRef<YJehlaHeader> header = manager->GetHeader();
    // The third argument is the step to run before the sending. This command is never executed, so
    // null is enough.
    const PureRef<TJehlaSendCommand> command = PureNew<TJehlaSendCommand>(header, QStringLiteral("Odesílání"), nullptr, manager);
    struct TCase
    {
        TJehlaSubmissionState State;
        const char* Caption;
        const char* Hint;
    };
    const TCase cases[] = {
        {TJehlaSubmissionState::ReadyToSubmit, "Odeslat", "Odeslat formulář úřadu"},
        {TJehlaSubmissionState::ProcessingOngoing, "Zjistit stav", "Zjistit stav zpracování na úřadu"},
        {TJehlaSubmissionState::CompletelyAccepted, "Zjistit stav", "Zjistit stav zpracování na úřadu"},
    };
    for (const TCase& c : cases) {
        // One command object serves all the cases, so its caption and hint have to be worked out
        // from the header at each call and not kept from its construction.
        header->SetSubmissionState(c.State);
        EXPECT_EQ(command->GetCaption(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(command->GetHint(), QString::fromUtf8(c.Hint));
        EXPECT_TRUE(command->GetEnabled());
        EXPECT_FALSE(command->GetHidden());
        EXPECT_EQ(command->GetGroup(), QStringLiteral("Odesílání"));
    }
}

TEST_F(JehlaSendingTest, WithoutAChannelTheMessageIsShownAfterTheStoringPostedBeforeAndNoWindowOpens)
{
    const PureRef<TJehlaManager> manager = TJehlaManager::CreateForFile(ReportFile, TJehlaManagerMode::StoredSubmission);
    manager->GetHeader()->SetSubject(Company(TSendChannel::Undecided, true).get());
    const PureRef<TStorer> storer = PureNew<TStorer>([this, manager] {
        Journal.append(QStringLiteral("store"));
        manager->Keep();
    });
    const PureRef<TJehlaSendCommand> command = PureNew<TJehlaSendCommand>(
        manager->GetHeader(), QString(),
        [&] {
            // Only posts the storing and does not do it. The sending has to be queued behind this
            // task, or it would look at the report before it is stored.
            Journal.append(QStringLiteral("before"));
            PostTask(QStringLiteral("TJehlaPreviewPresenter.SaveToDbase"), TPureTaskMethod(storer.get(), &TStorer::Run),
                     nullptr);
        },
        manager);
    // Registered before Execute, because the message is modal and somebody has to answer it. Its
    // text goes to the journal, which fixes its place after the storing.
    WhenShown([this](TMessageDialog& dialog) {
        Journal.append(dialog.Texts(TMessageDialogText::Message));
        dialog.done(mrOk);
    });
    command->Execute();
    EXPECT_EQ(Journal, QStringList{QStringLiteral("before")}) << "the sending waits for its task";
    ASSERT_TRUE(ServeUntil([&] { return Journal.size() >= 3; }));
    // The condition is never true, so events are served for the full 200 ms. A second message or a
    // progress window would have time to appear before the exact comparison.
    ServeUntil([] { return false; }, 200);
    EXPECT_EQ(Journal, (QStringList{QStringLiteral("before"), QStringLiteral("store"),
                                    TJehlaSendCommand::NoChannelText()}));
    EXPECT_EQ(TJehlaSendCommand::NoChannelText(),
              QStringLiteral("Není vybrán kanál podání. Vyberte způsob podání v menu Firmy -> Firma -> Nastavit "
                             "odesílání (Sociální formuláře)"));
    // The refusal stops only the sending: no submission document exists, yet the report itself has
    // been stored by the posted task.
    EXPECT_EQ(StoredSubmissions(), 0);
    EXPECT_TRUE(manager->GetHeader()->IsStored());
}

TEST_F(JehlaSendingTest, APassAgainstThePeersListsItsStepsThenThePreviewOpens)
{
    const PureRef<TJehlaManager> manager = ReportToSend();
    const PureRef<TJehlaSendCommand> command = PureNew<TJehlaSendCommand>(manager->GetHeader(), QString(), nullptr, manager);
    EXPECT_EQ(command->GetCaption(), QStringLiteral("Odeslat"));
    // Unset, the variable reads as an empty string and no picture is made.
    const QString screenshots = qEnvironmentVariable("DOKALIS_SCREENSHOT_DIR");
    // A picture of the window in the middle of the pass.
    OnPause = [&](int) {
        // Snapshots already holds the present pause, so this is the third one. The hook runs on
        // the GUI thread, where grabbing a widget is allowed.
        if (Snapshots.size() == 3 && !screenshots.isEmpty()) {
            EXPECT_TRUE(ProgressWindows().value(0)->grab().save(
                QDir(screenshots).filePath(QStringLiteral("jmhz-progress.png"))));
        }
    };
    command->Execute();
    ASSERT_TRUE(Previewed());
    EXPECT_EQ(Journal, (QStringList{QStringLiteral("progress"), QStringLiteral("preview after 0 progress windows")}));
    EXPECT_TRUE(ProgressWindows().isEmpty());

    // One snapshot in each step, then those of the final wait.
    QStringList steps = Snapshots;
    // A window between steps is idle and its label is empty, as in "2|Připojování ...
    // OK|0|idle||abort". A running step has "busy" and a text there, so it does not match.
    const QStringList finalWait = steps.filter(QRegularExpression(QStringLiteral("\\|idle\\|\\|")));
    EXPECT_EQ(finalWait.size(), FinalWaits.load());
    EXPECT_GT(FinalWaits.load(), 0) << "a pass without error ends with its wait";
    // Cuts the idle snapshots off the end, which presumes that they all come last. If one came
    // earlier, it would stay in the list and fail the "busy" check below.
    steps = steps.mid(0, steps.size() - finalWait.size());
    ASSERT_GE(steps.size(), 2) << Snapshots.join(u'\n').toStdString();
    QStringList images;
    for (int index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE(steps[index].toStdString());
        const QStringList parts = steps[index].split(u'|');
        ASSERT_EQ(parts.size(), 6);
        // The first snapshot must show one line, the second two, and so on: every step pauses
        // exactly once and keeps the lines before it.
        EXPECT_EQ(parts[0].toInt(), index + 1) << "one line per step";
        EXPECT_TRUE(parts[1].endsWith(QStringLiteral(" ..."))) << "the running step";
        EXPECT_EQ(parts[4], parts[1]) << "the label repeats the running step";
        EXPECT_EQ(parts[3], QStringLiteral("busy"));
        EXPECT_EQ(parts[5], QStringLiteral("abort"));
        images.append(parts[2]);
    }
    EXPECT_EQ(images.first(), QStringLiteral("0")) << "the connection test first";
    EXPECT_TRUE(images.contains(QStringLiteral("5"))) << "the sending";
    // ImageIndexOf gives -1 for an icon that equals none of the six images.
    EXPECT_FALSE(images.contains(QStringLiteral("-1")));
    // The first step's line got its end before the second began.
    const QStringList last = finalWait.value(0).split(u'|');
    ASSERT_EQ(last.size(), 6);
    // The final wait adds no line of its own, so the count is still that of the last running step.
    EXPECT_EQ(last[0].toInt(), steps.size());
    EXPECT_FALSE(last[1].endsWith(QStringLiteral(" ..."))) << "ended with its text";

    EXPECT_EQ(StoredSubmissions(), 1);
    // The same command object has changed its caption, because the pass has moved the state in its
    // header.
    EXPECT_EQ(command->GetCaption(), QStringLiteral("Zjistit stav"));
}

TEST_F(JehlaSendingTest, AnAbortDisablesTheButtonAndThePassStillEndsAndIsStored)
{
    const PureRef<TJehlaManager> manager = ReportToSend();
    OnPause = [this](int) {
        // Acts in the first pause only. The snapshot added after the click raises the count to
        // two, so no later pause can click again.
        if (Snapshots.size() != 1)
            return;
        TJehlaSubmissionForm* form = ProgressWindows().value(0);
        ASSERT_TRUE(form);
        form->AbortButton()->click();
        Snapshots.append(Snapshot());
    };
    PureNew<TJehlaSendCommand>(manager->GetHeader(), QString(), nullptr, manager)->Execute();
    ASSERT_TRUE(Previewed());
    // One snapshot from the first pause, one straight after the click and at least one from a
    // later pause, which shows that the pass went on after the abort.
    ASSERT_GE(Snapshots.size(), 3) << Snapshots.join(u'\n').toStdString();
    EXPECT_TRUE(Snapshots[0].endsWith(QStringLiteral("|abort")));
    for (const QString& later : Snapshots.mid(1))
        EXPECT_TRUE(later.endsWith(QStringLiteral("|no abort"))) << later.toStdString();
    EXPECT_EQ(FinalWaits.load(), 0) << "the abort cuts the final wait short";
    EXPECT_EQ(StoredSubmissions(), 1);
    EXPECT_TRUE(ProgressWindows().isEmpty());
}

TEST_F(JehlaSendingTest, AnErrorOfThePassIsShownAndTheWindowCloses)
{
    // The company has the data-box channel but no login, so the command gets past the choice of
    // channel and the pass itself fails.
    const PureRef<TJehlaManager> manager = ReportToSend(false);
    PureNew<TJehlaSendCommand>(manager->GetHeader(), QString(), nullptr, manager)->Execute();
    ASSERT_TRUE(Previewed());
    // Exactly three entries: one error and no second message. The preview opens after a failed
    // pass too, once the progress window is gone.
    ASSERT_EQ(Journal.size(), 3) << Journal.join(u'\n').toStdString();
    EXPECT_EQ(Journal[0], QStringLiteral("progress"));
    EXPECT_TRUE(Journal[1].startsWith(QStringLiteral("error "))) << Journal[1].toStdString();
    EXPECT_EQ(Journal[2], QStringLiteral("preview after 0 progress windows"));
    EXPECT_EQ(FinalWaits.load(), 0);
}

TEST_F(JehlaSendingTest, ADoubleClickSendsOnceAndEveryWindowCloses)
{
    const PureRef<TJehlaManager> manager = ReportToSend();
    const PureRef<YUserCommand> first = PureNew<TJehlaSendCommand>(manager->GetHeader(), QString(), nullptr, manager);
    const PureRef<YUserCommand> second = PureNew<TJehlaSendCommand>(manager->GetHeader(), QString(), nullptr, manager);
    // The listing makes its own manager of the same row.
    const PureRef<TJehlaManager> listed = Listed(manager->GetHeader()->GetId());
    const PureRef<YUserCommand> third = PureNew<TJehlaSendCommand>(listed->GetHeader(), QString(), nullptr, listed);
    // A window left open would hold the test in its modal loop for good.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        for (TJehlaSubmissionForm* window : ProgressWindows()) {
            // Recording the failure does not leave the function, so the window is still closed and
            // the test can come to its end.
            ADD_FAILURE() << "a progress window stayed open";
            window->CloseView();
        }
    });
    watchdog.start(30000);
    // Two commands share a manager and the third has another manager of the same row. The
    // protection against double sending therefore cannot rest on a single command or manager
    // object.
    first->Execute();
    second->Execute();
    third->Execute();
    ASSERT_TRUE(Previewed());
    // Leaves half a second for a second window or preview to turn up before the journal is
    // compared as a whole.
    ServeUntil([] { return false; }, 500);
    EXPECT_EQ(Journal, (QStringList{QStringLiteral("progress"), QStringLiteral("preview after 0 progress windows")}));
    EXPECT_TRUE(ProgressWindows().isEmpty());

    watchdog.stop();

    // Once the sending has ended, the report can be sent again.
    third->Execute();
    ASSERT_TRUE(Previewed(2));
    // The journal was not cleared, so two entries are one for each sending. The first three clicks
    // together gave only one.
    EXPECT_EQ(Journal.count(QStringLiteral("progress")), 2);
    EXPECT_TRUE(ProgressWindows().isEmpty());
}

// A presenter that only records what the window asks of it.
class TRecordingPresenter : public TPureObject, public virtual YJehlaSubmissionPresenter
{
    PURE_CLASS(TRecordingPresenter, TPureObject, YJehlaSubmissionPresenter)
public:
    // A null view means that the window lets go of the presenter, which is recorded as a call of
    // its own.
    void SetView(YJehlaSubmissionView* view) override { Calls.append(view ? QStringLiteral("attach") : QStringLiteral("detach")); }
    void Start() override { Calls.append(QStringLiteral("start")); }
    PureRef<YUserCommand> GetAbortCommand() override
    {
        // Makes a new command with the present value of AbortEnabled. A form that kept an older
        // command would miss a change, so it has to ask again.
        return PureNew<TCustomUserCommand>(QString(), QString(), QString(), AbortEnabled, false);
    }
    QStringList Calls;
    bool AbortEnabled = true;
};

// What the presenter asks of its window, in order.
class TRecordingView : public YJehlaSubmissionView
{
public:
    // Keeps a reference, so the list must outlive the view. The presenter test passes the
    // fixture's Journal, where the calls on the view and the reported errors fall into one order.
    explicit TRecordingView(QStringList& calls) : Calls(calls) {}
    void UpdateAbortButton() override { Calls.append(QStringLiteral("abort button")); }
    void ClearSteps() override { Calls.append(QStringLiteral("clear")); }
    void AddStep(int imageIndex, const QString& text) override
    {
        Calls.append(QStringLiteral("add %1 %2").arg(imageIndex).arg(text));
    }
    void EndStep(const QString& text) override { Calls.append(QStringLiteral("end ") + text); }
    void CloseView() override { Calls.append(QStringLiteral("close")); }
    QStringList& Calls;
};

TEST_F(JehlaSendingTest, ThePresenterRelaysTheProgressAndDetachingSilencesTheSubmission)
{
    const PureRef<TJehlaManager> manager = ReportToSend();
    const PureRef<YJehlaSubmission> submission = manager->GetSubmissionLink()->GetSubmission(nullptr);
    // No command and no window take part: the test calls the presenter directly, as a submission
    // would.
    const PureRef<TJehlaSubmissionPresenter> presenter = PureNew<TJehlaSubmissionPresenter>(submission, manager);
    TRecordingView view(Journal);
    presenter->SetView(&view);
    EXPECT_EQ(submission->GetProgressObserver(), presenter->As<YJehlaSubmissionProgressObserver>());
    // Attaching brings the new view into a defined state at once, with the abort button set and
    // the old steps removed.
    EXPECT_EQ(Journal, (QStringList{QStringLiteral("abort button"), QStringLiteral("clear")}));

    Journal.clear();
    const PureRef<YUserCommand> abort = presenter->GetAbortCommand();
    EXPECT_TRUE(abort->GetEnabled());
    abort->Execute();
    EXPECT_FALSE(presenter->GetAbortCommand()->GetEnabled()) << "a fresh command after the abort";
    presenter->StepBegin(5, QStringLiteral("Odesílání"));
    presenter->StepEnd(QStringLiteral("hotovo"));
    // Finishing with an error makes three entries: the open step is ended with an empty text, the
    // error is reported, and only then is the window closed.
    presenter->SubmissionFinished(
        TJehlaOperationError::Create(QStringLiteral("Chyba při odesílání"), QString(), QString()).get());
    EXPECT_EQ(Journal, (QStringList{QStringLiteral("abort button"), QStringLiteral("add 5 Odesílání"),
                                    QStringLiteral("end hotovo"), QStringLiteral("end "),
                                    QStringLiteral("error Chyba při odesílání"), QStringLiteral("close")}));

    // Detaching also takes the presenter off the submission, so later progress cannot reach a view
    // that no longer exists.
    presenter->SetView(nullptr);
    EXPECT_FALSE(submission->GetProgressObserver());
}

TEST(JehlaSubmissionForm, StepsBusyBarAndLabelFollowTheCalls)
{
    const PureRef<TJehlaSubmissionForm> form = PureNew<TJehlaSubmissionForm>(ReferenceCountedOwner());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Průběh komunikace"));
    EXPECT_EQ(form->size(), QSize(518, 321));
    EXPECT_EQ(form->AbortButton()->text(), QStringLiteral("&Přerušit"));
    EXPECT_FALSE(form->AbortButton()->isEnabled()) << "no presenter, no abort";
    EXPECT_FALSE(form->IsBusy());
    QTreeWidget* list = form->ListView();
    EXPECT_TRUE(list->isHeaderHidden());
    EXPECT_EQ(list->iconSize(), QSize(17, 17));

    // The cases are one sequence: each call works on the state that the one before it left, so
    // their order matters.
    struct TCase
    {
        std::function<void()> Call;
        QStringList Items;
        const char* Label;
        bool Busy;
    };
    // Ending with an empty text leaves the line as it was and only clears the label and the busy
    // state. An end that arrives after ClearSteps must add nothing. The "50%" shows that a percent
    // sign in a step's text is kept as it is.
    const TCase cases[] = {
        {[&] { form->AddStep(0, QStringLiteral("Připojování")); }, {QStringLiteral("Připojování ...")}, "Připojování ...", true},
        {[&] { form->EndStep(QStringLiteral("OK")); }, {QStringLiteral("Připojování ... OK")}, "", false},
        {[&] { form->AddStep(5, QStringLiteral("Odesílání 50%")); },
         {QStringLiteral("Připojování ... OK"), QStringLiteral("Odesílání 50% ...")}, "Odesílání 50% ...", true},
        {[&] { form->EndStep(QString()); },
         {QStringLiteral("Připojování ... OK"), QStringLiteral("Odesílání 50% ...")}, "", false},
        {[&] { form->ClearSteps(); }, {}, "", false},
        {[&] { form->EndStep(QStringLiteral("pozdě")); }, {}, "", false},
    };
    for (const TCase& c : cases) {
        c.Call();
        QStringList items;
        for (int index = 0; index < list->topLevelItemCount(); ++index)
            items.append(list->topLevelItem(index)->text(0));
        EXPECT_EQ(items, c.Items);
        EXPECT_EQ(form->ProgressLabel()->text(), QString::fromUtf8(c.Label));
        EXPECT_EQ(form->IsBusy(), c.Busy);
        // Qt shows a moving busy indicator when the minimum and maximum of a progress bar are both
        // 0, so a maximum of 0 stands for busy here.
        EXPECT_EQ(form->ProgressBar()->maximum() == 0, c.Busy);
    }
    form->AddStep(3, QStringLiteral("Podepisování"));
    EXPECT_EQ(ImageIndexOf(list->topLevelItem(0)->icon(0)), 3);
    // The selection is attempted from code and still must not hold, so the list cannot show a
    // highlighted line.
    list->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(list->selectedItems().isEmpty()) << "no step stays highlighted";
}

TEST(JehlaSubmissionForm, ThePresenterStartsOnceShownAndOnlyItsEndClosesTheWindow)
{
    const PureRef<TJehlaSubmissionForm> form = PureNew<TJehlaSubmissionForm>(ReferenceCountedOwner());
    const PureRef<TRecordingPresenter> presenter = PureNew<TRecordingPresenter>();
    form->SetPresenter(presenter);
    // Setting the presenter attaches the view but does not start anything yet; the start must wait
    // until the window is shown.
    EXPECT_EQ(presenter->Calls, QStringList{QStringLiteral("attach")});
    form->UpdateAbortButton();
    EXPECT_TRUE(form->AbortButton()->isEnabled());
    // Changing the flag does not reach the button by itself. The form reads it through a new
    // command in UpdateAbortButton.
    presenter->AbortEnabled = false;
    form->UpdateAbortButton();
    EXPECT_FALSE(form->AbortButton()->isEnabled());

    // Starts as true, so the check after ShowModal fails if the timer's function never gets as far
    // as the close request.
    bool closedByUser = true;
    // Queued before ShowModal, which blocks until the window closes, so all of this runs inside
    // the modal loop.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(ServeUntil([&] { return presenter->Calls.contains(QStringLiteral("start")); }));
        QCloseEvent request;
        // Marks the event as coming from the window system, which is how a form can tell the
        // user's close from one made by the program. It is delivered directly, so its acceptance
        // can be read on return.
        QSpontaneKeyEvent::setSpontaneous(&request);
        QApplication::instance()->notify(form.get(), &request);
        closedByUser = request.isAccepted();
        EXPECT_TRUE(form->isVisible());
        form->resize(600, 400);
        QTreeWidget* list = form->ListView();
        // After the resize the only column fills the list except for the width of a vertical
        // scroll bar, so a growing list needs no horizontal scrolling.
        EXPECT_EQ(list->columnWidth(0),
                  list->contentsRect().width() - form->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        // Ends the modal loop; without it ShowModal below would not return.
        form->CloseView();
    });
    form->ShowModal();
    EXPECT_FALSE(closedByUser) << "the title bar and system menu cannot close it";
    EXPECT_FALSE(form->isVisible());
    // Neither the refused close request nor CloseView made any call on the presenter. Only
    // SetPresenter with null detaches it.
    EXPECT_EQ(presenter->Calls, (QStringList{QStringLiteral("attach"), QStringLiteral("start")}));
    form->SetPresenter(nullptr);
    EXPECT_EQ(presenter->Calls.last(), QStringLiteral("detach"));
}

} // namespace
