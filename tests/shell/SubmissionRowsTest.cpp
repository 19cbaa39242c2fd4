/*
 * Tests how stored submissions appear as rows of a listing and what the commands of those rows do.
 * Stored saves a submission in one transaction and Listed reads it back in another, so a row is
 * built from the database and not from the object that was saved. SubmissionOf reaches the
 * submission behind a row, where a test sets a refusal or a sending callback before it executes a
 * command. The results are then read from the submission's counters, from Notifications and from a
 * fresh listing, which shows what was really committed.
 */
#include "foundation/data/TPureData.h"
#include "foundation/text/DateTimeText.h"
#include "shell/general/TGeneralSubmission.h"
#include "shell/listing/TNewSubmissionItem.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/SubmissionWindowFixture.h"
#include "tests/support/gui/WhenDialogShown.h"
#include "ui/theme/TAppVisage.h"

namespace {

// Stored new-style submissions listed through the listing's loader, with the
// shell's row of such submissions registered.
class SubmissionRowsTest : public SubmissionWindowFixture
{
protected:
    // The defaults describe a submission not yet sent, so a test that passes {} to Stored gets
    // state 0 with "Odeslat" as its next step. An empty SendCaption means there is nothing left to
    // send.
    struct TState
    {
        std::uint8_t Status = 0;
        QString Text = QStringLiteral("neodesláno");
        QString SendCaption = QStringLiteral("Odeslat");
    };

    // The base fixture is set up first and the row maker is registered before any test lists a
    // row. Alfa has to exist because Stored looks it up by name.
    void SetUp() override
    {
        SubmissionWindowFixture::SetUp();
        RegisterNewSubmissionItem();
        AddSubjects({{QStringLiteral("Alfa"), 0}});
    }

    // Goes in the reverse order of SetUp: the maker is removed while the base fixture still
    // stands.
    void TearDown() override
    {
        NewSubmissionItemMakerService.Set(nullptr);
        SubmissionWindowFixture::TearDown();
    }

    // A submission of Alfa with two documents, stored and committed.
    int Stored(TSubmissionStorage storage, const TState& state, const QString& annotation = QStringLiteral("Žádost"))
    {
        const PureRef<TWindowTestSubmission> submission = PureNew<TWindowTestSubmission>();
        submission->SetSubject(Company(QStringLiteral("Alfa")).get());
        submission->SetStorage(storage);
        submission->SetAnnotation(annotation);
        submission->SetDescription(QStringLiteral("Zavolat"));
        submission->Status.Status = state.Status;
        submission->Status.Text = state.Text;
        submission->SendCaption = state.SendCaption;
        // Three different texts, so that a test can tell which one a row picks as its contact.
        submission->Contact.Texts = {QStringLiteral("Úřad"), QStringLiteral("Městský úřad Beroun"),
                                     QStringLiteral("schránka: abc123")};
        // Tests that open or send the submission count on exactly these two documents.
        for (const QString& name : {QStringLiteral("a.pdf"), QStringLiteral("b.pdf")})
            submission->AddDocument(PureNew<TPdfDocument>(name, DataOfByteArray(QByteArrayLiteral("%PDF-1.4"))));
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        submission->Save(transaction.get());
        transaction->Commit();
        // Only the id leaves this method. The rows make their own submission objects, so nothing
        // set on this one after the save could reach them.
        return submission->GetId();
    }

    // The row as a listing reads it.
    PureRef<YSubmissionItem> Listed(int id)
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        // The column list comes from TSubmissionItem itself, so the query and the loader agree on
        // the columns. Selecting by id keeps submissions stored earlier in the same test out of
        // the list.
        const PureRef<YDbaseCommand> row = transaction->NewCommand(
            QStringLiteral("SELECT %1 FROM Submissions WHERE Id=%2").arg(TSubmissionItem::SubmissionFields()).arg(id));
        const PureRef<TSubmissionItemList> items = PureNew<TSubmissionItemList>();
        items->Load(row.get(), false, SubjectsManager().GetSubjects(transaction.get()).get(), transaction.get());
        transaction->Commit();
        // EXPECT and not ASSERT, because an ASSERT needs a function that returns void.
        EXPECT_EQ(items->GetCount(), 1);
        return items->GetItem(0);
    }

    // Goes from the row to its presenter and from there to the submission, casting at each step to
    // the class the tests need. The result is a plain pointer into what the row holds, so a caller
    // keeps the row while using it.
    static TWindowTestSubmission* SubmissionOf(YSubmissionItem* item)
    {
        return item->AsObject<TNewSubmissionItem>()
            ->GetPresenter()
            ->AsObject<TSubmissionDumpPresenter>()
            ->GetSubmission()
            ->AsObject<TWindowTestSubmission>();
    }

    QString SpecificData(int id)
    {
        // value(0) gives an empty value when there is no such row or column, so a missing record
        // reads as an empty string.
        return Rows(QStringLiteral("SELECT SpecificData FROM Submissions WHERE Id=%1").arg(id)).value(0).value(0);
    }
};

// Records who announced a change.
class TChangeListener : public TPureObject
{
    PURE_CLASS(TChangeListener, TPureObject)
public:
    // Keeps repeated senders and their order, so one comparison checks both who announced and how
    // many times.
    void Changed(YPureObject* sender) { Senders << sender; }

    QList<YPureObject*> Senders;
};

// "Caption/Group" per command; a submenu as "Caption[Hint: sub, sub ...]".
QStringList Describe(YImmutableUserCommandList* commands)
{
    QStringList texts;
    for (int i = 0; i < commands->GetCount(); ++i) {
        const PureRef<YUserCommand> command = commands->GetItem(i);
        QString text = command->GetCaption();
        // A command "do Koše" in the group "Storage" becomes "do Koše/Storage"; one without a
        // group stays a bare caption.
        if (!command->GetGroup().isEmpty())
            text += u'/' + command->GetGroup();
        const PureRef<YImmutableUserCommandList> subCommands = command->GetSubCommands();
        // Submenus are described by the same function, so nested commands get the same checks as
        // those on top. Only here does the hint appear in the text; the hints of plain commands
        // need checks of their own.
        if (subCommands->HasItems())
            text += QStringLiteral("[%1: %2]")
                        .arg(command->GetHint(), Describe(subCommands.get()).join(QStringLiteral(", ")));
        // Checked here for whatever is described, so the tests comparing these texts also prove
        // that the commands are enabled and not hidden.
        EXPECT_TRUE(command->GetEnabled()) << text.toStdString();
        EXPECT_FALSE(command->GetHidden()) << text.toStdString();
        texts << text;
    }
    return texts;
}

TEST_F(SubmissionRowsTest, CommandsFollowTheStateAndTheStorage)
{
    using S = TSubmissionStorage;
    // All lists the commands in menu order. The storage where the submission lies is left out of
    // the moves: one in Archive can go to "do Rozpracovaných" and "do Koše" only.
    const struct {
        S Storage;
        TState State;
        TSubmissionStateClass StateClass;
        QStringList All;
    } cases[] = {
        {S::WorkInProgress,
         {0, "neodesláno", "Odeslat"},
         TSubmissionStateClass::ReadyToSend,
         {"Odeslat", "do Archivu/Storage", "do Koše/Storage", "Otevřít"}},
        {S::WorkInProgress,
         {1, "probíhá doručování", "Zjistit stav"},
         TSubmissionStateClass::InProgress,
         {"Zjistit stav", "do Archivu/Storage", "do Koše/Storage", "Otevřít"}},
        // Finished: nothing to send, the default moves to the first other
        // storage.
        {S::WorkInProgress,
         {3, "doručeno", ""},
         TSubmissionStateClass::Accepted,
         {"do Archivu/Storage", "do Koše/Storage", "Otevřít"}},
        {S::Archive,
         {3, "doručeno", ""},
         TSubmissionStateClass::Accepted,
         {"do Rozpracovaných/Storage", "do Koše/Storage", "Otevřít"}},
        {S::Bin,
         {2, "chyba při doručování", ""},
         TSubmissionStateClass::Rejected,
         {"do Rozpracovaných/Storage", "do Archivu/Storage", "Otevřít"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.State.Text.toStdString() + " in storage " + std::to_string(static_cast<int>(c.Storage)));
        const PureRef<YSubmissionItem> item = Listed(Stored(c.Storage, c.State));
        EXPECT_EQ(item->GetState().Text, c.State.Text);
        EXPECT_EQ(item->GetState().StateClass, c.StateClass);
        // The default action opens the submission in all these states, while the primary button
        // takes the first command of the full list: "Odeslat" when ready, but "do Archivu" once
        // finished in WorkInProgress.
        EXPECT_EQ(Describe(item->GetCommands(DefaultActionCommands).get()), QStringList{"Otevřít"});
        EXPECT_EQ(Describe(item->GetCommands(PrimaryButtonCommands).get()), QStringList{c.All[0]});
        // The options menu holds a single command with the full list as its submenu; the context
        // menu below has the same commands directly.
        EXPECT_EQ(Describe(item->GetCommands(OptionsMenuCommands).get()),
                  QStringList{"Možnosti[Možnosti podání: " + c.All.join(QStringLiteral(", ")) + "]"});
        EXPECT_EQ(Describe(item->GetCommands(ContextMenuCommands).get()), c.All);
        EXPECT_EQ(Describe(item->GetCommands(GroupedCommands).get()), c.All);
        EXPECT_TRUE(item->GetCommands(GroupedCommands)->IsFrozen());
        // Values that stand for none of the sets used above yield the empty list and not an error.
        for (const std::uint8_t other : {1, 6})
            EXPECT_EQ(item->GetCommands(other), EmptyUserCommandList());
    }
}

TEST_F(SubmissionRowsTest, RowShowsTheSubmissionsTexts)
{
    // An empty title is replaced by a fixed text, while one with markup comes back unchanged:
    // GetTitle does not escape, so that is left to whoever displays it.
    const struct {
        QString Annotation;
        QString Title;
    } cases[] = {
        {"Žádost o prodloužení lhůty", "Žádost o prodloužení lhůty"},
        {"", "(podání bez nadpisu)"},
        {"<b>A & B</b>", "<b>A & B</b>"},
    };
    for (const auto& c : cases) {
        const int id = Stored(TSubmissionStorage::Archive, {}, c.Annotation);
        const PureRef<YSubmissionItem> item = Listed(id);
        EXPECT_EQ(item->GetTitle(), c.Title);
        EXPECT_EQ(item->GetId(), id);
        EXPECT_EQ(item->GetSubject()->GetName(), QStringLiteral("Alfa"));
        EXPECT_EQ(item->GetFlow(), TSubmissionFlow::Outgoing);
        // The test sets no time itself, so the submission's own time serves as the expected value.
        EXPECT_EQ(item->GetMasterTime(), SubmissionOf(item.get())->GetMasterTime());
        // The second of the three contact texts, not the shorter "Úřad" in front of it.
        EXPECT_EQ(item->GetContact(), QStringLiteral("Městský úřad Beroun"));
        EXPECT_EQ(item->GetDescription(), QStringLiteral("Zavolat"));
    }
    const PureRef<YSubmissionItem> item = Listed(Stored(TSubmissionStorage::Archive, {}));
    const PureRef<YUserCommand> open = item->GetCommands(DefaultActionCommands)->GetFirstItem();
    EXPECT_EQ(open->GetHint(), QStringLiteral("Zobrazit podání"));
    EXPECT_TRUE(open->GetGroup().isEmpty());
    const PureRef<YSubmissionItem> ready = Listed(Stored(TSubmissionStorage::WorkInProgress, {}));
    // Describe shows no hint for a plain command, so it is checked apart: the sending command has
    // none, whereas opening has one.
    EXPECT_TRUE(ready->GetCommands(PrimaryButtonCommands)->GetFirstItem()->GetHint().isEmpty());
    EXPECT_TRUE(ready->GetCommands(PrimaryButtonCommands)->GetFirstItem()->GetGroup().isEmpty());
}

TEST_F(SubmissionRowsTest, PresenterAnnouncesEveryChangeOfItsSubmission)
{
    const PureRef<YSubmissionItem> item = Listed(Stored(TSubmissionStorage::WorkInProgress, {}));
    const PureRef<YSubmissionDumpPresenter>& presenter = item->AsObject<TNewSubmissionItem>()->GetPresenter();
    const PureRef<TChangeListener> listener = PureNew<TChangeListener>();
    // The listener is not the submission's own subscriber but the presenter's, which is why the
    // recorded sender is the presenter.
    presenter->GetChangeEmitter()->Subscribe(TPureNotifyMethod(listener.get(), &TChangeListener::Changed));
    // The same text is set twice. Only the first call changes the value "Zavolat" from Stored, so
    // the listener ends with one sender and not two.
    SubmissionOf(item.get())->SetDescription(QStringLiteral("Jiná poznámka"));
    SubmissionOf(item.get())->SetDescription(QStringLiteral("Jiná poznámka"));
    // Taken off with an equal method object before the listener goes out of scope, so the emitter
    // keeps no reference to it from this test.
    presenter->GetChangeEmitter()->Unsubscribe(TPureNotifyMethod(listener.get(), &TChangeListener::Changed));
    EXPECT_EQ(listener->Senders, QList<YPureObject*>{presenter.get()}) << "an unchanged value announces nothing";
    // The row was not listed again, so the text comes from the live submission and not from the
    // values read at loading.
    EXPECT_EQ(item->GetDescription(), QStringLiteral("Jiná poznámka"));
}

TEST_F(SubmissionRowsTest, OpenShowsTheStoredSubmissionWithItsDocuments)
{
    const PureRef<YSubmissionItem> item = Listed(Stored(TSubmissionStorage::Archive, {}));
    TWindowTestSubmission* submission = SubmissionOf(item.get());
    EXPECT_FALSE(submission->IsOpen());
    // Start values that no successful run would leave, so the checks below also fail if the
    // callback was never called.
    int tabs = -1;
    bool open = false;
    // Set up before Execute because the window appears during or after that call. The values are
    // copied out here, since Cancel closes the window and the submission is no longer open
    // afterwards.
    WhenWindowShown<TSubmissionForm>([&](TSubmissionForm& form) {
        TWindowTestPresenter* presenter = PresenterOf(&form);
        // The window must work on the very submission behind the row and not on a second copy
        // loaded for it.
        open = presenter->GetSubmission().get() == submission && submission->IsOpen();
        tabs = presenter->GetTabs()->GetCount();
        presenter->Cancel();
    });
    item->GetCommands(DefaultActionCommands)->GetFirstItem()->Execute();
    FlushDeletes();
    EXPECT_TRUE(open);
    EXPECT_EQ(tabs, 2);
    EXPECT_FALSE(submission->IsOpen()) << "closing the window ends the open";
    // Opening and cancelling changes nothing stored, so no change is announced.
    EXPECT_EQ(Notifications, 0);
}

TEST_F(SubmissionRowsTest, SendRunsWhenTheSubmissionAllowsItAndSavesAndClosesIt)
{
    const QString reason = QStringLiteral("Není vyplněna kolonka <distinct>Věc</distinct>.<br><note>Před odesláním "
                                          "musíte zadat nadpis podání.</note>");
    // An empty Refusal lets the sending go ahead; a filled one must stop it with a warning.
    // ListedAfter is the primary caption in a new listing: "Zjistit stav" once sent, still
    // "Odeslat" when refused.
    const struct {
        QString Refusal;
        int Sends;
        QString ListedAfter;
    } cases[] = {
        {QString(), 1, QStringLiteral("Zjistit stav")},
        {reason, 0, QStringLiteral("Odeslat")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Refusal.toStdString());
        const int id = Stored(TSubmissionStorage::WorkInProgress, {});
        const PureRef<YSubmissionItem> item = Listed(id);
        TWindowTestSubmission* submission = SubmissionOf(item.get());
        submission->SendRefusal = c.Refusal;
        bool loadedWhileSending = false;
        // Stands in for the real sending. It first notes whether the submission is open with both
        // documents loaded, then moves the state on so the later listing can show it. The captured
        // flag outlives its use, as the command runs within the same pass of the loop.
        submission->OnSend = [&loadedWhileSending](TWindowTestSubmission& sent) {
            loadedWhileSending = sent.IsOpen() && sent.GetFiles() && sent.GetFiles()->GetFiles()->GetCount() == 2;
            sent.Status = {1, QStringLiteral("probíhá doručování")};
            sent.SendCaption = QStringLiteral("Zjistit stav");
        };
        QString warning;
        // Installed only for the refused case, as the other shows no warning. It has to be in
        // place before Execute and closes the dialog itself, since nobody else would answer it.
        if (!c.Refusal.isEmpty())
            WhenShown([&warning](TMessageDialog& dialog) {
                EXPECT_EQ(dialog.Kind(), TMessageDialogKind::Warning);
                EXPECT_EQ(dialog.Buttons(), TMessageDialogButtons(mbOK));
                warning = dialog.Texts(TMessageDialogText::Message);
                dialog.done(mrOk);
            });
        // The counter belongs to the fixture and would carry the first case's notification into
        // the second.
        Notifications = 0;
        const int savesBefore = submission->Saves;

        item->GetCommands(PrimaryButtonCommands)->GetFirstItem()->Execute();

        EXPECT_EQ(submission->Sends, c.Sends);
        EXPECT_EQ(loadedWhileSending, c.Sends == 1);
        // The dialog shows the reason with its markup expanded, so the raw text with its distinct
        // and note tags would not match.
        EXPECT_EQ(warning, c.Refusal.isEmpty() ? QString() : TAppVisage::ExpandMarkup(c.Refusal));
        // Saved, closed and announced whether it was sent or not.
        EXPECT_EQ(submission->Saves, savesBefore + 1);
        EXPECT_FALSE(submission->IsOpen());
        EXPECT_EQ(Notifications, 1);
        // Listed again by id, so the caption comes from the saved record and not from the
        // submission still in memory.
        EXPECT_EQ(Listed(id)->GetCommands(PrimaryButtonCommands)->GetFirstItem()->GetCaption(), c.ListedAfter);
    }
}

TEST_F(SubmissionRowsTest, FailedSendingStillSavesWhatItReached)
{
    const int id = Stored(TSubmissionStorage::WorkInProgress, {});
    const PureRef<YSubmissionItem> item = Listed(id);
    TWindowTestSubmission* submission = SubmissionOf(item.get());
    // The state is changed before the exception, as when a sending breaks off halfway. That
    // progress must be stored, or the row would offer "Odeslat" again for something already under
    // way.
    submission->OnSend = [](TWindowTestSubmission& sent) {
        sent.Status = {1, QStringLiteral("probíhá doručování")};
        sent.SendCaption = QStringLiteral("Zjistit stav");
        throw EPureError(QStringLiteral("Connection lost"));
    };

    // The error still reaches the caller; saving, closing and announcing happen in spite of it, as
    // the checks below show.
    EXPECT_THROW(item->GetCommands(PrimaryButtonCommands)->GetFirstItem()->Execute(), EPureError);

    EXPECT_FALSE(submission->IsOpen());
    EXPECT_EQ(Notifications, 1);
    EXPECT_EQ(Listed(id)->GetState().Text, QStringLiteral("probíhá doručování"));
}

TEST_F(SubmissionRowsTest, FailedSaveAfterSendingCommitsNothing)
{
    const int id = Stored(TSubmissionStorage::WorkInProgress, {});
    // The raw column is compared before and after, which catches even a change that no row would
    // display.
    const QString before = SpecificData(id);
    // The exception comes first because the trigger names it. Both are made after Stored, when the
    // record already exists, so the first update they can refuse is the save that follows the
    // sending.
    Execute({QStringLiteral("CREATE EXCEPTION TEST_REFUSED 'Saving refused'"),
             QStringLiteral("CREATE TRIGGER TEST_REFUSE_SAVE FOR SUBMISSIONS BEFORE UPDATE AS BEGIN "
                            "EXCEPTION TEST_REFUSED; END")});
    const PureRef<YSubmissionItem> item = Listed(id);
    TWindowTestSubmission* submission = SubmissionOf(item.get());
    submission->OnSend = [](TWindowTestSubmission& sent) { sent.Status = {1, QStringLiteral("probíhá doručování")}; };

    // Accepts any type of exception, as the error starts in the database and not in the test.
    EXPECT_ANY_THROW(item->GetCommands(PrimaryButtonCommands)->GetFirstItem()->Execute());

    EXPECT_EQ(submission->Sends, 1);
    EXPECT_FALSE(submission->IsOpen());
    // Unlike after a failed sending, nothing was committed here, so there is no change to
    // announce, though the submission is closed just the same.
    EXPECT_EQ(Notifications, 0);
    EXPECT_EQ(SpecificData(id), before);
}

TEST_F(SubmissionRowsTest, MarkedRowsShareTheirStorageMoves)
{
    // Two rows in the same storage but in different states: one offers "Odeslat", the other
    // "Zjistit stav". Neither these nor "Otevřít" remain for the marked rows together, only the
    // moves.
    const QList<int> ids = {Stored(TSubmissionStorage::WorkInProgress, {}),
                            Stored(TSubmissionStorage::WorkInProgress, {1, "probíhá doručování", "Zjistit stav"})};
    const int archived = Stored(TSubmissionStorage::Archive, {3, "doručeno", ""});
    const PureRef<TSubmissionItemList> marked = PureNew<TSubmissionItemList>();
    for (const int id : ids)
        marked->Add(Listed(id).get());
    EXPECT_EQ(Describe(marked->GetCommands(GroupedCommands).get()),
              (QStringList{"do Archivu/Storage", "do Koše/Storage"}));
    // The archived row offers "do Rozpracovaných" and "do Koše", the others "do Archivu" and "do
    // Koše", so "do Koše" is all they have in common.
    marked->Add(Listed(archived).get());
    const PureRef<YImmutableUserCommandList> commands = marked->GetCommands(GroupedCommands);
    EXPECT_EQ(Describe(commands.get()), QStringList{"do Koše/Storage"});

    commands->GetFirstItem()->Execute();

    // One Execute moves all three rows but announces a single change and highlights the target
    // once, not row by row.
    EXPECT_EQ(Storages(), (QStringList{"3", "3", "3"}));
    EXPECT_EQ(Notifications, 1);
    EXPECT_EQ(FMainWindow->Highlights, QStringList{QStringLiteral("3:Alfa")});
}

TEST_F(SubmissionRowsTest, FreeFormFilingsAreListedByTheirDataBoxState)
{
    // Needed before listing, so that the stored record can be turned back into a
    // TGeneralSubmission.
    RegisterGeneralSubmissionClass();
    // An empty MessageId marks a filing not yet sent; it goes with an empty status name in the
    // texts below, whatever Status says.
    const struct {
        QString MessageId;
        TIsdsNullableMessageStatus Status;
        QString State;
        QStringList All;
    } cases[] = {
        {"", IsdsStatusNone, "neodesláno", {"Odeslat", "do Archivu/Storage", "do Koše/Storage", "Otevřít"}},
        {"4711", IsdsStatusDelivered, "probíhá doručování",
         {"Zjistit stav", "do Archivu/Storage", "do Koše/Storage", "Otevřít"}},
        {"4712", IsdsStatusAccepted, "doručeno", {"do Archivu/Storage", "do Koše/Storage", "Otevřít"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.State.toStdString());
        const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
        filing->SetSubject(Company(QStringLiteral("Alfa")).get());
        const PureRef<TStringTreeNode> state = PureNew<TStringTreeNode>();
        // The position in this list is the index of the child node, so the order must not change:
        // the message id is at 4, its status name at 5, and at 7 a time that only the accepted
        // filing has. Empty texts keep the places of values not set.
        const QStringList texts = {QStringLiteral("Alfa"), QStringLiteral("abc123x"), QStringLiteral("Úřad"),
                                   QStringLiteral("xyz789q"), c.MessageId,
                                   c.MessageId.isEmpty() ? QString() : IsdsMessageStatusName(c.Status),
                                   QString(), c.Status == IsdsStatusAccepted ? DateTimeToText(Now()) : QString()};
        for (int i = 0; i < texts.size(); ++i)
            state->GetChild(i)->SetText(texts[i]);
        // The state is loaded straight into the submitter, so a filing looks sent or accepted
        // without any message being sent.
        filing->GetSubmitter()->LoadState(state.get());
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        filing->Save(transaction.get());
        transaction->Commit();

        const PureRef<YSubmissionItem> item = Listed(filing->GetId());
        // The filing has no title, so the placeholder appears. Its contact is "Úřad", the text at
        // index 2 above.
        EXPECT_EQ(item->GetTitle(), QStringLiteral("(podání bez nadpisu)"));
        EXPECT_EQ(item->GetContact(), QStringLiteral("Úřad"));
        EXPECT_EQ(item->GetState().Text, c.State);
        EXPECT_EQ(Describe(item->GetCommands(GroupedCommands).get()), c.All);
        EXPECT_EQ(Describe(item->GetCommands(PrimaryButtonCommands).get()), QStringList{c.All[0]});
    }
}

} // namespace
