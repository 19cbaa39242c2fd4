/*
 * Adapts the general emitter to database change events: the base class keeps the subscriptions,
 * and Notify walks through them and calls each with the same sender and transaction.
 */
#include "database/TDbaseNotifier.h"

TDbaseNotifier::TDbaseNotifier()
    : TPureEmitter(QString())
{
}

void TDbaseNotifier::Subscribe(const TDbaseChangeEvent& method)
{
    TPureEmitter::Subscribe(method, nullptr, TPureLogLevel::Info, false, QString());
}

void TDbaseNotifier::Unsubscribe(const TDbaseChangeEvent& method)
{
    TPureEmitter::Unsubscribe(method);
}

void TDbaseNotifier::Notify(YPureObject* sender, YDbaseTransaction* transaction)
{
    const PureRef<YPureEnumerator> callbacks = GetCallbackEnumerator();
    PureRef<YPureEmitterCallback> callback;
    while (callbacks->Next(callback)) {
        // The callback holds its method in the emitter's general form, which is turned back into a
        // typed event here.
        const TDbaseChangeEvent method(callback->GetMethod()->GetMethod());
        method(sender, transaction);
    }
}
