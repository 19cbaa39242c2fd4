/*
 * Runs the submission window, its storage commands and its note dialog, mostly against a test
 * database, and compares the stored rows, the change count and what the recording main window was
 * told. A typical case adds companies, opens a window with OpenWindow, acts through the presenter,
 * a command or a key, and calls FlushDeletes before it looks at the form, because a closed window
 * is destroyed by a deferred delete and the QPointer turns null no sooner. Where a dialog or a
 * modal window is expected, its handler is registered before the action that shows it.
 */
#include "shell/submission/TSubmissionDescriptionDlg.h"
#include "shell/submission/TSubmissionForm.h"
#include "shell/submission/TSubmissionStorageCommand.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/SubmissionWindowFixture.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Keeps the order of the list, so comparisons check the order of the commands as well as their
// captions.
QStringList Captions(YImmutableUserCommandList* commands)
{
    QStringList captions;
    for (int i = 0; i < commands->GetCount(); ++i)
        captions << commands->GetItem(i)->GetCaption();
    return captions;
}

// Takes the first command with an equal caption. A missing one is recorded as a failure, which
// does not end the test, and null comes back.
PureRef<YUserCommand> CommandByCaption(YImmutableUserCommandList* commands, const QString& caption)
{
    for (int i = 0; i < commands->GetCount(); ++i)
        if (commands->GetItem(i)->GetCaption() == caption)
            return commands->GetItem(i);
    ADD_FAILURE() << "no command " << caption.toStdString();
    return nullptr;
}

} // namespace

using SubmissionWindowTest = SubmissionWindowFixture;

// The window gives up half of the work area's width above 1024 and a third of that amount in
// height, then is centred. For 1920 x 1040 the excess is 896: the width loses 448 and becomes
// 1472, the height loses 149 and becomes 891, and the margins are half of the losses, 224 and 74.
TEST(SubmissionFormPlacement, ShrinksByTheWidthsExcessAndKeepsTheMinimum)
{
    // The second case shifts the area by (100, 30) and the position moves with it. Areas no wider
    // than 1024 lose nothing, but the minimum of 910 x 550 still holds: in 960 x 500 the height is
    // raised to 550 and centring gives a top of (500 - 550) / 2 = -25. A width of 800 is raised to
    // 910, with a left of -55.
    const struct {
        QRect WorkArea;
        QRect Expected;
    } cases[] = {
        {QRect(0, 0, 1920, 1040), QRect(224, 74, 1472, 891)},
        {QRect(100, 30, 1920, 1040), QRect(324, 104, 1472, 891)},
        {QRect(0, 0, 1280, 984), QRect(64, 21, 1152, 942)},
        {QRect(0, 0, 1024, 738), QRect(0, 0, 1024, 738)},
        {QRect(0, 0, 960, 500), QRect(0, -25, 960, 550)},
        {QRect(0, 0, 800, 500), QRect(-55, -25, 910, 550)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubmissionFormPlacement(c.WorkArea, TSubmissionForm::MinimumSize), c.Expected);
}

TEST_F(SubmissionWindowTest, WindowIsCaptionedAndPlacedOnItsScreen)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    const QPointer<TSubmissionForm> form = OpenWindow(PureNew<TWindowTestSubmission>().get());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Podání"));
    const QRect placement = SubmissionFormPlacement(form->screen()->availableGeometry(), form->minimumSize());
    // The position is compared with the frame, title bar included, the size with the area inside
    // it.
    EXPECT_EQ(form->frameGeometry().topLeft(), placement.topLeft());
    EXPECT_EQ(form->size(), placement.size());
    EXPECT_EQ(form->minimumSize(), QSize(910, 550));
    // close() called from code sends a close event that is not spontaneous. No answer is
    // registered here, so the case relies on the new submission closing without a question.
    form->close();
}

TEST_F(SubmissionWindowTest, EscOnANewSubmissionAsksAndOnlyNoClosesTheWindow)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    for (const TModalResult answer : {mrCancel, mrNo}) {
        const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
        const QPointer<TSubmissionForm> form = OpenWindow(submission.get());
        QString question;
        QString yesCaption;
        // Registered ahead of the key press that raises the question. The texts are copied while
        // the dialog is up and checked after it has closed.
        WhenShown([&](TMessageDialog& dialog) {
            question = dialog.Texts(TMessageDialogText::Message);
            yesCaption = dialog.GetButtonCaption(mbYes);
            dialog.done(answer);
        });
        QTest::keyClick(form, Qt::Key_Escape);
        FlushDeletes();
        EXPECT_TRUE(question.contains(QStringLiteral("Chcete podání uložit mezi Rozpracované"))) << question.toStdString();
        EXPECT_EQ(yesCaption, QStringLiteral("&Uložit do rozpracovaných"));
        // Cancel leaves the window in place and No destroys it; neither writes a row.
        EXPECT_EQ(form.isNull(), answer == mrNo) << answer;
        EXPECT_EQ(SubmissionCount(), QStringLiteral("0"));
        if (form)
            form->close();
        FlushDeletes();
    }
    EXPECT_EQ(Notifications, 0);
}

TEST_F(SubmissionWindowTest, SavingWithoutACompanyWarnsAndWritesNothing)
{
    // Two companies are needed: with a single one a new submission takes it by itself and the
    // warning would not come.
    AddSubjects({{QStringLiteral("Alfa"), 0}, {QStringLiteral("Beta"), 0}});
    const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
    const QPointer<TSubmissionForm> form = OpenWindow(submission.get());
    QString warning;
    WhenShown([&](TMessageDialog& dialog) {
        warning = dialog.Texts(TMessageDialogText::Message);
        dialog.done(mrOk);
    });
    PresenterOf(form)->SaveToWorkInProgress();
    FlushDeletes();
    EXPECT_TRUE(warning.contains(QStringLiteral("Od"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("musíte zvolit firmu"))) << warning.toStdString();
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(SubmissionCount(), QStringLiteral("0"));
    EXPECT_TRUE(FMainWindow->Highlights.isEmpty());
    form->close();
}

TEST_F(SubmissionWindowTest, SavingANewSubmissionStoresItInWorkInProgressAndMarksItsCompany)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
    const QPointer<TSubmissionForm> form = OpenWindow(submission.get());
    // Changed after the window opened, so the row checked below shows that saving writes the
    // submission's present state.
    submission->SetAnnotation(QStringLiteral("Žádost"));
    const PureRef<YUserCommand> save =
        CommandByCaption(PresenterOf(form)->GetRightCommands().get(), QStringLiteral("do Rozpracovaných"));
    save->Execute();
    FlushDeletes();
    EXPECT_TRUE(form.isNull());
    // The storage is kept as a number: 1 is work in progress, 2 the archive and 3 the bin. The
    // same number stands before the colon in the recorded highlights.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Storage, Annotation FROM Submissions")),
              (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("Žádost")}}));
    EXPECT_EQ(Notifications, 1);
    EXPECT_EQ(FMainWindow->Reloads, 1);
    EXPECT_EQ(FMainWindow->Highlights, QStringList{QStringLiteral("1:Alfa")});
}

TEST_F(SubmissionWindowTest, ClosingAStoredSubmissionSavesItWhereItIsWithoutAsking)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    const PureRef<TWindowTestSubmission> submission =
        StoredSubmission(TSubmissionStorage::Archive, QStringLiteral("Alfa"), QStringLiteral("Původní"));
    const QPointer<TSubmissionForm> form = OpenWindow(submission.get());
    EXPECT_TRUE(submission->IsOpen());
    submission->SetAnnotation(QStringLiteral("Změněná"));
    // A spontaneous close, unlike close() in the other cases. With no handler registered, a
    // question would find no answer.
    SystemClose(form);
    FlushDeletes();
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(submission->IsOpen());
    EXPECT_EQ(Rows(QStringLiteral("SELECT Storage, Annotation FROM Submissions")),
              (QList<QStringList>{{QStringLiteral("2"), QStringLiteral("Změněná")}}));
    EXPECT_EQ(FMainWindow->Reloads, 0) << "only a new submission reloads the tree before it is stored";
    EXPECT_EQ(FMainWindow->Highlights, QStringList{QStringLiteral("2:Alfa")});
}

TEST_F(SubmissionWindowTest, RightCommandsFollowWhetherAndWhereTheSubmissionIsStored)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    // No storage stands for a submission that was not saved. A stored one is offered the two
    // places where it is not, so a command for its present place must not appear.
    const struct {
        std::optional<TSubmissionStorage> Storage;
        QStringList Captions;
    } cases[] = {
        {std::nullopt, {QStringLiteral("do Rozpracovaných"), QStringLiteral("Zrušit")}},
        {TSubmissionStorage::WorkInProgress, {QStringLiteral("do Archivu"), QStringLiteral("do Koše")}},
        {TSubmissionStorage::Archive, {QStringLiteral("do Rozpracovaných"), QStringLiteral("do Koše")}},
        {TSubmissionStorage::Bin, {QStringLiteral("do Rozpracovaných"), QStringLiteral("do Archivu")}},
    };
    for (const auto& c : cases) {
        const PureRef<TWindowTestSubmission> submission =
            c.Storage ? StoredSubmission(*c.Storage, QStringLiteral("Alfa")) : PureNew<TWindowTestSubmission>();
        const PureRef<TWindowTestPresenter> presenter = PureNew<TWindowTestPresenter>(submission.get());
        EXPECT_EQ(Captions(presenter->GetRightCommands().get()), c.Captions);
    }
}

TEST_F(SubmissionWindowTest, MovingAnOpenSubmissionStoresItAndClosesTheWindow)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    const PureRef<TWindowTestSubmission> submission =
        StoredSubmission(TSubmissionStorage::WorkInProgress, QStringLiteral("Alfa"));
    const QPointer<TSubmissionForm> form = OpenWindow(submission.get());
    CommandByCaption(PresenterOf(form)->GetRightCommands().get(), QStringLiteral("do Koše"))->Execute();
    FlushDeletes();
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(submission->IsOpen());
    EXPECT_EQ(Storages(), QStringList{QStringLiteral("3")});
    // StoredSubmission commits as well but adds nothing to this count; the one notification
    // belongs to the move.
    EXPECT_EQ(Notifications, 1);
    EXPECT_EQ(FMainWindow->Highlights, QStringList{QStringLiteral("3:Alfa")});
}

TEST_F(SubmissionWindowTest, SaveThatFailsOnTheEngineKeepsTheWindowAndCommitsNothing)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    Execute({QStringLiteral("CREATE EXCEPTION TEST_REFUSED 'Saving refused'")});
    Execute({QStringLiteral("CREATE TRIGGER TEST_REFUSE_SAVE FOR SUBMISSIONS BEFORE INSERT OR UPDATE AS BEGIN "
                            "EXCEPTION TEST_REFUSED; END")});
    const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
    // Opening succeeds with the trigger in place, so preparing a new submission writes no row and
    // the refusal comes at the save.
    const QPointer<TSubmissionForm> form = OpenWindow(submission.get());
    EXPECT_ANY_THROW(PresenterOf(form)->SaveToWorkInProgress());
    FlushDeletes();
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(SubmissionCount(), QStringLiteral("0"));
    EXPECT_EQ(Notifications, 0);
    EXPECT_TRUE(FMainWindow->Highlights.isEmpty());
    form->close();
}

TEST_F(SubmissionWindowTest, MarkedSubmissionsMergeIntoOneMoveOfOneTransaction)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}, {QStringLiteral("Beta"), 0}});
    const PureRef<TWindowTestSubmission> first = StoredSubmission(TSubmissionStorage::WorkInProgress, QStringLiteral("Alfa"));
    const PureRef<TWindowTestSubmission> second = StoredSubmission(TSubmissionStorage::WorkInProgress, QStringLiteral("Beta"));
    const PureRef<TWindowTestSubmission> third = StoredSubmission(TSubmissionStorage::WorkInProgress, QStringLiteral("Alfa"));
    const QString group = QStringLiteral("Storage");
    // Starts from the commands of the first submission and narrows them down. Intersect keeps
    // those that both lists have and joins each pair into one command, so what remains after two
    // rounds acts on three submissions at once.
    PureRef<YImmutableUserCommandList> marked = StorageCommandsFor(first.get(), group, nullptr);
    for (YSubmission* other : {static_cast<YSubmission*>(second.get()), static_cast<YSubmission*>(third.get())})
        marked = marked->Intersect(StorageCommandsFor(other, group, nullptr).get());
    EXPECT_EQ(Captions(marked.get()), (QStringList{QStringLiteral("do Archivu"), QStringLiteral("do Koše")}));
    const PureRef<YUserCommand> archive = CommandByCaption(marked.get(), QStringLiteral("do Archivu"));
    // A merged command speaks of the marked submissions; the hint of a single one is worded
    // without that.
    EXPECT_EQ(archive->GetHint(), QStringLiteral("Přesunout označené podání do archivu"));
    EXPECT_EQ(archive->GetGroup(), group);

    archive->Execute();
    EXPECT_EQ(Storages(), (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_EQ(Notifications, 1);
    // Alfa owns two of the three submissions but is named once.
    EXPECT_EQ(FMainWindow->Highlights, QStringList{QStringLiteral("2:Alfa,Beta")});
}

TEST_F(SubmissionWindowTest, MovesMergeOnlyForTheSameTarget)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    const PureRef<TWindowTestSubmission> archived = StoredSubmission(TSubmissionStorage::Archive, QStringLiteral("Alfa"));
    const PureRef<TWindowTestSubmission> inProgress =
        StoredSubmission(TSubmissionStorage::WorkInProgress, QStringLiteral("Alfa"));
    const PureRef<YImmutableUserCommandList> marked =
        StorageCommandsFor(archived.get(), QString(), nullptr)
            ->Intersect(StorageCommandsFor(inProgress.get(), QString(), nullptr).get());
    // The archived one offers work in progress and the bin, the other the archive and the bin, so
    // the bin is what they share.
    EXPECT_EQ(Captions(marked.get()), QStringList{QStringLiteral("do Koše")});

    const PureRef<YUserCommand> bin =
        CommandByCaption(StorageCommandsFor(archived.get(), QString(), nullptr).get(), QStringLiteral("do Koše"));
    EXPECT_EQ(bin->GetHint(), QStringLiteral("Přesunout podání do koše"));
}

TEST_F(SubmissionWindowTest, FailedMoveCommitsNothingAndLeavesTheSubmissionsWhereTheyWere)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    const PureRef<TWindowTestSubmission> first = StoredSubmission(TSubmissionStorage::WorkInProgress, QStringLiteral("Alfa"));
    const PureRef<TWindowTestSubmission> refused = StoredSubmission(TSubmissionStorage::Archive, QStringLiteral("Alfa"));
    Execute({QStringLiteral("CREATE EXCEPTION TEST_REFUSED 'Moving refused'")});
    // Created after both submissions are stored, because the trigger needs the id of the refused
    // one. Other rows pass it.
    Execute({QStringLiteral("CREATE TRIGGER TEST_REFUSE_MOVE FOR SUBMISSIONS BEFORE UPDATE AS BEGIN "
                            "IF (NEW.ID = %1) THEN EXCEPTION TEST_REFUSED; END")
                 .arg(refused->GetId())});
    // The movable submission stands first, so with the list taken in order its update has already
    // gone through when the second is refused, and must be undone.
    const PureRef<TSubmissionList> submissions = PureNew<TSubmissionList>();
    submissions->Add(first.get());
    submissions->Add(refused.get());
    bool called = false;
    const PureRef<YUserCommand> move = TSubmissionStorageCommand::CreateForList(
        submissions, [&called](YDbaseTransaction*) { called = true; }, QString(), TSubmissionStorage::Bin);
    EXPECT_ANY_THROW(move->Execute());
    EXPECT_FALSE(called);
    EXPECT_EQ(Storages(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The objects in memory have to keep their old storage too, or they would disagree with the
    // rows.
    EXPECT_EQ(first->GetStorage(), TSubmissionStorage::WorkInProgress);
    EXPECT_EQ(refused->GetStorage(), TSubmissionStorage::Archive);
    EXPECT_EQ(Notifications, 0);
    EXPECT_TRUE(FMainWindow->Highlights.isEmpty());
}

// Execute takes the note by reference: OK replaces it with the trimmed text, the other two ends
// leave it as it was.
TEST(TSubmissionDescriptionDlg, OkGivesTheTrimmedNoteAndStornoOrEscKeepIt)
{
    enum class TEnd { Ok, Storno, Escape };
    // Trimming touches just the ends, so the spaces between the words stay. A note of blanks is
    // accepted and becomes empty, which compares equal to QString().
    const struct {
        QString Typed;
        TEnd End;
        bool Answer;
        QString Note;
    } cases[] = {
        {QStringLiteral("  Zaplatit do pátku \t"), TEnd::Ok, true, QStringLiteral("Zaplatit do pátku")},
        {QStringLiteral("   "), TEnd::Ok, true, QString()},
        {QStringLiteral("Jiná"), TEnd::Storno, false, QStringLiteral("Původní")},
        {QStringLiteral("Jiná"), TEnd::Escape, false, QStringLiteral("Původní")},
    };
    for (const auto& c : cases) {
        QString caption;
        // Execute does not return until the dialog is closed, so the handler that types and ends
        // it must be in place first.
        WhenWindowShown<TSubmissionDescriptionDlg>([&](TSubmissionDescriptionDlg& dialog) {
            caption = dialog.windowTitle();
            EXPECT_EQ(dialog.GetDescriptionEdit()->text(), QStringLiteral("Původní"));
            dialog.GetDescriptionEdit()->setText(c.Typed);
            switch (c.End) {
            case TEnd::Ok:
                dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                break;
            case TEnd::Storno:
                dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
                break;
            // The key goes to the text field and not to the dialog, so the field must let it
            // through.
            case TEnd::Escape:
                dialog.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
                QTest::keyClick(dialog.GetDescriptionEdit(), Qt::Key_Escape);
                break;
            }
        });
        QString note = QStringLiteral("Původní");
        EXPECT_EQ(TSubmissionDescriptionDlg::Execute(QStringLiteral("Změnit poznámku"), note), c.Answer) << c.Typed.toStdString();
        EXPECT_EQ(note, c.Note) << c.Typed.toStdString();
        EXPECT_EQ(caption, QStringLiteral("Změnit poznámku"));
    }
}

TEST_F(SubmissionWindowTest, ShowingPreparesTheSubmissionAndReturnsOnceTheWindowClosed)
{
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    const PureRef<TWindowTestSubmission> created = PureNew<TWindowTestSubmission>();
    const PureRef<TWindowTestSubmission> stored =
        StoredSubmission(TSubmissionStorage::Archive, QStringLiteral("Alfa"), QStringLiteral("Uložená"));
    for (TWindowTestSubmission* submission : {created.get(), stored.get()}) {
        QString company;
        bool open = false;
        // ShowSubmissionForm returns after the window has closed, so the state during the display
        // is taken here, and Cancel is what ends the call.
        WhenWindowShown<TSubmissionForm>([&](TSubmissionForm& form) {
            company = submission->GetSubject() ? submission->GetSubject()->GetName() : QString();
            open = submission->IsOpen();
            PresenterOf(&form)->Cancel();
        });
        ShowSubmissionForm(submission);
        EXPECT_EQ(company, QStringLiteral("Alfa")) << "a new submission takes the only company";
        EXPECT_EQ(open, submission->IsStored()) << "a stored submission is opened for its window";
        EXPECT_FALSE(submission->IsOpen());
    }
    // The one row is the stored submission; cancelling the new one wrote nothing.
    EXPECT_EQ(SubmissionCount(), QStringLiteral("1"));
}
