#pragma once

#include "foundation/xml/TXmlDocument.h"

#include <QList>
#include <algorithm>
#include <numeric>
#include <vector>

// One XML node kept aside while its siblings are put in a new order.
class TXmlNodeHolder
{
public:
    explicit TXmlNodeHolder(const TXmlNode& node) : FNode(node) {}
    const TXmlNode& Node() const { return FNode; }

private:
    TXmlNode FNode;
};

// Nodes taken out of their order, sorted, and appended back to an element.
class TXmlNodeHolderList
{
public:
    // Clears the list, then holds each node in the list's order.
    void Fill(const QList<TXmlNode>& nodes);
    // Each held node, in the list's order, becomes element's last child: a
    // node already in the tree moves there.
    void AppendTo(TXmlNode element) const;

    int Count() const { return static_cast<int>(FHolders.size()); }
    const TXmlNodeHolder& Item(int index) const { return FHolders.at(static_cast<std::size_t>(index)); }

    // Orders the holders by a key read once per node; nodes of equal keys
    // keep their order. False when the order was right already.
    template <class KeyOf>
    bool StableSortBy(KeyOf keyOf)
    {
        using Key = decltype(keyOf(std::declval<const TXmlNode&>()));
        std::vector<Key> keys;
        keys.reserve(FHolders.size());
        for (const TXmlNodeHolder& holder : FHolders)
            keys.push_back(keyOf(holder.Node()));
        if (std::is_sorted(keys.begin(), keys.end()))
            return false;
        std::vector<std::size_t> order(FHolders.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        std::vector<TXmlNodeHolder> sorted;
        sorted.reserve(FHolders.size());
        for (const std::size_t index : order)
            sorted.push_back(FHolders[index]);
        FHolders = std::move(sorted);
        return true;
    }

private:
    std::vector<TXmlNodeHolder> FHolders;
};
