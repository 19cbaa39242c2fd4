#pragma once

#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <malloc.h>
#include <thread>

// The heap's bytes in use, small blocks and mapped ones.
inline qint64 HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<qint64>(info.uordblks + info.hblkhd);
}

// Samples the heap every millisecond while it lives; Peak answers the highest
// use seen above the use at its start. Benchmarks measure a call's peak
// memory with it, their peers running in a child process.
class THeapPeak
{
public:
    THeapPeak() : FStart(HeapInUse()), FPeak(FStart)
    {
        FSampler = std::thread([this] {
            while (!FStop.load()) {
                const qint64 now = HeapInUse();
                qint64 seen = FPeak.load();
                while (now > seen && !FPeak.compare_exchange_weak(seen, now)) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~THeapPeak() { Stop(); }
    THeapPeak(const THeapPeak&) = delete;
    THeapPeak& operator=(const THeapPeak&) = delete;

    qint64 Peak()
    {
        Stop();
        return FPeak.load() - FStart;
    }

private:
    void Stop()
    {
        FStop.store(true);
        if (FSampler.joinable())
            FSampler.join();
    }

    const qint64 FStart;
    std::atomic<qint64> FPeak;
    std::atomic<bool> FStop{false};
    std::thread FSampler;
};
