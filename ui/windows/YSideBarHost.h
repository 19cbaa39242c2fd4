#pragma once

#include "foundation/object/TPureObject.h"

// A window that places side bars and keeps room for its own content: a side
// bar never takes the reserved pixels of its direction.
class YSideBarHost : public virtual YPureObject
{
    PURE_INTERFACE("{D368490A-D618-436B-B371-1046CB160A96}")
public:
    // Pixels kept free in height for horizontal bars, in width otherwise.
    virtual int GetReservedSize(bool horizontal) = 0;
};
