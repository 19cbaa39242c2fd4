/*
 * Lends statement holders to commands by key and takes them back afterwards, so a holder sits in a
 * pool only while it is idle. An unknown key or an empty pool yields a new holder.
 */
#include "database/TDbaseCommandsCache.h"

#include "database/TDbaseCommandBase.h"
#include "foundation/collections/TPureObjectList.h"

TDbaseCommandsCache::TDbaseCommandsCache()
    : FPools(PureNew<TPureObjectsByString>())
{
}

PureRef<YDbaseCommandBase> TDbaseCommandsCache::Acquire(const QString& key)
{
    const PureRef<YPureObject> pool = FPools->GetObject(key);
    if (pool) {
        const PureRef<YPureObjectList> holders = pool->As<YPureObjectList>();
        if (holders->HasItems())
            return holders->Delete(holders->HighIndex())->As<YDbaseCommandBase>();
    }
    return PureNew<TDbaseCommandBase>();
}

void TDbaseCommandsCache::Release(PureRef<YDbaseCommandBase>& holder, const QString& key)
{
    PureRef<YPureObject> pool = FPools->GetObject(key);
    if (!pool) {
        pool = PureNew<TPureObjectList>();
        FPools->SetObject(key, pool.get());
    }
    pool->As<YPureObjectList>()->Add(holder.get());
    // Clears the caller's reference, so that its former user does not go on using a holder that
    // the next Acquire may hand out.
    holder = nullptr;
}

int TDbaseCommandsCache::GetIdleCount()
{
    int count = 0;
    const PureRef<YPureEnumerator> pools = FPools->GetValueEnumerator();
    PureRef<YPureObjectList> holders;
    while (pools->Next(holders))
        count += holders->GetCount();
    return count;
}
