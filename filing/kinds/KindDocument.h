#pragma once

#include "filing/kinds/TKindFactory.h"

// A new document of the kind, made by its row, as the class the caller works
// with: a period whose document is its neighbour's over other settings has no
// class of its own. Raises when the row makes a document of another class.
template <class Doc>
PureRef<Doc> CreateKindDocument(TKindFactory& kind)
{
    return PureRef<Doc>(kind.CreateDocument()->template AsObject<Doc>());
}
