#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

// Serves the GUI thread's events (the workers' deliveries and calls) until
// the condition holds or the time is up; answers the condition.
template <class F>
bool ServeUntil(F condition, int milliseconds = 20000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return condition();
}
