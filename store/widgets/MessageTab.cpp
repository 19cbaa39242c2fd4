/*
 * Typed access to a list of message tabs: items are cast on reading, and ToImmutable hands out the
 * same object, now frozen, not a copy.
 */
#include "store/widgets/MessageTab.h"

PureRef<YMessageTab> TMessageTabList::GetItem(int index)
{
    const PureRef<YPureObject> item = TPureList::GetItem(index);
    return item ? item->As<YMessageTab>() : nullptr;
}

PureRef<YImmutableMessageTabList> TMessageTabList::ToImmutable()
{
    Freeze();
    return PureRef<YImmutableMessageTabList>(this);
}

PureRef<TPureList> TMessageTabList::CreateSized(int capacity)
{
    return PureNew<TMessageTabList>(capacity);
}
