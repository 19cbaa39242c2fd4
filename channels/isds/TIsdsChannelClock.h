#pragma once

#include <QtGlobal>
#include <functional>

// Where the data-box channels' waits read the time and sleep; tests put a
// clock of their own in so that a wait of thirty seconds takes none.
struct TIsdsChannelClock
{
    // Milliseconds of a monotonic clock.
    std::function<qint64()> Now;
    std::function<void(int milliseconds)> Sleep;

    static TIsdsChannelClock System();
};
