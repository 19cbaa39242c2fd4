/*
 * Steps the summary animator by hand and checks which rows it highlights, how colours and values
 * move between their ends and how long the timer interval is. The fixture shows a tree of three
 * rows: two carry a TTestSummaryItem under SummaryItemRole, the third carries none. A test starts
 * a highlight and then asks about a row, and the item behind that row gives the answer. The tests
 * that count steps do not run the event loop between their ticks, so the real timer cannot add
 * steps; the last test leaves the stepping to that timer.
 */
#include "ui/listing/TSummaryAnimator.h"

#include "ui/listing/TArtVirtualStringTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A company as the animator sees it: an object it passes on.
class TTestSubject : public TPureObject
{
    PURE_CLASS(TTestSubject, TPureObject)
};

// A node of the navigation tree: it belongs to one company and lists the
// storage of the companies it was given; it records what it was asked.
class TTestSummaryItem : public TPureObject, public virtual YSummaryItem
{
    PURE_CLASS(TTestSummaryItem, TPureObject, YSummaryItem)
public:
    explicit TTestSummaryItem(const QString& name) : Name(name) {}

    PureRef<YSummaryItem> GetParent() override { return nullptr; }
    void SetParent(YSummaryItem*) override {}
    QString GetCaption() override { return Name; }
    bool IsGroupEnd() override { return false; }
    // The listing lives above the toolkit; the animator never asks for it.
    PureRef<YDump> GetDump() override { throw std::logic_error("no listing"); }
    PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t) override { return nullptr; }
    PureRef<YImmutableSummaryItemList> GetPath() override { return nullptr; }
    bool IsSameItem(YSummaryItem* other, bool) override { return other == this; }
    PureRef<YImmutableSummaryItemList> GetChildren() override { return nullptr; }
    void ReloadChildren(YDbaseTransaction*) override {}

    // Compares identity, not content: two subjects made alike are still different companies here.
    bool BelongsToSubject(YPureObject* subject) override { return subject == Subject.get(); }
    // Notes the question before answering it, so Asked also holds the companies that got a no, in
    // the order they were asked.
    bool ShowsStorage(TSubmissionStorage storage, YPureObject* subject, bool expanded) override
    {
        Asked.push_back({storage, subject, expanded});
        return Shown.contains(subject);
    }

    struct TQuestion
    {
        TSubmissionStorage Storage;
        YPureObject* Subject;
        bool Expanded;
    };
    const QString Name;
    const PureRef<TTestSubject> Subject = PureNew<TTestSubject>();
    // Plain pointers that keep nothing alive; the test that fills the list holds the subjects in
    // its own references.
    QList<YPureObject*> Shown;
    std::vector<TQuestion> Asked;
};

class TSummaryAnimatorTest : public ::testing::Test
{
protected:
    // The items already exist when this body runs, because members get their initial values in
    // declaration order before it.
    TSummaryAnimatorTest() : Animator(PureNew<TSummaryAnimator>(&Tree))
    {
        for (const PureRef<TTestSummaryItem>& item : {Archive, Bin}) {
            auto* row = new QStandardItem(item->Name);
            // The reference is turned into one to the interface before it is stored, because a
            // QVariant keeps the exact type it was given and does not convert between unrelated
            // reference types by itself.
            row->setData(QVariant::fromValue(PureRef<YSummaryItem>(item)), SummaryItemRole);
            Model.appendRow(row);
        }
        // A row without SummaryItemRole data, for the case where a node has no item to ask.
        Model.appendRow(new QStandardItem(QStringLiteral("bez položky")));
        Tree.setModel(&Model);
        Tree.show();
        // Lets the window come up before a highlight starts, so no step is lost to these events.
        QCoreApplication::processEvents();
    }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            Animator->Tick();
    }
    QModelIndex Node(int row) const { return Model.index(row, 0); }

    QStandardItemModel Model;
    TArtVirtualStringTree Tree;
    PureRef<TTestSummaryItem> Archive = PureNew<TTestSummaryItem>(QStringLiteral("Archiv"));
    PureRef<TTestSummaryItem> Bin = PureNew<TTestSummaryItem>(QStringLiteral("Koš"));
    // Declared last: the tree whose address it receives is built before it, and this reference is
    // released before the tree goes.
    PureRef<TSummaryAnimator> Animator;
};

// The highlight lasts 70 steps: after 69 ticks it still shows, and the 70th both stops the
// animator and clears the row.
TEST_F(TSummaryAnimatorTest, HighlightsTheMatchingNodeForSeventySteps)
{
    EXPECT_FALSE(Animator->IsItemHighlighted(Node(1)));
    Animator->HighlightItem(Bin->Subject.get());
    EXPECT_TRUE(Animator->IsRunning());
    EXPECT_EQ(Animator->GetInterval(), 17);
    EXPECT_TRUE(Animator->IsItemHighlighted(Node(1)));
    EXPECT_FALSE(Animator->IsItemHighlighted(Node(0)));
    EXPECT_FALSE(Animator->IsItemHighlighted(Node(2)));
    // A highlighted company does not count as a highlighted submission, although it is the same
    // node; the next test checks the reverse.
    EXPECT_FALSE(Animator->IsSubmissionHighlighted(Node(1), false));

    Ticks(69);
    EXPECT_TRUE(Animator->IsItemHighlighted(Node(1)));
    Ticks(1);
    EXPECT_FALSE(Animator->IsRunning());
    EXPECT_FALSE(Animator->IsItemHighlighted(Node(1)));

    // A new highlight starts over from the first step.
    Animator->HighlightItem(Archive->Subject.get());
    EXPECT_TRUE(Animator->IsItemHighlighted(Node(0)));
    // The first step gives 99 % of the first colour, and 255 * 0.99 = 252.45 becomes 252. A
    // highlight that went on from step 70 would give black.
    EXPECT_EQ(Animator->BlendColor(Qt::white, Qt::black), QColor(252, 252, 252));
}

TEST_F(TSummaryAnimatorTest, CompaniesAreAskedInOrderUntilTheFirstMatch)
{
    // The same subjects go into two lists: one to hand over, and a typed one for comparing
    // pointers afterwards.
    const auto subjects = PureNew<TPureList>();
    QList<PureRef<TTestSubject>> moved;
    for (int i = 0; i < 3; ++i) {
        moved << PureNew<TTestSubject>();
        subjects->Add(moved.last().get());
    }
    Bin->Shown << moved[1].get();

    Animator->HighlightSubmissions(static_cast<TSubmissionStorage>(3), subjects.get());
    EXPECT_TRUE(Animator->IsSubmissionHighlighted(Node(1), true));
    // The bin shows the second company, so the search ends there: a no for moved[0], a yes for
    // moved[1], and moved[2] is not asked about. The archive below shows none of them and has to
    // answer for all three.
    ASSERT_EQ(Bin->Asked.size(), 2u);
    EXPECT_EQ(Bin->Asked[0].Subject, moved[0].get());
    EXPECT_EQ(Bin->Asked[1].Subject, moved[1].get());
    EXPECT_EQ(Bin->Asked[1].Storage, static_cast<TSubmissionStorage>(3));
    EXPECT_TRUE(Bin->Asked[1].Expanded);

    EXPECT_FALSE(Animator->IsSubmissionHighlighted(Node(0), false));
    EXPECT_EQ(Archive->Asked.size(), 3u);
    EXPECT_FALSE(Animator->IsSubmissionHighlighted(Node(2), false));
    EXPECT_FALSE(Animator->IsItemHighlighted(Node(1)));

    // Stopping early clears the highlight at once, without the remaining steps.
    Animator->Stop();
    EXPECT_FALSE(Animator->IsSubmissionHighlighted(Node(1), true));
}

TEST_F(TSummaryAnimatorTest, ColourFadesAlongACosineAndValuesAlongALine)
{
    struct TCase
    {
        int Step;
        QColor Colour;
        int Value;
    };
    // From (200, 100, 0) to (0, 0, 255) and from 10 to 45: 99 % of the first
    // colour at the start, about 70 % half way, the second at the end; the
    // value rounds halves to the even neighbour.
    const TCase cases[] = {
        {0, QColor(198, 99, 3), 10},
        {1, QColor(198, 99, 3), 10},
        {3, QColor(198, 99, 3), 12},
        {10, QColor(194, 97, 8), 15},
        {35, QColor(140, 70, 77), 28},
        {60, QColor(44, 22, 199), 40},
        {70, QColor(0, 0, 255), 45},
    };
    Animator->HighlightItem(Bin->Subject.get());
    int step = 0;
    for (const TCase& c : cases) {
        // Ticks the difference to the step before, so the table has to stay in ascending order;
        // the animation cannot go back.
        Ticks(c.Step - step);
        step = c.Step;
        EXPECT_EQ(Animator->BlendColor(QColor(200, 100, 0), QColor(0, 0, 255)), c.Colour) << "step " << c.Step;
        EXPECT_EQ(Animator->Interpolate(10, 45), c.Value) << "step " << c.Step;
    }
    EXPECT_FALSE(Animator->IsRunning());
}

// The key is read when a highlight starts: 17 * 5 = 85 with Ctrl down. A new start without the key
// returns to 17, and pressing it during a run changes nothing.
TEST_F(TSummaryAnimatorTest, CtrlHeldAtTheStartMakesItFiveTimesSlower)
{
    QWindow* window = Tree.windowHandle();
    // A widget has a window handle once it has been shown, which the fixture did; the key events
    // need that window.
    ASSERT_NE(window, nullptr);
    QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
    Animator->HighlightItem(Bin->Subject.get());
    QTest::keyRelease(window, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(Animator->GetInterval(), 85);

    Animator->HighlightItem(Archive->Subject.get());
    EXPECT_EQ(Animator->GetInterval(), 17);
    QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(Animator->GetInterval(), 17);
    QTest::keyRelease(window, Qt::Key_Control, Qt::NoModifier);
}

TEST_F(TSummaryAnimatorTest, TheTimerEndsTheHighlight)
{
    Animator->HighlightItem(Bin->Subject.get());
    QElapsedTimer clock;
    clock.start();
    // Seventy steps of 17 ms take about 1.2 seconds. The limit of ten seconds makes a timer that
    // does not fire end in a failed check instead of an endless loop.
    while (Animator->IsRunning() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(Animator->IsRunning());
    EXPECT_FALSE(Animator->IsItemHighlighted(Node(1)));
    // After the end the animator keeps answering with the final value, so a late repaint gets the
    // end state.
    EXPECT_EQ(Animator->Interpolate(0, 70), 70);
}

} // namespace
