#pragma once

#include "foundation/object/TPureObject.h"

// What holds callbacks that a handle can cancel: the executor's queued tasks,
// an emitter's subscriptions.
class YPureCallbackOwner : public virtual YPureObject
{
    PURE_INTERFACE("{96B92525-8528-4D24-B1CD-638D17A6BD3D}")
public:
    virtual void RemoveCallback(YPureObject* callback) = 0;
};

class YPureCallbackHandle : public virtual YPureObject
{
    PURE_INTERFACE("{F6942A28-2216-4CE4-87E5-70F3BF45DE5B}")
public:
    virtual void Cancel() = 0;
};

// What posting a task or subscribing returns. Holding or dropping it changes
// nothing; only a handle made from it cancels the callback.
class YPureCallbackHandleCreator : public virtual YPureObject
{
    PURE_INTERFACE("{D3787550-F21D-42EC-91CD-D34A9F7AA430}")
public:
    virtual PureRef<YPureCallbackHandle> CreateHandle() = 0;
};

class TPureCallbackHandleCreator : public TPureObject, public virtual YPureCallbackHandleCreator
{
    PURE_CLASS(TPureCallbackHandleCreator, TPureObject, YPureCallbackHandleCreator)
public:
    TPureCallbackHandleCreator(YPureCallbackOwner* owner, YPureObject* callback);

    PureRef<YPureCallbackHandle> CreateHandle() override;

private:
    // Weak, so that a forgotten creator keeps neither the owner nor the
    // callback alive.
    const PureRef<YPureWeakReference> FOwner;
    const PureRef<YPureWeakReference> FCallback;
};

// Cancels its callback when asked to or when its last reference goes; does
// nothing once the owner or the callback is gone.
class TPureCallbackHandle : public TPureObject, public virtual YPureCallbackHandle
{
    PURE_CLASS(TPureCallbackHandle, TPureObject, YPureCallbackHandle)
public:
    TPureCallbackHandle(PureRef<YPureWeakReference> owner, PureRef<YPureWeakReference> callback);
    ~TPureCallbackHandle() override;

    void Cancel() override;

private:
    const PureRef<YPureWeakReference> FOwner;
    const PureRef<YPureWeakReference> FCallback;
};
