/*
 * Checks side bars docked around a page: expanding and collapsing, sharing room with an opposite
 * bar, dragging, mouse clicks and change events. The fixture builds a host window of 800 by 700
 * whose layout gives the page what the bars leave, and the host names the size that has to stay
 * free for it. Expected sizes follow from that reserve, the default size of 200, the minimum of
 * 100 and the band of 27 pixels. A last test covers the styling of a tool panel.
 */
#include "foundation/object/Exception.h"
#include "ui/controls/TActiveImage.h"
#include "ui/controls/TBox.h"
#include "ui/windows/TPerfectPanel.h"
#include "ui/windows/TPureWidget.h"
#include "ui/windows/TSideBar.h"
#include "ui/windows/YSideBarHost.h"

#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

// An editor-like window: side bars around a page that keeps 379 pixels of
// width and 195 of height.
class TTestHost : public TPureWidget<QWidget>, public virtual YSideBarHost
{
    PURE_CLASS(TTestHost, TPureWidget<QWidget>, YSideBarHost)
public:
    // The host is reference counted, so it is created through PureNew and held by a PureRef. The
    // page is aligned as client and therefore fills what the docked bars leave over.
    TTestHost() : TPureWidget(ReferenceCountedOwner(), lmReferenceCounted)
    {
        Page = new QWidget(this);
        TAlignLayout::Of(this)->AddWidget(Page, alClient);
    }
    // The flag tells how the bar lies: a horizontal one, at the top or bottom, takes height and
    // has to leave 195, while a vertical one takes width and has to leave 379.
    int GetReservedSize(bool horizontal) override { return horizontal ? 195 : 379; }

    QWidget* Page;
};

class SideBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Host = PureNew<TTestHost>();
        Host->resize(800, 700);
        Host->show();
    }

    TSideBar* AddBar(TAlign align)
    {
        auto* bar = new TSideBar(Host.get(), align);
        bar->show();
        // Runs the layout at once, so that a test can read positions without waiting for the event
        // loop.
        Host->layout()->activate();
        return bar;
    }

    PureRef<TTestHost> Host;
};

TEST_F(SideBarTest, StartsCollapsedAndFirstExpandsToTheDefaultSize)
{
    TSideBar* bar = AddBar(alLeft);
    EXPECT_FALSE(bar->IsExpanded());
    EXPECT_EQ(bar->width(), TSideBar::BandThickness);
    // No expanded size has been remembered yet, so the first expansion falls back to 200.
    EXPECT_EQ(bar->RememberedSize(), -1);
    EXPECT_EQ(bar->ResizeArrow()->GetGlyphSegment(), 0);

    bar->ToggleExpanded();

    EXPECT_TRUE(bar->IsExpanded());
    EXPECT_EQ(bar->width(), 200);
    EXPECT_EQ(Host->Page->geometry().left(), 200);
    EXPECT_EQ(bar->MainPanel()->width(), 200 - TSideBar::BandThickness);
    // The band sits on the side towards the page: the main panel takes the first 173 of 200 pixels
    // and the band the last 27.
    EXPECT_EQ(bar->BandPanel()->geometry().left(), 200 - TSideBar::BandThickness);
    EXPECT_EQ(bar->ResizeArrow()->GetGlyphSegment(), 2);
    EXPECT_EQ(bar->TitleBox()->toolTip(), QStringLiteral("Minimalizovat"));
}

TEST_F(SideBarTest, ExpansionIsLimitedByTheHostsReservedSize)
{
    Host->resize(500, 700);
    TSideBar* bar = AddBar(alRight);
    bar->SetCollapsedHint(QStringLiteral("Pokyny"));
    EXPECT_EQ(bar->TitleBox()->toolTip(), QStringLiteral("Pokyny"));

    bar->SetExpanded(true);

    // The host leaves 500 - 379 = 121 pixels, less than the default of 200, so the bar opens at
    // 121 and its left edge is at 379.
    EXPECT_EQ(bar->GetSize(skMaxAvailable), 500 - 379);
    EXPECT_EQ(bar->width(), 500 - 379);
    EXPECT_EQ(bar->geometry().left(), 379);
}

TEST_F(SideBarTest, BottomBarLeavesTheReservedHeight)
{
    TSideBar* left = AddBar(alLeft);
    TSideBar* bottom = AddBar(alBottom);
    left->SetExpanded(true);
    bottom->SetExpanded(true);
    EXPECT_EQ(bottom->height(), 200);
    EXPECT_EQ(bottom->ResizeArrow()->GetGlyphSegment(), 6);

    bottom->SetExpandedSize(1000);

    // The request for 1000 is cut to 700 - 195 = 505, which leaves the page exactly its reserved
    // height. The left bar's width is not affected.
    EXPECT_EQ(bottom->height(), 700 - 195);
    EXPECT_EQ(left->width(), 200);
    EXPECT_EQ(Host->Page->height(), 195);
}

TEST_F(SideBarTest, OppositeBarsShareTheSpaceAndKeepThePage)
{
    TSideBar* left = AddBar(alLeft);
    TSideBar* right = AddBar(alRight);
    left->SetExpanded(true);
    right->SetExpanded(true);
    ASSERT_EQ(left->width(), 200);
    ASSERT_EQ(right->width(), 200);

    // The two bars share 800 - 379 = 421 pixels, and the steps build on each other. Asking 300
    // leaves 121 for the right bar. Asking 400 would leave it 21, so it stops at 100 and the left
    // bar gets 321.
    const struct {
        int Asked;
        int Left;
        int Right;
    } steps[] = {
        {300, 300, 121}, // the right bar gives up the excess
        {400, 321, 100}, // never below its minimum; the left bar gets less
        {900, 321, 100},
    };
    for (const auto& step : steps) {
        left->SetExpandedSize(step.Asked);
        EXPECT_EQ(left->width(), step.Left) << step.Asked;
        EXPECT_EQ(right->width(), step.Right) << step.Asked;
        EXPECT_GE(Host->Page->width(), 379) << step.Asked;
    }
}

// Both bars expanded in a roomy parent, then the parent changed under them:
// whatever room is left, collapsing, expanding and resizing either bar ends
// with both at least their band wide and the collapsed one collapsed.
TEST_F(SideBarTest, OppositeBarsShareWhateverRoomTheParentHas)
{
    const struct {
        int Width;
        bool Hidden;
    } parents[] = {{0, false}, {10, false}, {300, false}, {600, false}, {5000, false}, {10, true}, {5000, true}};
    for (const auto& parent : parents) {
        SCOPED_TRACE(testing::Message() << parent.Width << (parent.Hidden ? " hidden" : " shown"));
        // Starts with a new host for each width, so that no remembered size carries over from the
        // case before.
        Host = PureNew<TTestHost>();
        Host->resize(1600, 700);
        Host->show();
        TSideBar* left = AddBar(alLeft);
        TSideBar* right = AddBar(alRight);
        left->SetExpandedSize(800);
        right->SetExpandedSize(800);
        left->SetExpanded(true);
        right->SetExpanded(true);
        // Both bars ask for 800, but 1600 - 379 = 1221 is all there is, so together they fill
        // exactly that.
        ASSERT_EQ(left->width() + right->width(), 1600 - 379);
        // A hidden widget gets its resize event only when it is shown again, so here the bars
        // cannot count on the layout having followed the new width.
        if (parent.Hidden)
            Host->hide();
        Host->resize(parent.Width, 700);

        left->SetExpanded(false);
        EXPECT_EQ(left->width(), TSideBar::BandThickness);
        EXPECT_GE(right->width(), TSideBar::BandThickness);
        right->SetExpandedSize(900);
        left->SetExpanded(true);
        right->SetExpanded(false);
        EXPECT_EQ(right->width(), TSideBar::BandThickness);
        right->SetExpanded(true);
        for (TSideBar* bar : {left, right}) {
            EXPECT_GE(bar->width(), TSideBar::BandThickness);
            // The upper limit leaves room for the page and the other bar's band: at 600 it is 600
            // - 379 - 27 = 194. For a small parent the difference turns negative and the band
            // thickness takes its place.
            EXPECT_LE(bar->width(), std::max(parent.Width - 379 - TSideBar::BandThickness, TSideBar::BandThickness));
        }
    }
}

TEST_F(SideBarTest, DragResizesAndSnapsShutNearTheBand)
{
    const struct {
        TAlign Align;
        // Multiplied by the distance moved, so one table of moves serves the four sides: 50 pixels
        // inward on a right bar is a movement of -50 in x.
        QPoint Inward; // one pixel of movement towards the parent's inside
    } sides[] = {{alLeft, {1, 0}}, {alRight, {-1, 0}}, {alTop, {0, 1}}, {alBottom, {0, -1}}};
    // Each move starts from a size of 200. Moving by -147 leaves 53, which is 26 above the band
    // and stays open; -148 leaves 52, which is 25 above it and snaps shut. The -1 stands for the
    // largest size available on that side.
    const struct {
        int Moved;
        int Expected;
    } moves[] = {
        {50, 250},
        {-147, 53},                          // just outside the snap distance
        {-148, TSideBar::BandThickness},     // 52: within 25 pixels of the band
        {-300, TSideBar::BandThickness},
        {2000, -1},                          // as far as the free space allows
    };
    for (const auto& side : sides) {
        Host = PureNew<TTestHost>();
        Host->resize(800, 700);
        Host->show();
        TSideBar* bar = AddBar(side.Align);
        bar->SetExpanded(true);
        for (const auto& move : moves) {
            // Undoes the previous move, so the distances do not add up.
            bar->SetExpandedSize(200);
            const QPoint start(400, 300);
            bar->ResizeMouseDown(start);
            bar->ResizeMouseMove(start + side.Inward * move.Moved);
            bar->ResizeMouseUp();
            const int expected = move.Expected == -1 ? bar->GetSize(skMaxAvailable) : move.Expected;
            EXPECT_EQ(bar->CurrentSize(), expected) << int(side.Align) << " moved " << move.Moved;
            EXPECT_EQ(bar->IsExpanded(), expected > TSideBar::BandThickness);
            // A move that snapped shut leaves the bar collapsed, where setting a size would only
            // be remembered; it is opened again for the next move.
            if (!bar->IsExpanded())
                bar->SetExpanded(true);
        }
    }
}

TEST_F(SideBarTest, CollapseRemembersTheExpandedSize)
{
    TSideBar* bar = AddBar(alTop);
    bar->SetExpanded(true);
    bar->SetExpandedSize(260);
    bar->SetExpanded(false);
    EXPECT_EQ(bar->height(), TSideBar::BandThickness);
    EXPECT_EQ(bar->ResizeArrow()->GetGlyphSegment(), 6);
    bar->SetExpanded(true);
    EXPECT_EQ(bar->height(), 260);
    EXPECT_EQ(bar->ResizeArrow()->GetGlyphSegment(), 4);

    bar->SetExpanded(false);
    // On a collapsed bar this changes nothing visible; the size is kept and used at the next
    // expansion.
    bar->SetExpandedSize(150);
    EXPECT_EQ(bar->height(), TSideBar::BandThickness);
    bar->SetExpanded(true);
    EXPECT_EQ(bar->height(), 150);

    bar->SetExpanded(false);
    bar->SetExpandedSize(40);
    bar->SetExpanded(true);
    // The remembered 40 is below the minimum, so the bar opens at 100.
    EXPECT_EQ(bar->height(), 100);
}

TEST_F(SideBarTest, ExpandedEventsFireOnlyOnStateChanges)
{
    TSideBar* bar = AddBar(alLeft);
    QStringList journal;
    bar->OnExpandedChanging = [&](QObject* sender) {
        EXPECT_EQ(sender, bar);
        journal << QStringLiteral("changing at %1").arg(bar->width());
    };
    bar->OnExpandedChanged = [&](QObject*) { journal << QStringLiteral("changed at %1").arg(bar->width()); };

    bar->SetExpanded(true);
    bar->SetExpandedSize(250);
    bar->SetExpandedSize(180);
    bar->SetExpanded(false);
    bar->SetExpanded(false);

    // The first event comes before the size changes and the second after it, which the recorded
    // widths show. The two resizes in between and the repeated collapse add no entry.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("changing at 27"), QStringLiteral("changed at 200"),
                                    QStringLiteral("changing at 180"), QStringLiteral("changed at 27")}));
}

TEST_F(SideBarTest, ClickThatEndsADragDoesNotToggle)
{
    TSideBar* bar = AddBar(alLeft);
    bar->SetExpanded(true);
    bar->ResizeMouseDown({100, 100});
    bar->ResizeMouseMove({130, 100});
    // The click arrives before the button is released, so the bar has to know by then that the
    // mouse has moved. After a drag of 30 pixels the click is ignored and the width stays at 230;
    // without a move the same click collapses the bar.
    bar->ResizeClick();
    bar->ResizeMouseUp();
    EXPECT_TRUE(bar->IsExpanded());
    EXPECT_EQ(bar->width(), 230);

    bar->ResizeMouseDown({100, 100});
    bar->ResizeClick();
    bar->ResizeMouseUp();
    EXPECT_FALSE(bar->IsExpanded());
}

TEST_F(SideBarTest, MouseOnTheBandDragsAndClicksToggle)
{
    TSideBar* bar = AddBar(alLeft);
    // Mouse events are sent to real widgets here, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Host.get()));
    TBox* band = bar->BandBox();
    const QPoint spot(band->width() / 2, 3);

    QTest::mouseClick(band, Qt::LeftButton, {}, spot);
    EXPECT_TRUE(bar->IsExpanded());
    EXPECT_EQ(bar->width(), 200);

    QTest::mousePress(band, Qt::LeftButton, {}, spot);
    QTest::mouseMove(band, spot + QPoint(40, 0));
    QTest::mouseRelease(band, Qt::LeftButton, {}, spot + QPoint(40, 0));
    EXPECT_EQ(bar->width(), 240);
    EXPECT_TRUE(bar->IsExpanded());
    // The drag state has to be back at 0 after the release, or the next click would still count as
    // part of the drag.
    EXPECT_EQ(bar->DragState(), 0);

    QTest::mouseClick(bar->TitleBox(), Qt::LeftButton, {}, QPoint(12, 60));
    EXPECT_FALSE(bar->IsExpanded());
    QTest::mouseClick(bar->ResizeArrow(), Qt::LeftButton, {}, QPoint(8, 8));
    // The arrow opens the bar again at 240, the size reached by dragging, not at the default.
    EXPECT_EQ(bar->width(), 240);
}

TEST(SideBarStyling, ToolPanelFitsItsToolbarAndDocksAtTheTop)
{
    QWidget bar;
    bar.resize(300, 400);
    auto* panel = new QWidget(&bar);
    auto* box = new TBox(panel);
    auto* toolBar = new QToolBar(box);
    toolBar->addAction(QStringLiteral("Zkontrolovat"));

    StyleToolPanel(panel);

    // The border checks below hold for the themed look, so the test stops here if themes are off.
    ASSERT_TRUE(ThemesActive());
    EXPECT_EQ(box->BevelOuter(), bkNone);
    EXPECT_EQ(box->BorderPen().width(), 1);
    // The panel is as high as the toolbar wants to be plus two pixels above and two below, four in
    // total.
    EXPECT_EQ(panel->height(), toolBar->sizeHint().height() + 2 * (1 + 1));
    EXPECT_EQ(TAlignLayout::AlignOf(panel), alTop);
    bar.show();
    // The test gives the bar no layout itself; the one used here comes from styling and docking
    // the panel.
    bar.layout()->activate();
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 300, panel->height()));
    EXPECT_EQ(toolBar->geometry(), box->contentsRect());

    QWidget empty;
    // A panel without a box and toolbar inside cannot be fitted, and that is reported by an
    // exception.
    EXPECT_THROW(StyleToolPanel(&empty), EPureError);
}

} // namespace
