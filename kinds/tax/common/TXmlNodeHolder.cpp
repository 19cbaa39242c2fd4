/*
 * Holds given nodes in a list and appends them to an element in the list's order, which a sort in
 * between may have changed.
 */
#include "kinds/tax/common/TXmlNodeHolder.h"

void TXmlNodeHolderList::Fill(const QList<TXmlNode>& nodes)
{
    FHolders.clear();
    FHolders.reserve(static_cast<std::size_t>(nodes.size()));
    for (const TXmlNode& node : nodes)
        FHolders.emplace_back(node);
}

void TXmlNodeHolderList::AppendTo(TXmlNode element) const
{
    for (const TXmlNodeHolder& holder : FHolders)
        element.AppendChild(holder.Node());
}
