/*
 * Keeps a cancel flag under one lock, so that a polling worker sees what another thread set.
 */
#include "jmhz/JehlaThreadMediator.h"

TJehlaThreadMediator::TJehlaThreadMediator() : FLock(PureNew<TPureCriticalSection>()) {}

void TJehlaThreadMediator::Cancel()
{
    const TPureLocker locker(FLock.get());
    FCancelled = true;
}

bool TJehlaThreadMediator::IsCancelled()
{
    const TPureLocker locker(FLock.get());
    return FCancelled;
}
