/*
 * Cancels callbacks through weak references to the owner and the callback. A creator passes both
 * references to the handles it makes, and a handle resolves them only when Cancel runs.
 */
#include "foundation/events/TPureCallbackHandle.h"

#include "foundation/object/Pure.h"

TPureCallbackHandleCreator::TPureCallbackHandleCreator(YPureCallbackOwner* owner, YPureObject* callback)
    : FOwner(WeakReferenceOf(owner))
    , FCallback(WeakReferenceOf(callback))
{
}

PureRef<YPureCallbackHandle> TPureCallbackHandleCreator::CreateHandle()
{
    return PureNew<TPureCallbackHandle>(FOwner, FCallback);
}

TPureCallbackHandle::TPureCallbackHandle(PureRef<YPureWeakReference> owner, PureRef<YPureWeakReference> callback)
    : FOwner(std::move(owner))
    , FCallback(std::move(callback))
{
}

TPureCallbackHandle::~TPureCallbackHandle()
{
    try {
        Cancel();
    } catch (...) {
        HandleException(ClassName(), std::current_exception());
    }
}

void TPureCallbackHandle::Cancel()
{
    // These strong references last through the call, so neither object can go away while the owner
    // removes the callback.
    const PureRef<YPureObject> owner = WeakReferenceTarget(FOwner.get());
    const PureRef<YPureObject> callback = WeakReferenceTarget(FCallback.get());
    if (owner && callback)
        owner->As<YPureCallbackOwner>()->RemoveCallback(callback.get());
}
