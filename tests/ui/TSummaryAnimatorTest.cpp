#include "ui/listing/TSummaryAnimator.h"

#include "ui/listing/TArtVirtualStringTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TTestSubmission : public TPureObject
{
    PURE_CLASS(TTestSubmission, TPureObject)
};

// A node of the navigation tree: it stands for items of its name and lights
// up for the submissions it was given; it records what it was asked.
class TTestSummaryItem : public TPureObject, public virtual YSummaryItem
{
    PURE_CLASS(TTestSummaryItem, TPureObject, YSummaryItem)
public:
    explicit TTestSummaryItem(const QString& name) : Name(name) {}

    bool Matches(YSummaryItem* item) override { return item->AsObject<TTestSummaryItem>()->Name == Name; }
    bool ShowsSubmission(std::uint8_t kind, YPureObject* submission, bool flag) override
    {
        Asked.push_back({kind, submission, flag});
        return Shown.contains(submission);
    }

    struct TQuestion
    {
        std::uint8_t Kind;
        YPureObject* Submission;
        bool Flag;
    };
    const QString Name;
    QList<YPureObject*> Shown;
    std::vector<TQuestion> Asked;
};

class TSummaryAnimatorTest : public ::testing::Test
{
protected:
    TSummaryAnimatorTest() : Animator(PureNew<TSummaryAnimator>(&Tree))
    {
        for (const PureRef<TTestSummaryItem>& item : {Archive, Bin}) {
            auto* row = new QStandardItem(item->Name);
            row->setData(QVariant::fromValue(PureRef<YSummaryItem>(item)), SummaryItemRole);
            Model.appendRow(row);
        }
        Model.appendRow(new QStandardItem(QStringLiteral("bez položky")));
        Tree.setModel(&Model);
        Tree.show();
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
    PureRef<TSummaryAnimator> Animator;
};

TEST_F(TSummaryAnimatorTest, HighlightsTheMatchingNodeForSeventySteps)
{
    EXPECT_FALSE(Animator->IsItemHighlighted(Node(1)));
    Animator->HighlightItem(PureNew<TTestSummaryItem>(QStringLiteral("Koš")).get());
    EXPECT_TRUE(Animator->IsRunning());
    EXPECT_EQ(Animator->GetInterval(), 17);
    EXPECT_TRUE(Animator->IsItemHighlighted(Node(1)));
    EXPECT_FALSE(Animator->IsItemHighlighted(Node(0)));
    EXPECT_FALSE(Animator->IsItemHighlighted(Node(2)));
    EXPECT_FALSE(Animator->IsSubmissionHighlighted(Node(1), false));

    Ticks(69);
    EXPECT_TRUE(Animator->IsItemHighlighted(Node(1)));
    Ticks(1);
    EXPECT_FALSE(Animator->IsRunning());
    EXPECT_FALSE(Animator->IsItemHighlighted(Node(1)));

    // A new highlight starts over from the first step.
    Animator->HighlightItem(Archive.get());
    EXPECT_TRUE(Animator->IsItemHighlighted(Node(0)));
    EXPECT_EQ(Animator->BlendColor(Qt::white, Qt::black), QColor(252, 252, 252));
}

TEST_F(TSummaryAnimatorTest, SubmissionsAreAskedInOrderUntilTheFirstMatch)
{
    const auto submissions = PureNew<TPureList>();
    QList<PureRef<TTestSubmission>> moved;
    for (int i = 0; i < 3; ++i) {
        moved << PureNew<TTestSubmission>();
        submissions->Add(moved.last().get());
    }
    Bin->Shown << moved[1].get();

    Animator->HighlightSubmissions(2, submissions.get());
    EXPECT_TRUE(Animator->IsSubmissionHighlighted(Node(1), true));
    ASSERT_EQ(Bin->Asked.size(), 2u);
    EXPECT_EQ(Bin->Asked[0].Submission, moved[0].get());
    EXPECT_EQ(Bin->Asked[1].Submission, moved[1].get());
    EXPECT_EQ(Bin->Asked[1].Kind, 2);
    EXPECT_TRUE(Bin->Asked[1].Flag);

    EXPECT_FALSE(Animator->IsSubmissionHighlighted(Node(0), false));
    EXPECT_EQ(Archive->Asked.size(), 3u);
    EXPECT_FALSE(Animator->IsSubmissionHighlighted(Node(2), false));
    EXPECT_FALSE(Animator->IsItemHighlighted(Node(1)));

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
    Animator->HighlightItem(Bin.get());
    int step = 0;
    for (const TCase& c : cases) {
        Ticks(c.Step - step);
        step = c.Step;
        EXPECT_EQ(Animator->BlendColor(QColor(200, 100, 0), QColor(0, 0, 255)), c.Colour) << "step " << c.Step;
        EXPECT_EQ(Animator->Interpolate(10, 45), c.Value) << "step " << c.Step;
    }
    EXPECT_FALSE(Animator->IsRunning());
}

TEST_F(TSummaryAnimatorTest, CtrlHeldAtTheStartMakesItFiveTimesSlower)
{
    QWindow* window = Tree.windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
    Animator->HighlightItem(Bin.get());
    QTest::keyRelease(window, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(Animator->GetInterval(), 85);

    Animator->HighlightItem(Archive.get());
    EXPECT_EQ(Animator->GetInterval(), 17);
    QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(Animator->GetInterval(), 17);
    QTest::keyRelease(window, Qt::Key_Control, Qt::NoModifier);
}

TEST_F(TSummaryAnimatorTest, TheTimerEndsTheHighlight)
{
    Animator->HighlightItem(Bin.get());
    QElapsedTimer clock;
    clock.start();
    while (Animator->IsRunning() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(Animator->IsRunning());
    EXPECT_FALSE(Animator->IsItemHighlighted(Node(1)));
    EXPECT_EQ(Animator->Interpolate(0, 70), 70);
}

} // namespace
