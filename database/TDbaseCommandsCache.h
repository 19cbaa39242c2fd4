#pragma once

#include "database/DbaseInterfaces.h"
#include "foundation/collections/TPureObjectsByString.h"

// Idle statement holders of one connection by cache key: the last released
// is the first reused.
class TDbaseCommandsCache : public TPureObject, public virtual YDbaseCommandsCache
{
    PURE_CLASS(TDbaseCommandsCache, TPureObject, YDbaseCommandsCache)
public:
    TDbaseCommandsCache();

    PureRef<YDbaseCommandBase> Acquire(const QString& key) override;
    void Release(PureRef<YDbaseCommandBase>& holder, const QString& key) override;
    int GetIdleCount() override;

private:
    const PureRef<YPureObjectsByString> FPools;
};
