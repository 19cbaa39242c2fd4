#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

// A counted interface reference, the C++ form of a Delphi interface variable:
// copying takes a reference (_AddRef), dropping gives it back (_Release).
template <class T>
class PureRef
{
public:
    PureRef() noexcept = default;
    PureRef(std::nullptr_t) noexcept {}
    // Takes a new counted reference to an existing object.
    explicit PureRef(T* raw) noexcept : FPtr(raw)
    {
        if (FPtr)
            FPtr->_AddRef();
    }
    PureRef(const PureRef& other) noexcept : PureRef(other.FPtr) {}
    PureRef(PureRef&& other) noexcept : FPtr(std::exchange(other.FPtr, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    PureRef(const PureRef<U>& other) noexcept : PureRef(static_cast<T*>(other.get()))
    {
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    PureRef(PureRef<U>&& other) noexcept : FPtr(static_cast<T*>(other.Detach()))
    {
    }
    ~PureRef() { Release(FPtr); }

    PureRef& operator=(const PureRef& other) noexcept
    {
        PureRef(other).Swap(*this);
        return *this;
    }
    PureRef& operator=(PureRef&& other) noexcept
    {
        PureRef(std::move(other)).Swap(*this);
        return *this;
    }
    PureRef& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }

    // Wraps a reference that was already counted for the caller.
    static PureRef Adopt(T* raw) noexcept
    {
        PureRef r;
        r.FPtr = raw;
        return r;
    }
    // Hands the counted reference to the caller, who must release it.
    T* Detach() noexcept { return std::exchange(FPtr, nullptr); }
    void Reset() noexcept { Release(std::exchange(FPtr, nullptr)); }
    void Swap(PureRef& other) noexcept { std::swap(FPtr, other.FPtr); }

    T* get() const noexcept { return FPtr; }
    T* operator->() const noexcept { return FPtr; }
    T& operator*() const noexcept { return *FPtr; }
    explicit operator bool() const noexcept { return FPtr != nullptr; }

    template <class U>
    bool operator==(const PureRef<U>& other) const noexcept
    {
        return FPtr == other.get();
    }
    bool operator==(std::nullptr_t) const noexcept { return FPtr == nullptr; }

private:
    // Dropping the last reference destroys the object; an error raised by that
    // destruction cannot leave a destructor and goes to the central handler.
    static void Release(T* p) noexcept;

    T* FPtr = nullptr;
};

void PureHandleReleaseError() noexcept;

template <class T>
void PureRef<T>::Release(T* p) noexcept
{
    if (!p)
        return;
    try {
        p->_Release();
    } catch (...) {
        PureHandleReleaseError();
    }
}
