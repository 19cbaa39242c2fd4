/*
 * One test takes a deferred activity display through an unmatched stop, two nested starts and its
 * destruction, and after each stage counts the busy windows among the application's top-level
 * widgets.
 */
#include "shell/TDeferredActivityForm.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

int ActivityForms(bool visibleOnly)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<TActivityForm*>(widget) && (!visibleOnly || widget->isVisible()))
            ++count;
    return count;
}

TEST(DeferredActivityForm, TheBusyWindowIsMadeByTheFirstActivityAndShowsWhileItRuns)
{
    // Totals are compared with this starting count, so forms made earlier in the process do not
    // matter.
    const int before = ActivityForms(false);
    {
        const PureRef<YActivityDisplay> display = PureNew<TDeferredActivityForm>();
        display->ProcessActivityMessages(nullptr);
        display->StopActivity();
        EXPECT_EQ(ActivityForms(false), before);

        display->StartActivity(QStringLiteral("Aktualizace dat..."));
        display->StartActivity(QStringLiteral("Vytváření databáze..."));
        EXPECT_EQ(ActivityForms(false), before + 1);
        EXPECT_EQ(ActivityForms(true), 1);
        // Two starts are open: the first stop leaves the window visible, the second hides it.
        display->StopActivity();
        EXPECT_EQ(ActivityForms(true), 1);
        display->StopActivity();
        EXPECT_EQ(ActivityForms(true), 0);
    }
    // No event loop runs here, so deferred deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ActivityForms(false), before);
}

} // namespace
