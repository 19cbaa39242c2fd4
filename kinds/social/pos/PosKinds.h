#pragma once

#include "filing/kinds/TKindRow.h"
#include "foundation/object/PureRef.h"

#include <span>

class TKind;
class TKindFactory;

// The confirmations of study of one school, from 2009.
std::span<const TKindRow> PosKindRows();
PureRef<TKind> PosKind2009Instance();
// The kind of the row, outside the kind list (the gallery makes its own).
PureRef<TKindFactory> MakePosKind(const TKindRow& row);

// The row, the page class and the family's resources; once per process.
void RegisterPosKinds();
// The page class and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterPosPages();
