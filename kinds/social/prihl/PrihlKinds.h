#pragma once

#include "filing/kinds/TKindRow.h"
#include "foundation/object/PureRef.h"

#include <span>

class TKind;
class TKindFactory;

// The registrations to sickness insurance of 2004 to 2008.
std::span<const TKindRow> PrihlKindRows();
PureRef<TKind> PrihlKind2005Instance();
// The kind of the row, outside the kind list (the gallery makes its own).
PureRef<TKindFactory> MakePrihlKind(const TKindRow& row);

// The row, the page class and the family's resources; once per process.
void RegisterPrihlKinds();
// The page class and the family's resources alone (the gallery).
void RegisterPrihlPages();
