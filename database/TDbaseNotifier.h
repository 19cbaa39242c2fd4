#pragma once

#include "database/DbaseInterfaces.h"

// Tells the subscribed windows that stored data may have changed, handing
// them the transaction in which to look. Subscribers unsubscribe by method.
class TDbaseNotifier : public TPureEmitter, public virtual YDbaseNotifier
{
    PURE_CLASS(TDbaseNotifier, TPureEmitter, YDbaseNotifier)
public:
    TDbaseNotifier();

    void Subscribe(const TDbaseChangeEvent& method) override;
    void Unsubscribe(const TDbaseChangeEvent& method) override;
    void Notify(YPureObject* sender, YDbaseTransaction* transaction) override;
};
