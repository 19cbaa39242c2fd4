/*
 * Tests the progress window that RunWithProgress() keeps up while a task runs. The task gets a
 * YProgress to report through, and the tests look at the dialog from inside the task, since it is
 * gone afterwards. The result is true for a finished task and false for an aborted one, and an
 * exception of the task comes out of the call.
 */
#include "filing/editor/TProgressDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Gives null when no progress window is visible, which the tests use after a run to see that it
// has gone.
TProgressDlg* ShownProgress()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<TProgressDlg*>(window); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Alt+F4 or the title bar's close box; true when the window let itself close.
bool SystemClose(QWidget* window)
{
    QCloseEvent request;
    // Marks the event as coming from the window system. It goes through notify() because
    // sendEvent() would clear the mark again.
    QSpontaneKeyEvent::setSpontaneous(&request);
    QApplication::instance()->notify(window, &request);
    return request.isAccepted();
}

} // namespace

TEST(ProgressDlgTest, ADialogThatCannotBeAbortedHasNoButtonAndIgnoresTheCloseCommand)
{
    QStringList seen;
    const bool finished = RunWithProgress(false, [&seen](YProgress* progress) {
        TProgressDlg* dialog = ShownProgress();
        EXPECT_TRUE(dialog->AbortButton().isHidden());
        EXPECT_FALSE(dialog->BorderCloseEnabled());
        EXPECT_EQ(dialog->height(), dialog->AbortButton().y()) << "shortened to where the button would be";
        progress->StepBegin(QStringLiteral("Tisk formuláře"));
        seen << dialog->windowTitle() << dialog->TitleLabel().text();
        EXPECT_FALSE(SystemClose(dialog));
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        // Step 1 of 4 puts the bar at 25, and StepEnd() then takes it to 100. The label gets "
        // ..." after the text.
        progress->Progress(QStringLiteral("Strana 1"), 4, 1, true);
        seen << dialog->TitleLabel().text() << QString::number(dialog->Bar().value());
        progress->StepEnd(QStringLiteral("OK"));
        seen << QString::number(dialog->Bar().value());
        EXPECT_TRUE(dialog->isVisible());
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Tisk formuláře"), QStringLiteral("Příprava ..."),
                                 QStringLiteral("Strana 1 ..."), QStringLiteral("25"), QStringLiteral("100")}));
    EXPECT_EQ(ShownProgress(), nullptr);
}

TEST(ProgressDlgTest, AnAbortTakesEffectWhereTheTaskAllowsIt)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TProgressDlg*)> Ask;
    };
    const TCase cases[] = {
        {"the abort button", [](TProgressDlg* dialog) { QTest::mouseClick(&dialog->AbortButton(), Qt::LeftButton); }},
        {"the close command", [](TProgressDlg* dialog) { EXPECT_FALSE(SystemClose(dialog)); }},
        {"Escape",
         [](TProgressDlg* dialog) {
             QTest::keyClick(dialog, Qt::Key_Escape);
             EXPECT_TRUE(dialog->isVisible()) << "the window ends with the task";
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList reached;
        const bool finished = RunWithProgress(true, [&](YProgress* progress) {
            TProgressDlg* dialog = ShownProgress();
            EXPECT_TRUE(dialog->AbortButton().isVisible());
            progress->StepBegin(QStringLiteral("Tisk"));
            c.Ask(dialog);
            // The last argument says whether an abort may happen here. With false the request
            // waits and "1" is reached; the next call passes true and does not return to the task,
            // so "2" is missing.
            progress->Progress(QStringLiteral("Strana 1"), 3, 1, false);
            reached << QStringLiteral("1");
            progress->Progress(QStringLiteral("Strana 2"), 3, 2, true);
            reached << QStringLiteral("2");
        });
        EXPECT_FALSE(finished);
        EXPECT_EQ(reached, QStringList{QStringLiteral("1")});
    }
}

TEST(ProgressDlgTest, AFailureOfTheTaskIsRaisedAgainWithTheCursorRestored)
{
    EXPECT_THROW(RunWithProgress(false, [](YProgress*) { throw std::runtime_error("no paper"); }),
                 std::runtime_error);
    // Null means that no override cursor is left on the application's stack, even though the task
    // ended by throwing.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ShownProgress(), nullptr);
}
