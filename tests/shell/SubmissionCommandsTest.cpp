/*
 * Checks the commands offered by rows of the submission listing: which ones a row shows for its
 * storage and phase, how commands of several marked rows merge, and what running them writes. The
 * fixture makes a fresh database current and installs test services, so a test saves rows, turns
 * them into items with ListedItem and executes commands taken from GetCommands. An item is a
 * snapshot, so a row changed later has to be listed again. Outcomes are read from committed rows,
 * from Journal, which keeps window and sending calls in order, and from Notified, which gets one
 * entry per change notification.
 */
#include "database/TDbase.h"
#include "database/TDbaseConnection.h"
#include "database/TDbaseConnectionSetup.h"
#include "filing/editor/FilingDialogs.h"
#include "shell/listing/SubmissionCommands.h"
#include "shell/listing/TPvsSubmissionItem.h"
#include "shell/listing/TPvsSubmissionOpenCommand.h"
#include "shell/listing/TPvsSubmissionSendCommand.h"
#include "shell/listing/TSubmissionItemsCommand.h"
#include "shell/listing/TSubmissionMoveCommand.h"
#include "shell/subjects/TSubjectSelectDlg.h"
#include "shell/submission/TSubmissionDescriptionDlg.h"
#include "store/TPvsSubmission.h"
#include "store/widgets/MainWindow.h"
#include "tests/database/DbaseScriptFixture.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/store/TestChannels.h"
#include "tests/store/TestKinds.h"
#include "tests/store/TTestSubjectsManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/gui/WhenDialogShown.h"
#include "ui/commands/TContainerUserCommand.h"
#include "ui/commands/TMenuMapper.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Stands in for the shell's main window: records what it was asked to
// highlight.
class TTestMainWindow : public TPureObject, public virtual YMainWindow
{
    PURE_CLASS(TTestMainWindow, TPureObject, YMainWindow, YActivityDisplay)
public:
    void StartActivity(const QString&) override {}
    void ProcessActivityMessages(YPureObject*) override {}
    void StopActivity() override {}
    void ReloadSummary(YDbaseTransaction*) override {}
    void HighlightSubject(YImmutableSubject*) override {}
    // Notes one call as storage number and subject names, for example "3:Firma,Jiný" for the bin
    // of two companies. Separate calls make separate entries, so a test can tell one call with two
    // subjects from two calls.
    void HighlightSummaryItems(TSubmissionStorage storage, YImmutableSubjectList* subjects) override
    {
        QStringList names;
        for (int i = 0; i < subjects->GetCount(); ++i)
            names << subjects->GetItem(i)->GetName();
        Highlights << QStringLiteral("%1:%2").arg(static_cast<int>(storage)).arg(names.join(u','));
        // Overwritten by each call, so it speaks only for the latest one.
        SubjectsFrozen = subjects->IsFrozen();
    }
    bool InsertNewSubmission(YPvsSubmission*, int) override { return false; }

    QStringList Highlights;
    bool SubjectsFrozen = false;
};

// The sending step of a kind: records how it was called and moves the
// submission on as an exchange with the authority would.
class TTestKindTools : public TPureObject, public virtual YKindTools
{
    PURE_CLASS(TTestKindTools, TPureObject, YKindTools)
public:
    // The journal is borrowed from the test and written to by SendDocument, so it has to outlive
    // this object.
    explicit TTestKindTools(QStringList* journal) : FJournal(journal) {}

    // Has to be called before SendDocument, which uses the kept submission without checking it.
    void SetSubmission(YPvsSubmission* submission) override { FSubmission = PureRef<YPvsSubmission>(submission); }
    void SendDocument(bool askFlag) override
    {
        *FJournal << QStringLiteral("SendDocument(%1)").arg(askFlag ? u"true" : u"false");
        // Changes the object in memory only. When a test then finds Processing in the database, it
        // was the command that saved the submission after sending.
        FSubmission->SetPhase(TSubmissionPhase::Processing);
    }

private:
    QStringList* FJournal;
    PureRef<YPvsSubmission> FSubmission;
};

// The carried update script on a database file of its own, made the current
// connection, with the filing, channel and shell services the commands call.
class SubmissionCommandsTest : public ::testing::Test
{
protected:
    // The order matters: the database file exists before it is connected, the connection is
    // current before the services and commands that work on it are set up, and the two companies
    // are saved last.
    void SetUp() override
    {
        const QString file = FFolder.File(QStringLiteral("commands.fdb"));
        CreateSchemaDatabase(file);
        FConnection = PureNew<TDbaseConnection>();
        // Connect is expected to answer false. Otherwise the ASSERT leaves SetUp at once, and
        // GoogleTest then skips the test body, so no test runs without its connection.
        ASSERT_FALSE(FConnection->Connect(
            PureNew<TDbaseConnectionSetup>(QString(), 0, file, QStringLiteral("SYSDBA"), QString()).get()));
        Dbase()->SetConnection(FConnection.get());
        // Subscribed before the fixture saves anything. Tests still expect Notified to be empty or
        // to hold a single entry after saving several rows, so plain saves by the helpers do not
        // count, only what commands report.
        Dbase()->GetNotifier()->Subscribe(TDbaseChangeEvent(this, &SubmissionCommandsTest::DbaseChanged));
        SubjectsManagerService.Set(PureNew<TTestSubjectsManager>());
        FFiling.TaxKind->CreateResponseHook = [] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); };
        // Writes its own entry before the tools exist, so a journal shows both that tools were
        // made and that this came before SendDocument.
        FFiling.TaxKind->CreateToolsHook = [this] {
            Journal << QStringLiteral("CreateTools");
            return PureRef<YKindTools>(PureNew<TTestKindTools>(&Journal));
        };
        RegisterSubmissionShellCommands();
        // Firma and Jiný also sort in this order by name, so in the company selection dialog they
        // are rows 0 and 1.
        FFirma = SavedSubject(QStringLiteral("Firma"));
        FJiny = SavedSubject(QStringLiteral("Jiný"));
    }

    // The services are global and would outlast the test. Some hold callbacks that capture this
    // fixture, such as the one from RegisterSubmissionWindow, so they are emptied before it is
    // destroyed. The connection is closed last, after nothing refers to it as the current one.
    void TearDown() override
    {
        MainWindowService.Set(nullptr);
        SubmissionDialogService.Set({});
        SubmissionShellCommands.Set({});
        SubjectsManagerService.Set(nullptr);
        // Built from the same object and method as in SetUp, so that it names the same
        // subscription.
        Dbase()->GetNotifier()->Unsubscribe(TDbaseChangeEvent(this, &SubmissionCommandsTest::DbaseChanged));
        Dbase()->SetConnection(nullptr);
        FConnection->Disconnect();
    }

    PureRef<YSubject> SavedSubject(const QString& name)
    {
        const PureRef<YSubject> subject = PureNew<TSubject>();
        subject->SetName(name);
        // Committed in a transaction of its own, so the company is visible to the transactions
        // that later commands open.
        const PureRef<YDbaseTransactionControl> transaction = FConnection->NewTransaction();
        subject->Save(transaction.get());
        transaction->Commit();
        return subject;
    }

    // A tax-office submission saved and committed; answers its Id.
    int SavedSubmission(TSubmissionStorage storage, TSubmissionPhase phase, bool accepted = false,
                        YSubject* subject = nullptr, const QString& subtitle = QStringLiteral("Řádné"))
    {
        const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(FFiling.TaxKind.get());
        // Rows belong to Firma unless a test names another company.
        submission->SetSubject(subject ? subject : FFirma.get());
        submission->SetStorage(storage);
        submission->SetPhase(phase);
        submission->SetAccepted(accepted);
        // Every saved row starts with this note. A test that needs a row without a note has to
        // clear it by SQL.
        submission->SetDescription(QStringLiteral("Poznámka k formuláři"));
        TXmlDocument document = TXmlDocument::Create();
        // The subtitle goes into the XML as it stands, so special characters must be passed
        // already escaped: &lt;b&gt; here becomes <b> once parsed.
        document.LoadXml(QStringLiteral("<DPHDP3 period=\"2025\" subtitle=\"%1\"/>").arg(subtitle));
        submission->GetDocument()->LoadXml(document);
        const PureRef<YDbaseTransactionControl> transaction = FConnection->NewTransaction();
        submission->Save(transaction.get());
        transaction->Commit();
        return submission->GetHeader()->GetId();
    }

    // The listing item of a row, read as the listing reads it.
    PureRef<YSubmissionItem> ListedItem(int id)
    {
        const PureRef<YDbaseTransactionControl> transaction = FConnection->NewTransaction();
        const PureRef<YDbaseCommand> row = transaction->NewCommand(
            QStringLiteral("SELECT %1 FROM Submissions WHERE Id=%2").arg(TOldSubmissionHeader::GetFieldList()).arg(id));
        // Companies are read in the same transaction as the row, so both come from one state of
        // the database.
        const PureRef<YImmutableSubjectList> subjects = SubjectsManagerService.Get()->GetSubjects(transaction.get());
        const PureRef<YSubmissionItem> item = PureNew<TPvsSubmissionItem>(row.get(), subjects.get(), transaction.get());
        // The transaction ends before the item is handed out. Commands of the item therefore run
        // later in transactions of their own, on a row that may have changed in the meantime.
        transaction->Commit();
        return item;
    }

    // Sees committed data only. Called from OnNotify, it shows what others see while the command's
    // transaction is still open.
    QList<QStringList> Rows(const QString& sql) { return CommittedRows(FConnection.get(), sql); }

    // Everything a command could change: the submissions and their attachments.
    QList<QStringList> StoredSubmissions()
    {
        // Submissions and attachments end up in one list, each part in a fixed order, so two
        // snapshots are equal when none of the selected columns changed.
        return Rows(QStringLiteral("SELECT Id, SubjectId, Storage, Flow, Tag, MasterTime, Description, BaseData "
                                   "FROM Submissions ORDER BY Id")) +
               Rows(QStringLiteral("SELECT SubmissionId, Name, Content FROM Attachments ORDER BY SubmissionId, Name"));
    }

    QString StorageOf(int id)
    {
        // Answers the number as text: "1" for work in progress, "2" for the archive, "3" for the
        // bin. The row must exist, since the first one is taken without a check.
        return Rows(QStringLiteral("SELECT Storage FROM Submissions WHERE Id=%1").arg(id))[0][0];
    }

    // Statements that the program itself never runs (test triggers).
    void RunStatements(const QStringList& statements)
    {
        // The statements of one call share a transaction and are committed together. A test that
        // needs one to be committed before the next makes two calls.
        const PureRef<YDbaseTransactionControl> transaction = FConnection->NewTransaction();
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
        for (const QString& statement : statements) {
            command->SetSqlChecked(TDbaseCommandKind::Unmonitored, statement, true);
            command->Execute();
        }
        transaction->Commit();
    }

    // Registers a submission window that answers result and records what it
    // was shown; change, when set, edits the submission as a user would.
    void RegisterSubmissionWindow(int result, std::function<void(YPvsSubmission*)> change = {})
    {
        // Result and change are captured by value, because the callback runs long after this
        // method has returned. The change is applied before the result is answered, so the command
        // decides about a submission that is already edited.
        SubmissionDialogService.Set([this, result, change](YPvsSubmission* submission, std::uint8_t flags) {
            Journal << QStringLiteral("ShowSubmissionDialog(%1, %2)")
                           .arg(submission->AsObject<TPvsSubmission>()->GetHeader()->GetId())
                           .arg(flags);
            if (change)
                change(submission);
            return result;
        });
    }

    void DbaseChanged(YPureObject*, YDbaseTransaction* transaction)
    {
        // The pointer is kept for counting only; the transaction may be gone by the time a test
        // looks.
        Notified << transaction;
        // Runs inside the notification, while the command's transaction is still open, so a
        // handler can query that transaction.
        if (OnNotify)
            OnNotify(transaction);
    }

    TTestFilingServices FFiling;
    TTestChannelServices FChannels;
    PureRef<YSubject> FFirma;
    PureRef<YSubject> FJiny;
    // Shared by the submission window, the creation of tools and the sending, so one list proves
    // the order across them.
    QStringList Journal;
    QList<YDbaseTransaction*> Notified;
    std::function<void(YDbaseTransaction*)> OnNotify;

private:
    // Declared before the connection, so it is destroyed after it: the folder with the database
    // file goes only when the connection has been released.
    TestFolder FFolder;
    PureRef<YDbaseConnection> FConnection;
};

// "Caption/Group" per command; a submenu as "Caption[Hint: sub, sub ...]".
QStringList Describe(YImmutableUserCommandList* commands)
{
    QStringList texts;
    for (int i = 0; i < commands->GetCount(); ++i) {
        const PureRef<YUserCommand> command = commands->GetItem(i);
        QString text = command->GetCaption();
        if (!command->GetGroup().isEmpty())
            text += u'/' + command->GetGroup();
        // Submenus are described by the same function, which gives texts such as "Možnosti[Další
        // možnosti formuláře: do Archivu, do Koše]".
        const PureRef<YImmutableUserCommandList> subCommands = command->GetSubCommands();
        if (subCommands->HasItems())
            text += QStringLiteral("[%1: %2]")
                        .arg(command->GetHint(), Describe(subCommands.get()).join(QStringLiteral(", ")));
        // Besides building texts, each described command is checked on the way: it must be
        // enabled, and it must be hidden exactly when it is "Změnit firmu". Tests that compare the
        // texts get these two checks as well.
        EXPECT_TRUE(command->GetEnabled()) << text.toStdString();
        EXPECT_EQ(command->GetHidden(), command->GetCaption() == QStringLiteral("Změnit firmu")) << text.toStdString();
        texts << text;
    }
    return texts;
}

// Answers the first command with that caption, looking at the top level only, not into submenus.
// When there is none, the test is marked as failed and null is returned.
PureRef<YUserCommand> CommandByCaption(YImmutableUserCommandList* commands, const QString& caption)
{
    for (int i = 0; i < commands->GetCount(); ++i)
        if (commands->GetItem(i)->GetCaption() == caption)
            return commands->GetItem(i);
    ADD_FAILURE() << "no command " << caption.toStdString();
    return nullptr;
}

TEST_F(SubmissionCommandsTest, CommandsOfferedByStorageAndState)
{
    using S = TSubmissionStorage;
    using P = TSubmissionPhase;
    // The hint of the submenu depends on the storage: work in progress speaks of further options,
    // the archive and the bin just of options.
    const QString options = QStringLiteral("Možnosti[Další možnosti formuláře: ");
    const QString archivedOptions = QStringLiteral("Možnosti[Možnosti formuláře: ");
    // Kind0 to Kind5 are the expected answers for the default action, primary button, options
    // menu, context menu and grouped list. The grouped list has the context menu's commands in the
    // same order, but with their groups. For work in progress the options menu leaves out what the
    // primary button already does: with "Odeslat" on the button, the submenu starts at "do
    // Archivu".
    const struct {
        S Storage;
        P Phase;
        bool Accepted;
        QStringList Kind0, Kind2, Kind3, Kind4, Kind5;
    } cases[] = {
        {S::WorkInProgress, P::ReadyToSend, false,
         {"Otevřít"},
         {"Odeslat"},
         {options + "do Archivu, do Koše, Poznámka, Změnit firmu, Otevřít]"},
         {"Odeslat", "do Archivu", "do Koše", "Poznámka", "Změnit firmu", "Otevřít"},
         {"Odeslat/Send", "do Archivu/Move", "do Koše/Move", "Poznámka/Description", "Změnit firmu/ChangeSubject",
          "Otevřít/Open"}},
        // Finished and accepted: the primary button already archives.
        {S::WorkInProgress, P::Finished, true,
         {"Otevřít"},
         {"do Archivu"},
         {options + "do Koše, Poznámka, Změnit firmu, Otevřít]"},
         {"do Archivu", "do Koše", "Poznámka", "Změnit firmu", "Otevřít"},
         {"do Archivu/Move", "do Koše/Move", "Poznámka/Description", "Změnit firmu/ChangeSubject", "Otevřít/Open"}},
        {S::WorkInProgress, P::Processing, false,
         {"Otevřít"},
         {"Zjistit stav"},
         {options + "do Archivu, do Koše, Poznámka, Změnit firmu, Otevřít]"},
         {"Zjistit stav", "do Archivu", "do Koše", "Poznámka", "Změnit firmu", "Otevřít"},
         {"Zjistit stav/Send", "do Archivu/Move", "do Koše/Move", "Poznámka/Description", "Změnit firmu/ChangeSubject",
          "Otevřít/Open"}},
        // Only work in progress sends or asks for the state.
        {S::Archive, P::Processing, false,
         {"Otevřít"},
         {"do Archivu"},
         {archivedOptions + "do Rozpracovaných, do Koše, Poznámka, Změnit firmu, Otevřít]"},
         {"do Rozpracovaných", "do Koše", "Poznámka", "Změnit firmu", "Otevřít"},
         {"do Rozpracovaných/Move", "do Koše/Move", "Poznámka/Description", "Změnit firmu/ChangeSubject",
          "Otevřít/Open"}},
        {S::Bin, P::ReadyToSend, false,
         {"Otevřít"},
         {"do Archivu"},
         {archivedOptions + "do Archivu, do Rozpracovaných, Smazat navždy, Poznámka, Změnit firmu, Otevřít]"},
         {"do Archivu", "do Rozpracovaných", "Smazat navždy", "Poznámka", "Změnit firmu", "Otevřít"},
         {"do Archivu/Move", "do Rozpracovaných/Move", "Smazat navždy/Move", "Poznámka/Description",
          "Změnit firmu/ChangeSubject", "Otevřít/Open"}},
    };
    for (const auto& c : cases) {
        // Each case saves a row of its own and lists it, so the commands are derived from the
        // stored state and not from an object prepared in memory.
        const PureRef<YSubmissionItem> item = ListedItem(SavedSubmission(c.Storage, c.Phase, c.Accepted));
        SCOPED_TRACE(PureFormat(QStringLiteral("storage %d, phase %s"), static_cast<int>(c.Storage),
                                SubmissionPhaseName(c.Phase))
                         .toStdString());
        EXPECT_EQ(Describe(item->GetCommands(DefaultActionCommands).get()), c.Kind0);
        EXPECT_EQ(Describe(item->GetCommands(PrimaryButtonCommands).get()), c.Kind2);
        EXPECT_EQ(Describe(item->GetCommands(OptionsMenuCommands).get()), c.Kind3);
        EXPECT_EQ(Describe(item->GetCommands(ContextMenuCommands).get()), c.Kind4);
        EXPECT_EQ(Describe(item->GetCommands(GroupedCommands).get()), c.Kind5);
        // Selector values without commands of their own get the shared empty list instead of null,
        // so callers can walk the answer without a check.
        for (const std::uint8_t other : {1, 6})
            EXPECT_EQ(item->GetCommands(other), EmptyUserCommandList());
        EXPECT_TRUE(item->GetCommands(GroupedCommands)->IsFrozen());
    }
}

TEST_F(SubmissionCommandsTest, TextsOfTheCommands)
{
    const PureRef<YSubmissionItem> ready = ListedItem(SavedSubmission(TSubmissionStorage::WorkInProgress,
                                                                      TSubmissionPhase::ReadyToSend));
    // These hints speak of one form. For several marked rows the same commands use a plural hint,
    // which the merging tests cover.
    const PureRef<YImmutableUserCommandList> commands = ready->GetCommands(ContextMenuCommands);
    EXPECT_EQ(CommandByCaption(commands.get(), QStringLiteral("Odeslat"))->GetHint(),
              QStringLiteral("Odeslat formulář úřadu"));
    EXPECT_EQ(CommandByCaption(commands.get(), QStringLiteral("Otevřít"))->GetHint(),
              QStringLiteral("Otevřít formulář"));
    EXPECT_EQ(CommandByCaption(commands.get(), QStringLiteral("do Koše"))->GetHint(),
              QStringLiteral("Přesunout formulář do koše"));
    EXPECT_EQ(CommandByCaption(commands.get(), QStringLiteral("do Archivu"))->GetHint(),
              QStringLiteral("Přesunout formulář do archivu"));

    // The primary button keeps its place but changes its meaning: in Processing its hint speaks of
    // asking the office for the state, not of sending.
    const PureRef<YSubmissionItem> processing =
        ListedItem(SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::Processing));
    EXPECT_EQ(processing->GetCommands(PrimaryButtonCommands)->GetFirstItem()->GetHint(),
              QStringLiteral("Zjistit stav zpracování formuláře na úřadu"));
    const PureRef<YSubmissionItem> archived =
        ListedItem(SavedSubmission(TSubmissionStorage::Archive, TSubmissionPhase::ReadyToSend));
    EXPECT_EQ(CommandByCaption(archived->GetCommands(ContextMenuCommands).get(), QStringLiteral("do Rozpracovaných"))
                  ->GetHint(),
              QStringLiteral("Přesunout formulář do rozpracovaných"));
}

TEST_F(SubmissionCommandsTest, ItemShowsTheRow)
{
    const int id = SavedSubmission(TSubmissionStorage::Archive, TSubmissionPhase::Finished, true, FJiny.get());
    const PureRef<YSubmissionItem> item = ListedItem(id);
    EXPECT_EQ(item->GetId(), id);
    EXPECT_TRUE(item->GetSubject()->SameAs(FJiny.get(), true));
    EXPECT_EQ(item->GetFlow(), TSubmissionFlow::Outgoing);
    // The title joins the kind's own title and the subtitle of the form with a dash. With an empty
    // subtitle the dash has to go too, as the second row shows.
    EXPECT_EQ(item->GetTitle(), QStringLiteral("Title of DPH - Řádné"));
    EXPECT_EQ(item->GetContact(), QStringLiteral("Finanční úřad"));
    EXPECT_EQ(item->GetDescription(), QStringLiteral("Poznámka k formuláři"));
    // The text follows from two stored values together, the phase Finished and the accepted flag.
    EXPECT_EQ(item->GetState().Text, QStringLiteral("doručeno a přijato"));
    EXPECT_EQ(item->GetState().StateClass, TSubmissionStateClass::Accepted);

    const PureRef<YSubmissionItem> untitled =
        ListedItem(SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend, false, nullptr,
                                   QString()));
    EXPECT_EQ(untitled->GetTitle(), QStringLiteral("Title of DPH"));
}

TEST_F(SubmissionCommandsTest, MarkedSubmissionsMoveToTheBinInOneTransaction)
{
    // Chosen to differ in storage, phase and company: storages 1, 2 and 1, with the middle row
    // under Jiný. The rows are saved one after another, so ordering by Id gives the same sequence.
    const QList<int> ids = {SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend),
                            SavedSubmission(TSubmissionStorage::Archive, TSubmissionPhase::Finished, true, FJiny.get()),
                            SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::Processing)};
    // Saved but not marked; it shows at the end that the move touches only the marked rows.
    const int untouched = SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend);
    const PureRef<TSubmissionItemList> marked = PureNew<TSubmissionItemList>();
    for (const int id : ids)
        marked->Add(ListedItem(id).get());
    const PureRef<TTestMainWindow> window = PureNew<TTestMainWindow>();
    MainWindowService.Set(window);

    // Work in progress offers moves to the archive and the bin, the archived row offers work in
    // progress and the bin, so the bin is what they have in common.
    const PureRef<YImmutableUserCommandList> commands = marked->GetCommands(GroupedCommands);
    // Of the moves only the one to the bin is offered by all three; commands
    // that act on one item fall out.
    EXPECT_EQ(Describe(commands.get()),
              (QStringList{"do Koše/Move", "Poznámka/Description", "Změnit firmu/ChangeSubject"}));
    const PureRef<YUserCommand> bin = commands->GetFirstItem();
    EXPECT_EQ(bin->GetHint(), QStringLiteral("Přesunout označené formuláře do koše"));

    // The subscribers see all three moved inside the command's transaction,
    // before anybody else can.
    QList<QStringList> seenInside;
    // Read through another transaction at the same moment. It must still give the old storages 1,
    // 2, 1, which proves that notification comes before the commit.
    QList<QStringList> seenOutside;
    // Captures local variables by reference, so it is good only while this test body runs.
    OnNotify = [&](YDbaseTransaction* transaction) {
        const QString sql = QStringLiteral("SELECT Storage FROM Submissions WHERE Id IN (%1, %2, %3) ORDER BY Id")
                                .arg(ids[0])
                                .arg(ids[1])
                                .arg(ids[2]);
        seenInside = QueryRows(transaction, sql);
        seenOutside = Rows(sql);
    };
    bin->Execute();
    // One notification for three rows: the command moves them together and reports once, not once
    // per row.
    EXPECT_EQ(Notified.size(), 1);
    EXPECT_EQ(seenInside, (QList<QStringList>{{"3"}, {"3"}, {"3"}}));
    EXPECT_EQ(seenOutside, (QList<QStringList>{{"1"}, {"2"}, {"1"}}));
    for (const int id : ids)
        EXPECT_EQ(StorageOf(id), QStringLiteral("3"));
    EXPECT_EQ(StorageOf(untouched), QStringLiteral("1"));
    // Only the storage moved: the phase stays in BaseData.
    EXPECT_EQ(Rows(QStringLiteral("SELECT BaseData FROM Submissions WHERE Id=%1").arg(ids[2]))[0][0],
              QStringLiteral("DPH|Řádné|Finanční úřad|Processing|no|"));
    // Each subject's bin lights up once, in item order.
    EXPECT_EQ(window->Highlights, QStringList{QStringLiteral("3:Firma,Jiný")});
    EXPECT_TRUE(window->SubjectsFrozen);
}

TEST_F(SubmissionCommandsTest, MoveCommandsMergeOnlyWithTheSameTarget)
{
    const int first = SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend);
    const int second = SavedSubmission(TSubmissionStorage::Bin, TSubmissionPhase::ReadyToSend);
    const PureRef<YSubmissionItem> firstItem = ListedItem(first);
    const PureRef<YSubmissionItem> secondItem = ListedItem(second);
    const PureRef<TSubmissionMoveCommand> toArchive =
        TSubmissionMoveCommand::Create(firstItem.get(), TSubmissionStorage::Archive, QStringLiteral("Move"));
    // Its row is already in the bin. This command is never executed here and serves only as a
    // partner with another target.
    const PureRef<TSubmissionMoveCommand> toBin =
        TSubmissionMoveCommand::Create(secondItem.get(), TSubmissionStorage::Bin, QStringLiteral("Move"));
    const PureRef<TSubmissionMoveCommand> alsoToArchive =
        TSubmissionMoveCommand::Create(secondItem.get(), TSubmissionStorage::Archive, QStringLiteral("Other"));

    EXPECT_FALSE(toArchive->Merge(toBin.get()));
    EXPECT_FALSE(toArchive->Merge(nullptr));
    // Same caption and group as a real move to the archive, but another class: looking alike is
    // not enough to merge.
    EXPECT_FALSE(toArchive->Merge(PureNew<TCustomUserCommand>(QStringLiteral("do Archivu"), QString(),
                                                              QStringLiteral("Move"), true, false)
                                      .get()));
    // The partner has the group "Other", and the result keeps "Move", so caption and group come
    // from the command on which Merge is called. The hint turns to the plural because there are
    // now two items.
    const PureRef<YUserCommand> merged = toArchive->Merge(alsoToArchive.get());
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->GetCaption(), QStringLiteral("do Archivu"));
    EXPECT_EQ(merged->GetGroup(), QStringLiteral("Move"));
    EXPECT_EQ(merged->GetHint(), QStringLiteral("Přesunout označené formuláře do archivu"));
    // The partners keep their own items.
    EXPECT_EQ(toArchive->GetHint(), QStringLiteral("Přesunout formulář do archivu"));

    // The rows come from different storages, 1 and 3, and both must end in 2, with a single
    // notification for the pair.
    merged->Execute();
    EXPECT_EQ(StorageOf(first), QStringLiteral("2"));
    EXPECT_EQ(StorageOf(second), QStringLiteral("2"));
    // Without a main window nothing is highlighted and nothing fails.
    EXPECT_EQ(Notified.size(), 1);
}

TEST_F(SubmissionCommandsTest, FailedMoveCommitsNothing)
{
    const int first = SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend);
    const int refused = SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend);
    // Two separate calls, so the exception is already committed when the trigger that names it is
    // created.
    RunStatements({QStringLiteral("CREATE EXCEPTION TEST_REFUSED 'Moving refused'")});
    // Refuses updates of one row only, and that row is marked second. A move that committed row by
    // row would leave the first row in the bin and be caught by the comparison below.
    RunStatements({QStringLiteral("CREATE TRIGGER TEST_REFUSE_MOVE FOR SUBMISSIONS BEFORE UPDATE AS BEGIN "
                               "IF (NEW.ID = %1) THEN EXCEPTION TEST_REFUSED; END")
                    .arg(refused)});
    const PureRef<TSubmissionItemList> marked = PureNew<TSubmissionItemList>();
    marked->Add(ListedItem(first).get());
    marked->Add(ListedItem(refused).get());
    const PureRef<TTestMainWindow> window = PureNew<TTestMainWindow>();
    MainWindowService.Set(window);
    const QList<QStringList> before = StoredSubmissions();

    const PureRef<YUserCommand> bin =
        CommandByCaption(marked->GetCommands(GroupedCommands).get(), QStringLiteral("do Koše"));
    // The error has to reach the caller. Neither subscribers nor the main window may hear of a
    // move that did not happen, so both records must stay empty.
    EXPECT_ANY_THROW(bin->Execute());
    EXPECT_EQ(StoredSubmissions(), before);
    EXPECT_TRUE(Notified.isEmpty());
    EXPECT_TRUE(window->Highlights.isEmpty());
}

TEST_F(SubmissionCommandsTest, SubmissionWindowResultDecidesWhatIsSaved)
{
    // In the expected journal %1 stands for the Id of the row, which is known only once the case
    // has saved it.
    const struct {
        int Result;
        QStringList Journal;
        bool Saved;
        QString Phase;
    } cases[] = {
        {mrCancel, {"ShowSubmissionDialog(%1, 12)"}, false, "ReadyToSend"},
        {mrOk, {"ShowSubmissionDialog(%1, 12)"}, false, "ReadyToSend"},
        {SubmissionDialogKeep, {"ShowSubmissionDialog(%1, 12)"}, true, "ReadyToSend"},
        {SubmissionDialogSend,
         {"ShowSubmissionDialog(%1, 12)", "CreateTools", "SendDocument(false)"},
         true,
         "Processing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Result);
        const int id = SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend);
        const QList<QStringList> before = StoredSubmissions();
        // The cases share one fixture, so what the previous one recorded is dropped first.
        Journal.clear();
        Notified.clear();
        // The user edits the note and the form in the window.
        RegisterSubmissionWindow(c.Result, [](YPvsSubmission* submission) {
            submission->SetDescription(QStringLiteral("Upraveno"));
            TXmlDocument document = TXmlDocument::Create();
            document.LoadXml(QStringLiteral("<DPHDP3 period=\"2025\" subtitle=\"Opravné\"/>"));
            submission->GetDocument()->LoadXml(document);
        });

        ListedItem(id)->GetCommands(DefaultActionCommands)->GetFirstItem()->Execute();

        QStringList journal;
        // Only lines with a placeholder get the Id, because QString::arg prints a warning when
        // there is nothing to replace.
        for (const QString& line : c.Journal)
            journal << (line.contains(u'%') ? line.arg(id) : line);
        EXPECT_EQ(Journal, journal);
        if (!c.Saved) {
            EXPECT_EQ(StoredSubmissions(), before);
            EXPECT_TRUE(Notified.isEmpty());
            continue;
        }
        EXPECT_EQ(Notified.size(), 1);
        // BaseData must carry "Opravné", which was changed only inside the form's XML, so it is
        // derived again from the document on saving. The phase is Processing only after the
        // sending result, where the tools have set it.
        EXPECT_EQ(Rows(QStringLiteral("SELECT Description, BaseData FROM Submissions WHERE Id=%1").arg(id)),
                  (QList<QStringList>{
                      {"Upraveno", QStringLiteral("DPH|Opravné|Finanční úřad|%1|no|").arg(c.Phase)}}));
        EXPECT_TRUE(Rows(QStringLiteral("SELECT Content FROM Attachments WHERE SubmissionId=%1 AND Name='Document'")
                             .arg(id))[0][0]
                        .contains(QStringLiteral("Opravné")));
    }
}

TEST_F(SubmissionCommandsTest, OpenFromTheMenuTellsAboutTheDoubleClickFirst)
{
    const int id = SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend);
    RegisterSubmissionWindow(mrCancel);
    // Queued before the command runs. The timer fires once the modal message spins the event loop,
    // and closes it; without that Execute would not return.
    QTimer::singleShot(0, [this] {
        Journal << MessageDialog().Texts(TMessageDialogText::Message);
        EXPECT_EQ(MessageDialog().Kind(), TMessageDialogKind::Information);
        MessageDialog().done(mrOk);
    });

    CommandByCaption(ListedItem(id)->GetCommands(ContextMenuCommands).get(), QStringLiteral("Otevřít"))->Execute();

    // Position matters: the message is entry 0 and the window entry 1, so the advice was shown and
    // closed before the form opened.
    ASSERT_EQ(Journal.size(), 2);
    EXPECT_TRUE(
        Journal[0].contains(QStringLiteral("Formulář můžete snadněji otevřít dvojitým kliknutím na jeho řádek.")))
        << Journal[0].toStdString();
    EXPECT_EQ(Journal[1], QStringLiteral("ShowSubmissionDialog(%1, 12)").arg(id));
}

TEST_F(SubmissionCommandsTest, SendAsksHowToSendAndSaves)
{
    const int id = SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend);
    const PureRef<YSubmissionItem> item = ListedItem(id);

    item->GetCommands(PrimaryButtonCommands)->GetFirstItem()->Execute();

    // The button passes true, so the user is asked how to send; after the submission window the
    // same step gets false. No window entry appears, since sending from the listing does not open
    // the form.
    EXPECT_EQ(Journal, (QStringList{"CreateTools", "SendDocument(true)"}));
    EXPECT_EQ(Notified.size(), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT BaseData FROM Submissions WHERE Id=%1").arg(id))[0][0],
              QStringLiteral("DPH|Řádné|Finanční úřad|Processing|no|"));
    // Listed afresh, the row now asks for the state.
    EXPECT_EQ(ListedItem(id)->GetCommands(PrimaryButtonCommands)->GetFirstItem()->GetCaption(),
              QStringLiteral("Zjistit stav"));
}

TEST_F(SubmissionCommandsTest, RowOfAnUnknownKindIsListedButNotOpened)
{
    const int id = SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend);
    const PureRef<YSubmissionItem> item = ListedItem(id);
    // BaseData holds fields separated by |, here kind, subtitle, office, phase and the accepted
    // flag. Only the kind is replaced, and the item above was listed before that.
    RunStatements({QStringLiteral("UPDATE Submissions SET BaseData='XYZ|Řádné|Finanční úřad|ReadyToSend|no|' WHERE Id=%1").arg(id)});
    // This answer would save the submission if the window were opened. An empty journal and
    // unchanged rows therefore prove that opening stopped earlier.
    RegisterSubmissionWindow(SubmissionDialogKeep);
    const QList<QStringList> before = StoredSubmissions();

    // Commands of a row listed before the kind went away find out on running.
    EXPECT_THROW(item->GetCommands(DefaultActionCommands)->GetFirstItem()->Execute(), EDocumentError);
    EXPECT_THROW(item->GetCommands(ContextMenuCommands)->GetFirstItem()->Execute(), EDocumentError);
    EXPECT_TRUE(Journal.isEmpty());
    EXPECT_EQ(StoredSubmissions(), before);

    // Listed again, the row still shows, under its subtitle.
    const TLogCapture log(DbaseLog(), TPureLogLevel::Warning);
    const PureRef<YSubmissionItem> relisted = ListedItem(id);
    EXPECT_EQ(relisted->GetTitle(), QStringLiteral("Řádné"));
    // The title is asked for twice on purpose: the log below must still hold a single warning for
    // this listing.
    EXPECT_EQ(relisted->GetTitle(), QStringLiteral("Řádné"));
    EXPECT_EQ(log.Lines(), QStringList{PureFormat(QStringLiteral("Submission %d is listed without its kind: "
                                                                 "Unknown kind identifier \"XYZ\"."),
                                                  id)});

    // It offers neither opening nor sending; Enter says why in Czech, the
    // kind list's own text under the details.
    const QString options = QStringLiteral("Možnosti[Další možnosti formuláře: ");
    // With sending gone, the primary button falls back to the archive, and the options menu leaves
    // that move out, as it does for a known kind.
    EXPECT_EQ(Describe(relisted->GetCommands(PrimaryButtonCommands).get()), QStringList{"do Archivu"});
    EXPECT_EQ(Describe(relisted->GetCommands(OptionsMenuCommands).get()),
              QStringList{options + "do Koše, Poznámka, Změnit firmu]"});
    EXPECT_EQ(Describe(relisted->GetCommands(ContextMenuCommands).get()),
              (QStringList{"do Archivu", "do Koše", "Poznámka", "Změnit firmu"}));
    // Caught by hand instead of EXPECT_THROW, because both texts of the error are examined. The
    // default action still exists for such a row, and running it is how the user learns the
    // reason.
    try {
        relisted->GetCommands(DefaultActionCommands)->GetFirstItem()->Execute();
        ADD_FAILURE() << "the unknown kind was not reported";
    } catch (const EDocumentError& error) {
        EXPECT_EQ(error.FriendlyText(), QStringLiteral("Formulář je druhu, který tato verze programu nezná. "
                                                       "Nelze jej otevřít ani odeslat."));
        EXPECT_EQ(error.Details(), QStringLiteral("Unknown kind identifier \"XYZ\"."));
    }
    EXPECT_TRUE(Journal.isEmpty());
    EXPECT_EQ(StoredSubmissions(), before);

    // Its state lists too, without the office that only the kind could tell.
    RunStatements({QStringLiteral("UPDATE Submissions SET BaseData='XYZ|Řádné|Finanční úřad|Finished|yes||MSG-1' "
                                  "WHERE Id=%1").arg(id)});
    EXPECT_EQ(ListedItem(id)->GetState().Text, QStringLiteral("doručeno a přijato"));
}

TEST_F(SubmissionCommandsTest, RowWithAnUnreadablePhaseIsListedWithoutStateOrSend)
{
    const int id = SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend);
    // "Sending" is not a name of a phase, while the kind is valid, so only the state is lost and
    // the row keeps its other commands.
    RunStatements({QStringLiteral("UPDATE Submissions SET BaseData='DPH|Řádné|Finanční úřad|Sending|no|' "
                                  "WHERE Id=%1").arg(id)});

    const TLogCapture log(DbaseLog(), TPureLogLevel::Warning);
    const PureRef<YSubmissionItem> item = ListedItem(id);
    EXPECT_EQ(item->GetState().Text, QString());
    EXPECT_EQ(item->GetCommands(PrimaryButtonCommands)->GetFirstItem()->GetCaption(), QStringLiteral("do Archivu"));
    const PureRef<YImmutableUserCommandList> all = item->GetCommands(ContextMenuCommands);
    // The whole menu is searched, since sending must be missing everywhere and not just on the
    // primary button.
    for (int i = 0; i < all->GetCount(); ++i)
        EXPECT_NE(all->GetItem(i)->GetCaption(), QStringLiteral("Odeslat"));
    EXPECT_EQ(log.Lines(), QStringList{PureFormat(QStringLiteral("Submission %d is listed without its state: "
                                                                 "Unknow string identifier \"Sending\" for "
                                                                 "TSubmissionPhase."),
                                                  id)});
}

// The marked rows' items, listed afresh.
PureRef<TSubmissionItemList> MarkedItems(const std::function<PureRef<YSubmissionItem>(int)>& listed,
                                         const QList<int>& ids)
{
    // The reader is passed in as a function, because this helper stands outside the fixture and
    // cannot call its protected ListedItem. An Id given twice produces two separate items.
    const PureRef<TSubmissionItemList> marked = PureNew<TSubmissionItemList>();
    for (const int id : ids)
        marked->Add(listed(id).get());
    return marked;
}

// Works only for commands built on TSubmissionItemsCommand. The Ids keep the order of the items,
// so the result also tells in which order commands were merged.
QList<int> IdsOf(YUserCommand* command)
{
    QList<int> ids;
    const PureRef<YImmutableSubmissionItemList>& items = command->AsObject<TSubmissionItemsCommand>()->GetItems();
    for (int i = 0; i < items->GetCount(); ++i)
        ids << items->GetItem(i)->GetId();
    return ids;
}

TEST_F(SubmissionCommandsTest, ShellCommandsTellWhatTheyDoToOneOrMoreRows)
{
    const int noted = SavedSubmission(TSubmissionStorage::Bin, TSubmissionPhase::ReadyToSend);
    const int plain = SavedSubmission(TSubmissionStorage::Bin, TSubmissionPhase::ReadyToSend);
    // Cleared by SQL before anything is listed, because an item keeps the note it was read with.
    RunStatements({QStringLiteral("UPDATE Submissions SET Description='' WHERE Id=%1").arg(plain)});
    const auto listed = [this](int id) { return ListedItem(id); };
    // Adding is offered only when none of the rows has a note; a single noted row among them turns
    // the hint to changing. The row without a note is listed twice to stand for two such rows.
    const struct {
        QList<int> Ids;
        QString NoteHint;
        QString DeleteHint;
    } cases[] = {
        {{plain}, "Přidat poznámku k formuláři", "Trvale smazat formulář"},
        {{noted}, "Změnit poznámku u formuláře", "Trvale smazat formulář"},
        {{plain, plain}, "Přidat poznámku k označeným formulářům", "Trvale smazat označené formuláře"},
        {{plain, noted}, "Změnit poznámku u označených formulářů", "Trvale smazat označené formuláře"},
    };
    for (const auto& c : cases) {
        const PureRef<YImmutableUserCommandList> commands = MarkedItems(listed, c.Ids)->GetCommands(GroupedCommands);
        EXPECT_EQ(CommandByCaption(commands.get(), QStringLiteral("Poznámka"))->GetHint(), c.NoteHint);
        EXPECT_EQ(CommandByCaption(commands.get(), QStringLiteral("Smazat navždy"))->GetHint(), c.DeleteHint);
        const PureRef<YUserCommand> change = CommandByCaption(commands.get(), QStringLiteral("Změnit firmu"));
        // Unlike the note and the deletion, this hint is the same for one row and for several.
        EXPECT_EQ(change->GetHint(), QStringLiteral("Změnit firmu pod kterou je formulář archivován"));
        EXPECT_TRUE(change->GetHidden());
    }
}

TEST_F(SubmissionCommandsTest, ShellCommandsMergeOnlyWithTheirOwnClass)
{
    const int first = SavedSubmission(TSubmissionStorage::Bin, TSubmissionPhase::ReadyToSend);
    const int second = SavedSubmission(TSubmissionStorage::Bin, TSubmissionPhase::ReadyToSend);
    const PureRef<YSubmissionItem> firstItem = ListedItem(first);
    const PureRef<YSubmissionItem> secondItem = ListedItem(second);
    const TSubmissionShellCommands& shell = SubmissionShellCommands.Get();
    // The creators come from the registry filled by RegisterSubmissionShellCommands in SetUp, so
    // the test gets the same commands as the listing.
    const QList<TSubmissionShellCommands::TCreate> creators = {shell.ChangeSubject, shell.Description, shell.Delete};
    for (int i = 0; i < creators.size(); ++i) {
        const PureRef<YUserCommand> own = creators[i](firstItem.get(), QStringLiteral("Mine"));
        const PureRef<YUserCommand> partner = creators[i](secondItem.get(), QStringLiteral("Other"));
        // Takes the next creator in a circle: for i = 2, the deletion, the index (2 + 1) % 3 = 0
        // gives the change of company. It shares the group "Mine" with own, so the refusal can
        // only come from the class.
        const PureRef<YUserCommand> foreign = creators[(i + 1) % creators.size()](secondItem.get(), QStringLiteral("Mine"));
        SCOPED_TRACE(own->GetCaption().toStdString());
        EXPECT_FALSE(own->Merge(foreign.get()));
        EXPECT_FALSE(own->Merge(nullptr));
        const PureRef<YUserCommand> merged = own->Merge(partner.get());
        ASSERT_TRUE(merged);
        EXPECT_EQ(merged->GetCaption(), own->GetCaption());
        EXPECT_EQ(merged->GetGroup(), QStringLiteral("Mine"));
        EXPECT_EQ(merged->GetHidden(), own->GetHidden());
        // Own items come first and the partner's follow. Merging makes a new command, since own
        // must still hold just its first item afterwards.
        EXPECT_EQ(IdsOf(merged.get()), (QList<int>{first, second}));
        EXPECT_EQ(IdsOf(own.get()), QList<int>{first}) << "the partners keep their own items";
    }
}

TEST_F(SubmissionCommandsTest, ChangeOfCompanyIsOfferedOnlyWhileCtrlIsHeld)
{
    const PureRef<YSubmissionItem> item =
        ListedItem(SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend));
    QWidget owner;
    TMenuMapper mapper(&owner);
    QMenu menu(&owner);
    // Leaves out separators, so the comparison covers just the commands and their order.
    const auto captions = [&menu] {
        QStringList texts;
        for (QAction* action : menu.actions())
            if (!action->isSeparator())
                texts << action->text();
        return texts;
    };
    const QStringList plain = {"Odeslat", "do Archivu", "do Koše", "Poznámka", "Otevřít"};

    mapper.MapCommands(&menu, item->GetCommands(ContextMenuCommands).get());
    EXPECT_EQ(captions(), plain);
    // Sent to owner, the widget the mapper was created on, so this is where the held key has to be
    // noticed.
    QTest::keyPress(&owner, Qt::Key_Control, Qt::ControlModifier);
    mapper.MapCommands(&menu, item->GetCommands(ContextMenuCommands).get());
    // Released before the check: what counts is the key at the moment of mapping, and the filled
    // menu still shows the hidden command afterwards.
    QTest::keyRelease(&owner, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(captions(), (QStringList{"Odeslat", "do Archivu", "do Koše", "Poznámka", "Změnit firmu", "Otevřít"}));
    // Mapping again replaces the earlier actions, so "Změnit firmu" disappears once the key is up.
    mapper.MapCommands(&menu, item->GetCommands(ContextMenuCommands).get());
    EXPECT_EQ(captions(), plain);
}

TEST_F(SubmissionCommandsTest, ChangeOfCompanyFilesTheMarkedRowsUnderTheChosenOne)
{
    // Both rows belong to Firma but lie in different storages, since changing the company does not
    // depend on where a form is kept.
    const QList<int> ids = {SavedSubmission(TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend),
                            SavedSubmission(TSubmissionStorage::Archive, TSubmissionPhase::Finished, true)};
    const int untouched = SavedSubmission(TSubmissionStorage::Archive, TSubmissionPhase::ReadyToSend);
    const PureRef<YUserCommand> change =
        CommandByCaption(MarkedItems([this](int id) { return ListedItem(id); }, ids)->GetCommands(GroupedCommands).get(),
                         QStringLiteral("Změnit firmu"));
    const QList<QStringList> before = StoredSubmissions();

    // Closing the dialog without a choice must write and report nothing. The same command object
    // is then executed again, so it has to stay usable after a cancelled run.
    WhenWindowShown<TSubjectSelectDlg>([](TSubjectSelectDlg& dialog) { dialog.close(); });
    change->Execute();
    EXPECT_EQ(StoredSubmissions(), before) << "no company chosen, nothing changes";
    EXPECT_TRUE(Notified.isEmpty());

    // The companies are listed by name: "Jiný" is the second.
    WhenWindowShown<TSubjectSelectDlg>([](TSubjectSelectDlg& dialog) {
        dialog.findChild<QListWidget*>(QStringLiteral("Listing"))->setCurrentRow(1);
        dialog.Accept();
    });
    change->Execute();
    const QString jiny = QString::number(FJiny->GetId());
    EXPECT_EQ(Rows(QStringLiteral("SELECT SubjectId FROM Submissions WHERE Id IN (%1, %2) ORDER BY Id")
                       .arg(ids[0])
                       .arg(ids[1])),
              (QList<QStringList>{{jiny}, {jiny}}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT SubjectId FROM Submissions WHERE Id=%1").arg(untouched))[0][0],
              QString::number(FFirma->GetId()));
    // The closed dialog reported nothing and the second run reported once for both rows, so one
    // entry is right for the whole test.
    EXPECT_EQ(Notified.size(), 1);
}

TEST_F(SubmissionCommandsTest, NoteDialogStartsWithTheNoteTheMarkedRowsShare)
{
    // Notes are shared when they differ only in letter case, and the first row's spelling is
    // offered: "zavolat" with "ZAVOLAT" starts as "zavolat". Different notes, or one row without
    // any, start the dialog empty, and the caption speaks of adding only when both are blank.
    const struct {
        QString First;
        QString Second;
        QString Caption;
        QString Start;
    } cases[] = {
        {"", "", "Přidat poznámku", ""},
        {"Zavolat", "zavolat", "Změnit poznámku", "Zavolat"},
        {"zavolat", "ZAVOLAT", "Změnit poznámku", "zavolat"},
        {"Zavolat", "Poslat", "Změnit poznámku", ""},
        {"", "Poslat", "Změnit poznámku", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.First + u'/' + c.Second).toStdString());
        const QList<int> ids = {SavedSubmission(TSubmissionStorage::Archive, TSubmissionPhase::ReadyToSend),
                                SavedSubmission(TSubmissionStorage::Archive, TSubmissionPhase::ReadyToSend)};
        // Written by SQL, because SavedSubmission gives each row the same note, and before
        // listing, because the items read their notes then.
        RunStatements({QStringLiteral("UPDATE Submissions SET Description='%1' WHERE Id=%2").arg(c.First).arg(ids[0]),
                       QStringLiteral("UPDATE Submissions SET Description='%1' WHERE Id=%2").arg(c.Second).arg(ids[1])});
        const PureRef<YUserCommand> note = CommandByCaption(
            MarkedItems([this](int id) { return ListedItem(id); }, ids)->GetCommands(GroupedCommands).get(),
            QStringLiteral("Poznámka"));
        QString caption;
        QString start;
        WhenWindowShown<TSubmissionDescriptionDlg>([&](TSubmissionDescriptionDlg& dialog) {
            caption = dialog.windowTitle();
            // Read before the next statement overwrites the edit.
            start = dialog.GetDescriptionEdit()->text();
            // Typed with outer spaces, which must not be stored: both rows are expected to hold
            // "Odesláno poštou".
            dialog.GetDescriptionEdit()->setText(QStringLiteral("  Odesláno poštou "));
            dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
        // Drops the notification of the previous case, so the count of 1 below belongs to this
        // one.
        Notified.clear();

        note->Execute();

        EXPECT_EQ(caption, c.Caption);
        EXPECT_EQ(start, c.Start);
        EXPECT_EQ(Rows(QStringLiteral("SELECT Description FROM Submissions WHERE Id IN (%1, %2)").arg(ids[0]).arg(ids[1])),
                  (QList<QStringList>{{"Odesláno poštou"}, {"Odesláno poštou"}}));
        EXPECT_EQ(Notified.size(), 1);
    }
}

TEST_F(SubmissionCommandsTest, NoteStornoKeepsTheNotesAndABlankNoteEmptiesThem)
{
    const int id = SavedSubmission(TSubmissionStorage::Archive, TSubmissionPhase::ReadyToSend);
    const PureRef<YUserCommand> note =
        CommandByCaption(ListedItem(id)->GetCommands(ContextMenuCommands).get(), QStringLiteral("Poznámka"));
    const QList<QStringList> before = StoredSubmissions();
    WhenWindowShown<TSubmissionDescriptionDlg>([](TSubmissionDescriptionDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Změnit poznámku"));
        EXPECT_EQ(dialog.GetDescriptionEdit()->text(), QStringLiteral("Poznámka k formuláři"));
        // The text is changed before cancelling; otherwise an unchanged database would not show
        // that Cancel discards it.
        dialog.GetDescriptionEdit()->setText(QStringLiteral("Jiná"));
        dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    note->Execute();
    EXPECT_EQ(StoredSubmissions(), before);
    EXPECT_TRUE(Notified.isEmpty());

    WhenWindowShown<TSubmissionDescriptionDlg>([](TSubmissionDescriptionDlg& dialog) {
        // Three spaces are trimmed to an empty text, which is accepted as a way to remove the
        // note.
        dialog.GetDescriptionEdit()->setText(QStringLiteral("   "));
        dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    note->Execute();
    // The condition drops a NULL note from the result, so a single row with an empty text can only
    // mean that an empty string was stored.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Description FROM Submissions WHERE Id=%1 AND Description IS NOT NULL")
                       .arg(id)),
              (QList<QStringList>{{""}})) << "an empty text, not NULL";
}

TEST_F(SubmissionCommandsTest, DeletingMarkedRowsAsksOnceAndDeletesThemInOneTransaction)
{
    const QList<int> ids = {SavedSubmission(TSubmissionStorage::Bin, TSubmissionPhase::ReadyToSend),
                            SavedSubmission(TSubmissionStorage::Bin, TSubmissionPhase::Finished, true, FJiny.get()),
                            SavedSubmission(TSubmissionStorage::Bin, TSubmissionPhase::Processing)};
    const int untouched = SavedSubmission(TSubmissionStorage::Bin, TSubmissionPhase::ReadyToSend);
    const PureRef<YUserCommand> erase =
        CommandByCaption(MarkedItems([this](int id) { return ListedItem(id); }, ids)->GetCommands(GroupedCommands).get(),
                         QStringLiteral("Smazat navždy"));
    const QString idList = QStringLiteral("%1, %2, %3").arg(ids[0]).arg(ids[1]).arg(ids[2]);
    // RDB$DATABASE is Firebird's table with exactly one row, so both counts come back as one row.
    // QString::arg fills both places marked %1 with the same list of Ids.
    const QString count = QStringLiteral("SELECT (SELECT COUNT(*) FROM Submissions WHERE Id IN (%1)), "
                                         "(SELECT COUNT(*) FROM Attachments WHERE SubmissionId IN (%1)) FROM RDB$DATABASE")
                              .arg(idList);
    const QList<QStringList> stored = Rows(count);
    ASSERT_EQ(stored[0][0], QStringLiteral("3"));
    // Without attachments to begin with, the later count of 0 would prove nothing about their
    // removal.
    ASSERT_NE(stored[0][1], QStringLiteral("0"));

    // Cancel deletes nothing.
    int questions = 0;
    // Counts the questions over both runs. The total of 2 at the end means one per run, although
    // three rows are marked.
    WhenShown([&questions](TMessageDialog& dialog) {
        ++questions;
        dialog.done(mrCancel);
    });
    erase->Execute();
    EXPECT_EQ(Rows(count), stored);
    EXPECT_TRUE(Notified.isEmpty());

    QList<QStringList> seenInside;
    QList<QStringList> seenOutside;
    // Set only after the cancelled run. Inside the command's transaction rows and attachments must
    // already be gone, while another transaction still counts them as before.
    OnNotify = [&](YDbaseTransaction* transaction) {
        seenInside = QueryRows(transaction, count);
        seenOutside = Rows(count);
    };
    WhenShown([&questions](TMessageDialog& dialog) {
        ++questions;
        EXPECT_EQ(dialog.Kind(), TMessageDialogKind::Question);
        EXPECT_EQ(dialog.Buttons(), mbYes | mbCancel);
        EXPECT_EQ(dialog.GetButtonCaption(mbYes), QStringLiteral("S&mazat"));
        // The expected text goes through the same markup expansion as the command's, so the test
        // compares the wording and not the details of the style.
        EXPECT_EQ(dialog.Texts(TMessageDialogText::Message),
                  TAppVisage::ExpandMarkup(QStringLiteral("Opravdu chcete trvale smazat označené formuláře ?")));
        dialog.done(mrYes);
    });
    erase->Execute();
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(Notified.size(), 1);
    EXPECT_EQ(seenInside, (QList<QStringList>{{"0", "0"}}));
    EXPECT_EQ(seenOutside, stored);
    EXPECT_EQ(Rows(count), (QList<QStringList>{{"0", "0"}}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Submissions WHERE Id=%1").arg(untouched))[0][0],
              QStringLiteral("1"));
}

TEST_F(SubmissionCommandsTest, DeletingOneRowNamesItsTitleAsText)
{
    // Once the XML is parsed, the subtitle is <b>A & B</b>|x. It holds markup characters and also
    // the separator used in BaseData, and both must survive storing and listing.
    const int id = SavedSubmission(TSubmissionStorage::Bin, TSubmissionPhase::ReadyToSend, false, nullptr,
                                   QStringLiteral("&lt;b&gt;A &amp; B&lt;/b&gt;|x"));
    const PureRef<YSubmissionItem> item = ListedItem(id);
    QString question;
    WhenShown([&question](TMessageDialog& dialog) {
        question = dialog.Texts(TMessageDialogText::Message);
        dialog.done(mrYes);
    });
    CommandByCaption(item->GetCommands(ContextMenuCommands).get(), QStringLiteral("Smazat navždy"))->Execute();
    // The markup is expanded first and the title inserted afterwards in escaped form, so its <b>
    // shows as text and does not make anything bold.
    EXPECT_EQ(question, PureFormat(TAppVisage::ExpandMarkup(QStringLiteral(
                                       "Opravdu chcete trvale smazat formulář <distinct>%s</distinct> ?")),
                                   QStringLiteral("Title of DPH - &lt;b&gt;A &amp; B&lt;/b&gt;|x")));
    EXPECT_TRUE(Rows(QStringLiteral("SELECT Id FROM Submissions WHERE Id=%1").arg(id)).isEmpty());
}

TEST_F(SubmissionCommandsTest, FailedDeletionCommitsNothing)
{
    const QList<int> ids = {SavedSubmission(TSubmissionStorage::Bin, TSubmissionPhase::ReadyToSend),
                            SavedSubmission(TSubmissionStorage::Bin, TSubmissionPhase::ReadyToSend)};
    RunStatements({QStringLiteral("CREATE EXCEPTION TEST_REFUSED 'Deleting refused'")});
    // Refuses the second of the marked rows only, so a deletion committed row by row would show as
    // a missing first row.
    RunStatements({QStringLiteral("CREATE TRIGGER TEST_REFUSE_DELETE FOR SUBMISSIONS BEFORE DELETE AS BEGIN "
                                  "IF (OLD.ID = %1) THEN EXCEPTION TEST_REFUSED; END")
                       .arg(ids[1])});
    const PureRef<YUserCommand> erase =
        CommandByCaption(MarkedItems([this](int id) { return ListedItem(id); }, ids)->GetCommands(GroupedCommands).get(),
                         QStringLiteral("Smazat navždy"));
    const QList<QStringList> before = StoredSubmissions();
    // The question must be answered with Yes; otherwise nothing would be deleted and the trigger
    // would not be reached.
    WhenShown([](TMessageDialog& dialog) { dialog.done(mrYes); });

    EXPECT_ANY_THROW(erase->Execute());

    // Attachments are part of the comparison too, so the rollback has to bring back the ones
    // belonging to the rows.
    EXPECT_EQ(StoredSubmissions(), before);
    EXPECT_TRUE(Notified.isEmpty());
}

} // namespace
