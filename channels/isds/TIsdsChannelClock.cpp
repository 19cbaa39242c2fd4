/*
 * Supplies the real clock, in which time counts from the first Now call in the process, so only
 * differences between readings mean anything.
 */
#include "channels/isds/TIsdsChannelClock.h"

#include <QElapsedTimer>
#include <QThread>

TIsdsChannelClock TIsdsChannelClock::System()
{
    return {[] {
                static const QElapsedTimer started = [] {
                    QElapsedTimer timer;
                    timer.start();
                    return timer;
                }();
                return started.elapsed();
            },
            [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }};
}
