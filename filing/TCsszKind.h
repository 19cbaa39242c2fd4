#pragma once

#include "filing/TKindFactory.h"

// The base of every social-security kind.
class TCsszKind : public TKindFactory
{
    PURE_CLASS(TCsszKind, TKindFactory)
protected:
    TCsszKind();
};
