/*
 * Checks how a form is presented as a row of a listing: its title and state, the commands it
 * offers, and what they do for one row or for several merged rows. NewHeader builds a header in
 * memory and SavedHeader also commits it; Item wraps either in a presenter, which hands out a
 * command list for each place of use. Describe turns a list into strings so that a whole menu is
 * compared at once. Effects of a command are read back from the database with Column, while
 * Notified counts the change notifications. The main window and note dialog services live outside
 * the fixture, so TearDown resets them.
 */
#include "jmhz/JehlaShellDialogs.h"
#include "jmhz/widgets/JehlaDumpItemPresenter.h"
#include "jmhz/widgets/JehlaListingCommands.h"
#include "tests/jmhz/widgets/JehlaPreviewDoubles.h"
#include "tests/store/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

// "caption/group" of each command; a container lists its sub-commands after
// its own caption.
QStringList Describe(YImmutableUserCommandList* commands)
{
    QStringList lines;
    for (int i = 0; i < commands->GetCount(); ++i) {
        const PureRef<YUserCommand> command = commands->GetItem(i);
        // A command without a group keeps the trailing slash, as in "Odeslat/", so a lost group
        // shows up as a difference.
        lines << command->GetCaption() + u'/' + command->GetGroup();
        const PureRef<YImmutableUserCommandList> subCommands = command->GetSubCommands();
        // A plain command may return null here instead of an empty list. Sub-commands are indented
        // by two spaces and leave out their group, and only one level is followed.
        for (int j = 0; subCommands && j < subCommands->GetCount(); ++j)
            lines << QStringLiteral("  ") + subCommands->GetItem(j)->GetCaption();
    }
    return lines;
}

// The season is fixed at 3/2025, and the titles expected below depend on it.
PureRef<YJehlaHeader> NewHeader(TJehlaFormType type = TJehlaFormType::Regular)
{
    return TJehlaHeader::CreateNew(QStringLiteral("TJehlaManager"), TJehlaSeason::Create(3, 2025).get(), type);
}

class JehlaListingTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The subjects are saved after the subscription, so Notified may hold entries before a
        // test body starts; tests that count notifications clear it first.
        Dbase()->GetNotifier()->Subscribe(TDbaseChangeEvent(this, &JehlaListingTest::DbaseChanged));
        FFirma = SavedSubject(QStringLiteral("Firma"));
        FJiny = SavedSubject(QStringLiteral("Jiný"));
    }

    void TearDown() override
    {
        // The services may still refer to a test's window or to a lambda that captured its locals,
        // so both are reset before the next test.
        MainWindowService.Set(nullptr);
        JehlaNoteDialogService.Set({});
        // A second event object is built from the same receiver and method, so the subscription is
        // matched by these values and not by object identity.
        Dbase()->GetNotifier()->Unsubscribe(TDbaseChangeEvent(this, &JehlaListingTest::DbaseChanged));
        ModelTest::TearDown();
    }

    // Commits a transaction of its own for each header, so the row exists and GetId can be passed
    // to Column on return.
    PureRef<YJehlaHeader> SavedHeader(YImmutableSubject* subject, TSubmissionStorage storage,
                                      const QString& description = QString())
    {
        const PureRef<YJehlaHeader> header = NewHeader();
        header->SetSubject(subject);
        header->SetStorage(storage);
        header->SetDescription(description);
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        header->Save(transaction.get());
        transaction->Commit();
        return header;
    }

    PureRef<TJehlaDumpItemPresenter> Item(const PureRef<YJehlaHeader>& header)
    {
        // Each call makes a new presenter, but all of them share the fixture's manager, whose
        // Calls list therefore collects what any of them triggers.
        return PureNew<TJehlaDumpItemPresenter>(header, FManager);
    }

    // Returns the first cell of the result as text, so numbers compare as strings such as "3". The
    // id must belong to a saved row, or there is no first row to index.
    QString Column(const QString& column, int id)
    {
        return Rows(QStringLiteral("SELECT %1 FROM Submissions WHERE Id=%2").arg(column).arg(id))[0][0];
    }

    // Adds one entry per notification. The pointers serve for counting and are not dereferenced,
    // since a transaction may be gone by the time a test looks.
    void DbaseChanged(YPureObject*, YDbaseTransaction* transaction) { Notified << transaction; }

    const PureRef<TTestJehlaManager> FManager = PureNew<TTestJehlaManager>();
    TTestSendCommandRegistration FSend;
    PureRef<YSubject> FFirma;
    PureRef<YSubject> FJiny;
    QList<YDbaseTransaction*> Notified;
};

TEST_F(JehlaListingTest, ItemShowsTheReportsTitleAndState)
{
    // The form type decides the suffix of the title and the submission state decides text and
    // class. The class is coarser than the text: partial acceptance shares Rejected with a full
    // rejection, and an accepted cancellation shares Accepted with a fully accepted report.
    const struct
    {
        TJehlaFormType Type;
        TJehlaSubmissionState State;
        const char* Title;
        const char* StateText;
        TSubmissionStateClass StateClass;
    } cases[] = {
        {TJehlaFormType::Regular, TJehlaSubmissionState::ReadyToSubmit, "Jednotné hlášení 3/2025",
         "připraveno k odeslání", TSubmissionStateClass::ReadyToSend},
        {TJehlaFormType::Corrective, TJehlaSubmissionState::ProcessingOngoing, "Jednotné hlášení 3/2025 (opravné)",
         "probíhá zpracování", TSubmissionStateClass::InProgress},
        {TJehlaFormType::Cancellation, TJehlaSubmissionState::CompletelyRejected, "Jednotné hlášení 3/2025 (storno)",
         "zamítnuto", TSubmissionStateClass::Rejected},
        {TJehlaFormType::Regular, TJehlaSubmissionState::PartiallyAccepted, "Jednotné hlášení 3/2025",
         "částečně přijato", TSubmissionStateClass::Rejected},
        {TJehlaFormType::Regular, TJehlaSubmissionState::CompletelyAccepted, "Jednotné hlášení 3/2025", "plně přijato",
         TSubmissionStateClass::Accepted},
        {TJehlaFormType::Cancellation, TJehlaSubmissionState::CompletelyCanceled, "Jednotné hlášení 3/2025 (storno)",
         "storno přijato", TSubmissionStateClass::Accepted},
        // A state the program does not know stays empty.
        {TJehlaFormType::Regular, static_cast<TJehlaSubmissionState>(6), "Jednotné hlášení 3/2025", "",
         TSubmissionStateClass::ReadyToSend},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        // The header is never saved, so what the presenter shows comes from the object in memory.
        const PureRef<YJehlaHeader> header = NewHeader(c.Type);
        header->SetSubmissionState(c.State);
        header->SetSubject(FFirma.get());
        header->SetDescription(QStringLiteral("poznámka"));
        const PureRef<TJehlaDumpItemPresenter> item = Item(header);
        EXPECT_EQ(item->GetTitle(), QString::fromUtf8(c.Title));
        EXPECT_EQ(item->GetState().Text, QString::fromUtf8(c.StateText));
        EXPECT_EQ(item->GetState().StateClass, c.StateClass);
        EXPECT_EQ(item->GetSubject()->GetName(), QStringLiteral("Firma"));
        EXPECT_EQ(item->GetDescription(), QStringLiteral("poznámka"));
        EXPECT_EQ(item->GetFlow(), TSubmissionFlow::Outgoing);
        EXPECT_TRUE(item->GetContact().isEmpty());
    }
}

TEST_F(JehlaListingTest, CommandsFollowStorageAndState)
{
    using Storage = TSubmissionStorage;
    const auto active = TJehlaSubmissionState::ReadyToSubmit;
    const auto querying = TJehlaSubmissionState::ProcessingOngoing;
    const auto done = TJehlaSubmissionState::CompletelyAccepted;
    // State picks the button: send, query the state, or move to the archive once finished. Storage
    // picks the moves, and the grouped list leaves out the one to the form's own storage, so it
    // has two moves in every row. A finished form has no Send entry, which shifts the later
    // indexes down by one. In WorkInProgress the archive move of a finished form sits on the
    // button and is left out of the options; in Bin it appears in both.
    const struct
    {
        Storage Where;
        TJehlaSubmissionState State;
        QStringList Button;
        QStringList Options;
        QStringList Grouped;
    } cases[] = {
        {Storage::WorkInProgress, active, {"Odeslat/"},
         {"Možnosti/", "  do Archivu", "  do Koše", "  Poznámka", "  Otevřít"},
         {"Odeslat/Send", "do Archivu/Moving", "do Koše/Moving", "Poznámka/Description", "Otevřít/Open"}},
        {Storage::WorkInProgress, querying, {"Zjistit stav/"},
         {"Možnosti/", "  do Archivu", "  do Koše", "  Poznámka", "  Otevřít"},
         {"Zjistit stav/Send", "do Archivu/Moving", "do Koše/Moving", "Poznámka/Description", "Otevřít/Open"}},
        {Storage::WorkInProgress, done, {"do Archivu/"}, {"Možnosti/", "  do Koše", "  Poznámka", "  Otevřít"},
         {"do Archivu/Moving", "do Koše/Moving", "Poznámka/Description", "Otevřít/Open"}},
        {Storage::Archive, active, {"Odeslat/"},
         {"Možnosti/", "  do Rozpracovaných", "  do Koše", "  Poznámka", "  Otevřít"},
         {"Odeslat/Send", "do Rozpracovaných/Moving", "do Koše/Moving", "Poznámka/Description", "Otevřít/Open"}},
        {Storage::Archive, done, {"do Archivu/"},
         {"Možnosti/", "  do Rozpracovaných", "  do Koše", "  Poznámka", "  Otevřít"},
         {"do Rozpracovaných/Moving", "do Koše/Moving", "Poznámka/Description", "Otevřít/Open"}},
        {Storage::Bin, querying, {"Zjistit stav/"},
         {"Možnosti/", "  do Archivu", "  do Rozpracovaných", "  Poznámka", "  Otevřít"},
         {"Zjistit stav/Send", "do Archivu/Moving", "do Rozpracovaných/Moving", "Poznámka/Description",
          "Otevřít/Open"}},
        {Storage::Bin, done, {"do Archivu/"},
         {"Možnosti/", "  do Archivu", "  do Rozpracovaných", "  Poznámka", "  Otevřít"},
         {"do Archivu/Moving", "do Rozpracovaných/Moving", "Poznámka/Description", "Otevřít/Open"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("storage %1, state %2").arg(int(c.Where)).arg(int(c.State)).toStdString());
        const PureRef<YJehlaHeader> header = NewHeader();
        header->SetStorage(c.Where);
        header->SetSubmissionState(c.State);
        const PureRef<TJehlaDumpItemPresenter> item = Item(header);
        EXPECT_EQ(Describe(item->GetCommands(DefaultActionCommands).get()), QStringList{"Otevřít/"});
        // An unassigned key gives an empty list and not null, so callers can ask for the count
        // without a check.
        EXPECT_EQ(item->GetCommands(1)->GetCount(), 0) << "the Delete key does nothing";
        EXPECT_EQ(Describe(item->GetCommands(PrimaryButtonCommands).get()), c.Button);
        EXPECT_EQ(Describe(item->GetCommands(OptionsMenuCommands).get()), c.Options);
        // The options list has a single top item, the container, and its hint depends on the
        // storage.
        EXPECT_EQ(item->GetCommands(OptionsMenuCommands)->GetFirstItem()->GetHint(),
                  c.Where == Storage::WorkInProgress ? QStringLiteral("Další možnosti formuláře")
                                                       : QStringLiteral("Možnosti formuláře"));
        EXPECT_EQ(Describe(item->GetCommands(GroupedCommands).get()), c.Grouped);
        // The context menu must hold the same commands in the same order as the grouped list, only
        // without groups: "do Koše/Moving" becomes "do Koše/".
        QStringList ungrouped;
        for (const QString& line : c.Grouped)
            ungrouped << line.section(u'/', 0, 0) + u'/';
        EXPECT_EQ(Describe(item->GetCommands(ContextMenuCommands).get()), ungrouped);
        // The list is handed out frozen, so code that combines rows has to work with the list
        // returned by Intersect and not alter this one.
        EXPECT_TRUE(item->GetCommands(GroupedCommands)->IsFrozen());
    }
}

TEST_F(JehlaListingTest, OpenShowsThePreviewOfTheManager)
{
    const PureRef<TJehlaDumpItemPresenter> item = Item(NewHeader());
    // Opening needs no saved row; the command goes to the manager, and the test double notes the
    // call by name.
    item->GetCommands(DefaultActionCommands)->GetFirstItem()->Execute();
    EXPECT_EQ(FManager->Calls, QStringList{QStringLiteral("ShowPreview")});
}

TEST_F(JehlaListingTest, ThreeMarkedRowsMoveToTheBinInOneTransaction)
{
    // Storages and subjects are mixed on purpose: the second row is already archived, and the
    // first and third share a subject.
    const QList<PureRef<YJehlaHeader>> headers = {SavedHeader(FFirma.get(), TSubmissionStorage::WorkInProgress),
                                                  SavedHeader(FJiny.get(), TSubmissionStorage::Archive),
                                                  SavedHeader(FFirma.get(), TSubmissionStorage::WorkInProgress)};
    // A control row with the same subject and storage as a marked one; it must stay where it is.
    const PureRef<YJehlaHeader> untouched = SavedHeader(FFirma.get(), TSubmissionStorage::WorkInProgress);
    const PureRef<TTestMainWindow> window = PureNew<TTestMainWindow>();
    MainWindowService.Set(window);
    // Saving the headers has raised notifications too, so the count starts afresh here.
    Notified.clear();

    // The listing intersects the rows' lists: send and open do not merge and
    // drop out, the moves merge by target.
    PureRef<YImmutableUserCommandList> commands = Item(headers[0])->GetCommands(GroupedCommands);
    // Folds the lists pairwise. The first row offers the archive and the bin, the second the work
    // in progress and the bin, so the bin is the one move left after the first step, and the third
    // row keeps it.
    for (int i = 1; i < headers.size(); ++i)
        commands = commands->Intersect(Item(headers[i])->GetCommands(GroupedCommands).get());
    EXPECT_EQ(Describe(commands.get()), (QStringList{"do Koše/Moving", "Poznámka/Description"}));
    const PureRef<YUserCommand> bin = commands->GetFirstItem();
    // The merged command speaks of the marked forms, while the command of a single row, at index 2
    // after send and archive, keeps the plain hint.
    EXPECT_EQ(bin->GetHint(), QStringLiteral("Přesunout označené podání do koše"));
    EXPECT_EQ(Item(headers[0])->GetCommands(GroupedCommands)->GetItem(2)->GetHint(),
              QStringLiteral("Přesunout podání do koše"));

    bin->Execute();
    // Three rows but one notification: the merged command saves all its headers in one
    // transaction.
    EXPECT_EQ(Notified.size(), 1);
    // The column stores the storage as a number: 3 is the bin, and 1, expected for the control
    // row, is the work in progress.
    for (const PureRef<YJehlaHeader>& header : headers)
        EXPECT_EQ(Column(QStringLiteral("Storage"), header->GetId()), QStringLiteral("3"));
    EXPECT_EQ(Column(QStringLiteral("Storage"), untouched->GetId()), QStringLiteral("1"));
    // The subject that owns two of the moved rows is named once.
    EXPECT_EQ(window->Highlights, QStringList{QStringLiteral("3:Firma,Jiný")});
}

TEST_F(JehlaListingTest, FinishedArchivedRowSavesTheSameStorageAgain)
{
    const PureRef<YJehlaHeader> header = SavedHeader(FFirma.get(), TSubmissionStorage::Archive);
    // Changed in memory only, so the database still has the earlier state until the button saves
    // the header.
    header->SetSubmissionState(TJehlaSubmissionState::CompletelyAccepted);
    Notified.clear();
    const PureRef<YUserCommand> button = Item(header)->GetCommands(PrimaryButtonCommands)->GetFirstItem();
    EXPECT_EQ(button->GetCaption(), QStringLiteral("do Archivu"));
    button->Execute();
    // The storage stays at 2, yet the command must not skip the save as a change without effect.
    EXPECT_EQ(Notified.size(), 1);
    EXPECT_EQ(Column(QStringLiteral("Storage"), header->GetId()), QStringLiteral("2"));
    // Finding the new state here proves that the whole header was written and not just its
    // storage.
    EXPECT_TRUE(Column(QStringLiteral("SpecificData"), header->GetId()).contains(QStringLiteral("CompletelyAccepted")));
}

TEST_F(JehlaListingTest, NoteStartsWithTheSharedNoteAndSetsEveryRow)
{
    // Equal notes are offered for editing as they are; differing ones give an empty text, so that
    // no row's note is put forward for the others.
    const struct
    {
        const char* First;
        const char* Second;
        const char* Offered;
    } cases[] = {
        {"Zálohy", "Zálohy", "Zálohy"},
        {"Zálohy", "Mzdy", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Second);
        const PureRef<YJehlaHeader> first = SavedHeader(FFirma.get(), TSubmissionStorage::WorkInProgress,
                                                        QString::fromUtf8(c.First));
        const PureRef<YJehlaHeader> second = SavedHeader(FJiny.get(), TSubmissionStorage::Archive,
                                                         QString::fromUtf8(c.Second));
        // Index 3 is the note only while a send command opens the list: send, two moves, note. For
        // a finished form it would be index 2.
        const PureRef<YUserCommand> note = Item(first)->GetCommands(GroupedCommands)->GetItem(3)->Merge(
            Item(second)->GetCommands(GroupedCommands)->GetItem(3).get());
        ASSERT_TRUE(note);
        EXPECT_EQ(note->GetCaption(), QStringLiteral("Poznámka"));
        EXPECT_EQ(note->GetHint(), QStringLiteral("Přidat poznámku k formuláři"));
        QStringList asked;
        // The text is passed by reference and works both ways: on entry it holds the proposed
        // note, on return the user's input. Returning false stands for a cancelled dialog.
        JehlaNoteDialogService.Set([&](const QString& caption, QString& text) {
            asked << caption << text;
            return false;
        });
        Notified.clear();
        note->Execute();
        EXPECT_EQ(asked, (QStringList{QStringLiteral("Nastavit poznámku"), QString::fromUtf8(c.Offered)}));
        EXPECT_TRUE(Notified.isEmpty()) << "Storno changes nothing";
        // The second row keeps its own note even where the dialog had offered an empty one.
        EXPECT_EQ(Column(QStringLiteral("Description"), second->GetId()), QString::fromUtf8(c.Second));

        // Replaces the first handler before the command runs again, this time confirming with a
        // new text.
        JehlaNoteDialogService.Set([](const QString&, QString& text) {
            text = QStringLiteral("Nová");
            return true;
        });
        note->Execute();
        // The list was cleared before the cancelled run, which added nothing, so this single entry
        // belongs to the confirmed run and covers both rows.
        EXPECT_EQ(Notified.size(), 1);
        EXPECT_EQ(Column(QStringLiteral("Description"), first->GetId()), QStringLiteral("Nová"));
        EXPECT_EQ(Column(QStringLiteral("Description"), second->GetId()), QStringLiteral("Nová"));
    }
}

TEST_F(JehlaListingTest, MovesMergeOnlyWithTheSameTarget)
{
    // Merging only builds a new command, so headers that were never saved are enough here.
    const PureRef<YJehlaHeader> first = NewHeader();
    const PureRef<YJehlaHeader> second = NewHeader();
    const PureRef<TJehlaMoveCommand> toArchive =
        PureNew<TJehlaMoveCommand>(JehlaHeaderListOf(first.get()), TSubmissionStorage::Archive, QStringLiteral("A"));
    const PureRef<TJehlaMoveCommand> toBin =
        PureNew<TJehlaMoveCommand>(JehlaHeaderListOf(second.get()), TSubmissionStorage::Bin, QStringLiteral("A"));
    const PureRef<TJehlaMoveCommand> alsoToArchive =
        PureNew<TJehlaMoveCommand>(JehlaHeaderListOf(second.get()), TSubmissionStorage::Archive, QStringLiteral("B"));
    // Both commands have group "A", so the differing target alone prevents the merge; the result
    // is then null.
    EXPECT_FALSE(toArchive->Merge(toBin.get()));
    // A command of another type is refused in the same way, even within the same group.
    EXPECT_FALSE(toArchive->Merge(PureNew<TJehlaOpenCommand>(FManager, QStringLiteral("A")).get()));
    const PureRef<YUserCommand> merged = toArchive->Merge(alsoToArchive.get());
    ASSERT_TRUE(merged);
    // The groups differ, "A" and "B", and the merged command takes the one of the command on which
    // Merge was called.
    EXPECT_EQ(merged->GetGroup(), QStringLiteral("A"));
    TJehlaMoveCommand* move = nullptr;
    // Yields the concrete command through a plain pointer that holds no reference, so merged must
    // stay alive while move is used.
    ASSERT_TRUE(merged->TryAsObject(move));
    EXPECT_EQ(move->GetHeaders()->GetCount(), 2);
    // Headers keep the merge order: those of the receiver come first, then those of the argument,
    // here at index 1.
    EXPECT_EQ(move->GetHeaders()->GetHeader(1).get(), second.get());
    // Open refuses to merge even with the same manager and group, which is why it drops out once
    // several rows are marked.
    EXPECT_FALSE(PureNew<TJehlaOpenCommand>(FManager, QString())->Merge(
        PureNew<TJehlaOpenCommand>(FManager, QString()).get()));
}

} // namespace
