/*
 * Tests a frame that shows a title and a moving indicator while long work keeps the GUI thread
 * busy. Start and Stop nest: the first Start shows the frame, the last Stop hides it, and the
 * indicator and the shadow follow that visibility. No event loop runs in these tests, so timers
 * and animation advance only when events are processed explicitly, mostly through the frame's
 * ProcessMessages. Most tests use a frame in a shown host window that counts visibility changes.
 */
#include "ui/windows/TActivityFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMovie>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A shown window holding a frame, as the main window and the activity window
// hold theirs; the window owns the frame.
struct THostedFrame
{
    QWidget Host;
    TActivityFrame* Frame;
    int VisibleChanges = 0;

    // Host is declared before Frame, so the parent already exists when the frame is created.
    THostedFrame() : Frame(PureNew<TActivityFrame>(&Host).get())
    {
        Host.resize(640, 480);
        Host.move(100, 100);
        Frame->move(175, 180);
        // The callback captures this, so the struct must stay where it was constructed.
        Frame->OnVisibleChanged = [this](TActivityFrame*) { ++VisibleChanges; };
        Host.show();
        QCoreApplication::processEvents();
    }
};

TEST(TActivityFrame, NestedStartsKeepTheFirstTitleUntilTheLastStop)
{
    THostedFrame hosted;
    TActivityFrame* frame = hosted.Frame;
    ASSERT_TRUE(frame->isHidden());

    frame->Start(QStringLiteral("Zálohování dat..."));
    EXPECT_TRUE(frame->isVisible());
    frame->Start(QStringLiteral("Obnova dat..."));
    EXPECT_EQ(frame->lblTitle->text(), QStringLiteral("Zálohování dat..."));

    frame->Stop();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->lblTitle->text(), QStringLiteral("Zálohování dat..."));
    frame->Stop();
    EXPECT_TRUE(frame->isHidden());
    // Shown once and hidden once, whatever the nesting.
    EXPECT_EQ(hosted.VisibleChanges, 2);

    // The count is back at zero after the last stop, so this start sets its own title again.
    frame->Start(QStringLiteral("Obnova dat..."));
    EXPECT_EQ(frame->lblTitle->text(), QStringLiteral("Obnova dat..."));
    frame->Stop();
}

TEST(TActivityFrame, LayoutAndSubtitle)
{
    THostedFrame hosted;
    const TActivityFrame* frame = hosted.Frame;
    EXPECT_EQ(frame->size(), QSize(290, 105));
    EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(0xF9, 0xF9, 0xF9));
    EXPECT_EQ(frame->lblSubtitle->text(), QStringLiteral("mějte prosím chvilku strpení"));
    EXPECT_EQ(frame->imgIndicator->geometry(), QRect(38, 36, 32, 32));
    EXPECT_EQ(frame->lblTitle->pos(), QPoint(91, 33));
    EXPECT_TRUE(frame->lblTitle->font().bold());
    // Started first so that the title label has a text whose size can be compared.
    hosted.Frame->Start(QStringLiteral("Zálohování dat..."));
    for (const QLabel* label : {frame->lblTitle, frame->lblSubtitle})
        EXPECT_EQ(label->size(), label->sizeHint()) << "shown whole: " << label->text().toStdString();
    hosted.Frame->Stop();
}

TEST(TActivityFrame, IndicatorTurnsOnlyWhileShownAndDuringProcessMessages)
{
    THostedFrame hosted;
    TActivityFrame* frame = hosted.Frame;
    EXPECT_EQ(frame->imgIndicator->movie(), nullptr) << "a frame never shown loads no indicator";

    frame->Start(QStringLiteral("Aktualizace databáze..."));
    QMovie* indicator = frame->imgIndicator->movie();
    ASSERT_NE(indicator, nullptr) << "the resource \"ActivityIndicatorGif\" is missing";
    EXPECT_GT(indicator->frameCount(), 1);
    // QMovie takes its speed in percent, so 250 plays the animation two and a half times as fast
    // as the file says.
    EXPECT_EQ(indicator->speed(), 250);
    EXPECT_EQ(indicator->state(), QMovie::Running);
    // Long work on the GUI thread: only ProcessMessages lets the frames advance.
    const int first = indicator->currentFrameNumber();
    QElapsedTimer work;
    work.start();
    // Runs until the frame number changes. The limit of 5000 ms ends the loop if the indicator
    // stands still, and the check after it then fails.
    while (indicator->currentFrameNumber() == first && work.elapsed() < 5000)
        frame->ProcessMessages();
    EXPECT_NE(indicator->currentFrameNumber(), first);

    frame->Stop();
    // Stop only pauses the movie, which lets the next Start resume the same object instead of
    // loading it again.
    EXPECT_EQ(indicator->state(), QMovie::Paused);
    frame->Start(QStringLiteral("Aktualizace databáze..."));
    EXPECT_EQ(frame->imgIndicator->movie(), indicator) << "loaded once";
    EXPECT_EQ(indicator->state(), QMovie::Running);
    frame->Stop();
}

TEST(TActivityFrame, ProcessMessagesRunsPendingEventsOnlyWhileVisible)
{
    THostedFrame hosted;
    TActivityFrame* frame = hosted.Frame;
    int ran = 0;
    // A zero timer fires as soon as events are processed, so ran shows whether ProcessMessages did
    // that. While the frame is hidden it must not.
    QTimer::singleShot(0, [&ran] { ++ran; });
    frame->ProcessMessages();
    EXPECT_EQ(ran, 0);

    frame->Start(QStringLiteral("Zálohování dat..."));
    frame->ProcessMessages();
    EXPECT_EQ(ran, 1);
    frame->Stop();
}

TEST(TActivityFrame, ShadowExistsOnlyWhileShownAndFollowsTheFrame)
{
    THostedFrame hosted;
    TActivityFrame* frame = hosted.Frame;

    frame->SetShadowVisible(true);
    // Asking for a shadow creates nothing yet; its two parts appear with Start and are gone again
    // after Stop.
    EXPECT_EQ(frame->GetBottomShadow(), nullptr);
    EXPECT_EQ(frame->GetRightShadow(), nullptr);
    EXPECT_FALSE(frame->shpBorder->isHidden());

    frame->Start(QStringLiteral("Zálohování dat..."));
    ASSERT_NE(frame->GetBottomShadow(), nullptr);
    ASSERT_NE(frame->GetRightShadow(), nullptr);
    // The frame is 290 by 105 and the shadow 6 thick. The bottom strip lies at y 105, shifted 6 to
    // the right; the right strip lies at x 290, starts 6 down and is 105 - 6 = 99 high, so it ends
    // where the bottom one begins. Both are compared in screen coordinates, hence mapToGlobal.
    const auto expectBeside = [frame](const char* when) {
        const QPoint corner = frame->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(frame->GetBottomShadow()->geometry(), QRect(corner + QPoint(6, 105), QSize(290, 6))) << when;
        EXPECT_EQ(frame->GetRightShadow()->geometry(), QRect(corner + QPoint(290, 6), QSize(6, 99))) << when;
    };
    expectBeside("shown");
    EXPECT_TRUE(frame->GetBottomShadow()->isVisible());

    frame->move(20, 30);
    expectBeside("frame moved");
    hosted.Host.move(300, 200);
    // The move of the host is followed only after its events are handled, while the frame's own
    // move above is checked at once.
    QCoreApplication::processEvents();
    expectBeside("window moved");

    frame->Stop();
    EXPECT_EQ(frame->GetBottomShadow(), nullptr);

    frame->SetShadowVisible(false);
    frame->Start(QStringLiteral("Zálohování dat..."));
    EXPECT_EQ(frame->GetBottomShadow(), nullptr);
    EXPECT_TRUE(frame->shpBorder->isHidden());
    frame->Stop();
}

TEST(TActivityFrame, DestroyingAShownFrameTakesItsShadowAlong)
{
    QWidget host;
    // QPointer turns null when its widget is deleted, so the end of the shadow can be checked
    // without touching freed memory.
    QPointer<QWidget> bottom;
    {
        TActivityFrame* frame = PureNew<TActivityFrame>(&host).get();
        host.show();
        frame->SetShadowVisible(true);
        frame->Start(QStringLiteral("Zálohování dat..."));
        bottom = frame->GetBottomShadow();
        ASSERT_FALSE(bottom.isNull());
        // Deleted while still started, with no Stop before it, so destruction alone has to remove
        // the shadow. It also takes the frame out of the host's children, which prevents a second
        // delete.
        delete frame;
    }
    EXPECT_TRUE(bottom.isNull());
}

} // namespace
