/*
 * Checks that SIGTERM, SIGINT and SIGHUP come out as a Qt signal from the event loop, that the
 * former handlers return with the object's end, that a second object is refused, and that a second
 * signal ends the process. Handlers belong to the whole process, so each round puts back what it
 * found.
 */
#include "foundation/object/Exception.h"
#include "foundation/system/TTerminationSignals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using HandlerOf = void (*)(int);

// With a null new action, sigaction only reads the current handler.
HandlerOf CurrentHandler(int signalNumber)
{
    struct sigaction current = {};
    ::sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

TEST(TTerminationSignals, EachEndSignalIsDeliveredOnTheLoopAndTheOldHandlersComeBack)
{
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        // SIG_IGN serves as a former handler that is easy to recognize afterwards.
        const HandlerOf before = std::signal(signalNumber, SIG_IGN);
        {
            TTerminationSignals signals;
            QList<int> requested;
            QObject::connect(&signals, &TTerminationSignals::TerminationRequested,
                             [&requested](int number) { requested.append(number); });
            ASSERT_EQ(std::raise(signalNumber), 0);
            // Nothing reaches the program from inside the handler.
            EXPECT_TRUE(requested.isEmpty());
            // Waits in slices of 50 ms for 5 seconds at most, so a lost signal fails the test
            // instead of hanging it.
            const QDeadlineTimer deadline(5000);
            while (requested.isEmpty() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            EXPECT_EQ(requested, QList<int>{signalNumber});
        }
        EXPECT_EQ(CurrentHandler(signalNumber), SIG_IGN);
        std::signal(signalNumber, before);
    }
}

TEST(TTerminationSignals, OnlyOneObjectHandlesTheSignals)
{
    TTerminationSignals first;
    EXPECT_THROW(TTerminationSignals second, EPureError);
}

// A close that hangs must not keep the process alive: the second signal ends
// it at once.
TEST(TTerminationSignalsDeathTest, ASecondSignalBeforeTheCloseEndsEndsTheProcess)
{
    // This style starts the test program anew for the child instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // No event loop runs between the two signals, so the first is still unhandled when the second
    // arrives. Reaching std::exit(0) would fail the test.
    EXPECT_EXIT(
        {
            TTerminationSignals signals;
            std::raise(SIGTERM);
            std::raise(SIGINT);
            std::exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGINT), "");
}

} // namespace
