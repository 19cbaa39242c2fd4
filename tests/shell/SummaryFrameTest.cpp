/*
 * Tests the company navigation tree, from its model, row looks, width arithmetic and shared
 * transaction up to the shown frame driven by clicks and keys. The fixture shows a frame, logs the
 * reported selections as caption paths, and turns the tree into lists of lines or paths that the
 * cases compare. Database changes reach the frame through Reload. Selecting a node loads and opens
 * its branch, so a child can be looked up by path after its parent has been selected.
 */
#include "shell/listing/TDump.h"
#include "shell/navigation/SummaryItems.h"
#include "shell/navigation/TSharedTransaction.h"
#include "shell/navigation/TSummaryFrame.h"
#include "shell/navigation/TSummaryModel.h"
#include "shell/navigation/TSummaryTree.h"
#include "tests/shell/ListingFixture.h"
#include "ui/commands/TArtPopupMenu.h"
#include "ui/listing/TSummaryAnimator.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using TFiling = ListingFixture::TFiling;

TFiling Filing(int flow, int tag, const char* time)
{
    return TFiling{2, flow, tag, QString::fromLatin1(time)};
}

class SummaryFrameTest : public ListingFixture
{
protected:
    void SetUp() override
    {
        ListingFixture::SetUp();
        Frame->resize(200, 600);
        // Hooked before the frame is shown and first loaded, so the log also holds the selection
        // that the first Reload makes. Each selection must come with a transaction.
        Frame->OnItemSelected = [this](TSummaryFrame*, YSummaryItem* item, YDbaseTransaction* transaction) {
            Selections << PathOf(item);
            EXPECT_NE(transaction, nullptr);
        };
        Frame->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // The callbacks refer to this fixture and to locals of a test that has ended, so they are
        // cleared before the frame goes. The frame in turn is released before the base fixture is
        // torn down.
        Frame->OnItemSelected = nullptr;
        Frame->OnLayoutChanged = nullptr;
        Frame = nullptr;
        ListingFixture::TearDown();
    }

    void Reload()
    {
        // The test commits this transaction itself, because the frame leaves open one that it was
        // given. The events are run afterwards so that posted layout changes arrive before the
        // test goes on.
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        Frame->Reload(transaction.get());
        transaction->Commit();
        QCoreApplication::processEvents();
    }

    TSummaryTree* Tree() const { return Frame->Tree(); }
    TSummaryModel* Model() const { return Frame->Model(); }

    // "Company/Koš": the captions below the root.
    static QString PathOf(YSummaryItem* item)
    {
        QStringList captions;
        const PureRef<YImmutableSummaryItemList> path = item->GetPath();
        for (int i = 1; i < path->GetCount(); ++i)
            captions << path->GetItem(i)->GetCaption();
        return captions.join(u'/');
    }

    // An invalid index gives an empty string, so a missing node fails a comparison instead of
    // reaching ItemOf.
    QString PathOf(const QModelIndex& node) const
    {
        return node.isValid() ? PathOf(Model()->ItemOf(node).get()) : QString();
    }

    // Goes down one caption at a time from the invisible root and takes the first match among the
    // loaded rows. It loads nothing: "Alfa/Koš" is found once Alfa was opened and throws before
    // that. A caption with a slash cannot be looked up.
    QModelIndex Node(const QString& path) const
    {
        QModelIndex at;
        for (const QString& caption : path.split(u'/')) {
            QModelIndex found;
            for (int row = 0; row < Model()->rowCount(at) && !found.isValid(); ++row)
                if (Model()->index(row, 0, at).data().toString() == caption)
                    found = Model()->index(row, 0, at);
            if (!found.isValid())
                throw std::runtime_error("no node " + path.toStdString());
            at = found;
        }
        return at;
    }

    // The nodes on the screen, indented by level.
    QStringList Shown() const
    {
        QStringList lines;
        AppendShown({}, 0, lines);
        return lines;
    }

    // Writes a node before its children, two spaces per level. Children of a collapsed node are
    // left out even when the model has them loaded.
    void AppendShown(const QModelIndex& parent, int depth, QStringList& lines) const
    {
        for (int row = 0; row < Model()->rowCount(parent); ++row) {
            const QModelIndex node = Model()->index(row, 0, parent);
            lines << QString(depth * 2, u' ') + node.data().toString();
            if (Tree()->isExpanded(node))
                AppendShown(node, depth + 1, lines);
        }
    }

    // The nodes on the screen for which the test holds.
    QStringList ShownWhere(const std::function<bool(const QModelIndex&)>& test) const
    {
        QStringList paths;
        // A queue, so the result goes level by level: the top nodes come before the children of an
        // open one, unlike in Shown.
        QList<QModelIndex> parents{QModelIndex()};
        while (!parents.isEmpty()) {
            const QModelIndex parent = parents.takeFirst();
            for (int row = 0; row < Model()->rowCount(parent); ++row) {
                const QModelIndex node = Model()->index(row, 0, parent);
                if (test(node))
                    paths << PathOf(node);
                if (Tree()->isExpanded(node))
                    parents << node;
            }
        }
        return paths;
    }

    // Clicks are spaced by the double-click interval, so that two clicks on
    // two nodes are not taken for a double click.
    void Click(const QString& path)
    {
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualRect(Node(path)).center());
        // The wait also runs the event loop, so work posted by the click is done when this
        // returns.
        QTest::qWait(QApplication::doubleClickInterval() + 10);
    }

    void Key(Qt::Key key)
    {
        QTest::keyClick(Tree(), key);
        QCoreApplication::processEvents();
    }

    PureRef<TSummaryFrame> Frame = PureNew<TSummaryFrame>(ReferenceCountedOwner());
    QStringList Selections;
};

TEST_F(SummaryFrameTest, TheModelOpensNodesLazilyAndKeepsItsContract)
{
    const int alfa = AddSubject(QStringLiteral("Alfa"));
    AddSubject(QStringLiteral("Beta"));
    AddFilings(alfa, {Filing(1, 1, "2024-03-01 08:00:00"), Filing(2, 3, "2024-03-01 08:00:00"),
                      Filing(2, 3, "2025-03-01 08:00:00")});
    const PureRef<TRootItem> root = PureNew<TRootItem>();
    QStringList loaded;
    TSummaryModel model(
        [&](YSummaryItem* item) {
            loaded << item->GetCaption();
            const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
            item->ReloadChildren(transaction.get());
            transaction->Commit();
        },
        nullptr);
    // The children of the root are replaced between BeginRebuild and EndRebuild, so the model is
    // told before its items change and gets the root again when they are complete.
    const auto rebuild = [&] {
        model.BeginRebuild();
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        root->ReloadChildren(transaction.get());
        transaction->Commit();
        model.EndRebuild(root.get());
    };
    rebuild();
    ASSERT_EQ(model.rowCount(), 3);
    // Unopened nodes promise children; opening tells.
    const QModelIndex company = model.index(1, 0);
    EXPECT_TRUE(model.hasChildren(company));
    EXPECT_TRUE(model.canFetchMore(company));
    EXPECT_EQ(model.rowCount(company), 0);
    // The second call must not load again, which the single "Alfa" in the log confirms.
    model.InitChildren(company);
    model.InitChildren(company);
    EXPECT_FALSE(model.canFetchMore(company));
    EXPECT_EQ(model.rowCount(company), 3);
    const QModelIndex incoming = model.index(1, 0, company);
    EXPECT_EQ(incoming.data().toString(), QStringLiteral("Příchozí"));
    model.fetchMore(incoming);
    EXPECT_EQ(model.rowCount(incoming), 2);
    const QModelIndex year = model.index(0, 0, incoming);
    // The year is opened and found empty, so the promise of children is withdrawn. Row 0 is 2025
    // because the years run from the newest.
    model.InitChildren(year);
    EXPECT_FALSE(model.hasChildren(year));
    EXPECT_EQ(loaded, QStringList({"Alfa", "Příchozí", "2025"}));
    EXPECT_EQ(model.LevelOf(year), 2);

    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Rozpracované"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::SizeHintRole).toSize().height(), 80);
    EXPECT_EQ(model.data(model.index(2, 0, company), Qt::SizeHintRole).toSize().height(), 44);
    EXPECT_EQ(model.data(incoming, Qt::SizeHintRole).toSize().height(), 30);
    // The tip belongs to column 1, where the bin's button is; the caption column has none.
    EXPECT_EQ(model.data(model.index(2, 1, company), Qt::ToolTipRole).toString(), QStringLiteral("Možnosti koše"));
    EXPECT_FALSE(model.data(model.index(2, 0, company), Qt::ToolTipRole).isValid());
    EXPECT_EQ(model.data(incoming, SummaryItemRole).value<PureRef<YSummaryItem>>(), model.ItemOf(incoming));

    // After each rebuild the tester walks the new nodes, opening each.
    for (int round = 0; round < 2; ++round) {
        rebuild();
        // Fatal ends the run at the first broken rule of the model contract. The tester lives for
        // one round, so it does not watch the next rebuild. The row counts below come from its
        // walk, since the rebuild left the nodes unopened.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(model.rowCount(model.index(1, 0)), 3);
        EXPECT_EQ(model.rowCount(model.index(2, 0)), 1);
    }
}

TEST(NodeLook, HeightsBandsAndFontsFollowThePlaceOfTheNode)
{
    struct TCase
    {
        const char* Name;
        TNodePlace Place;
        TNodeLook Look;
    };
    // In each look the second and third numbers plus 26 make the height: 33 + 21 + 26 = 80, 2 + 16
    // + 26 = 44, 2 + 2 + 26 = 30. Being first outweighs ending a group, as the first two cases
    // agree. The fourth number and the flag change with the level: -14 and true at level 0, -13
    // and false below it.
    const TCase cases[] = {
        {"Rozpracované", {true, false, 0}, {80, 33, 21, -14, true}},
        {"the first node that also ends a group", {true, true, 0}, {80, 33, 21, -14, true}},
        {"a company's bin", {false, true, 1}, {44, 2, 16, -13, false}},
        {"a company", {false, false, 0}, {30, 2, 2, -14, true}},
        {"a filter level", {false, false, 2}, {30, 2, 2, -13, false}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GetNodeLook(c.Place, 30), c.Look) << c.Name;
}

TEST_F(SummaryFrameTest, ClickingANodeOpensItsBranchAndClosesEveryOther)
{
    const int alfa = AddSubject(QStringLiteral("Alfa"));
    const int beta = AddSubject(QStringLiteral("Beta"));
    AddFilings(alfa, {Filing(1, 1, "2024-03-01 08:00:00"), Filing(2, 3, "2024-03-01 08:00:00"),
                      Filing(2, 3, "2025-03-01 08:00:00")});
    AddFilings(beta, {Filing(1, 1, "2024-03-01 08:00:00")});
    Reload();
    // The first load selects the first node without a click, which is why the log checked at the
    // end starts with it.
    EXPECT_EQ(PathOf(Frame->SelectedNode()), QStringLiteral("Rozpracované"));
    EXPECT_EQ(Shown(), QStringList({"Rozpracované", "Alfa", "Beta"}));

    Click(QStringLiteral("Alfa"));
    EXPECT_EQ(PathOf(Frame->SelectedNode()), QStringLiteral("Alfa"));
    EXPECT_EQ(Shown(), QStringList({"Rozpracované", "Alfa", "  Rozpracované", "  Příchozí", "  Koš", "Beta"}));

    Click(QStringLiteral("Alfa/Příchozí"));
    EXPECT_EQ(Shown(), QStringList({"Rozpracované", "Alfa", "  Rozpracované", "  Příchozí", "    2025", "    2024",
                                    "  Koš", "Beta"}));
    // Puts the selection two levels below the company, so that the next click on Alfa has
    // something to close.
    Click(QStringLiteral("Alfa/Příchozí/2024"));

    // Selecting the company again closes the levels below it.
    Click(QStringLiteral("Alfa"));
    EXPECT_EQ(Shown(), QStringList({"Rozpracované", "Alfa", "  Rozpracované", "  Příchozí", "  Koš", "Beta"}));

    Click(QStringLiteral("Beta"));
    EXPECT_EQ(Shown(), QStringList({"Rozpracované", "Alfa", "Beta", "  Koš"}));
    // Alfa is logged twice, because coming back to it from another node counts as a new selection.
    EXPECT_EQ(Selections, QStringList({"Rozpracované", "Alfa", "Alfa/Příchozí", "Alfa/Příchozí/2024", "Alfa", "Beta"}));
    EXPECT_EQ(Frame->MouseMoveSkip(), TSummaryFrame::MouseMovesSkipped);
}

TEST_F(SummaryFrameTest, ArrowsMoveTheHotNodeAndEnterOrSpaceSelectIt)
{
    AddSubject(QStringLiteral("Alfa"));
    AddSubject(QStringLiteral("Beta"));
    Reload();
    EXPECT_FALSE(Frame->HotNode().isValid());

    // With no hot node the arrows start from the selected one, so the first Down goes from
    // Rozpracované to Alfa.
    Key(Qt::Key_Down);
    EXPECT_EQ(PathOf(Frame->HotNode()), QStringLiteral("Alfa"));
    // In a plain tree view these keys would open or close the node or move to its parent; here
    // they must do nothing.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
        Key(key);
        EXPECT_EQ(PathOf(Frame->HotNode()), QStringLiteral("Alfa"));
        EXPECT_EQ(Shown(), QStringList({"Rozpracované", "Alfa", "Beta"}));
    }
    EXPECT_EQ(PathOf(Frame->SelectedNode()), QStringLiteral("Rozpracované"));

    Key(Qt::Key_Return);
    EXPECT_EQ(PathOf(Frame->SelectedNode()), QStringLiteral("Alfa"));
    EXPECT_FALSE(Frame->HotNode().isValid());

    Key(Qt::Key_Down);
    EXPECT_EQ(PathOf(Frame->HotNode()), QStringLiteral("Alfa/Koš"));
    // Down leaves Alfa's branch for Beta and Up comes back to the bin.
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    EXPECT_EQ(PathOf(Frame->HotNode()), QStringLiteral("Alfa/Koš"));
    Key(Qt::Key_Space);
    EXPECT_EQ(PathOf(Frame->SelectedNode()), QStringLiteral("Alfa/Koš"));
    EXPECT_EQ(Selections, QStringList({"Rozpracované", "Alfa", "Alfa/Koš"}));
}

TEST_F(SummaryFrameTest, AfterAChangeTheSameItemStaysSelectedOrTheWorkInProgressIs)
{
    AddSubject(QStringLiteral("Alfa"));
    const int beta = AddSubject(QStringLiteral("Beta"));
    Reload();
    Click(QStringLiteral("Beta"));
    Click(QStringLiteral("Beta/Koš"));
    Selections.clear();

    // The id stays while the caption changes, so the selection has to be found again by the item
    // and not by its path.
    Run(QStringLiteral("UPDATE Subjects SET Name='Beta nová' WHERE Id=%1").arg(beta));
    Reload();
    EXPECT_EQ(PathOf(Frame->SelectedNode()), QStringLiteral("Beta nová/Koš"));
    EXPECT_EQ(Shown(), QStringList({"Rozpracované", "Alfa", "Beta nová", "  Koš"}));

    Run(QStringLiteral("DELETE FROM Subjects WHERE Id=%1").arg(beta));
    Reload();
    EXPECT_EQ(PathOf(Frame->SelectedNode()), QStringLiteral("Rozpracované"));
    // With one company left its archive and bin stand at the top.
    EXPECT_EQ(Shown(), QStringList({"Rozpracované", "Archiv", "Koš"}));
    // A reload reports the selection even when the same item stays selected.
    EXPECT_EQ(Selections, QStringList({"Beta nová/Koš", "Rozpracované"}));
}

TEST_F(SummaryFrameTest, TheTopNodeAndItsHiddenPartComeBackAfterAReload)
{
    // The two-digit names sort by number, and Firma 99, added later, goes below them and so shifts
    // nothing above.
    for (int i = 0; i < 20; ++i)
        AddSubject(QStringLiteral("Firma %1").arg(i, 2, 10, QLatin1Char('0')));
    Frame->resize(200, 300);
    Reload();
    ASSERT_TRUE(Tree()->IsScrollBarShown(Qt::Vertical));
    Click(QStringLiteral("Firma 03"));
    QScrollBar* bar = Tree()->verticalScrollBar();
    // The node's top is relative to the viewport, so the scrolled amount is added to get its place
    // in the content. Twelve more pixels hide part of the node: one that starts at 110 puts the
    // bar at 122.
    bar->setValue(Tree()->visualRect(Node(QStringLiteral("Firma 01"))).top() + bar->value() + 12);
    const int value = bar->value();
    ASSERT_EQ(PathOf(Tree()->indexAt(QPoint(0, 0))), QStringLiteral("Firma 01"));

    AddSubject(QStringLiteral("Firma 99"));
    Reload();
    EXPECT_EQ(PathOf(Frame->SelectedNode()), QStringLiteral("Firma 03"));
    EXPECT_EQ(PathOf(Tree()->indexAt(QPoint(0, 0))), QStringLiteral("Firma 01"));
    EXPECT_EQ(bar->value(), value);
}

TEST(SummaryFrameWidth, TheWidestCaptionWithTheButtonColumnBetweenTheLimits)
{
    struct TCase
    {
        int Caption;
        int ScrollBar;
        int Width;
    };
    // The width is the caption plus 31, held between 160 and 200, plus the scroll bar. A caption
    // of 129 gives exactly 160, 130 gives 161, and 169 reaches the upper limit. The bar is added
    // after the limits, so 400 with a bar of 17 gives 217.
    const TCase cases[] = {
        {0, 0, 160}, {129, 0, 160}, {130, 0, 161}, {169, 0, 200}, {400, 0, 200}, {129, 17, 177}, {400, 17, 217},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PreferredSummaryWidth(c.Caption, 160, 200, c.ScrollBar), c.Width) << c.Caption << " " << c.ScrollBar;
}

TEST_F(SummaryFrameTest, TheFrameGrowsWithItsWidestVisibleCaptionAndItsScrollBar)
{
    AddSubject(QStringLiteral("A"));
    AddSubject(QStringLiteral("B"));
    Reload();
    EXPECT_EQ(Frame->GetPreferredWidth(160, 200), 160);
    const QString name = QStringLiteral("Společnost s opravdu velmi dlouhým jménem");
    AddSubject(name);
    Reload();
    const int wide = Tree()->CaptionWidth(Node(name));
    // Above 169 the caption plus 31 passes the limit of 200, which the next check needs.
    ASSERT_GT(wide, 169);
    EXPECT_EQ(Frame->GetPreferredWidth(160, 200), 200);
    EXPECT_EQ(Frame->GetPreferredWidth(160, 1000), wide + 31);

    // These rows no longer fit the height of 600, so the vertical scroll bar comes up and its
    // width is added beyond the limit.
    for (int i = 0; i < 20; ++i)
        AddSubject(QStringLiteral("Firma %1").arg(i));
    Reload();
    EXPECT_EQ(Frame->GetPreferredWidth(160, 200), 200 + Tree()->GetScrollBarSize(Qt::Vertical));
}

TEST_F(SummaryFrameTest, TheBinsOptionsButtonOpensItsMenuAndDoesNotSelectTheBin)
{
    AddSubject(QStringLiteral("Alfa"));
    Reload();
    const QModelIndex bin = Node(QStringLiteral("Koš"));
    QRect button = Tree()->visualRect(bin.siblingAtColumn(1));
    // The rectangle goes in as the cell and comes out as the button inside it, which the click
    // below aims at.
    ASSERT_TRUE(Tree()->QueryButton(bin, 1, button));
    EXPECT_EQ(button.size(), QSize(15, 15));
    EXPECT_FALSE(Tree()->HasButton(bin, 0));
    EXPECT_FALSE(Tree()->HasButton(Node(QStringLiteral("Archiv")), 1));

    QStringList offered;
    // Looks for the menu every 10 ms and gives up after 200 more tries, about two seconds; the
    // list then stays empty and the comparison fails.
    std::function<void(int)> whenOpen = [&](int attempts) {
        QTimer::singleShot(10, [&, attempts] {
            TArtPopupMenu* menu = Frame->PopupMenu();
            if (!menu->isVisible()) {
                if (attempts > 0)
                    whenOpen(attempts - 1);
                return;
            }
            for (const QAction* action : menu->actions())
                offered << action->text();
            menu->CloseMenu();
        });
    };
    // Started before the click, so that the menu is read and closed even if the click does not
    // return while it is open.
    whenOpen(200);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, button.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(offered, QStringList({"Vysypat koš"}));
    EXPECT_EQ(PathOf(Frame->SelectedNode()), QStringLiteral("Rozpracované"));
    EXPECT_EQ(Selections, QStringList({"Rozpracované"}));
}

TEST_F(SummaryFrameTest, ATransactionGivenToTheFrameIsNeverCommitted)
{
    AddSubject(QStringLiteral("Alfa"));
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    const PureRef<TSubject> beta = PureNew<TSubject>();
    beta->SetName(QStringLiteral("Beta"));
    beta->Save(transaction.get());

    Frame->Reload(transaction.get());
    EXPECT_EQ(Shown(), QStringList({"Rozpracované", "Alfa", "Beta"}));
    // A click brings no transaction, and the frame must handle it without ending the one from the
    // test.
    Click(QStringLiteral("Beta"));
    Frame->SelectFirst(transaction.get());
    EXPECT_EQ(PathOf(Frame->SelectedNode()), QStringLiteral("Rozpracované"));
    EXPECT_TRUE(transaction->InTransaction());
    transaction->Rollback();
    // Beta was saved but not committed, so it would still be here had the reload, the click or
    // SelectFirst committed.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Subjects")), QList<QStringList>({{"Alfa"}}));
}

TEST_F(SummaryFrameTest, NestedWorkSharesOneTransactionAndCommitsOnlyItsOwnOnce)
{
    const QString count = QStringLiteral("SELECT Count(*) FROM Subjects");
    TSharedTransaction shared;
    shared.BeginWork(nullptr);
    // The test keeps a reference of its own, so the transaction can still be asked about after the
    // commits.
    const PureRef<YDbaseTransaction> own(shared.Get());
    ASSERT_TRUE(own);
    own->ExecuteSql(count);
    shared.BeginWork(nullptr);
    EXPECT_EQ(shared.Get(), own.get());
    // The inner work shares the outer transaction and its commit has no effect; the one at the
    // outermost level ends it.
    shared.CommitWork();
    shared.EndWork();
    EXPECT_TRUE(own->InTransaction());
    shared.CommitWork();
    EXPECT_FALSE(own->InTransaction());
    shared.EndWork();
    EXPECT_EQ(shared.Get(), nullptr);

    // Work that fails leaves its own transaction uncommitted.
    {
        TSharedWork work(shared, nullptr);
        const PureRef<TSubject> gama = PureNew<TSubject>();
        gama->SetName(QStringLiteral("Gama"));
        gama->Save(work.Transaction());
    }
    EXPECT_TRUE(Rows(QStringLiteral("SELECT Name FROM Subjects")).isEmpty());

    const PureRef<YDbaseTransactionControl> borrowed = NewTransaction();
    borrowed->ExecuteSql(count);
    {
        // The outer work borrows a transaction and the inner one, given none, takes it over.
        // Neither commit ends it, because it belongs to the caller, who commits it afterwards.
        TSharedWork outer(shared, borrowed.get());
        TSharedWork inner(shared, nullptr);
        EXPECT_EQ(inner.Transaction(), borrowed.get());
        inner.Commit();
        outer.Commit();
    }
    EXPECT_TRUE(borrowed->InTransaction());
    borrowed->Commit();
}

TEST_F(SummaryFrameTest, HighlightsMarkTheTargetNodeOfEachCompanyOnce)
{
    AddSubject(QStringLiteral("Alfa"));
    AddSubject(QStringLiteral("Beta"));
    Reload();
    Click(QStringLiteral("Alfa"));
    YSummaryAnimator* animator = Frame->Animator();

    // An open company lists its bin in the bin's node, a closed one in its own.
    Frame->HighlightSubmissions(TSubmissionStorage::Bin, CommittedSubjects().get());
    // Beta comes before the bin of Alfa because ShownWhere lists level by level.
    EXPECT_EQ(ShownWhere([&](const QModelIndex& node) {
                  return animator->IsSubmissionHighlighted(node, Tree()->isExpanded(node));
              }),
              QStringList({"Beta", "Alfa/Koš"}));
    // Work in progress is one node shared by the companies, so two companies give one mark.
    Frame->HighlightSubmissions(TSubmissionStorage::WorkInProgress, CommittedSubjects().get());
    EXPECT_EQ(ShownWhere([&](const QModelIndex& node) {
                  return animator->IsSubmissionHighlighted(node, Tree()->isExpanded(node));
              }),
              QStringList({"Rozpracované"}));

    Frame->HighlightSubject(CommittedSubjects()->GetItem(1).get());
    EXPECT_EQ(ShownWhere([&](const QModelIndex& node) { return animator->IsItemHighlighted(node); }),
              QStringList({"Beta"}));
    // Opening or closing a branch ends the highlight.
    Click(QStringLiteral("Beta"));
    EXPECT_TRUE(ShownWhere([&](const QModelIndex& node) { return animator->IsItemHighlighted(node); }).isEmpty());
}

TEST_F(SummaryFrameTest, ALayoutChangeIsPostedAfterASelection)
{
    AddSubject(QStringLiteral("Alfa"));
    Reload();
    int changes = 0;
    // Set after Reload has run its events, so the count starts with the selection made below.
    Frame->OnLayoutChanged = [&](QObject*) { ++changes; };
    Click(QStringLiteral("Archiv"));
    EXPECT_EQ(changes, 1);
    // Click waited in the event loop, but this direct call runs no events: the count stays at 1
    // until processEvents delivers the posted change.
    Frame->SelectNode(Node(QStringLiteral("Koš")), false);
    EXPECT_EQ(changes, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 2);
}

} // namespace
