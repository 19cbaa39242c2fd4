/*
 * Checks how user commands are run: the executor queues them and runs them when posted events are
 * delivered, while calling Execute on a command runs it on the spot. Journals, counters and a URL
 * receiver record the effects. These are locals reached through plain pointers, so each has to
 * outlive the commands that write to it.
 */
#include "tests/support/ExceptionRecorder.h"
#include "UserCommandFixtures.h"

#include "ui/commands/TContainerUserCommand.h"
#include "ui/commands/TMethodUserCommand.h"
#include "ui/commands/TOpenUrlCommand.h"
#include "ui/commands/TUserCommandExecutor.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Counts its own destruction in the test's variable, so the test can tell whether anyone still
// holds it.
class TPresenter : public TPureObject
{
    PURE_CLASS(TPresenter, TPureObject)
public:
    explicit TPresenter(int* destroyed) : FDestroyed(destroyed) {}
    ~TPresenter() override { ++*FDestroyed; }
    void Rename() { ++Renamed; }
    int Renamed = 0;

private:
    int* FDestroyed;
};

// Receives the addresses the desktop services are asked to open.
class TUrlReceiver : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Opened;

public Q_SLOTS:
    // Has to be a slot taking one QUrl, because QDesktopServices finds it by its name at run time.
    void Open(const QUrl& url) { Opened.append(url); }
};

} // namespace

// The test gives up its reference to each command at the end of the statement, so the queue has to
// keep the commands until they run. The size check comes before the events are delivered, and the
// final journal shows that the order of handing over is kept.
TEST(TUserCommandExecutor, CommandsRunAfterTheHandlerThatHandedThemOver)
{
    QStringList journal;
    {
        journal.append(QStringLiteral("handler"));
        UserCommandExecutor()->Execute(PureNew<TJournalCommand>(QStringLiteral("first"), &journal).get());
        UserCommandExecutor()->Execute(PureNew<TJournalCommand>(QStringLiteral("second"), &journal).get());
        journal.append(QStringLiteral("handler returns"));
    }
    EXPECT_EQ(journal.size(), 2) << "nothing runs inside the handler";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(journal, (QStringList{"handler", "handler returns", "first", "second"}));
}

// The broken command writes its caption before it throws, so both captions are in the journal. The
// exception ends up in the recorder and neither leaves sendPostedEvents nor stops the queue.
TEST(TUserCommandExecutor, RaisingCommandGoesToTheCentralHandlerAndLaterCommandsStillRun)
{
    TExceptionRecorder recorder;
    QStringList journal;
    UserCommandExecutor()->Execute(PureNew<TJournalCommand>(QStringLiteral("broken"), &journal, true).get());
    UserCommandExecutor()->Execute(PureNew<TJournalCommand>(QStringLiteral("next"), &journal).get());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(journal, (QStringList{"broken", "next"}));
    EXPECT_EQ(recorder.Messages, QStringList{QStringLiteral("broken failed")});
    EXPECT_EQ(UserCommandExecutor(), UserCommandExecutor());
}

TEST(TMethodUserCommand, CallsItsMethodAndKeepsItsObjectAlive)
{
    // Declared before the command, because the presenter's destructor writes here when the command
    // releases it at the end of the test.
    int destroyed = 0;
    PureRef<TPresenter> presenter = PureNew<TPresenter>(&destroyed);
    TPresenter* raw = presenter.get();
    const PureRef<YUserCommand> command =
        PureNew<TMethodUserCommand>(PureRef<YPureObject>(presenter), TUserCommandMethod(raw, &TPresenter::Rename),
                                    QStringLiteral("Přejmenovat"), QString(), QString(), true, false);
    // From here on the command holds the last reference, and the raw pointer is valid as long as
    // the command is.
    presenter.Reset();
    EXPECT_EQ(destroyed, 0) << "the command keeps the presenter";
    command->Execute();
    EXPECT_EQ(raw->Renamed, 1);

    // Without a method the command does nothing when it runs.
    const PureRef<YUserCommand> idle = PureNew<TMethodUserCommand>(QStringLiteral("Nic"), std::nullopt, QString(),
                                                                   QString(), true, false);
    EXPECT_NO_THROW(idle->Execute());
}

TEST(TCustomUserCommand, BaseExecuteShowsTheCaption)
{
    QString shown;
    // Has to be queued before Execute: the message box runs its own event loop, and the timer
    // fires inside it to read the text and close the box. If no box appears, the text stays empty
    // and the check below fails.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    const PureRef<YUserCommand> container = PureNew<TContainerUserCommand>(
        QStringLiteral("Další akce"), EmptyUserCommandList(), QString(), QString(), true);
    container->Execute();
    EXPECT_EQ(shown, QStringLiteral("Další akce"));
    EXPECT_FALSE(container->GetHidden());
    // A container does not merge, not even with itself.
    EXPECT_FALSE(container->Merge(container.get()));
}

TEST(TOpenUrlCommand, HandsTheAddressToTheDesktop)
{
    TUrlReceiver receiver;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &receiver, "Open");
    PureNew<TOpenUrlCommand>(QStringLiteral("Nápověda"), QStringLiteral("https://example.org/napoveda"), QString())
        ->Execute();
    // The handler is registered for the whole process while the receiver is a local, so it has to
    // be removed before the test ends.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(receiver.Opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/napoveda"))});
}

#include "TUserCommandExecutorTest.moc"
