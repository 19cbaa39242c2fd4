/*
 * Exercises memos, the wheel, the padlock and the two kinds of button on shown pages, mostly by
 * sending events to a widget and reading the state of the form item behind it. Edit mode is the
 * state many of these tests turn on: it decides whether Enter starts a line or moves on, whether
 * the padlock takes clicks and whether a button shows. Focus changes and resizes are followed by
 * processing events, because scroll positions and focus are read right after them.
 */
#include "foundation/xml/MsXml.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankFlashButton.h"
#include "formengine/TBlankLockingIndicator.h"
#include "formengine/widgets/BlankGlyphs.h"
#include "formengine/widgets/TBlankButtonWidget.h"
#include "formengine/widgets/TBlankEditWidget.h"
#include "formengine/widgets/TBlankFlashButtonWidget.h"
#include "formengine/widgets/TBlankMemoWidget.h"
#include "formengine/widgets/TBlankPageWidget.h"
#include "tests/formengine/widgets/ShownTestPage.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Looks at items of every kind, since focus may move between memos, edits and others. Empty when
// no item has the focus.
QString FocusedItem(const TTestFormPage& page)
{
    for (TBlankItem* item : page.Box().findChildren<TBlankItem*>())
        if (item->HasFocus())
            return item->objectName();
    return {};
}

void Focus(QWidget* widget)
{
    widget->setFocus();
    QApplication::processEvents();
}

// A wheel turn over widget, passed on to the parents while ignored, as the
// application passes on the platform's wheel events. Answers whether some
// widget took it.
bool TurnWheel(QWidget* widget, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QPoint at(5, 5);
    // Ends at the top-level window: once the window has ignored the event there is no further
    // target, and the answer is false.
    for (QWidget* target = widget; target; target = target->isWindow() ? nullptr : target->parentWidget()) {
        // A fresh event is made for each target, with the position in that widget's own
        // coordinates, so no accepted state carries over from the widget before.
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        if (QApplication::sendEvent(target, &event) && event.isAccepted())
            return true;
        // Moves the point into the parent's coordinates: for a child at (20, 30), (5, 5) becomes
        // (25, 35).
        at = target->mapToParent(at);
    }
    return false;
}

} // namespace

TEST(TBlankMemoWidget, OutsideEditModeEnterMovesOnAndTheArrowsScrollThePage)
{
    TShownPage shown;
    shown.Page.Box().SetEditMode(false);
    auto* memo = shown.WidgetOf<TBlankMemoWidget>(u"Reason"_qs);
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    Focus(memo);
    QScrollBar* bar = shown.Widget->verticalScrollBar();
    // Read only after the memo has the focus, because focusing may itself scroll the page.
    const int before = bar->value();
    QTest::keyClick(memo, Qt::Key_Down);
    EXPECT_EQ(bar->value(), before + bar->singleStep());
    // Shift with Enter goes backward, from Reason to Note.
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(FocusedItem(shown.Page), u"Note");
    EXPECT_EQ(memo->toPlainText(), shown.Page.Memo(u"Reason"_qs).Text()) << "no line was added";
}

TEST(TBlankMemoWidget, InEditModeEnterStartsALineAndCtrlShiftEnterGoesBackOneField)
{
    TShownPage shown;
    auto* memo = shown.WidgetOf<TBlankMemoWidget>(u"Reason"_qs);
    Focus(memo);
    // Selects the loaded text so that the typing replaces it; otherwise the exact comparison below
    // would include the old content.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(memo, u"prvni"_qs);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, u"druhy"_qs);
    EXPECT_EQ(shown.Page.Memo(u"Reason"_qs).Text(), u"prvni\ndruhy");
    // Built by hand so that it carries a newline as its text. A memo that also treated the key as
    // typed text would add a line, which the second check of the text would show.
    QKeyEvent backward(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, u"\n"_qs);
    QApplication::sendEvent(memo, &backward);
    QApplication::processEvents();
    EXPECT_EQ(FocusedItem(shown.Page), u"Note") << "back by one field, not two";
    EXPECT_EQ(shown.Page.Memo(u"Reason"_qs).Text(), u"prvni\ndruhy");
    // Saving goes into a fresh copy of the test document, so the text read back can only have come
    // from the page.
    TXmlDocument saved = TestPageDocument();
    shown.Page.SaveDocument(saved.DocumentElement());
    EXPECT_EQ(XmlGetText(saved.DocumentElement(), u"VetaB/zduvodneni"_qs), u"prvni\ndruhy");
}

TEST(TBlankMemoWidget, TypingKeepsTheCaretInViewOfTheBox)
{
    TShownPage shown;
    auto* memo = shown.WidgetOf<TBlankMemoWidget>(u"Reason"_qs);
    TBlankMemo* item = &shown.Page.Memo(u"Reason"_qs);
    Focus(memo);
    EXPECT_TRUE(shown.Widget->IsShownInAllContainers(false, item)) << "focusing scrolls the memo into view";
    // Scrolls the memo out of view again; the assertion below makes sure that typing really has
    // something to scroll back.
    shown.Widget->verticalScrollBar()->setValue(0);
    ASSERT_FALSE(shown.Widget->IsShownInAllContainers(false, item));
    QTest::keyClick(memo, Qt::Key_X);
    QApplication::processEvents();
    EXPECT_TRUE(shown.Widget->IsShownInAllContainers(false, item));
}

TEST(TBlankBoxWidget, TheWheelScrollsByHalfItsDeltaAndSidewaysWithCtrlByAQuarter)
{
    TShownPage shown;
    // Narrower than the page, so that a horizontal bar with room to scroll appears.
    shown.Widget->resize(600, 500);
    QApplication::processEvents();
    QScrollBar* vertical = shown.Widget->verticalScrollBar();
    QScrollBar* horizontal = shown.Widget->horizontalScrollBar();
    ASSERT_GT(horizontal->maximum(), 40) << "a page wider than the box";
    auto* field = shown.WidgetOf<TBlankEditWidget>(u"Name"_qs);
    TurnWheel(field, -120);
    EXPECT_EQ(vertical->value(), 60) << "towards the user: down by half the delta";
    TurnWheel(field, 120);
    EXPECT_EQ(vertical->value(), 0);
    // A quarter of 120 is 30, and the vertical bar must not move along with the horizontal one.
    TurnWheel(field, -120, Qt::ControlModifier);
    EXPECT_EQ(horizontal->value(), 30);
    EXPECT_EQ(vertical->value(), 0);
    auto* memo = shown.WidgetOf<TBlankMemoWidget>(u"Reason"_qs);
    // Sent to the viewport, the part of a memo that lies under the mouse. The memo has to let it
    // pass up to the box, where another 30 is added to the 30 already scrolled.
    TurnWheel(memo->viewport(), -120, Qt::ControlModifier);
    EXPECT_EQ(horizontal->value(), 60) << "Ctrl with the wheel over a memo goes to the box";

    // Now the page fits, so the horizontal range is 0 and no widget up to the window may take the
    // event.
    shown.Widget->resize(1000, 500);
    QApplication::processEvents();
    ASSERT_EQ(horizontal->maximum(), 0);
    EXPECT_FALSE(TurnWheel(field, -120, Qt::ControlModifier)) << "without the bar the wheel goes to the parent";
}

TEST(TBlankLockingIndicator, ThePagePaintsTheGlyphAtLeftFiveAndAClickUnlocks)
{
    TShownPage shown;
    auto* pageWidget = shown.WidgetOf<TBlankPageWidget>(u"Page1"_qs);
    auto* padlock = shown.Page.Box().findChild<TBlankLockingIndicator*>(u"TotalPadlock"_qs);
    ASSERT_TRUE(padlock->IsVisible()) << "a locked computed field in edit mode shows it";
    // Pixels of the grab are read at page coordinates, which match at a device pixel ratio of 1.
    const QImage image = pageWidget->grab().toImage();
    const QRect box = padlock->Bounds();
    QRect inked;
    // Gathers the smallest rectangle around all pixels that are not white within the padlock's
    // bounds.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y) != Qt::white)
                inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isEmpty());
    // The glyph is 13 wide and 11 high and starts 5 to the right and 4 down, so the ink must lie
    // from 5 to 17 across and from 4 to 14 down.
    EXPECT_GE(inked.left(), box.left() + 5);
    EXPECT_LT(inked.right(), box.left() + 5 + 13);
    EXPECT_GE(inked.top(), box.top() + 4);
    EXPECT_LT(inked.bottom(), box.top() + 4 + 11);
    QImage expected(TBlankLockingIndicator::GlyphSize, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    // The temporary painter ends with this statement, so the image is finished before it is
    // compared.
    QPainter(&expected).drawPixmap(0, 0, SharedBlankGlyph(u"LockClosed"_qs));
    // Converted first, because images of different formats compare as unequal even when they look
    // the same.
    EXPECT_EQ(image.copy(QRect(box.topLeft() + QPoint(5, 4), expected.size())).convertToFormat(expected.format()),
              expected);

    // The click goes to the page widget, which paints the padlock and has to find it under the
    // point.
    QTest::mouseClick(pageWidget, Qt::LeftButton, {}, box.center());
    EXPECT_FALSE(shown.Page.Edit(u"Total"_qs).Locked());
    EXPECT_EQ(padlock->GlyphName(), u"LockOpened");
    EXPECT_EQ(FocusedItem(shown.Page), u"Total") << "the click focuses the field";
    shown.Page.Box().SetEditMode(false);
    EXPECT_TRUE(padlock->IsVisible()) << "outside edit mode it marks the value the user typed over";
    QTest::mouseClick(pageWidget, Qt::LeftButton, {}, box.center());
    EXPECT_FALSE(shown.Page.Edit(u"Total"_qs).Locked()) << "and takes no clicks";
}

TEST(TBlankButtonWidget, AnEditModeOnlyButtonHidesOutsideEditModeAndItsClickRuns)
{
    TShownPage shown;
    auto* button = shown.WidgetOf<TBlankButtonWidget>(u"ClearReason"_qs);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    // Gives the memo a text first, so that finding it empty proves the click ran.
    shown.Page.Memo(u"Reason"_qs).SetText(u"text"_qs);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(shown.Page.Memo(u"Reason"_qs).Text(), QString());
    shown.Page.Box().SetEditMode(false);
    EXPECT_FALSE(button->isVisible());
    // Being wanted and being in edit mode are both needed. The wish is kept, so the button returns
    // as soon as edit mode does, without another call.
    shown.Page.Box().findChild<TBlankButton*>(u"ClearReason"_qs)->SetShown(true);
    EXPECT_FALSE(button->isVisible()) << "wanted, but not outside edit mode";
    shown.Page.Box().SetEditMode(true);
    EXPECT_TRUE(button->isVisible());
}

TEST(TBlankFlashButtonWidget, ShowsBesideTheSelectedFieldInItsColour)
{
    TBlankBox box;
    auto* page = new TBlankPage(&box);
    page->SetBounds(0, 0, 300, 200);
    auto* field = new TBlankCustomEdit(page);
    field->SetBounds(10, 10, 100, 21);
    auto* button = new TBlankFlashButton(page);
    button->SetBounds(110, 11, 21, 19);
    button->SetColorAdjusting(true);
    field->SetMenu(new TBlankPopupMenu(page));
    field->SetMenuButton(button);
    // A field that can be locked but is not at the moment; the button is expected to take on the
    // colour of this state.
    field->SetLocking(true);
    field->SetLocked(false);
    std::unique_ptr<TBlankBoxWidget> widget(CreateBlankWidgets(box, nullptr));
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    auto* shownButton = dynamic_cast<TBlankFlashButtonWidget*>(button->View());
    ASSERT_NE(shownButton, nullptr);
    EXPECT_EQ(shownButton->focusPolicy(), Qt::NoFocus);
    // Clears the selection first, so that the button's appearance can only come from selecting the
    // field.
    box.SelectControl(nullptr);
    EXPECT_FALSE(shownButton->isVisible()) << "only beside the selected field";
    box.SelectControl(field);
    EXPECT_TRUE(shownButton->isVisible());
    EXPECT_EQ(shownButton->palette().color(QPalette::Button), QColor(255, 255, 128));
    button->SetColorAdjusting(false);
    // Deselecting and selecting again hides and shows the button, so its colour is read after it
    // has been shown with the new setting.
    box.SelectControl(nullptr);
    box.SelectControl(field);
    EXPECT_NE(shownButton->palette().color(QPalette::Button), QColor(255, 255, 128)) << "the parent's colour";
}
