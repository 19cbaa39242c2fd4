#pragma once

#include "foundation/object/Pure.h"
#include "foundation/object/TPureObject.h"

#include <QWidget>
#include <cstddef>

// The shared owner that makes a base window reference counted: a window made
// with it as owner has no Qt parent and is destroyed by its last reference.
QObject* ReferenceCountedOwner();

// Storage of windows whose destruction found references still held: it is
// kept, so that the holders touch a dead object (count -1), never freed
// memory.
void* AllocatePureWidget(std::size_t size);
void FreePureWidget(void* storage) noexcept;
void KeepPureWidgetStorage(void* storage);
// The Qt parent for an owner: none for ReferenceCountedOwner and nil; raises
// EPureError for an owner that is not a widget.
QWidget* PureWidgetParent(QObject* owner);

// Gives a widget class the object model's life cycle and root interface,
// served by TPureObjectBehaviour, while Qt ownership stays as it is. Windows
// are made with PureNew like any library object.
//
// With ReferenceCountedOwner the widget dies with its last reference. With
// any other owner its Qt parent (or whoever made it) deletes it; ownedMode
// says whether references still held then are an error. Such an error cannot
// leave the destructor: it goes to the central exception handler and the
// storage is kept.
template <class TWidget>
class TPureWidget : public TWidget, public virtual YPureObject
{
public:
    using inherited = TWidget;
    static QString StaticClassName() { return QStringLiteral("TPureWidget"); }
    // The class name of the complete object, also while its destructors run.
    QString ClassName() const override { return FClassName; }

    HRESULT QueryInterface(const TGUID& iid, void** intf) override
    {
        if (FindInterface(iid, intf)) {
            _AddRef();
            return PURE_S_OK;
        }
        *intf = nullptr;
        return PURE_E_NOINTERFACE;
    }
    QString ToString() override { return FBehaviour.ToString(GetDescription()); }
    bool Equals(YPureObject* other) override { return IsSameObject(other); }
    int Hash() override { return FBehaviour.Hash(); }
    PureRef<YPureWeakReference> GetWeakReference() override { return FBehaviour.GetWeakReference(); }
    // A short state text shown by ToString and "%o"; empty by default.
    virtual QString GetDescription() { return {}; }

    // Runs once after the last constructor (PureNew calls it).
    virtual void AfterConstruction()
    {
        FClassName = ClassName();
        FStorage = dynamic_cast<void*>(this);
        FBehaviour.SetLifeManagement(FLifeManagement);
        FBehaviour.DoAfterConstruction();
    }

    static void* operator new(std::size_t size) { return AllocatePureWidget(size); }
    static void operator delete(void* storage) noexcept { FreePureWidget(storage); }

    ~TPureWidget() override
    {
        try {
            if (!FDestroying)
                FBehaviour.DoBeforeDestruction();
            FBehaviour.DoFreeInstance();
        } catch (...) {
            KeepPureWidgetStorage(FStorage);
            HandleException(FClassName, std::current_exception());
        }
    }

protected:
    TPureWidget(QObject* owner, TPureLifeManagement ownedMode)
        : TWidget(PureWidgetParent(owner))
        , FBehaviour(this, FRefCount)
        , FLifeManagement(owner && owner == ReferenceCountedOwner() ? lmReferenceCounted : ownedMode)
    {
    }

    virtual bool FindInterface(const TGUID& iid, void** intf)
    {
        if (iid == YPureObject::IID || iid == IID_IInterface) {
            *intf = static_cast<YPureObject*>(this);
            return true;
        }
        return false;
    }

    void LastReferenceReleased() override
    {
        if (!FBehaviour.ShouldDestroyOnLastRelease())
            return;
        FBehaviour.DoBeforeDestruction();
        FDestroying = true;
        delete this;
    }

private:
    TPureObjectBehaviour FBehaviour;
    const TPureLifeManagement FLifeManagement;
    QString FClassName = StaticClassName();
    void* FStorage = nullptr;
    bool FDestroying = false;
};
