/*
 * Drives a real button in a shown window with simulated mouse and keyboard input and checks its
 * state, its click handler and its drop-down menu. TButtonWindow supplies the window, two edits
 * for focus and mouse to go to, and a click counter. A click that opens the menu does not return
 * until the menu closes, so WhenMenuOpen has to be armed before the click: its timer fires inside
 * that wait, inspects the menu and closes it.
 */
#include "ClickSuppression.h"
#include "tests/support/ExceptionRecorder.h"

#include "ui/commands/TArtMessageFilter.h"
#include "ui/controls/TArtButton.h"
#include "ui/controls/TArtButtonTextLook.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A shown window with a button between two edits.
struct TButtonWindow
{
    // The handler captures this, so the struct must stay where it was built; the tests keep it as
    // a local. The exposure check uses EXPECT because ASSERT returns from its function, which a
    // constructor does not allow.
    TButtonWindow()
    {
        auto* layout = new QVBoxLayout(&Window);
        layout->addWidget(Before);
        layout->addWidget(Button);
        layout->addWidget(After);
        Button->SetCaption(QStringLiteral("Odeslat"));
        Button->OnClick = [this](QObject* sender) {
            EXPECT_EQ(sender, Button);
            ++Clicks;
        };
        Window.resize(200, 120);
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // Members are built in this order and destroyed in reverse: the suppression object outlives
    // the window, and the window deletes its child widgets. The creation order also sets the tab
    // order Before, Button, After.
    const TClickSuppressionCleanup Suppression;
    QWidget Window;
    QLineEdit* Before = new QLineEdit(&Window);
    TArtButton* Button = new TArtButton(&Window);
    QLineEdit* After = new QLineEdit(&Window);
    int Clicks = 0;
};

// Runs step once the current popup menu is open, then closes it.
void WhenMenuOpen(std::function<void(QMenu* menu)> step)
{
    // The step is moved into the timer's lambda because this function returns before it runs. If
    // no menu is open, the assertion leaves just the lambda, so neither step nor close is reached.
    QTimer::singleShot(50, [step = std::move(step)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "the menu is open";
        step(menu);
        menu->close();
    });
}

} // namespace

TEST(TArtButton, MouseLeadsThroughHotPressedAndBackToNormal)
{
    TButtonWindow w;
    const QPoint centre = w.Button->rect().center();
    EXPECT_EQ(w.Button->GetButtonState(), bsNormal);

    QTest::mouseMove(w.Button, centre);
    EXPECT_EQ(w.Button->GetButtonState(), bsHot);
    QTest::mousePress(w.Button, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(w.Button->GetButtonState(), bsPressed);
    QTest::mouseRelease(w.Button, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(w.Button->GetButtonState(), bsHot);
    EXPECT_EQ(w.Clicks, 1);

    QTest::mouseMove(w.Before, w.Before->rect().center());
    EXPECT_EQ(w.Button->GetButtonState(), bsNormal);
}

TEST(TArtButton, ReleaseOutsideTheButtonDoesNotClick)
{
    TButtonWindow w;
    QTest::mousePress(w.Button, Qt::LeftButton, Qt::NoModifier, w.Button->rect().center());
    QTest::mouseRelease(w.Button, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    EXPECT_EQ(w.Clicks, 0);
    EXPECT_NE(w.Button->GetButtonState(), bsPressed);
}

TEST(TArtButton, DisabledButtonIsDrawnDisabledAndIgnoresClicks)
{
    TButtonWindow w;
    w.Button->setEnabled(false);
    EXPECT_EQ(w.Button->GetButtonState(), bsDisabled);
    QTest::mouseClick(w.Button, Qt::LeftButton, Qt::NoModifier, w.Button->rect().center());
    EXPECT_EQ(w.Clicks, 0);
    w.Button->setEnabled(true);
    EXPECT_EQ(w.Button->GetButtonState(), bsNormal);
}

TEST(TArtButton, KeyboardPassesItByAndNeverShowsFocus)
{
    TButtonWindow w;
    w.Before->setFocus();
    // Focus takes effect in the active window, so the window is activated before the Tab key is
    // sent.
    QApplication::setActiveWindow(&w.Window);
    QTest::keyClick(w.Before, Qt::Key_Tab);
    EXPECT_TRUE(w.After->hasFocus());
    EXPECT_FALSE(w.Button->hasFocus());
    QTest::keyClick(w.Button, Qt::Key_Space);
    QTest::keyClick(w.Button, Qt::Key_Return);
    EXPECT_EQ(w.Clicks, 0);
    EXPECT_EQ(w.Button->GetButtonState(), bsNormal);
}

TEST(TArtButton, DropMenuModeDecidesMenuAndArrow)
{
    TButtonWindow w;
    struct TCase
    {
        TDropMenuMode Mode;
        bool WithItem;
        bool HasMenu;
    } const cases[] = {
        {TDropMenuMode::mmAuto, false, false},     {TDropMenuMode::mmAuto, true, true},
        {TDropMenuMode::mmForced, false, true},    {TDropMenuMode::mmForced, true, true},
        {TDropMenuMode::mmDisabled, false, false}, {TDropMenuMode::mmDisabled, true, false},
    };
    for (const TCase& c : cases) {
        // The menu is emptied first, so a case does not inherit the item of the one before.
        // Automatic mode has a menu when there is an item, forced mode has one regardless and
        // disabled mode has none.
        w.Button->GetDropMenuItems()->clear();
        if (c.WithItem)
            w.Button->GetDropMenuItems()->addAction(QStringLiteral("Tisk"));
        w.Button->SetDropMenuMode(c.Mode);
        w.Button->SetDropArrowVisible(true);
        EXPECT_EQ(w.Button->HasDropMenu(), c.HasMenu) << int(c.Mode) << c.WithItem;
        EXPECT_EQ(w.Button->ShowsDropArrow(), c.HasMenu);
        w.Button->SetDropArrowVisible(false);
        EXPECT_FALSE(w.Button->ShowsDropArrow());
    }
}

TEST(TArtButton, PreferredWidthMakesRoomForTheArrow)
{
    TButtonWindow w;
    const int plain = w.Button->GetPreferredWidth();
    w.Button->SetDropMenuMode(TDropMenuMode::mmForced);
    EXPECT_EQ(w.Button->GetPreferredWidth(), plain + 8);
}

TEST(TArtButton, ClickFilledMenuOpensPressedAndCloses)
{
    TButtonWindow w;
    // The menu is empty when the click begins, and its item is added by the handler. It opens all
    // the same, so the button has to decide about the menu after OnClick has returned.
    w.Button->OnClick = [&](QObject*) {
        ++w.Clicks;
        w.Button->GetDropMenuItems()->clear();
        w.Button->GetDropMenuItems()->addAction(QStringLiteral("Tisk"));
    };
    EXPECT_FALSE(w.Button->ShowsDropArrow());
    bool opened = false;
    WhenMenuOpen([&](QMenu* menu) {
        opened = menu == w.Button->GetDropMenuItems();
        EXPECT_TRUE(w.Button->IsDropped());
        EXPECT_EQ(w.Button->GetButtonState(), bsPressed);
    });
    QTest::mouseClick(w.Button, Qt::LeftButton, Qt::NoModifier, w.Button->rect().center());
    EXPECT_EQ(w.Clicks, 1);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(w.Button->IsDropped());
    EXPECT_FALSE(w.Button->IsHot());
}

TEST(TArtButton, ForcedModeWithAnEmptyMenuOpensNothing)
{
    TButtonWindow w;
    w.Button->SetDropMenuMode(TDropMenuMode::mmForced);
    QTest::mouseClick(w.Button, Qt::LeftButton, Qt::NoModifier, w.Button->rect().center());
    // HasDropMenu is true in this mode, yet with no items the click just runs the handler.
    EXPECT_EQ(w.Clicks, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(w.Button->IsDropped());
}

TEST(TArtButton, ExceptionFromOnClickGoesToTheHandler)
{
    TExceptionRecorder recorder;
    TButtonWindow w;
    // The exception does not pass out of the simulated click; the recorder receives its message
    // instead.
    w.Button->OnClick = [](QObject*) { throw EPureError(QStringLiteral("Odeslání selhalo")); };
    QTest::mouseClick(w.Button, Qt::LeftButton, Qt::NoModifier, w.Button->rect().center());
    EXPECT_EQ(recorder.Messages, QStringList{QStringLiteral("Odeslání selhalo")});
}

TEST(TArtButton, HotButtonComesToTheFrontAndPaintsWithItsLook)
{
    TButtonWindow w;
    auto* neighbour = new TArtButton(&w.Window);
    // The neighbour overlaps the button by one pixel column and, created later, lies above it.
    // Raising a widget moves it to the end of its parent's children, which is how the test sees
    // the hot button come forward.
    neighbour->setGeometry(w.Button->geometry().translated(w.Button->width() - 1, 0));
    neighbour->show();
    QTest::mouseMove(w.Button, w.Button->rect().center());
    EXPECT_EQ(w.Window.children().last(), w.Button);

    const PureRef<TArtButtonTextLook> look = PureNew<TArtButtonTextLook>();
    w.Button->SetLook(look);
    // Grabbing paints the button, after which the look holds the button's state and caption.
    const QImage image = w.Button->grab().toImage();
    EXPECT_EQ(look->GetState(), bsHot);
    EXPECT_EQ(look->GetCaption(), QStringLiteral("Odeslat"));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(0xCC - 26, 0xCC - 26, 0xCC - 26));
}

TEST(TArtButton, DropMenuAlignsBelowTheButtonAsSet)
{
    TButtonWindow w;
    // Away from the screen's edges, which would push the menu aside.
    w.Window.move(300, 200);
    QApplication::processEvents();
    w.Button->GetDropMenuItems()->addAction(QStringLiteral("Náhled tiskové sestavy"));
    const QRect button(w.Button->mapToGlobal(QPoint(0, 0)), w.Button->size());
    for (const TPopupAlignment alignment :
         {TPopupAlignment::paLeft, TPopupAlignment::paRight, TPopupAlignment::paCenter}) {
        w.Button->SetDropMenuAlignment(alignment);
        QRect menuRect;
        WhenMenuOpen([&](QMenu* menu) { menuRect = menu->geometry(); });
        QTest::mouseClick(w.Button, Qt::LeftButton, Qt::NoModifier, w.Button->rect().center());
        // A menu closed without a choice leaves clicks suppressed; ending that lets the next
        // round's click through.
        EndClickSuppression();
        ASSERT_TRUE(menuRect.isValid());
        // QRect's bottom and right name the last row and column inside it, so the menu starts one
        // row further down.
        EXPECT_EQ(menuRect.top(), button.bottom() + 1);
        switch (alignment) {
        case TPopupAlignment::paLeft:
            EXPECT_EQ(menuRect.left(), button.left());
            break;
        case TPopupAlignment::paRight:
            EXPECT_EQ(menuRect.right(), button.right());
            break;
        case TPopupAlignment::paCenter:
            // Centres are rounded to whole pixels, which can put them one apart when the widths
            // differ in parity.
            EXPECT_LE(std::abs(menuRect.center().x() - button.center().x()), 1);
            break;
        }
    }
}
