/*
 * Lets copies of an object list come out as object lists themselves.
 */
#include "foundation/collections/TPureObjectList.h"

PureRef<YPureObjectList> TPureObjectList::ShallowCloneObjects()
{
    return ShallowClone()->As<YPureObjectList>();
}

PureRef<TPureList> TPureObjectList::CreateSized(int capacity)
{
    return PureNew<TPureObjectList>(capacity);
}
