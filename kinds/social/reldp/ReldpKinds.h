#pragma once

#include "filing/kinds/TKindRow.h"
#include "foundation/object/PureRef.h"

#include <span>

class TKind;
class TKindFactory;

// The pension-insurance records of one employer: 2004 to 2008, and from 2009.
std::span<const TKindRow> ReldpKindRows();
PureRef<TKind> ReldpKind2005Instance();
PureRef<TKind> ReldpKind2009Instance();
// The kind of the row, outside the kind list (the gallery makes its own).
PureRef<TKindFactory> MakeReldpKind(const TKindRow& row);

// The row, the page class and the family's resources; once per process.
void RegisterReldpKinds();
// The page class and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterReldpPages();
