#pragma once

#include "foundation/object/PureStorage.h"
#include "foundation/object/TPureObject.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>

// A member function bound to its object: the code and the object it is
// called on. Two methods are equal when both are the same, which is how a
// subscriber is found again to unsubscribe it. The object is not kept alive:
// whoever binds a method cancels it before the object goes.
class TMethod
{
public:
    bool operator==(const TMethod& other) const { return FObject == other.FObject && FCode == other.FCode; }

    // The most-derived address of the object.
    const void* Object() const { return FObject; }
    // The first word of the code (the routine's address, or its slot for a
    // virtual function).
    std::uintptr_t CodeAddress() const;
    // "TClass(ObjectNickname).CodeNickname".
    QString ToString() const;
    // The object's address AND 0x7FFFFFFF.
    int Hash() const;

protected:
    // Room for a member pointer of any class on the platforms we build for.
    using TCode = std::array<std::byte, 4 * sizeof(void*)>;
    using TThunk = void (*)();

    TMethod() = default;

    TCode FCode{};
    // The object as the class that declares the method.
    void* FTarget = nullptr;
    const void* FObject = nullptr;
    const std::type_info* FObjectType = nullptr;
    TThunk FThunk = nullptr;
    const std::type_info* FSignature = nullptr;

    [[noreturn]] static void RaiseSignatureMismatch(const TMethod& method, const std::type_info& wanted);
};

template <class Signature>
class TMethodOf;

// A bound method of one signature, callable like a function:
//
//     TMethodOf<void(YPureObject*)> changed(this, &TMainForm::DbaseChanged);
//     changed(sender);
template <class R, class... A>
class TMethodOf<R(A...)> : public TMethod
{
public:
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    TMethodOf(T* object, R (C::*method)(A...))
    {
        static_assert(sizeof method <= sizeof(TCode));
        std::memcpy(FCode.data(), &method, sizeof method);
        C* target = object;
        FTarget = static_cast<void*>(target);
        if constexpr (std::is_polymorphic_v<T>) {
            FObject = dynamic_cast<const void*>(object);
            FObjectType = &typeid(*object);
        } else {
            FObject = object;
            FObjectType = &typeid(T);
        }
        FThunk = reinterpret_cast<TThunk>(&Call<C>);
        FSignature = &typeid(R(A...));
    }

    // An untyped method taken back to this signature; EPureError when it was
    // bound with another one.
    explicit TMethodOf(const TMethod& method) : TMethod(method)
    {
        if (*FSignature != typeid(R(A...)))
            RaiseSignatureMismatch(method, typeid(R(A...)));
    }

    R operator()(A... args) const
    {
        return reinterpret_cast<R (*)(void*, const TCode&, A...)>(FThunk)(FTarget, FCode, std::forward<A>(args)...);
    }

private:
    template <class C>
    static R Call(void* target, const TCode& code, A... args)
    {
        R (C::*method)(A...);
        std::memcpy(&method, code.data(), sizeof method);
        return (static_cast<C*>(target)->*method)(std::forward<A>(args)...);
    }
};

class YPureMethod : public virtual YPureObject
{
    PURE_INTERFACE("{F33B5822-C54D-47D9-ACAC-F44ABE1FFDD6}")
public:
    virtual const TMethod& GetMethod() = 0;
};

// A bound method as an immutable library value.
class TPureMethod : public TPureObject, public virtual YPureMethod, public virtual YPureCopyable
{
    PURE_CLASS(TPureMethod, TPureObject, YPureMethod, YPureCopyable)
public:
    explicit TPureMethod(const TMethod& method) : FMethod(method) {}

    const TMethod& GetMethod() override { return FMethod; }
    PureRef<YPureCopyable> Copy() override;
    QString ToString() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;

private:
    const TMethod FMethod;
};
