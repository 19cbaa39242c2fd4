#pragma once

#include "database/DbaseInterfaces.h"

// The process-wide holder of the current connection and of the change
// notifier; reached through Dbase.
class TDbase : public TPureObject, public virtual YDbase
{
    PURE_CLASS(TDbase, TPureObject, YDbase)
public:
    PureRef<YDbaseConnection> GetConnection() override { return FConnection; }
    void SetConnection(YDbaseConnection* connection) override;
    void NotifyChanges(YDbaseTransaction* transaction) override;
    PureRef<YDbaseNotifier> GetNotifier() override;

private:
    PureRef<YDbaseConnection> FConnection;
    PureRef<YDbaseNotifier> FNotifier;
};

// The one TDbase of the process, made on the first call.
const PureRef<YDbase>& Dbase();
