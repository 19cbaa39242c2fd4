#pragma once

#include <QtGlobal>
#include <functional>

// The time the channels' waits read: milliseconds of a steady clock and a
// sleep. Tests put a clock of their own in, so that a wait of half a minute
// passes at once.
struct TWaitClock
{
    std::function<qint64()> Now;
    std::function<void(int milliseconds)> Sleep;

    static TWaitClock Steady();

    // Waits the seconds in steps of 100 ms, telling step before each one the
    // whole wait and the part gone, both in milliseconds (the host may abort
    // there).
    void Wait(int seconds, const std::function<void(int maximum, int position)>& step) const;
};
