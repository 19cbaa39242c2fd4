#pragma once

#include "foundation/collections/PureEnumerators.h"
#include "foundation/collections/TPureList.h"
#include "foundation/events/TPureCallbackHandle.h"
#include "foundation/events/TPureMethod.h"
#include "foundation/object/Pure.h"

// One subscription of an emitter.
class YPureEmitterCallback : public virtual YPureObject
{
    PURE_INTERFACE("{74DCDC4C-D61A-45D2-84FC-867556D0A6EA}")
public:
    virtual PureRef<YPureMethod> GetMethod() = 0;
    virtual PureRef<YPureObject> GetContext() = 0;
    virtual bool IsLogged() = 0;
    virtual TPureLogLevel GetLogLevel() = 0;
};

// Keeps its context alive for as long as the subscription lasts.
class TPureEmitterCallback : public TPureObject, public virtual YPureEmitterCallback
{
    PURE_CLASS(TPureEmitterCallback, TPureObject, YPureEmitterCallback)
public:
    TPureEmitterCallback(PureRef<YPureMethod> method, PureRef<YPureObject> context, QString name, bool logged,
                         TPureLogLevel logLevel);
    // A logged subscription with a context logs that the context goes.
    ~TPureEmitterCallback() override;

    PureRef<YPureMethod> GetMethod() override { return FMethod; }
    PureRef<YPureObject> GetContext() override { return FContext; }
    bool IsLogged() override { return FLogged; }
    TPureLogLevel GetLogLevel() override { return FLogLevel; }
    // The name (or, without one, the method) and ":" with the context.
    QString ToString() override;

private:
    const PureRef<YPureMethod> FMethod;
    const PureRef<YPureObject> FContext;
    const QString FName;
    const bool FLogged;
    const TPureLogLevel FLogLevel;
};

// Subscriptions in the order they were made; nil marks one removed during
// an emission.
class YPureEmitterCallbackList : public virtual YPureList
{
    PURE_INTERFACE("{0287E8A0-4C65-4547-9538-761170432256}")
};

class TPureEmitterCallbackList : public TPureList, public virtual YPureEmitterCallbackList
{
    PURE_CLASS(TPureEmitterCallbackList, TPureList, YPureEmitterCallbackList)
};

class YPureEmitter : public virtual YPureObject
{
    PURE_INTERFACE("{D11E4C8A-1A70-42D5-99CF-D46681664C4A}")
public:
    virtual QString GetName() = 0;
    virtual bool HasSubscribers() = 0;
    virtual int GetSubscriberCount() = 0;
};

// A named publish/subscribe point. Subscribers are called in the order they
// subscribed. One removed during an emission is not called from then on, but
// its slot stays until the outermost emission ends, so that the positions of
// running emissions stay valid; one added during an emission is called in it.
//
// Descendants publish typed Subscribe, Unsubscribe and Emit operations built
// on the protected ones.
class TPureEmitter : public TPureObject, public virtual YPureEmitter, public virtual YPureCallbackOwner
{
    PURE_CLASS(TPureEmitter, TPureObject, YPureEmitter, YPureCallbackOwner)
public:
    explicit TPureEmitter(QString name) : FName(std::move(name)) {}

    QString GetName() override { return FName; }
    bool HasSubscribers() override;
    int GetSubscriberCount() override;
    // Through handles: removes the subscription that is callback.
    void RemoveCallback(YPureObject* callback) override;
    // "Changes(2: first, second)", or "Changes()" without subscribers.
    QString ToString() override;
    QString GetDescription() override;

protected:
    // A method may be subscribed more than once; each subscription is called.
    PureRef<YPureCallbackHandleCreator> Subscribe(const TMethod& method, PureRef<YPureObject> context,
                                                  TPureLogLevel logLevel, bool logged, const QString& name);
    PureRef<YPureCallbackHandleCreator> SubscribeMethod(const PureRef<YPureMethod>& method,
                                                        PureRef<YPureObject> context, TPureLogLevel logLevel,
                                                        bool logged, const QString& name);
    // Removes every subscription of the method; nothing for one never subscribed.
    void Unsubscribe(const TMethod& method);
    void UnsubscribeMethod(YPureMethod* method);
    void RemoveCallbackAt(int index);
    // One emission: yields the subscriptions as YPureEmitterCallback, and
    // ends when it is released. Raising an error in a subscriber ends it too.
    PureRef<YPureEnumerator> GetCallbackEnumerator();

private:
    friend class TPureEmitterCallbackEnumerator;

    void EndEmission();
    void RemoveEmptiedSlotsUnlessEmitting();

    const QString FName;
    PureRef<TPureEmitterCallbackList> FCallbacks;
    int FEmissionDepth = 0;
};

// The subscriptions of one emission. Reads the list's end afresh at every
// step; keeps the emitter alive, so that a subscriber may drop the last
// reference to it while the emission runs.
class TPureEmitterCallbackEnumerator : public TPureEnumerator
{
    PURE_CLASS(TPureEmitterCallbackEnumerator, TPureEnumerator)
public:
    TPureEmitterCallbackEnumerator(TPureEmitter* emitter, TPureEmitterCallbackList* callbacks);
    ~TPureEmitterCallbackEnumerator() override;

protected:
    bool MoveNext(const TGUID& iid, void** item) override;

private:
    const PureRef<TPureEmitter> FEmitter;
    TPureEmitterCallbackList* const FCallbacks;
    int FPosition = 0;
};
