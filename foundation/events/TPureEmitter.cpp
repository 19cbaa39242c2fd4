/*
 * Keeps an emitter's subscriptions in order and lets them change while an emission walks them.
 * Subscribing appends an entry and returns a handle creator for it; removing, by method or by
 * callback, first sets the slot to nil and leaves the list's length alone while an emission runs.
 * GetCallbackEnumerator raises the emission depth and the enumerator's destructor lowers it
 * through EndEmission, so nested emissions are counted and only the end of the outermost one
 * brings the depth back to 0.
 */
#include "foundation/events/TPureEmitter.h"

#include "foundation/log/TPureLog.h"

// TPureEmitterCallback

TPureEmitterCallback::TPureEmitterCallback(PureRef<YPureMethod> method, PureRef<YPureObject> context, QString name,
                                           bool logged, TPureLogLevel logLevel)
    : FMethod(std::move(method))
    , FContext(std::move(context))
    , FName(std::move(name))
    , FLogged(logged)
    , FLogLevel(logLevel)
{
}

TPureEmitterCallback::~TPureEmitterCallback()
{
    // Members are destroyed after this body, so the context still exists and can be formatted
    // here.
    if (FLogged && FContext)
        PureLog()->WriteObjectFmt(FLogLevel, this, QStringLiteral("%s: Released Context: %o"), FName, FContext);
}

QString TPureEmitterCallback::ToString()
{
    QString text = FName.isEmpty() ? FMethod->ToString() : FName;
    if (FContext)
        text += PureFormat(QStringLiteral(":%o"), FContext);
    return text;
}

// TPureEmitter

bool TPureEmitter::HasSubscribers()
{
    if (FCallbacks)
        for (int i = 0; i < FCallbacks->GetCount(); ++i)
            if (FCallbacks->GetItem(i))
                return true;
    return false;
}

int TPureEmitter::GetSubscriberCount()
{
    // Slots emptied during an emission are nil and do not count: A, nil, C gives 2.
    int count = 0;
    if (FCallbacks)
        for (int i = 0; i < FCallbacks->GetCount(); ++i)
            if (FCallbacks->GetItem(i))
                ++count;
    return count;
}

PureRef<YPureCallbackHandleCreator> TPureEmitter::Subscribe(const TMethod& method, PureRef<YPureObject> context,
                                                            TPureLogLevel logLevel, bool logged, const QString& name)
{
    return SubscribeMethod(PureNew<TPureMethod>(method), std::move(context), logLevel, logged, name);
}

PureRef<YPureCallbackHandleCreator> TPureEmitter::SubscribeMethod(const PureRef<YPureMethod>& method,
                                                                  PureRef<YPureObject> context,
                                                                  TPureLogLevel logLevel, bool logged,
                                                                  const QString& name)
{
    // The first subscription makes the list; the methods that can run before it test for nil.
    if (!FCallbacks)
        FCallbacks = PureNew<TPureEmitterCallbackList>();
    const PureRef<TPureEmitterCallback> callback =
        PureNew<TPureEmitterCallback>(method, std::move(context), name, logged, logLevel);
    FCallbacks->Add(callback.get());
    if (logged)
        PureLog()->WriteObjectFmt(logLevel, this, QStringLiteral("Subscribed %o"), callback);
    // The creator refers to the callback weakly, so the list's reference is what keeps the
    // subscription.
    return PureNew<TPureCallbackHandleCreator>(this, callback.get());
}

void TPureEmitter::Unsubscribe(const TMethod& method)
{
    // Wrapped because subscriptions are matched through Equals, which compares object and code; a
    // new wrapper of the same method therefore finds the old one.
    UnsubscribeMethod(PureNew<TPureMethod>(method).get());
}

void TPureEmitter::UnsubscribeMethod(YPureMethod* method)
{
    if (!FCallbacks)
        return;
    // Goes on after a match, since one method may hold several subscriptions. Removal only empties
    // the slot, so the indexes stay valid during the loop.
    for (int i = 0; i < FCallbacks->GetCount(); ++i) {
        const PureRef<YPureObject> item = FCallbacks->GetItem(i);
        if (item && item->As<YPureEmitterCallback>()->GetMethod()->Equals(method))
            RemoveCallbackAt(i);
    }
    RemoveEmptiedSlotsUnlessEmitting();
}

void TPureEmitter::RemoveCallback(YPureObject* callback)
{
    if (!FCallbacks)
        return;
    for (int i = 0; i < FCallbacks->GetCount(); ++i) {
        const PureRef<YPureObject> item = FCallbacks->GetItem(i);
        if (item && item->Equals(callback))
            RemoveCallbackAt(i);
    }
    RemoveEmptiedSlotsUnlessEmitting();
}

void TPureEmitter::RemoveCallbackAt(int index)
{
    // Keeps the subscription alive after its slot is emptied, so that the log line below can still
    // read it.
    const PureRef<YPureObject> item = FCallbacks->GetItem(index);
    FCallbacks->SetItem(index, nullptr);
    if (!item)
        return;
    const PureRef<YPureEmitterCallback> callback = item->As<YPureEmitterCallback>();
    if (callback->IsLogged())
        PureLog()->WriteObjectFmt(callback->GetLogLevel(), this, QStringLiteral("Unsubscribed %o"), callback);
}

PureRef<YPureEnumerator> TPureEmitter::GetCallbackEnumerator()
{
    // No emission starts here, so the depth must stay as it is: no EndEmission would follow to
    // lower it.
    if (!FCallbacks || FCallbacks->IsEmpty())
        return EmptyEnumerator();
    ++FEmissionDepth;
    return PureNew<TPureEmitterCallbackEnumerator>(this, FCallbacks.get());
}

void TPureEmitter::EndEmission()
{
    --FEmissionDepth;
    RemoveEmptiedSlotsUnlessEmitting();
}

void TPureEmitter::RemoveEmptiedSlotsUnlessEmitting()
{
    // If A in A, B, C unsubscribes while it is being called, the position is already 1; closing
    // the gap at once would move B to 0 and the emission would skip it. Callers get here only once
    // the list exists.
    if (FEmissionDepth == 0)
        FCallbacks->Remove(nullptr);
}

QString TPureEmitter::ToString()
{
    const QString subscribers =
        HasSubscribers() ? PureFormat(QStringLiteral("%d: %s"), FCallbacks->GetCount(), GetDescription()) : QString();
    return PureFormat(QStringLiteral("%s(%s)"), FName, subscribers);
}

QString TPureEmitter::GetDescription()
{
    if (!FCallbacks)
        return {};
    return DescribeItems(FCallbacks->GetEnumerator().get(), DescribeAllItems);
}

// TPureEmitterCallbackEnumerator

TPureEmitterCallbackEnumerator::TPureEmitterCallbackEnumerator(TPureEmitter* emitter,
                                                               TPureEmitterCallbackList* callbacks)
    : TPureEnumerator(callbacks)
    , FEmitter(emitter)
    , FCallbacks(callbacks)
{
}

TPureEmitterCallbackEnumerator::~TPureEmitterCallbackEnumerator()
{
    // FEmitter is released after this body, so the emitter outlives the call even when this is its
    // last reference.
    FEmitter->EndEmission();
}

bool TPureEmitterCallbackEnumerator::MoveNext(const TGUID& iid, void** item)
{
    *item = nullptr;
    while (FPosition < FCallbacks->GetCount()) {
        const PureRef<YPureObject> callback = FCallbacks->GetItem(FPosition++);
        if (callback) {
            DeliverItem(callback.get(), iid, item);
            return true;
        }
    }
    return false;
}
