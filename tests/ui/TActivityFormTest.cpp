/*
 * Checks the window shown during long work, driven through its YActivityDisplay interface: nested
 * starts keep it visible under the first title until the last stop.
 */
#include "UserCommandFixtures.h"

#include "ui/commands/TUserCommandExecutor.h"
#include "ui/windows/TActivityForm.h"
#include "ui/windows/TActivityFrame.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(TActivityForm, ShowsItselfWhileTheIndicatorRuns)
{
    const PureRef<YActivityDisplay> display = PureNew<TActivityForm>(ReferenceCountedOwner());
    // A plain pointer beside the reference in display, for looking at the widget behind the
    // interface.
    auto* form = display.get()->AsObject<TActivityForm>();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Dokalis"));
    EXPECT_EQ(form->size(), form->GetActivityFrame()->size());
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(form->isVisible());

    display->StartActivity(QStringLiteral("Otevírám databázi"));
    display->StartActivity(QStringLiteral("Aktualizuji databázi"));
    EXPECT_TRUE(form->isVisible());
    // One stop against two starts, so the window must stay.
    display->StopActivity();
    EXPECT_TRUE(form->isVisible()) << "until the last stop";
    EXPECT_EQ(form->GetActivityFrame()->lblTitle->text(), QStringLiteral("Otevírám databázi"));

    QStringList journal;
    UserCommandExecutor()->Execute(PureNew<TJournalCommand>(QStringLiteral("čekající"), &journal).get());
    // The journal is read only after this call, which must give waiting work its turn while the
    // display is still active.
    display->ProcessActivityMessages(nullptr);
    EXPECT_EQ(journal, QStringList{QStringLiteral("čekající")}) << "pending events run during long work";

    display->StopActivity();
    EXPECT_FALSE(form->isVisible());
}
