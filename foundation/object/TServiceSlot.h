#pragma once

#include "foundation/object/Exception.h"

#include <utility>

// Where lower code finds a service that upper code implements: the upper
// library (or app/ at start) sets it, the lower library only gets it, so the
// dependency between them keeps pointing downwards. The value is anything
// that tests true when set: an interface reference, a function, or a record
// of several that says itself when it is complete.
template <typename T>
class TServiceSlot
{
public:
    // missingText is the message raised when nothing is registered.
    explicit TServiceSlot(const char* missingText) : FMissingText(missingText) {}

    TServiceSlot(const TServiceSlot&) = delete;
    TServiceSlot& operator=(const TServiceSlot&) = delete;

    // An empty value unregisters (the implementing library, when it ends).
    void Set(T value) { FValue = std::move(value); }

    // Raises EPureError when nothing is registered.
    const T& Get() const
    {
        if (!static_cast<bool>(FValue))
            throw EPureError(QString::fromUtf8(FMissingText));
        return FValue;
    }

    // Empty when nothing is registered, for services that are optional.
    const T& Find() const { return FValue; }

private:
    const char* const FMissingText;
    T FValue{};
};
