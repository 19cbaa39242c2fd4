/*
 * Runs the life of counted objects and makes readable nicknames for log texts. The last _Release
 * leads through LastReferenceReleased to Destroy, which detaches the weak reference, holds the
 * count at 1 and deletes the object. The destructor takes that 1 off and leaves any surplus in a
 * thread-local, which operator delete and then Destroy read. A count of -1 switches counting off
 * for good. TPureObjectBehaviour performs similar steps for an owner that supplies its own count.
 */
#include "foundation/object/TPureObject.h"

#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"

#include <cstdlib>
#include <new>

namespace {

// Set by ~TPureObject when references survived the destructors, read by
// operator delete (keep the storage) and by whoever started the destruction
// (report it). Destruction runs on one thread from start to end.
thread_local int tLeftoverReferences = 0;

// Uses the address only as a number, so it also works after the object is gone.
QString DescribeObject(const QString& className, const void* address)
{
    return PureFormat(QStringLiteral("%s<%s: %p>"), className, ObjectNickname(address), address);
}

[[noreturn]] void RaiseLeftoverReferences(int count, const QString& className, const void* address)
{
    throw EPureError(PureFormat(QStringLiteral("Remaining %d references after destroying of object %s. Remaining "
                                               "references has been probably created in destructor (or in exception "
                                               "raising constructor) of this object."),
                                count, DescribeObject(className, address)));
}

} // namespace

int YPureObject::_AddRef() noexcept
{
    if (FRefCount.load(std::memory_order_relaxed) == -1)
        return -1;
    // Relaxed order is enough because the caller can already reach the object; taking a reference
    // publishes no data.
    return FRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

int YPureObject::_Release()
{
    if (FRefCount.load(std::memory_order_relaxed) == -1)
        return -1;
    // Acquire and release order makes what other threads wrote before dropping their references
    // visible to the thread that destroys the object.
    const int count = FRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0)
        LastReferenceReleased();
    // The object may be gone by now, so the result comes from the local variable and not from the
    // field.
    return count;
}

bool YPureObject::Supports(const TGUID& iid)
{
    void* intf = nullptr;
    if (QueryInterface(iid, &intf) != PURE_S_OK)
        return false;
    // The successful query counted a reference that nobody will use. The caller must hold one of
    // its own, or a count going 0, 1, 0 would destroy the object here.
    static_cast<YPureObject*>(this)->_Release();
    return true;
}

bool YPureObject::TryGetInterface(const TGUID& iid, void** intf)
{
    return QueryInterface(iid, intf) == PURE_S_OK;
}

// On success the pointer carries a counted reference that the caller has to release.
void YPureObject::AsInterface(const TGUID& iid, void** intf)
{
    if (QueryInterface(iid, intf) != PURE_S_OK)
        throw EPureError(PureFormat(QStringLiteral("Object of class %s is not supporting interface %s."), ClassName(),
                                    iid.ToString()));
}

bool YPureObject::IsSameObject(YPureObject* other)
{
    // Casting to void* gives the start of the complete object, so pointers to two different
    // interfaces of one object compare equal. Nil is never the same object.
    return other && dynamic_cast<void*>(other) == dynamic_cast<void*>(this);
}

QString YPureObject::GetNickname()
{
    return ObjectNickname(dynamic_cast<void*>(this));
}

void YPureObject::ThrowNotHidingObject(const QString& requestedClass)
{
    throw EPureError(
        PureFormat(QStringLiteral("Interface is not hidding object %s but object %s."), requestedClass, ClassName()));
}

void PureHandleReleaseError() noexcept
{
    // Call this only from within a catch block, where current_exception still refers to the error
    // being handled.
    HandleException(QStringLiteral("PureRef"), std::current_exception());
}

// TPureObject

void* TPureObject::operator new(std::size_t size)
{
    return ::operator new(size);
}

void TPureObject::operator delete(void* p) noexcept
{
    // Holders of leftover references will still call _Release, so the storage has to stay
    // readable. They find -1 there and do nothing.
    if (tLeftoverReferences > 0)
        return;
    ::operator delete(p);
}

TPureObject::~TPureObject()
{
    DetachWeakReference();
    // The exchange takes the pointer out of the field before this object's own reference to the
    // weak reference is dropped.
    if (auto* weak = FWeakReference.exchange(nullptr))
        weak->_Release();
    // Destroy set the count to 1, so an undisturbed destruction ends at 0. If destructors handed
    // out two references that are still held, the count is 3 and 2 are left over.
    const int count = FRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count > 0) {
        FRefCount.store(-1);
        tLeftoverReferences = count;
    }
}

HRESULT TPureObject::QueryInterface(const TGUID& iid, void** intf)
{
    // FindInterface only supplies the pointer; the reference for the caller is counted here.
    if (FindInterface(iid, intf)) {
        _AddRef();
        return PURE_S_OK;
    }
    *intf = nullptr;
    return PURE_E_NOINTERFACE;
}

bool TPureObject::FindInterface(const TGUID& iid, void** intf)
{
    if (iid == YPureObject::IID || iid == IID_IInterface) {
        *intf = static_cast<YPureObject*>(this);
        return true;
    }
    return false;
}

QString TPureObject::GetDescription()
{
    return {};
}

QString TPureObject::ToString()
{
    QString description = GetDescription();
    if (description.isEmpty())
        description = PureFormat(QStringLiteral("%s(%d)"), GetNickname(), RefCount());
    return PureFormat(QStringLiteral("<%s: %s>"), ClassName(), description);
}

bool TPureObject::Equals(YPureObject* other)
{
    return IsSameObject(other);
}

int TPureObject::Hash()
{
    PureLog()->WriteObjectText(TPureLogLevel::Warning, this, QStringLiteral("Base hash method is not optimal."));
    // A constant keeps equal objects on equal hashes, but it sends every such object to the same
    // bucket, hence the warning.
    return 0;
}

PureRef<YPureWeakReference> TPureObject::GetWeakReference()
{
    TPureWeakReference* weak = FWeakReference.load(std::memory_order_acquire);
    if (!weak) {
        auto created = PureNew<TPureWeakReference>(static_cast<YPureObject*>(this));
        TPureWeakReference* expected = nullptr;
        // Two threads may both get here with a new weak reference, and only one exchange succeeds.
        // The winner's count passes to the field through Detach. The loser finds the winner's
        // pointer in expected and its own object is released at the end of the block.
        if (FWeakReference.compare_exchange_strong(expected, created.get()))
            weak = created.Detach();
        else
            weak = expected;
    }
    return PureRef<YPureWeakReference>(weak);
}

void TPureObject::AfterConstruction()
{
    // Takes back the reference held during construction. It bypasses _Release because reaching 0
    // here must not destroy the new object; the first PureRef then raises the count to 1.
    FRefCount.fetch_sub(1, std::memory_order_acq_rel);
}

void TPureObject::DetachWeakReference()
{
    if (auto* weak = FWeakReference.load(std::memory_order_acquire))
        weak->Detach();
}

void TPureObject::Free()
{
    // Explicit destruction is for objects without outstanding references. -1 means counting is off
    // and nothing happens, while 0 goes on to Destroy.
    const int count = RefCount();
    if (count == -1)
        return;
    if (count > 0) {
        // The object is not deleted in this case. With -1 stored, later releases by the remaining
        // holders no longer destroy it either.
        FRefCount.store(-1);
        throw EPureError(PureFormat(QStringLiteral("Destroying object %s with %d existing references. Probably "
                                                   "unwanted call of method Free or Destroy of this object which has "
                                                   "reference counting life management."),
                                    DescribeObject(ClassName(), dynamic_cast<void*>(this)), count));
    }
    Destroy();
}

void TPureObject::LastReferenceReleased()
{
    Destroy();
}

void TPureObject::Destroy()
{
    // Detached first, before any destructor runs, so that the weak reference no longer leads to an
    // object being torn down.
    DetachWeakReference();
    // A destructor may briefly reference its own object. From 1 the count goes to 2 and back,
    // whereas from 0 it would return to 0 and start a second destruction.
    FRefCount.store(1);
    // Name and address are saved now because the error below is raised after the object has been
    // deleted.
    const QString className = ClassName();
    const void* address = dynamic_cast<void*>(this);
    delete this;
    // The thread-local is reset before raising; otherwise the next object deleted on this thread
    // would keep its storage too.
    if (const int leftover = std::exchange(tLeftoverReferences, 0))
        RaiseLeftoverReferences(leftover, className, address);
}

void TPureObject::ConstructionFailed(const QString& className)
{
    // No finished object exists after a failed constructor, so the message gets the class name
    // passed in and a null address, whose nickname is "nil".
    if (const int leftover = std::exchange(tLeftoverReferences, 0))
        RaiseLeftoverReferences(leftover, className, nullptr);
}

// TPureWeakReference

QString TPureWeakReference::ToString()
{
    // The counted reference keeps the target alive while its text is built.
    PureRef<YPureObject> target = GetTarget();
    if (!target)
        return QStringLiteral("<Weak=nil>");
    const void* address = dynamic_cast<void*>(target.get());
    return PureFormat(QStringLiteral("<Weak=%s<%s: %p>>"), target->ClassName(), ObjectNickname(address), address);
}

int TPureWeakReference::Hash()
{
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(dynamic_cast<void*>(this)) & 0x7FFFFFFF);
}

// TPureObjectBehaviour

TPureObjectBehaviour::TPureObjectBehaviour(YPureObject* owner, std::atomic<int>& ownerCount)
    : FOwner(owner)
    , FCount(ownerCount)
{
}

TPureObjectBehaviour::~TPureObjectBehaviour()
{
    if (FWeakReference)
        FWeakReference->Detach();
}

void TPureObjectBehaviour::SetLifeManagement(TPureLifeManagement mode)
{
    // The mode can be set once; a second call raises even when it repeats the same value.
    if (FLifeManagement != lmNotSet)
        throw EPureError(PureFormat(QStringLiteral("%s(%s): Attempt to re-set life management value."),
                                    StaticClassName(), FOwner->ClassName()));
    FLifeManagement = mode;
}

void TPureObjectBehaviour::DoAfterConstruction()
{
    if (FLifeManagement == lmNotSet)
        throw EPureError(PureFormat(QStringLiteral("%s(%s): Life management was not set before call "
                                                   "DoAfterConstruction."),
                                    StaticClassName(), FOwner->ClassName()));
    // Drops the construction reference without destroying the owner, as
    // TPureObject::AfterConstruction does.
    FCount.fetch_sub(1, std::memory_order_acq_rel);
}

void TPureObjectBehaviour::DoBeforeDestruction()
{
    // An owned object may go while references to it exist, so its count is neither checked nor
    // changed. Its weak reference is detached later, in DoFreeInstance.
    if (FLifeManagement == lmOwned)
        return;
    const int count = FCount.load();
    if (count > 0) {
        FCount.store(-1);
        const void* address = dynamic_cast<void*>(FOwner);
        throw EPureError(PureFormat(QStringLiteral("Destroying object %s with %d existing references. Probably "
                                                   "unintentional explicit call of Free or Destroy on object with "
                                                   "reference counting life management."),
                                    DescribeObject(FOwner->ClassName(), address), count));
    }
    if (FWeakReference)
        FWeakReference->Detach();
    // Holds the count above 0 while the owner's destructors run; DoFreeInstance takes this 1 off
    // again.
    FCount.store(1);
}

void TPureObjectBehaviour::DoFreeInstance()
{
    // Comes before the check for owned objects because both modes need it, and a weak reference
    // may have been requested since DoBeforeDestruction.
    if (FWeakReference)
        FWeakReference->Detach();
    if (FLifeManagement == lmOwned)
        return;
    const int count = FCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count > 0) {
        FCount.store(-1);
        RaiseLeftoverReferences(count, FOwner->ClassName(), dynamic_cast<void*>(FOwner));
    }
}

PureRef<YPureWeakReference> TPureObjectBehaviour::GetWeakReference()
{
    if (!FWeakReference)
        FWeakReference = PureNew<TPureWeakReference>(FOwner);
    return FWeakReference;
}

QString TPureObjectBehaviour::ToString(const QString& description)
{
    QString text = description;
    if (text.isEmpty())
        text = PureFormat(QStringLiteral("%s(%d)"), FOwner->GetNickname(), FCount.load());
    return PureFormat(QStringLiteral("<%s: %s>"), FOwner->ClassName(), text);
}

int TPureObjectBehaviour::Hash()
{
    PureLog()->WriteObjectText(TPureLogLevel::Warning, FOwner, QStringLiteral("Base hash method is not optimal."));
    return 0;
}

// Nicknames

namespace {

// 32 consonant groups times 8 vowels give 256 syllables, one for each byte value. Changing or
// reordering an entry changes the nicknames.
constexpr const char* ConsonantGroups[32] = {"p", "sm", "c", "m",  "dr", "s", "fl", "t", "gr", "v", "hr",
                                             "j", "f",  "tr", "l", "d",  "ml", "n", "b", "pr", "q", "r",
                                             "pl", "g", "k",  "h", "vr", "w", "sl", "x", "z",  "bl"};
constexpr const char* Vowels[8] = {"a", "en", "i", "an", "e", "o", "u", "y"};

// Rearranges the low 16 bits without losing any, so different numbers stay different. Bits 3 to
// 10, which vary between neighbouring aligned addresses, move into the first syllable: 0x1000
// becomes "PapePapa" and 0x1010 becomes "PipePapa".
std::uint32_t ShuffleNicknameBits(std::uint32_t n)
{
    const std::uint32_t low = n & 0xFFFF;
    std::uint32_t r = (low >> 3) & 0xFF;     // bits 3..10 -> 0..7
    r |= (low & 0x1) << 8;                   // bit 0 -> 8
    r |= ((low >> 11) & 0x3) << 9;           // bits 11..12 -> 9..10
    r |= ((low >> 1) & 0x3) << 11;          // bits 1..2 -> 11..12
    r |= low & 0xE000;                       // bits 13..15 stay
    return (n & 0xFFFF0000u) | r;
}

void AppendNicknameSyllable(QString& text, std::uint8_t b, bool capital)
{
    // The upper five bits pick the consonants and the lower three the vowel: 0x4B is group 9 and
    // vowel 3, giving "van".
    QString syllable = QString::fromLatin1(ConsonantGroups[b >> 3]) + QLatin1StringView(Vowels[b & 7]);
    if (capital)
        syllable[0] = syllable[0].toUpper();
    text += syllable;
}

} // namespace

QString NicknameOfNumber(std::uint32_t n)
{
    const std::uint32_t a = ShuffleNicknameBits(n);
    QString text;
    // Goes from the lowest byte up and capitalises the first and third syllables, so the name
    // reads as two joined words.
    for (int i = 0; i < 4; ++i)
        AppendNicknameSyllable(text, static_cast<std::uint8_t>(a >> (8 * i)), i % 2 == 0);
    return text;
}

QString NicknameOfInteger(int i)
{
    // Negative values wrap to 32 bits, so -1 becomes 0xFFFFFFFF and reads "BlyblyBlybly".
    return NicknameOfNumber(static_cast<std::uint32_t>(i));
}

QString ObjectNickname(const void* obj)
{
    if (!obj)
        return QStringLiteral("nil");
    // Only the low 32 bits of the address count, so on a 64-bit build two objects can share a
    // nickname.
    return NicknameOfNumber(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(obj)));
}

QString PointerText(const void* p)
{
    // Padded with zeros to two digits a byte, which is 16 digits for a 64-bit pointer, null
    // included.
    return QStringLiteral("%1")
        .arg(static_cast<qulonglong>(reinterpret_cast<std::uintptr_t>(p)), int(2 * sizeof(void*)), 16, QChar(u'0'))
        .toUpper();
}
