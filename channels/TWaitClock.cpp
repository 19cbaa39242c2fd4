/*
 * Provides a steady clock and a wait that reports its progress between short sleeps.
 */
#include "channels/TWaitClock.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <limits>
#include <memory>

TWaitClock TWaitClock::Steady()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    // The shared pointer lets copies of the clock read one timer, which lives as long as any of
    // them.
    return {[timer] { return timer->elapsed(); },
            [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }};
}

void TWaitClock::Wait(int seconds, const std::function<void(int maximum, int position)>& step) const
{
    constexpr int StepMilliseconds = 100;
    if (seconds <= 0)
        return;
    const qint64 total = static_cast<qint64>(seconds) * 1000;
    const qint64 end = Now() + total;
    const int maximum = static_cast<int>(std::min<qint64>(total, std::numeric_limits<int>::max()));
    // The time is read anew each round, so slow steps do not lengthen the count: after 500 ms of a
    // 2 s wait, step gets 2000 and 500. An exception from step ends the wait.
    for (qint64 now = Now(); now < end; now = Now()) {
        step(maximum, static_cast<int>(std::clamp<qint64>(total - (end - now), 0, maximum)));
        Sleep(StepMilliseconds);
    }
}
