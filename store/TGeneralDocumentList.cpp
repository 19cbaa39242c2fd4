/*
 * Adds typed access to the generic list and a freezing conversion that answers the same object,
 * not a copy.
 */
#include "store/TGeneralDocumentList.h"

PureRef<YGeneralDocument> TGeneralDocumentList::GetItem(int index)
{
    const PureRef<YPureObject> item = TPureList::GetItem(index);
    // A nil entry stays nil.
    return item ? item->As<YGeneralDocument>() : nullptr;
}

PureRef<YImmutableGeneralDocumentList> TGeneralDocumentList::ToImmutable()
{
    Freeze();
    return PureRef<YImmutableGeneralDocumentList>(this);
}

PureRef<TPureList> TGeneralDocumentList::CreateSized(int capacity)
{
    return PureNew<TGeneralDocumentList>(capacity);
}
