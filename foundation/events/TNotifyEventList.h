#pragma once

#include "foundation/events/TPureMethod.h"

#include <vector>

// An ordered list of bound methods, called one after another. The same
// method may be added twice; Remove takes out its first entry. Handlers are
// not added or removed while Notify runs.
template <class Signature>
class TMethodList
{
public:
    using TMethodType = TMethodOf<Signature>;

    void Add(const TMethodType& method) { FItems.push_back(method); }
    void Remove(const TMethodType& method)
    {
        for (auto it = FItems.begin(); it != FItems.end(); ++it)
            if (*it == method) {
                FItems.erase(it);
                return;
            }
    }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TMethodType& Items(int index) const { return FItems.at(static_cast<std::size_t>(index)); }

protected:
    std::vector<TMethodType> FItems;
};

// Handlers that take the sender.
class TNotifyEventList : public TMethodList<void(YPureObject*)>
{
public:
    // Every handler in the order of adding.
    void Notify(YPureObject* sender) const
    {
        for (const TMethodType& method : FItems)
            method(sender);
    }
};
