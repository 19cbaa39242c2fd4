#pragma once

#include "ui/commands/TArtMessageFilter.h"

// Ends the suppression of clicks that a menu closed without a choice leaves.
inline void EndClickSuppression()
{
    if (ArtMessageFilter())
        ArtMessageFilter()->Deadline.reset();
}

// Held by every test that may close a menu without a choice: the suppression
// is process-wide, and left behind it would swallow the first click of the
// next test run in the same process.
class TClickSuppressionCleanup
{
public:
    TClickSuppressionCleanup() = default;
    ~TClickSuppressionCleanup() { EndClickSuppression(); }
    TClickSuppressionCleanup(const TClickSuppressionCleanup&) = delete;
    TClickSuppressionCleanup& operator=(const TClickSuppressionCleanup&) = delete;
};
