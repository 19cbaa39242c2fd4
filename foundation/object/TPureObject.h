#pragma once

#include "foundation/object/Exception.h"
#include "foundation/object/PureGuid.h"
#include "foundation/object/PureRef.h"
#include "foundation/text/PureFormat.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <mutex>

using HRESULT = std::int32_t;
inline constexpr HRESULT PURE_S_OK = 0;
inline constexpr HRESULT PURE_E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

class YPureWeakReference;

// The root interface. Every interface of the library derives from it
// virtually, so an object has exactly one YPureObject and one reference count,
// whichever interface a caller holds.
//
// The count lives here rather than in TPureObject so that _AddRef and _Release
// are plain atomic operations and stay callable on a dead object whose
// destruction was refused (count -1): they then change nothing.
class YPureObject
{
    PURE_INTERFACE("{6D1DCD63-6A38-47A8-BF2D-AFA3E78015AE}")
public:
    static constexpr TGUID IID_IInterface = TGUID::Parse("{00000000-0000-0000-C000-000000000046}");

    YPureObject(const YPureObject&) = delete;
    YPureObject& operator=(const YPureObject&) = delete;

    // IInterface
    virtual HRESULT QueryInterface(const TGUID& iid, void** intf) = 0;
    int _AddRef() noexcept;
    int _Release();
    int RefCount() const noexcept { return FRefCount.load(std::memory_order_relaxed); }

    virtual QString ClassName() const = 0;
    virtual QString ToString() = 0;
    virtual bool Equals(YPureObject* other) = 0;
    virtual int Hash() = 0;
    virtual PureRef<YPureWeakReference> GetWeakReference() = 0;

    bool Supports(const TGUID& iid);
    bool TryGetInterface(const TGUID& iid, void** intf);
    void AsInterface(const TGUID& iid, void** intf);
    bool IsSameObject(YPureObject* other);
    QString GetNickname();

    // Typed forms of the interface queries: an empty reference, or
    // EPureError "Object of class %s is not supporting interface %s.".
    template <class I>
    PureRef<I> TryAs()
    {
        void* p = nullptr;
        return TryGetInterface(I::IID, &p) ? PureRef<I>::Adopt(static_cast<I*>(p)) : PureRef<I>();
    }
    template <class I>
    PureRef<I> As()
    {
        void* p = nullptr;
        AsInterface(I::IID, &p);
        return PureRef<I>::Adopt(static_cast<I*>(p));
    }

    // Class casts (the object behind the interface is an instance of T).
    template <class T>
    bool IsInstanceOf()
    {
        return dynamic_cast<T*>(this) != nullptr;
    }
    template <class T>
    bool TryAsObject(T*& obj)
    {
        obj = dynamic_cast<T*>(this);
        return obj != nullptr;
    }
    template <class T>
    T* AsObject()
    {
        T* obj = dynamic_cast<T*>(this);
        if (!obj)
            ThrowNotHidingObject(T::StaticClassName());
        return obj;
    }

protected:
    YPureObject() = default;
    virtual ~YPureObject() = default;

    // The count has just dropped to 0 through _Release.
    virtual void LastReferenceReleased() = 0;

    std::atomic<int> FRefCount{1};

private:
    [[noreturn]] void ThrowNotHidingObject(const QString& requestedClass);
};

// Finds one of the listed interfaces of Self by identifier.
template <class Self, class... I>
bool PureFindInterface([[maybe_unused]] Self* self, [[maybe_unused]] const TGUID& iid, [[maybe_unused]] void** intf)
{
    return ((iid == I::IID ? (*intf = static_cast<I*>(self), true) : false) || ...);
}

// Put first in the body of every class of the object model, like Q_OBJECT:
// its name, its base and the interfaces the class itself declares; queries
// for interfaces declared by the base go on to the base's table.
#define PURE_CLASS(Class, Base, ...) \
public: \
    using inherited = Base; \
    static QString StaticClassName() { return QStringLiteral(#Class); } \
    QString ClassName() const override { return StaticClassName(); } \
\
protected: \
    bool FindInterface(const TGUID& iid, void** intf) override \
    { \
        return PureFindInterface<Class __VA_OPT__(, ) __VA_ARGS__>(this, iid, intf) || Base::FindInterface(iid, intf); \
    } \
\
private:

class TPureWeakReference;

// The root class of the library. Objects are made with PureNew and held only
// through interface references; the last reference dropped destroys the object.
// Life cycle: count 1 while constructing, 0 after construction, 1 again while
// destroying, -1 for a dead object (destruction refused, or references left
// over after it), whose storage is then kept so that holders stay safe.
class TPureObject : public virtual YPureObject
{
public:
    using inherited = void;
    static QString StaticClassName() { return QStringLiteral("TPureObject"); }
    QString ClassName() const override { return StaticClassName(); }

    HRESULT QueryInterface(const TGUID& iid, void** intf) override;
    QString ToString() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;
    PureRef<YPureWeakReference> GetWeakReference() override;

    // A short state text shown by ToString and "%o"; empty by default.
    virtual QString GetDescription();

    // Runs once after the last constructor (PureNew calls it): 1 -> 0.
    virtual void AfterConstruction();
    // Explicit destruction. Refused while references exist: the object is then
    // dead and EPureError "Destroying object ..." is raised.
    void Free();

    // Storage is released only when no reference survived the destructors.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    // Called by PureNew when a constructor raised: reports the references the
    // constructor handed out that are still held (the storage is then kept).
    static void ConstructionFailed(const QString& className);

protected:
    TPureObject() = default;
    ~TPureObject() override;

    virtual bool FindInterface(const TGUID& iid, void** intf);
    void LastReferenceReleased() override;

private:
    void Destroy();
    void DetachWeakReference();

    std::atomic<TPureWeakReference*> FWeakReference{nullptr};
};

// Makes a library object and hands it out as a counted reference.
template <class T, class... A>
PureRef<T> PureNew(A&&... args)
{
    T* obj = nullptr;
    try {
        obj = new T(std::forward<A>(args)...);
    } catch (...) {
        TPureObject::ConstructionFailed(T::StaticClassName());
        throw;
    }
    obj->AfterConstruction();
    return PureRef<T>(obj);
}

class YPureWeakReference : public virtual YPureObject
{
    PURE_INTERFACE("{E28A8250-F108-4590-A5B4-0A4115676972}")
public:
    virtual bool IsAlive() = 0;
    virtual PureRef<YPureObject> GetTarget() = 0;
    virtual void Detach() = 0;
};

// Holds a plain pointer to its target; the target detaches it when it dies.
class TPureWeakReference : public TPureObject, public virtual YPureWeakReference
{
    PURE_CLASS(TPureWeakReference, TPureObject, YPureWeakReference)
public:
    explicit TPureWeakReference(YPureObject* target) : FTarget(target) {}

    bool IsAlive() override { return FTarget.load(std::memory_order_acquire) != nullptr; }
    PureRef<YPureObject> GetTarget() override { return PureRef<YPureObject>(FTarget.load(std::memory_order_acquire)); }
    void Detach() override { FTarget.store(nullptr, std::memory_order_release); }
    QString ToString() override;
    int Hash() override;

private:
    std::atomic<YPureObject*> FTarget;
};

class YPureCriticalSection : public virtual YPureObject
{
    PURE_INTERFACE("{01F656CE-996E-434B-BED5-1D4CFA40C1CC}")
public:
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual bool TryEnter() = 0;
};

// A lock that the owning thread may enter again.
class TPureCriticalSection : public TPureObject, public virtual YPureCriticalSection
{
    PURE_CLASS(TPureCriticalSection, TPureObject, YPureCriticalSection)
public:
    void Enter() override { FMutex.lock(); }
    void Leave() override { FMutex.unlock(); }
    bool TryEnter() override { return FMutex.try_lock(); }

private:
    std::recursive_mutex FMutex;
};

// Scoped Enter/Leave of a critical section.
class TPureLocker
{
public:
    explicit TPureLocker(YPureCriticalSection* lock) : FLock(lock) { FLock->Enter(); }
    ~TPureLocker() { FLock->Leave(); }
    TPureLocker(const TPureLocker&) = delete;
    TPureLocker& operator=(const TPureLocker&) = delete;

private:
    YPureCriticalSection* FLock;
};

// How an object served by TPureObjectBehaviour ends.
enum TPureLifeManagement : std::uint8_t {
    lmNotSet = 0,
    lmReferenceCounted = 1, // destroys itself when its count returns to 0
    lmOwnedChecked = 2,     // freed by its owner; freeing it while referenced is an error
    lmOwned = 3,            // freed by its owner; no checks
};

// Gives a class that cannot derive from TPureObject (a window, a frame) the
// same life cycle. The served class derives virtually from YPureObject,
// creates the helper in its constructor and calls the Do... steps.
class TPureObjectBehaviour
{
public:
    explicit TPureObjectBehaviour(YPureObject* owner, std::atomic<int>& ownerCount);
    ~TPureObjectBehaviour();
    TPureObjectBehaviour(const TPureObjectBehaviour&) = delete;
    TPureObjectBehaviour& operator=(const TPureObjectBehaviour&) = delete;

    static QString StaticClassName() { return QStringLiteral("TPureObjectBehaviour"); }

    void SetLifeManagement(TPureLifeManagement mode);
    TPureLifeManagement LifeManagement() const { return FLifeManagement; }
    void DoAfterConstruction();
    // Before the owner is freed: raises the helper's destruction message when
    // references exist (the owner is then dead), except for lmOwned.
    void DoBeforeDestruction();
    // After the owner's destructors: raises EPureError "Remaining %d references
    // ..." when references were left over; the owner's storage must then be kept.
    void DoFreeInstance();
    // The owner's count reached 0: true when the owner must now destroy itself.
    bool ShouldDestroyOnLastRelease() const { return FLifeManagement == lmReferenceCounted; }

    PureRef<YPureWeakReference> GetWeakReference();
    QString ToString(const QString& description);
    int Hash();

private:
    YPureObject* FOwner;
    std::atomic<int>& FCount;
    TPureLifeManagement FLifeManagement = lmNotSet;
    PureRef<TPureWeakReference> FWeakReference;
};

// Pronounceable debug names made from addresses and thread ids.
QString NicknameOfNumber(std::uint32_t n);
QString NicknameOfInteger(int i);
// The low 32 bits of the address; "nil" for nil.
QString ObjectNickname(const void* obj);
// The address as printed by "%p".
QString PointerText(const void* p);
