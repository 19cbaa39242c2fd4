/*
 * Checks a tree view whose cells can hold owner-drawn buttons: hit testing, hot and pressed
 * states, mouse leave, scrolling and text measuring. The TButtonTree fixture answers OnButtonInfo
 * with a button rectangle and records painted buttons in Painted and clicks in Clicks. Its tests
 * aim the mouse at rectangles taken from the last repaint, act, then read the state back through a
 * fresh repaint, so a position is valid only while the rows stand where they were painted. The
 * tests at the end build their own trees with models shaped for one question.
 */
#include "ui/listing/TArtVirtualStringTree.h"

#include "foundation/object/Pure.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QMap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Forty rows do not fit into the 300-pixel tree, which gives the scrolling tests something to
// scroll.
constexpr int RowCount = 40;
constexpr int ButtonWidth = 46;

using TCellKey = std::pair<int, int>;

struct TPaintedButton
{
    // A button that was not painted reads as disabled, a state that no test here expects, so a
    // missing paint shows up as a failure.
    TButtonState State = bsDisabled;
    QRect Rect;
};

struct TClick
{
    int Row;
    int Column;
    QRect Rect;
};

// A shown tree of plain rows whose columns 1 and 2 carry a button at the
// right end of the cell; it records what was painted and clicked.
class TButtonTree : public ::testing::Test
{
protected:
    // Three columns of 130 make 390, which leaves the 420-pixel tree without horizontal overflow.
    // The model is filled and the handlers are set before the tree is shown, and the closing
    // repaint fills Painted, on which the button positions depend.
    TButtonTree() : Model(RowCount, 3)
    {
        for (int row = 0; row < RowCount; ++row)
            for (int column = 0; column < 3; ++column) {
                auto* item = new QStandardItem(QStringLiteral("Řádek %1/%2").arg(row).arg(column));
                item->setEditable(false);
                Model.setItem(row, column, item);
            }
        Tree.setModel(&Model);
        Tree.resize(420, 300);
        for (int column = 0; column < 3; ++column)
            Tree.setColumnWidth(column, 130);
        Tree.OnButtonInfo = [](TArtVirtualStringTree*, const QModelIndex&, int column, bool& hasButton,
                               QRect& buttonRect) {
            // buttonRect comes in as the cell and is narrowed in place. For a cell over x 130 to
            // 259 the button covers 211 to 256, and one row stays free above and below.
            hasButton = column > 0;
            buttonRect = QRect(buttonRect.right() - ButtonWidth - 2, buttonRect.top() + 1, ButtonWidth,
                               buttonRect.height() - 2);
        };
        Tree.OnButtonPaint = [this](TArtVirtualStringTree*, const QModelIndex& node, int column, TButtonState state,
                                    const QRect& rect, QPainter*) {
            Painted[{node.row(), column}] = {state, rect};
        };
        Tree.OnButtonClick = [this](TArtVirtualStringTree*, const QModelIndex& node, int column, const QRect& rect) {
            Clicks.push_back({node.row(), column, rect});
        };
        Tree.show();
        QCoreApplication::processEvents();
        Repaint();
    }

    void Repaint()
    {
        // Clearing first drops buttons that are no longer in view. repaint paints before it
        // returns, where update would wait for the event loop.
        Painted.clear();
        Tree.viewport()->repaint();
    }

    // A button that was not in the last repaint yields a default rectangle, whose centre is no
    // usable position.
    QRect ButtonRect(int row, int column) const { return Painted.value({row, column}).Rect; }
    QPoint ButtonPoint(int row, int column) const { return ButtonRect(row, column).center(); }
    // A point on the cell's text, away from its button.
    QPoint TextPoint(int row, int column) const
    {
        return Tree.visualRect(Model.index(row, column)).topLeft() + QPoint(10, 5);
    }
    TButtonState PaintedState(int row, int column)
    {
        Repaint();
        return Painted.value({row, column}).State;
    }

    void Move(QPoint point) { QTest::mouseMove(Tree.viewport(), point); }
    void Press(QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        Move(point);
        QTest::mousePress(Tree.viewport(), button, Qt::NoModifier, point);
    }
    void Release(QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        Move(point);
        QTest::mouseRelease(Tree.viewport(), button, Qt::NoModifier, point);
    }
    // Out of the tree's window, through the platform like a real mouse.
    void Leave() { QTest::mouseMove(&Tree, QPoint(Tree.width() + 50, Tree.height() + 50)); }

    QStandardItemModel Model;
    TArtVirtualStringTree Tree;
    QMap<TCellKey, TPaintedButton> Painted;
    std::vector<TClick> Clicks;
};

TEST_F(TButtonTree, ClickNeedsPressAndReleaseOnTheSameButton)
{
    // PressOn and ReleaseOn name a cell; the matching flag moves the point from the cell's button
    // onto its text.
    struct TCase
    {
        const char* Name;
        TCellKey PressOn;
        bool PressOnText;
        TCellKey ReleaseOn;
        bool ReleaseOnText;
        Qt::MouseButton Button;
        bool Clicked;
    };
    const TCase cases[] = {
        {"same button", {2, 1}, false, {2, 1}, false, Qt::LeftButton, true},
        {"button of another row", {2, 1}, false, {5, 1}, false, Qt::LeftButton, false},
        {"other button of the row", {2, 1}, false, {2, 2}, false, Qt::LeftButton, false},
        {"released on the cell's text", {2, 1}, false, {2, 1}, true, Qt::LeftButton, false},
        {"pressed on the cell's text", {2, 1}, true, {2, 1}, false, Qt::LeftButton, false},
        {"right button", {2, 1}, false, {2, 1}, false, Qt::RightButton, false},
    };
    for (const TCase& c : cases) {
        Clicks.clear();
        const auto [pressRow, pressColumn] = c.PressOn;
        const auto [releaseRow, releaseColumn] = c.ReleaseOn;
        const QPoint pressPoint =
            c.PressOnText ? TextPoint(pressRow, pressColumn) : ButtonPoint(pressRow, pressColumn);
        const QPoint releasePoint =
            c.ReleaseOnText ? TextPoint(releaseRow, releaseColumn) : ButtonPoint(releaseRow, releaseColumn);
        Press(pressPoint, c.Button);
        Release(releasePoint, c.Button);
        ASSERT_EQ(Clicks.size(), c.Clicked ? 1u : 0u) << c.Name;
        if (c.Clicked) {
            EXPECT_EQ(Clicks[0].Row, releaseRow) << c.Name;
            EXPECT_EQ(Clicks[0].Column, releaseColumn) << c.Name;
            // The rectangle found at the release is the one the button was painted in.
            EXPECT_EQ(Clicks[0].Rect, ButtonRect(releaseRow, releaseColumn)) << c.Name;
        }
        // The pressed button is forgotten after the release in every case, also when no click
        // results.
        EXPECT_TRUE(Tree.GetPressedButton().IsEmpty()) << c.Name;
    }
}

TEST_F(TButtonTree, ButtonStateFollowsTheMouse)
{
    EXPECT_EQ(PaintedState(3, 1), bsNormal);

    Move(ButtonPoint(3, 1));
    EXPECT_EQ(Tree.GetHotButton().Node.row(), 3);
    EXPECT_EQ(Tree.GetHotButton().Column, 1);
    EXPECT_EQ(PaintedState(3, 1), bsHot);
    EXPECT_EQ(PaintedState(3, 2), bsNormal);

    Move(TextPoint(3, 1));
    EXPECT_TRUE(Tree.GetHotButton().IsEmpty());
    EXPECT_EQ(PaintedState(3, 1), bsNormal);

    Press(ButtonPoint(3, 1));
    EXPECT_EQ(PaintedState(3, 1), bsPressed);

    // Held down over another button: neither looks pressed, the other is not hot.
    Move(ButtonPoint(4, 2));
    EXPECT_EQ(PaintedState(4, 2), bsNormal);
    EXPECT_EQ(PaintedState(3, 1), bsNormal);

    // The press is remembered while the mouse is away, so coming back shows the button pressed
    // again.
    Move(ButtonPoint(3, 1));
    EXPECT_EQ(PaintedState(3, 1), bsPressed);

    Release(ButtonPoint(3, 1));
    EXPECT_EQ(PaintedState(3, 1), bsHot);
    EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(TButtonTree, ScrollingClearsTheHotButtonAndResettingClearsBoth)
{
    Move(ButtonPoint(1, 1));
    ASSERT_FALSE(Tree.GetHotButton().IsEmpty());
    // The rows move under a resting mouse here, so the remembered hot button is dropped and not
    // carried along.
    Tree.verticalScrollBar()->setValue(5);
    EXPECT_TRUE(Tree.GetHotButton().IsEmpty());

    Tree.verticalScrollBar()->setValue(0);
    // The positions must come from the rows as they stand after scrolling back.
    Repaint();
    Press(ButtonPoint(1, 1));
    ASSERT_FALSE(Tree.GetPressedButton().IsEmpty());
    // The model ends with as many rows as before, so a button remembered by row number alone would
    // still seem valid; the release below must not click it.
    Model.setRowCount(0);
    Model.setRowCount(RowCount);
    Tree.reset();
    EXPECT_TRUE(Tree.GetHotButton().IsEmpty());
    EXPECT_TRUE(Tree.GetPressedButton().IsEmpty());
    Release(ButtonPoint(1, 1));
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(TButtonTree, RemovedRowLeavesNoButtonBehind)
{
    Press(ButtonPoint(1, 1));
    Model.removeRow(1);
    EXPECT_TRUE(Tree.GetPressedButton().IsEmpty());
    EXPECT_TRUE(Tree.GetHotButton().IsEmpty());
    // The row below has moved up to this point, but the press belonged to the removed row, so no
    // click follows.
    Release(ButtonPoint(1, 1));
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(TButtonTree, NoContextMenuOverAButton)
{
    int requested = 0;
    Tree.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&Tree, &QWidget::customContextMenuRequested, [&requested] { ++requested; });
    // The event goes to the viewport in its coordinates, as a real one would, and the result tells
    // whether it was consumed.
    const auto contextMenuAt = [this](QPoint point) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, Tree.viewport()->mapToGlobal(point));
        QApplication::sendEvent(Tree.viewport(), &event);
        return event.isAccepted();
    };

    // Over a button the event counts as handled although no signal is sent, so it does not travel
    // on to the parent.
    EXPECT_TRUE(contextMenuAt(ButtonPoint(2, 2)));
    EXPECT_EQ(requested, 0);
    contextMenuAt(TextPoint(2, 2));
    EXPECT_EQ(requested, 1);
}

TEST_F(TButtonTree, LockedMouseLeaveIsHandledWhenUnlockedOutside)
{
    int leaves = 0;
    Tree.OnMouseLeave = [&leaves](TArtVirtualStringTree*) { ++leaves; };

    Move(ButtonPoint(2, 1));
    ASSERT_FALSE(Tree.GetHotButton().IsEmpty());
    Leave();
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(Tree.GetHotButton().IsEmpty());

    // Out and back in while locked: at the unlock nothing is missed.
    Move(ButtonPoint(2, 1));
    Tree.LockMouseLeave();
    // While locked, leaving neither calls the handler nor clears the hot button.
    Leave();
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(Tree.GetHotButton().IsEmpty());
    Move(ButtonPoint(2, 1));
    Tree.UnlockMouseLeave();
    QCoreApplication::processEvents();
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(Tree.GetHotButton().IsEmpty());

    // Nested locks: the last unlock with the cursor outside delivers the leave.
    Tree.LockMouseLeave();
    Tree.LockMouseLeave();
    Leave();
    // The first unlock only lowers the nesting, so even with the cursor outside nothing is
    // delivered yet.
    Tree.UnlockMouseLeave();
    QCoreApplication::processEvents();
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(Tree.GetHotButton().IsEmpty());
    Tree.UnlockMouseLeave();
    QCoreApplication::processEvents();
    EXPECT_EQ(leaves, 2);
    EXPECT_TRUE(Tree.GetHotButton().IsEmpty());
}

TEST_F(TButtonTree, HandlerErrorsGoToTheExceptionHandler)
{
    QStringList reported;
    // The handler is set globally and refers to a local list, so it is removed before the test
    // ends. The error arrives as an exception_ptr and has to be rethrown for its text to be read.
    SetExceptionHandler([&reported](const QString& sender, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported << sender + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    });
    Tree.OnButtonClick = [](TArtVirtualStringTree*, const QModelIndex&, int, const QRect&) {
        throw std::runtime_error("click failed");
    };
    Press(ButtonPoint(2, 1));
    Release(ButtonPoint(2, 1));
    SetExceptionHandler(nullptr);

    EXPECT_EQ(reported, QStringList{QStringLiteral("TArtVirtualStringTree: click failed")});
    EXPECT_TRUE(Tree.GetPressedButton().IsEmpty());
}

TEST_F(TButtonTree, WheelIsReportedInClientCoordinatesAfterScrolling)
{
    // −1 tells a handler that was not called from one called before any scrolling, where the value
    // would be 0.
    int scrolledBy = -1;
    QPoint reported;
    Qt::KeyboardModifiers keys;
    Tree.OnMouseWheeled = [&](TArtVirtualStringTree* sender, Qt::KeyboardModifiers shift, int x, int y) {
        scrolledBy = sender->verticalScrollBar()->value();
        reported = QPoint(x, y);
        keys = shift;
    };
    const QPoint point(60, 70);
    // An angle delta of −120 is one notch towards the user, which scrolls down.
    QWheelEvent wheel(QPointF(point), QPointF(Tree.viewport()->mapToGlobal(point)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Tree.viewport(), &wheel);

    EXPECT_GT(scrolledBy, 0);
    EXPECT_EQ(reported, point);
    EXPECT_EQ(keys, Qt::ShiftModifier);
}

// The clip is 0 with no current row or a fully shown one, and otherwise minus the pixels hidden
// above, limited to the row height. A 20-pixel row gives −10 at scroll value 10 and −20, not −100,
// at value 100.
TEST_F(TButtonTree, FocusedNodeClipIsMinusItsHiddenPart)
{
    EXPECT_EQ(Tree.GetFocusedNodeClip(), 0);
    Tree.setCurrentIndex(Model.index(0, 0));
    EXPECT_EQ(Tree.GetFocusedNodeClip(), 0);

    const int height = Tree.visualRect(Model.index(0, 0)).height();
    ASSERT_GT(height, 2);
    Tree.verticalScrollBar()->setValue(height / 2);
    EXPECT_EQ(Tree.GetFocusedNodeClip(), -(height / 2));

    Tree.verticalScrollBar()->setValue(height * 5);
    EXPECT_EQ(Tree.GetFocusedNodeClip(), -height);
}

TEST_F(TButtonTree, ViewQueries)
{
    EXPECT_TRUE(Tree.IsNodeInView(Model.index(0, 0)));
    EXPECT_FALSE(Tree.IsNodeInView(Model.index(RowCount - 1, 0)));
    EXPECT_FALSE(Tree.IsNodeInView(QModelIndex()));
    EXPECT_TRUE(Tree.NeedsScrollBar(Qt::Vertical));
    EXPECT_TRUE(Tree.IsScrollBarShown(Qt::Vertical));
    EXPECT_FALSE(Tree.NeedsScrollBar(Qt::Horizontal));
    EXPECT_FALSE(Tree.IsScrollBarShown(Qt::Horizontal));
    EXPECT_GT(Tree.GetScrollBarSize(Qt::Vertical), 0);
    EXPECT_TRUE(Tree.HasButton(Model.index(0, 0), 1));
    EXPECT_FALSE(Tree.HasButton(Model.index(0, 0), 0));

    Tree.scrollToBottom();
    EXPECT_FALSE(Tree.IsNodeInView(Model.index(0, 0)));
    EXPECT_TRUE(Tree.IsNodeInView(Model.index(RowCount - 1, 0)));

    Tree.setColumnWidth(2, 600);
    EXPECT_TRUE(Tree.NeedsScrollBar(Qt::Horizontal));

    const QPoint text = TextPoint(RowCount - 1, 1);
    QCursor::setPos(Tree.viewport()->mapToGlobal(text));
    const THitInfo hit = Tree.GetHitInfoAtCursor();
    // The hit node is normalised to column 0 of its row, while the column hit is reported
    // separately.
    EXPECT_EQ(hit.HitNode, Tree.indexAt(text).siblingAtColumn(0));
    EXPECT_EQ(hit.HitColumn, 1);
    EXPECT_TRUE(Tree.IsCursorOver());
    QCursor::setPos(Tree.mapToGlobal(QPoint(-40, -40)));
    EXPECT_FALSE(Tree.IsCursorOver());
    EXPECT_FALSE(Tree.GetHitInfoAtCursor().HitNode.isValid());
}

TEST(TArtVirtualStringTree, ContentHeightCountsOnlyExpandedChildren)
{
    QStandardItemModel model;
    auto* parent = new QStandardItem(QStringLiteral("Rok 2024"));
    for (int row = 0; row < 50; ++row)
        parent->appendRow(new QStandardItem(QStringLiteral("Podání %1").arg(row)));
    model.appendRow(parent);
    TArtVirtualStringTree tree;
    tree.setModel(&model);
    tree.resize(300, 200);
    tree.show();
    QCoreApplication::processEvents();

    // Collapsed, the 50 children count for nothing and one row remains; expanded, 51 rows overflow
    // the 200 pixels.
    EXPECT_FALSE(tree.NeedsScrollBar(Qt::Vertical));
    tree.expand(model.index(0, 0));
    EXPECT_TRUE(tree.NeedsScrollBar(Qt::Vertical));
    EXPECT_FALSE(tree.IsNodeInView(model.index(49, 0, model.index(0, 0))));
}

TEST(TArtVirtualStringTree, NestedScrollBarHoldUpdatesOnlyAtTheOutermostEnd)
{
    QStandardItemModel model(3, 1);
    TArtVirtualStringTree tree;
    tree.setModel(&model);
    tree.resize(300, 200);
    tree.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(tree.verticalScrollBar()->maximum(), 0);

    // Holds are counted. While one is open the scroll bar keeps its old range, yet NeedsScrollBar
    // already answers from the new content.
    tree.BeginScrollBarsUpdate();
    tree.BeginScrollBarsUpdate();
    model.setRowCount(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(tree.NeedsScrollBar(Qt::Vertical));

    tree.EndScrollBarsUpdate();
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.verticalScrollBar()->maximum(), 0);

    tree.EndScrollBarsUpdate();
    // The last end updates the range at once; whether the bar is shown is checked after events
    // have run.
    EXPECT_GT(tree.verticalScrollBar()->maximum(), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tree.IsScrollBarShown(Qt::Vertical));
}

TEST(TArtVirtualStringTree, TextIsMeasuredInTheOwnersFont)
{
    QStandardItemModel model(5, 2);
    for (int row = 0; row < 5; ++row)
        model.setItem(row, 1, new QStandardItem(QStringLiteral("Přiznání k DPH")));
    TArtVirtualStringTree tree;
    tree.setModel(&model);
    // Column 1 is the last one, and stretching would override its measured width.
    tree.header()->setStretchLastSection(false);
    tree.resizeColumnToContents(1);
    const int plainWidth = tree.columnWidth(1);

    QList<TCellKey> measured;
    // The font comes in by reference, and the text is measured with what the handler leaves in it,
    // so 40-pixel type more than doubles the width.
    tree.OnBeforeTextMeasuring = [&measured](TArtVirtualStringTree*, QFont& font, const QModelIndex& node, int column) {
        measured << TCellKey{node.row(), column};
        if (column == 1)
            font.setPixelSize(40);
    };
    tree.resizeColumnToContents(1);
    EXPECT_GT(tree.columnWidth(1), plainWidth * 2);
    EXPECT_TRUE(measured.contains(TCellKey{0, 1}));
}

} // namespace
