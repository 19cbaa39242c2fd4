/*
 * Checks when a popup menu's command runs and which mouse clicks are swallowed after the menu
 * closes. Opening a popup blocks until it closes, so WhenOpen is armed beforehand and its zero
 * timer fires inside the menu's event loop. A menu closed without a choice can start a suppression
 * that eats the next left click up to its release; the tests read it from the Deadline of
 * ArtMessageFilter. TClickTarget lies below the menu and counts what gets through.
 */
#include "ClickSuppression.h"
#include "UserCommandFixtures.h"

#include "ui/commands/TArtMessageFilter.h"
#include "ui/commands/TArtPopupMenu.h"
#include "ui/commands/TMenuMapper.h"
#include "ui/windows/TBaseForm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A window that counts the left-button presses and releases it receives.
class TClickTarget : public QWidget
{
public:
    int Presses = 0;
    int Releases = 0;

protected:
    // The comparison yields 0 or 1, so other buttons add nothing.
    void mousePressEvent(QMouseEvent* event) override { Presses += event->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* event) override { Releases += event->button() == Qt::LeftButton; }
};

// Runs step once the popup of the current test is open.
void WhenOpen(std::function<void(QMenu* menu)> step)
{
    // The step itself has to get the menu closed, by choosing an item or closing it; otherwise the
    // popup call would not return.
    QTimer::singleShot(0, [step = std::move(step)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "the menu is open";
        step(menu);
    });
}

void ClickItem(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            // actionGeometry is in the menu's coordinates, as the click expects. The first item
            // with the text is taken, and a missing one is reported as a failure.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    ADD_FAILURE() << "no item " << text.toStdString();
}

} // namespace

TEST(TArtPopupMenu, CommandChosenFromAContextMenuRunsAfterTheClickHandlerReturned)
{
    const TClickSuppressionCleanup suppression;
    const PureRef<TBaseForm> form = PureNew<TBaseForm>(ReferenceCountedOwner());
    form->show();
    TMenuMapper mapper(form.get());
    TArtPopupMenu popup(form.get());
    QStringList journal;
    // ExecuteCommand defers the command: its own entry appears once posted events are sent, so
    // this handler has finished before the command starts.
    mapper.OnCommand = [&journal, &form](QObject* sender, YUserCommand* command) {
        journal.append(QStringLiteral("click"));
        form->ExecuteCommand(sender, command);
        journal.append(QStringLiteral("click done"));
    };
    mapper.MapCommands(&popup, CommandList({PureNew<TJournalCommand>(QStringLiteral("Smazat"), &journal)}).get());

    bool inPopup = false;
    WhenOpen([&inPopup, &popup](QMenu* menu) {
        inPopup = popup.InPopup();
        ClickItem(menu, QStringLiteral("Smazat"));
    });
    popup.PopupAt(form.get(), QPoint(10, 10));
    EXPECT_TRUE(inPopup);
    EXPECT_FALSE(popup.InPopup());
    EXPECT_EQ(journal, (QStringList{"click", "click done"})) << "nothing ran while the menu was open";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(journal, (QStringList{"click", "click done", "Smazat"}));
    // A null filter counts as no suppression, hence the test before the read.
    EXPECT_FALSE(ArtMessageFilter() && ArtMessageFilter()->Deadline) << "a choice suppresses no clicks";
}

TEST(TArtPopupMenu, ClickThatClosedAPopupWithoutAChoiceIsSwallowed)
{
    const TClickSuppressionCleanup suppression;
    TClickTarget target;
    target.resize(300, 200);
    target.show();
    TArtPopupMenu popup(&target);
    popup.addAction(QStringLiteral("Položka"));

    WhenOpen([](QMenu* menu) { menu->close(); });
    // Popup takes plain screen coordinates, so the point is mapped first.
    popup.Popup(target.mapToGlobal(QPoint(20, 20)).x(), target.mapToGlobal(QPoint(20, 20)).y());
    QTest::mousePress(&target, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseRelease(&target, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(target.Presses + target.Releases, 0) << "the closing click does not reach the window below";
    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(target.Presses, 1) << "the first release ended the suppression";

    SuppressMouseClicks();
    // 300 ms is past the 250 ms limit, so the pending suppression no longer applies.
    QTest::qWait(300);
    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(target.Presses, 2) << "a click after 250 ms passes";

    SuppressMouseClicks();
    // The right click leaves Deadline set, so the suppression is still waiting for a left click.
    QTest::mouseClick(&target, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_TRUE(ArtMessageFilter()->Deadline) << "other buttons pass untouched";
}

TEST(TArtPopupMenu, PopupBesideDoesNotCoverTheRectangle)
{
    const TClickSuppressionCleanup suppression;
    TClickTarget target;
    target.resize(300, 200);
    target.show();
    TArtPopupMenu popup(&target);
    popup.addAction(QStringLiteral("Položka"));
    const QRect button(10, 10, 80, 24);
    QRect shown;
    WhenOpen([&shown](QMenu* menu) {
        shown = menu->geometry();
        menu->close();
    });
    popup.PopupBeside(&target, button, false);
    // The button rectangle is relative to the target while the menu's geometry is global, so it is
    // mapped before comparing.
    const QRect screenButton(target.mapToGlobal(button.topLeft()), button.size());
    EXPECT_FALSE(shown.intersects(screenButton));
    EXPECT_EQ(shown.left(), screenButton.left());
    EXPECT_FALSE(ArtMessageFilter() && ArtMessageFilter()->Deadline) << "suppression was not asked for";
}

TEST(TArtPopupMenu, CloseMenuEndsAnOpenMenuOnly)
{
    const TClickSuppressionCleanup suppression;
    QWidget owner;
    owner.show();
    TArtPopupMenu popup(&owner);
    popup.addAction(QStringLiteral("Položka"));
    EXPECT_NO_THROW(popup.CloseMenu());
    EXPECT_FALSE(popup.isVisible());

    WhenOpen([&popup](QMenu*) { popup.CloseMenu(); });
    bool closedByFallback = false;
    // Should CloseMenu not work, this closes the menu after two seconds, so the test fails instead
    // of hanging. With popup as context the timer is dropped when the menu is destroyed.
    QTimer::singleShot(2000, &popup, [&closedByFallback, &popup] {
        closedByFallback = true;
        popup.close();
    });
    popup.PopupAt(&owner, QPoint(5, 5));
    EXPECT_FALSE(closedByFallback) << "the Esc stroke closed the menu";
}
