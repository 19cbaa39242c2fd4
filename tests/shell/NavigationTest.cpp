/*
 * Checks the navigation tree against a test database: which nodes stand under the root, which of
 * them survive a rebuild, what they answer about companies and storages, and how their filter
 * levels keep up with the table. The tests change rows through the fixture, rebuild through
 * Tree(), then read nodes through Child() or compare the returned lines. The filter lists are also
 * compared with plain GROUP BY queries after a chain of changes, where every step builds on the
 * rows the previous one left. The last tests run the command that empties one company's bin,
 * answer its dialog from a callback and count the change notifications.
 */
#include "shell/listing/TDump.h"
#include "shell/navigation/FilterItems.h"
#include "shell/navigation/SummaryItems.h"
#include "tests/shell/ListingFixture.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using TFiling = ListingFixture::TFiling;

// Nodes come from the last reload, so a test that changes rows has to call Tree() again before it
// looks at Child(); Child() itself reloads nothing.
class NavigationTest : public ListingFixture
{
protected:
    // The tree below root as indented lines: caption, the empty-listing
    // title, and "end" for a group end; every level reloaded in one
    // transaction.
    QStringList Tree()
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        QStringList lines;
        AppendChildren(Root.get(), transaction.get(), 0, lines);
        transaction->Commit();
        return lines;
    }

    // Walks depth first, so a node's line stands directly above the lines of its own children.
    // Depth becomes two spaces a level: the bin under a company is at depth 1 and reads "  Koš |
    // Koš firmy Alfa | end".
    void AppendChildren(YSummaryItem* item, YDbaseTransaction* transaction, int depth, QStringList& lines)
    {
        // The reload has to come before GetChildren(), or the lines would show the children from
        // before the change under test.
        item->ReloadChildren(transaction);
        const PureRef<YImmutableSummaryItemList> children = item->GetChildren();
        for (int i = 0; i < children->GetCount(); ++i) {
            const PureRef<YSummaryItem> child = children->GetItem(i);
            QString line = QString(depth * 2, u' ') + child->GetCaption() + QStringLiteral(" | ")
                + child->GetDump()->GetEmptyInfo()->GetTitle();
            if (child->IsGroupEnd())
                line += QStringLiteral(" | end");
            lines << line;
            AppendChildren(child.get(), transaction, depth + 1, lines);
        }
    }

    // Index 0 is the work-in-progress node. With two companies in the table their nodes follow
    // from 1 in order of name, which is why the tests take Alfa at 1 and Beta at 2.
    PureRef<YSummaryItem> Child(int index) { return Root->GetChildren()->GetItem(index); }

    // Kept for the whole test so that successive Tree() calls rebuild the same nodes; the
    // table-driven test replaces it between cases to start from nothing.
    PureRef<TRootItem> Root = PureNew<TRootItem>();
};

TEST_F(NavigationTest, TheTreeFollowsTheCompaniesAndTheirArchives)
{
    struct TCase
    {
        const char* Name;
        QStringList Subjects;
        QList<TFiling> Filings; // of the first company
        QStringList Expected;
    };
    // The work-in-progress node heads every expected list, even without a company.
    const QString processing = QStringLiteral("Rozpracované | Nemáte žádné rozpracované formuláře");
    // Storage is fixed at 2, the archive, so the cases vary flow, tag and time, the three values
    // the levels under the archive are made from.
    const auto filing = [](int flow, int tag, const char* time) { return TFiling{2, flow, tag, QString::fromLatin1(time)}; };
    // A level appears where it has more than one value to offer. Two filings of 2025 add no year
    // nodes, while 2024 and 2025 give two, newest first, however many filings share a year. Levels
    // with one value are skipped: in the case with two flows, flow 2 has the single tag 3, so its
    // years hang directly under the flow. With one company the archive and the bin stand at the
    // top; with two, each company gets a node with its bin inside.
    const TCase cases[] = {
        {"no company", {}, {}, {processing}},
        {"one company",
         {"Alfa"},
         {},
         {processing, "Archiv | Archiv formulářů", "Koš | Koš smazaných formulářů"}},
        {"two companies",
         {"Beta", "Alfa"},
         {},
         {processing, "Alfa | Archiv firmy Alfa", "  Koš | Koš firmy Alfa | end", "Beta | Archiv firmy Beta",
          "  Koš | Koš firmy Beta | end"}},
        {"one flow and tag in two years",
         {"Alfa"},
         {filing(1, 1, "2024-03-01 08:00:00"), filing(1, 1, "2025-03-01 08:00:00"), filing(1, 1, "2025-04-01 08:00:00")},
         {processing, "Archiv | Archiv formulářů", "  2025 | Pro rok 2025 teď nejsou žádné formuláře.",
          "  2024 | Pro rok 2024 teď nejsou žádné formuláře.", "Koš | Koš smazaných formulářů"}},
        {"all in one year",
         {"Alfa"},
         {filing(1, 1, "2025-03-01 08:00:00"), filing(1, 1, "2025-09-01 08:00:00")},
         {processing, "Archiv | Archiv formulářů", "Koš | Koš smazaných formulářů"}},
        {"two flows, the second with one tag in two years",
         {"Alfa"},
         {filing(1, 1, "2025-03-01 08:00:00"), filing(2, 3, "2024-03-01 08:00:00"), filing(2, 3, "2025-03-01 08:00:00")},
         {processing, "Archiv | Archiv formulářů",
          "  Rozpracované | V kategorii Rozpracované teď nejsou žádné formuláře.",
          "  Příchozí | V kategorii Příchozí teď nejsou žádné formuláře.",
          "    2025 | Pro rok 2025 teď nejsou žádné formuláře.", "    2024 | Pro rok 2024 teď nejsou žádné formuláře.",
          "Koš | Koš smazaných formulářů"}},
        {"one flow with two tags, one of them unknown",
         {"Alfa"},
         {filing(1, 2, "2025-03-01 08:00:00"), filing(1, 9, "2025-03-01 08:00:00")},
         {processing, "Archiv | Archiv formulářů", "  Dokumenty | V kategorii Dokumenty teď nejsou žádné formuláře.",
          "  9 | V kategorii 9 teď nejsou žádné formuláře.", "Koš | Koš smazaných formulářů"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Filings carry the SubjectId of their company, so they are deleted first and no row is
        // left pointing at a company that is gone.
        Run(QStringLiteral("DELETE FROM Submissions"));
        Run(QStringLiteral("DELETE FROM Subjects"));
        // A fresh root, because nodes are kept across rebuilds and those of the previous case
        // would otherwise take part in this one.
        Root = PureNew<TRootItem>();
        QList<int> ids;
        for (const QString& name : c.Subjects)
            ids << AddSubject(name);
        // The case without a company has no first id to file under, and first() must not be called
        // on an empty list.
        if (!ids.isEmpty())
            AddFilings(ids.first(), c.Filings);
        EXPECT_EQ(Tree(), c.Expected);
    }
}

// The node held from before the rename is compared with the one found after it. A changed name
// gives a new node with a new dump, while the untouched company keeps its node.
TEST_F(NavigationTest, NodesAreKeptAcrossRebuildsAndARenamedCompanyIsFoundByItsId)
{
    const int alfa = AddSubject(QStringLiteral("Alfa"));
    AddSubject(QStringLiteral("Beta"));
    Tree();
    const PureRef<YSummaryItem> oldAlfa = Child(1);
    const PureRef<YSummaryItem> beta = Child(2);
    const PureRef<YDump> oldDump = oldAlfa->GetDump();
    // Asking twice gives the same dump object, so the later difference comes from the rename and
    // not from a dump made for each call.
    EXPECT_EQ(oldAlfa->GetDump(), oldDump);

    Run(QStringLiteral("UPDATE Subjects SET Name='Alfa nová' WHERE Id=%1").arg(alfa));
    Tree();
    const PureRef<YSummaryItem> newAlfa = Child(1);
    EXPECT_EQ(newAlfa->GetCaption(), QStringLiteral("Alfa nová"));
    EXPECT_NE(newAlfa, oldAlfa);
    EXPECT_NE(newAlfa->GetDump(), oldDump);
    // With true the two nodes match although the name differs, as the company's id is unchanged;
    // with false, and by Equals(), the new name makes them different.
    EXPECT_TRUE(newAlfa->IsSameItem(oldAlfa.get(), true));
    EXPECT_FALSE(newAlfa->IsSameItem(oldAlfa.get(), false));
    EXPECT_FALSE(newAlfa->Equals(oldAlfa.get()));
    // Beta's row did not change, so the rebuild has to hand back the very same node, not merely an
    // equal one.
    EXPECT_EQ(Child(2), beta);
    EXPECT_EQ(Child(0)->GetDump(), Child(0)->GetDump());
}

// Every question is put with Alfa as the company, so Beta's node shows what a node answers for a
// company that isn't its own.
TEST_F(NavigationTest, NodesAnswerForTheirCompanyAndStorages)
{
    const int alfa = AddSubject(QStringLiteral("Alfa"));
    AddSubject(QStringLiteral("Beta"));
    Tree();
    const PureRef<YImmutableSubjectList> subjects = CommittedSubjects();
    const PureRef<YImmutableSubject> alfaSubject = subjects->FindById(alfa);
    const PureRef<YSummaryItem> processing = Child(0);
    const PureRef<YSummaryItem> alfaNode = Child(1);
    const PureRef<YSummaryItem> betaNode = Child(2);
    // Alfa has no filings, hence no filter levels, and the bin is the first child of its node.
    const PureRef<YSummaryItem> alfaBin = alfaNode->GetChildren()->GetItem(0);

    struct TCase
    {
        YSummaryItem* Node;
        TSubmissionStorage Storage;
        bool Expanded;
        bool Shows;
    };
    // The expanded flag decides who answers for the bin. While Alfa's node is collapsed it shows
    // the bin as well as the archive; once expanded it leaves the bin to the child node. Beta's
    // node refuses even the archive, because the company asked about is Alfa.
    const TCase cases[] = {
        {processing.get(), TSubmissionStorage::WorkInProgress, false, true},
        {processing.get(), TSubmissionStorage::Archive, false, false},
        {alfaNode.get(), TSubmissionStorage::Archive, true, true},
        {alfaNode.get(), TSubmissionStorage::Bin, false, true},
        {alfaNode.get(), TSubmissionStorage::Bin, true, false},
        {alfaNode.get(), TSubmissionStorage::WorkInProgress, false, false},
        {betaNode.get(), TSubmissionStorage::Archive, true, false},
        {alfaBin.get(), TSubmissionStorage::Bin, true, true},
        {alfaBin.get(), TSubmissionStorage::Archive, false, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Node->ShowsStorage(c.Storage, alfaSubject.get(), c.Expanded), c.Shows)
            << c.Node->GetCaption().toStdString() << " storage " << int(c.Storage) << " expanded " << c.Expanded;

    // Belonging is narrower than showing: the company's own node belongs to it, but the bin
    // beneath doesn't, although it shows that company's bin.
    EXPECT_TRUE(alfaNode->BelongsToSubject(alfaSubject.get()));
    EXPECT_FALSE(betaNode->BelongsToSubject(alfaSubject.get()));
    EXPECT_FALSE(alfaBin->BelongsToSubject(alfaSubject.get()));

    // A path runs from the root down to the node, both included: two items for a company, three
    // for its bin.
    const PureRef<YImmutableSummaryItemList> path = alfaNode->GetPath();
    ASSERT_EQ(path->GetCount(), 2);
    EXPECT_EQ(path->GetItem(0), PureRef<YSummaryItem>(Root));
    EXPECT_EQ(path->GetItem(1), alfaNode);
    EXPECT_EQ(alfaBin->GetPath()->GetCount(), 3);
    EXPECT_EQ(Root->GetParent(), nullptr);

    // The same bin answers differently for the three arguments: 0 gives the emptying command
    // itself, 1 gives an options command that carries it as a subcommand, and 2 gives an empty
    // list.
    EXPECT_EQ(alfaBin->GetCommands(0)->GetItem(0)->GetCaption(), QStringLiteral("Vysypat koš"));
    const PureRef<YUserCommand> options = alfaBin->GetCommands(1)->GetItem(0);
    EXPECT_EQ(options->GetHint(), QStringLiteral("Možnosti koše"));
    EXPECT_EQ(options->GetSubCommands()->GetItem(0)->GetCaption(), QStringLiteral("Vysypat koš"));
    EXPECT_EQ(alfaBin->GetCommands(2)->GetCount(), 0);
    EXPECT_EQ(alfaNode->GetCommands(1)->GetCount(), 1);
}

// Counts the filter queries that a rebuild sends. A change that adds no new flow, tag or year has
// to cost none, while one that alters the levels has to cause at least one.
TEST_F(NavigationTest, FilterLevelsQueryOnlyWhenTheirCountersMoved)
{
    const int alfa = AddSubject(QStringLiteral("Alfa"));
    const QList<int> ids = AddFilings(alfa, {{2, 1, 1, QStringLiteral("2024-03-01 08:00:00")},
                                             {2, 1, 1, QStringLiteral("2025-03-01 08:00:00")}});
    // Fills the lists once, so that the counts below are those of a refresh and not of the first
    // load.
    Tree();
    // The change runs before the recorder is created, so its own statements stay out of the count
    // and the log holds those of the rebuild. Answers the number of filter queries together with
    // the tree they led to.
    const auto filterStatements = [this](const std::function<void()>& change) {
        change();
        TDbaseLogRecorder log;
        const QStringList tree = Tree();
        return std::make_pair(int(log.Lines().filter(QStringLiteral("WITH RECURSIVE Walk")).size()), tree);
    };

    auto [count, tree] = filterStatements([] {});
    EXPECT_EQ(count, 0);
    // Neither filing brings a new value to the archive: the first has the known flow 1, tag 1 and
    // year 2025, and the second is work in progress, in storage 1. So no query is expected,
    // although the table has grown.
    std::tie(count, tree) = filterStatements(
        [&] { AddFilings(alfa, {{2, 1, 1, QStringLiteral("2025-06-01 08:00:00")}, {1, 2, 4, QStringLiteral("2020-01-01 08:00:00")}}); });
    EXPECT_EQ(count, 0) << tree.join(u'\n').toStdString();
    // Moving the first filing from 2024 to 2023 takes away the last one of 2024, so one year node
    // has to appear and another to vanish.
    std::tie(count, tree) = filterStatements(
        [&] { Run(QStringLiteral("UPDATE Submissions SET MasterTime='2023-01-01 08:00:00' WHERE Id=%1").arg(ids[0])); });
    EXPECT_GT(count, 0);
    // The text "2023 |" matches the caption with its separator and not the year inside the title,
    // so one node gives one matching line.
    EXPECT_EQ(tree.filter(QStringLiteral("2023 |")).size(), 1) << tree.join(u'\n').toStdString();
    EXPECT_EQ(tree.filter(QStringLiteral("2024 |")).size(), 0);
    // The rename gives the company a new node, whose levels have to be queried again although no
    // filing changed.
    std::tie(count, tree) = filterStatements(
        [&] { Run(QStringLiteral("UPDATE Subjects SET Name='Alfa nová' WHERE Id=%1").arg(alfa)); });
    EXPECT_GT(count, 0);
}

// The filter levels against the plain grouping of the filings they stand
// for, on one set of lists kept across changes of the table, as the tree
// keeps them: each change must move the counters that bring a level up to
// date, and each level must list what grouping lists.
TEST_F(NavigationTest, FilterLevelsListWhatGroupingTheFilingsGives)
{
    const int alfa = AddSubject(QStringLiteral("Alfa"));
    const int beta = AddSubject(QStringLiteral("Beta"));
    // Holds every tag the steps write, so that a list is also compared before its tag turns up and
    // after it is gone.
    const QList<int> tags{0, 1, 2, 7, 255};

    // One list per level and parameters, as the nodes own them.
    std::map<QList<int>, PureRef<TFilterItemList>> lists;
    // The length of the key picks the level: company and storage list flows, a flow added lists
    // tags, and a tag added lists years.
    const auto listOf = [&](const QList<int>& key) {
        PureRef<TFilterItemList>& list = lists[key];
        // Indexing the map puts in a null reference for a new key, which is filled here once.
        // Making a new list for every step would hide a counter that failed to move, since a new
        // list has nothing outdated to show.
        if (!list)
            list = key.size() == 2 ? PureRef<TFilterItemList>(PureNew<TFlowItemList>())
                 : key.size() == 3 ? PureRef<TFilterItemList>(PureNew<TTagItemList>())
                                   : PureRef<TFilterItemList>(PureNew<TYearItemList>());
        return list;
    };
    const auto listed = [&](const QList<int>& key, YDbaseTransaction* transaction) {
        // Looked up again on every call; the key holds the id, not the object.
        const PureRef<YImmutableSubject> subject = CommittedSubjects()->FindById(key[0]);
        const auto storage = TSubmissionStorage(key[1]);
        const PureRef<TFilterItemList> list = listOf(key);
        QList<int> values;
        // The casts in these branches rely on listOf() having chosen the list type by the same key
        // length, so the two have to be changed together.
        if (key.size() == 2)
            static_cast<TFlowItemList*>(list.get())->Update(subject.get(), storage, transaction);
        else if (key.size() == 3)
            static_cast<TTagItemList*>(list.get())->Update(subject.get(), storage, TSubmissionFlow(key[2]), transaction);
        else
            static_cast<TYearItemList*>(list.get())
                ->Update(subject.get(), storage, TSubmissionFlow(key[2]), TSubmissionTag(key[3]), transaction);
        for (int i = 0; i < list->GetCount(); ++i) {
            const PureRef<YSummaryItem> item = list->GetItem(i);
            values << (key.size() == 2   ? int(item->As<YFlowItem>()->GetFlow())
                       : key.size() == 3 ? int(item->As<YTagItem>()->GetTag())
                                         : item->As<YYearItem>()->GetYear());
        }
        return values;
    };
    // The reference answer, read directly from the table by a statement that knows nothing of
    // counters or kept lists.
    const auto grouped = [](const QList<int>& key, YDbaseTransaction* transaction) {
        static const QStringList statements{
            QStringLiteral("SELECT Flow FROM Submissions WHERE SubjectId=%1 and Storage=%2 GROUP BY Flow"),
            QStringLiteral("SELECT Tag FROM Submissions WHERE SubjectId=%1 and Storage=%2 and Flow=%3 GROUP BY Tag"),
            QStringLiteral("SELECT EXTRACT(YEAR FROM MasterTime) FROM Submissions WHERE SubjectId=%1 and "
                           "Storage=%2 and Flow=%3 and Tag=%4 GROUP BY 1 ORDER BY 1 DESC")};
        QString sql = statements[key.size() - 2];
        // arg() fills the lowest placeholder left, so the values have to stand in the key in the
        // order company, storage, flow, tag. A key of three uses the second statement and ends
        // with its flow in %3.
        for (int value : key)
            sql = sql.arg(value);
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
        command->SetSql(TDbaseCommandKind::Query, sql);
        command->Execute();
        QList<int> values;
        for (; !command->Eof(); command->Next())
            values << command->FieldByIndex(0)->GetAsInteger();
        return values;
    };
    // Both sides read in one transaction. For a company and storage that makes 1 flow list, 2 tag
    // lists and 10 year lists, thus 52 comparisons over two companies and two storages.
    const auto expectSameLevels = [&] {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        for (int subject : {alfa, beta})
            for (int storage : {2, 3}) {
                EXPECT_EQ(listed({subject, storage}, transaction.get()), grouped({subject, storage}, transaction.get()))
                    << "flows of " << subject << " in " << storage;
                for (int flow : {1, 2}) {
                    const QList<int> tagKey{subject, storage, flow};
                    EXPECT_EQ(listed(tagKey, transaction.get()), grouped(tagKey, transaction.get()))
                        << "tags of " << subject << " in " << storage << " flow " << flow;
                    for (int tag : tags) {
                        const QList<int> yearKey{subject, storage, flow, tag};
                        EXPECT_EQ(listed(yearKey, transaction.get()), grouped(yearKey, transaction.get()))
                            << "years of " << subject << " in " << storage << " flow " << flow << " tag " << tag;
                    }
                }
            }
        transaction->Commit();
    };

    // Filled by the step "inserts" and used by index afterwards: 0 to 8 are Alfa's filings and 9
    // is Beta's, so a row added in the middle shifts what the later steps change.
    QList<int> ids;
    const auto update = [&](int index, const QString& set) {
        Run(QStringLiteral("UPDATE Submissions SET %1 WHERE Id=%2").arg(set).arg(ids[index]));
    };
    // The steps are cumulative and their order matters. Take Alfa's archive, flow 1, tag 1: the
    // inserts give 2025 and 2024, the year change adds 2023, and the tag change then takes 2025
    // away to tag 2. The state change touches a column that no level groups by, so the lists have
    // to stay as they were.
    const struct
    {
        const char* Name;
        std::function<void()> Change;
    } steps[] = {
        {"empty", [] {}},
        {"inserts",
         [&] {
             // The times sit on the edges of a year: the last millisecond of 2024, the first
             // second of 2025, and the years 1 and 9999.
             ids = AddFilings(alfa, {{2, 1, 1, QStringLiteral("2024-03-01 08:00:00")},
                                     {2, 1, 1, QStringLiteral("2024-12-31 23:59:59.999")},
                                     {2, 1, 1, QStringLiteral("2025-01-01 00:00:00")},
                                     {2, 2, 7, QStringLiteral("2019-06-01 08:00:00")},
                                     {2, 2, 255, QStringLiteral("2025-06-01 08:00:00")},
                                     {3, 1, 7, QStringLiteral("2020-06-01 08:00:00")},
                                     {1, 1, 0, QStringLiteral("2025-06-01 08:00:00")},
                                     {2, 1, 0, QStringLiteral("0001-01-01 00:00:00")},
                                     {2, 1, 0, QStringLiteral("9999-12-31 23:59:59")}});
             ids += AddFilings(beta, {{2, 2, 1, QStringLiteral("2021-01-01 00:00:00")}});
         }},
        {"a state changes", [&] { update(0, QStringLiteral("GeneralState='5'")); }},
        {"a year changes", [&] { update(1, QStringLiteral("MasterTime='2023-05-05 05:05:05'")); }},
        {"a tag changes", [&] { update(2, QStringLiteral("Tag=2")); }},
        {"a filing moves into the bin", [&] { update(3, QStringLiteral("Storage=3")); }},
        {"work in progress is archived", [&] { update(6, QStringLiteral("Storage=2")); }},
        {"a filing moves to the other company", [&] { update(4, QStringLiteral("SubjectId=%1").arg(beta)); }},
        {"a flow changes", [&] { update(5, QStringLiteral("Flow=2")); }},
        {"deletes", [&] {
             // Ends some values while others remain beside them: Beta loses its tag 1 but keeps
             // tag 255 from the filing moved to it, and Alfa's tag 0 loses the year 1 but keeps
             // 9999 and 2025.
             Run(QStringLiteral("DELETE FROM Submissions WHERE Id IN (%1, %2, %3)").arg(ids[0]).arg(ids[7]).arg(ids[9]));
         }},
        {"all deleted", [&] { Run(QStringLiteral("DELETE FROM Submissions")); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change();
        expectSameLevels();
    }
}

// Two companies stand ready, so each test can show that emptying Alfa's bin leaves Beta's filings
// alone.
class EmptyTrashTest : public NavigationTest
{
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        Alfa = AddSubject(QStringLiteral("Alfa"));
        Beta = AddSubject(QStringLiteral("Beta"));
        // Subscribed after the companies are added, so the count covers what the test itself does.
        Dbase()->GetNotifier()->Subscribe(TDbaseChangeEvent(this, &EmptyTrashTest::Changed));
    }

    void TearDown() override
    {
        // The event is built anew from the same object and method to name the subscription made in
        // SetUp(). It goes before the base class tears down, while the notifier is still in use.
        Dbase()->GetNotifier()->Unsubscribe(TDbaseChangeEvent(this, &EmptyTrashTest::Changed));
        NavigationTest::TearDown();
    }

    void Changed(YPureObject*, YDbaseTransaction*) { ++Notifications; }

    // The answer has to be arranged before Execute(), because the dialog comes up while that call
    // is running.
    void EmptyAlfasBin(const std::function<void(TMessageDialog&)>& answer)
    {
        WhenShown(answer);
        PureNew<TEmptyTrashCommand>(CommittedSubjects()->FindById(Alfa))->Execute();
    }

    // One entry per filing in order of Id, company before storage: a filing in Alfa's bin reads
    // "A:3", one in Beta's archive "B:2".
    QStringList Remaining()
    {
        QStringList rows;
        for (const QStringList& row : Rows(QStringLiteral("SELECT SubjectId, Storage FROM Submissions ORDER BY Id")))
            rows << (row[0] == QString::number(Alfa) ? QStringLiteral("A:") : QStringLiteral("B:")) + row[1];
        return rows;
    }

    int Alfa = 0;
    int Beta = 0;
    int Notifications = 0;
};

// Alfa has a filing only in the archive and Beta one in its bin, so the command reports an empty
// bin only if it looks at both company and storage.
TEST_F(EmptyTrashTest, AnEmptyBinIsOnlyReported)
{
    AddFilings(Alfa, {{2}});
    AddFilings(Beta, {{3}});
    TDbaseLogRecorder log;
    QString shown;
    EmptyAlfasBin([&](TMessageDialog& dialog) {
        shown = dialog.Texts(TMessageDialogText::Message);
        EXPECT_EQ(dialog.Kind(), TMessageDialogKind::Information);
        dialog.done(mrOk);
    });
    EXPECT_TRUE(shown.contains(QStringLiteral("Koš je právě teď prazdný."))) << shown.toStdString();
    EXPECT_TRUE(log.Lines().filter(QStringLiteral("DELETE")).isEmpty());
    EXPECT_EQ(Remaining(), (QStringList{"A:2", "B:3"}));
    EXPECT_EQ(Notifications, 0);
}

// Both answers are tried on the same rows: after Cancel all four are still there, so the second
// run starts from the full bin. Yes then removes Alfa's two and gives one notification, not one
// for each filing.
TEST_F(EmptyTrashTest, CancelKeepsTheBinAndYesEmptiesOnlyThatCompanysBin)
{
    AddFilings(Alfa, {{3}, {2}, {3}});
    AddFilings(Beta, {{3}});
    EmptyAlfasBin([](TMessageDialog& dialog) {
        EXPECT_EQ(dialog.Kind(), TMessageDialogKind::Question);
        EXPECT_EQ(dialog.GetButtonCaption(mbYes), QStringLiteral("S&mazat"));
        dialog.done(mrCancel);
    });
    EXPECT_EQ(Remaining(), (QStringList{"A:3", "A:2", "A:3", "B:3"}));
    EXPECT_EQ(Notifications, 0);

    EmptyAlfasBin([](TMessageDialog& dialog) { dialog.done(mrYes); });
    EXPECT_EQ(Remaining(), (QStringList{"A:2", "B:3"}));
    EXPECT_EQ(Notifications, 1);
}

} // namespace
