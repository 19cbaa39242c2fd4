/*
 * Keeps the current connection and creates the change notifier only when it is first asked for, so
 * NotifyChanges works without any set-up call beforehand.
 */
#include "database/TDbase.h"

#include "database/TDbaseNotifier.h"

void TDbase::SetConnection(YDbaseConnection* connection)
{
    FConnection = PureRef<YDbaseConnection>(connection);
}

void TDbase::NotifyChanges(YDbaseTransaction* transaction)
{
    GetNotifier()->Notify(this, transaction);
}

PureRef<YDbaseNotifier> TDbase::GetNotifier()
{
    if (!FNotifier)
        FNotifier = PureNew<TDbaseNotifier>();
    return FNotifier;
}

const PureRef<YDbase>& Dbase()
{
    static const PureRef<YDbase> dbase = PureNew<TDbase>();
    return dbase;
}
