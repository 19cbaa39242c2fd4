/*
 * Fixes the emitter's untyped subscriptions to the notify signature: Subscribe stores the method
 * without a context, and Emit converts it back before calling it.
 */
#include "foundation/events/TPureNotifyEmitter.h"

PureRef<YPureCallbackHandleCreator> TPureNotifyEmitter::Subscribe(const TPureNotifyMethod& method,
                                                                  const QString& name, bool logged,
                                                                  TPureLogLevel logLevel)
{
    return TPureEmitter::Subscribe(method, nullptr, logLevel, logged, name);
}

void TPureNotifyEmitter::Unsubscribe(const TPureNotifyMethod& method)
{
    TPureEmitter::Unsubscribe(method);
}

void TPureNotifyEmitter::Emit(YPureObject* sender)
{
    const PureRef<YPureEnumerator> callbacks = GetCallbackEnumerator();
    PureRef<YPureEmitterCallback> callback;
    while (callbacks->Next(callback)) {
        // Subscribe takes only TPureNotifyMethod, so what it stored passes this conversion's
        // signature check.
        const TPureNotifyMethod method(callback->GetMethod()->GetMethod());
        method(sender);
    }
}

const PureRef<YPureNotifyEmitter>& GetNotifyEmitter(const QString& name, PureRef<YPureNotifyEmitter>& field)
{
    if (!field)
        field = PureNew<TPureNotifyEmitter>(name);
    // Refers to the caller's field itself; once that is set, name is ignored.
    return field;
}
