/*
 * Sends mouse and key events to the widgets of a small box and reads the outcome from the mark,
 * the field and the table. The items are put together first and the widgets created from them
 * last, so the tests begin with a complete, shown page. The mark is clicked through its own
 * widget, while table clicks go to the page widget, which has to work out what lies at the given
 * point.
 */
#include "formengine/TBlankBox.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankMark.h"
#include "formengine/tables/TBlankTable.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A box with one page holding a mark and a table of one bordered cell bound
// to a field, shown in a window.
struct TShownMarks
{
    TShownMarks()
    {
        Box.SetBounds(0, 0, 400, 300);
        auto* page = new TBlankPage(&Box);
        page->SetBounds(0, 0, 380, 280);
        Page = page;
        Mark = new TBlankMark(page);
        Mark->SetBounds(20, 20, 13, 13);
        Field = new TBlankCustomEdit(page);
        Field->SetBounds(60, 62, 80, 16);
        Table = new TBlankTable(page);
        Table->SetBounds(50, 50, 200, 60);
        Table->Rows().Add().Cells().SetCount(1);
        Table->Rows().GetItem(0).SetHeight(40);
        // The cell refers to the field, so the field is created before the table although it lies
        // within the table's area.
        Table->Rows().GetItem(0).Cells().GetItem(0).SetFocusControl(Field);
        Table->Rows().GetItem(0).Cells().GetItem(0).SetBordered(true);
        Field->SetShape(Table);
        Widget = CreateBlankWidgets(Box, nullptr);
        Widget->resize(400, 300);
        Widget->show();
        QApplication::setActiveWindow(Widget);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Widget));
    }
    // The widget is deleted while the box and its items still exist, since members are destroyed
    // only after this body.
    ~TShownMarks() { delete Widget; }
    // Null when the item has no view or the view is no widget, which the first test checks before
    // it clicks.
    QWidget* MarkWidget() const { return dynamic_cast<QWidget*>(Mark->View()); }
    QWidget* PageWidget() const { return dynamic_cast<QWidget*>(Page->View()); }

    TBlankBox Box;
    TBlankPage* Page = nullptr;
    TBlankMark* Mark = nullptr;
    TBlankCustomEdit* Field = nullptr;
    TBlankTable* Table = nullptr;
    TBlankBoxWidget* Widget = nullptr;
};

TEST(TBlankMarkWidget, ClicksAndKeysToggleTheMark)
{
    TShownMarks shown;
    ASSERT_NE(shown.MarkWidget(), nullptr);
    QTest::mouseClick(shown.MarkWidget(), Qt::LeftButton);
    EXPECT_TRUE(shown.Mark->Checked());
    EXPECT_TRUE(shown.Mark->HasFocus());
    // The mark is checked at this point, so two toggles bring it back to checked, whereas a double
    // click counted once would leave it clear.
    QTest::mouseDClick(shown.MarkWidget(), Qt::LeftButton);
    EXPECT_TRUE(shown.Mark->Checked()) << "a double click counts as two clicks";
    // Press and release are sent separately to show that the space bar toggles on release, not on
    // press.
    QTest::keyPress(shown.MarkWidget(), Qt::Key_Space);
    EXPECT_TRUE(shown.Mark->Checked());
    QTest::keyRelease(shown.MarkWidget(), Qt::Key_Space);
    EXPECT_FALSE(shown.Mark->Checked());
    // The mark is clear here, so a click that still worked would check it.
    shown.Mark->SetReadOnly(true);
    QTest::mouseClick(shown.MarkWidget(), Qt::LeftButton);
    EXPECT_FALSE(shown.Mark->Checked());
}

TEST(TBlankMarkWidget, ATableCellFocusesItsFieldAndItsGridTheContainer)
{
    TShownMarks shown;
    // The point also lies within the field's bounds, but the event is sent straight to the page
    // widget. It is therefore the cell at that point, not the field's own widget, that has to
    // bring the focus to the field.
    QTest::mouseClick(shown.PageWidget(), Qt::LeftButton, {}, QPoint(100, 70));
    EXPECT_TRUE(shown.Field->HasFocus());
    ASSERT_NE(shown.Table->SelectionBorder(), nullptr);
    EXPECT_NE(shown.Table->SelectionBorder()->View(), nullptr) << "the border gets its widget when it appears";
    // The boundary line of the table hits no cell.
    QTest::mouseClick(shown.PageWidget(), Qt::LeftButton, {}, QPoint(50, 80));
    // The click at x 50, the table's left edge, must take the focus away from the field, not
    // merely leave it where it was.
    EXPECT_FALSE(shown.Field->HasFocus());
    EXPECT_TRUE(shown.PageWidget()->hasFocus());
}

} // namespace
