#pragma once

#include "foundation/events/TPureEmitter.h"

// The methods a notify emitter calls, with the object the change is about.
using TPureNotifyMethod = TMethodOf<void(YPureObject* sender)>;

class YPureNotifyEmitter : public virtual YPureEmitter
{
    PURE_INTERFACE("{6621C411-E531-4ACC-BAC1-250D5A36C61B}")
public:
    // Dropping the returned creator leaves the subscription in place: a
    // subscriber without a handle unsubscribes by method.
    virtual PureRef<YPureCallbackHandleCreator> Subscribe(const TPureNotifyMethod& method,
                                                          const QString& name = QString(), bool logged = false,
                                                          TPureLogLevel logLevel = TPureLogLevel::Debug) = 0;
    virtual void Unsubscribe(const TPureNotifyMethod& method) = 0;
    // An error raised by a subscriber ends the emission and reaches the caller.
    virtual void Emit(YPureObject* sender) = 0;
};

class TPureNotifyEmitter : public TPureEmitter, public virtual YPureNotifyEmitter
{
    PURE_CLASS(TPureNotifyEmitter, TPureEmitter, YPureNotifyEmitter)
public:
    using TPureEmitter::TPureEmitter;

    PureRef<YPureCallbackHandleCreator> Subscribe(const TPureNotifyMethod& method, const QString& name = QString(),
                                                  bool logged = false,
                                                  TPureLogLevel logLevel = TPureLogLevel::Debug) override;
    void Unsubscribe(const TPureNotifyMethod& method) override;
    void Emit(YPureObject* sender) override;
};

// The emitter in field, made with the name on the first request.
const PureRef<YPureNotifyEmitter>& GetNotifyEmitter(const QString& name, PureRef<YPureNotifyEmitter>& field);
