#pragma once

#include "filing/kinds/TKindRow.h"
#include "foundation/object/PureRef.h"

#include <span>

class TKind;
class TKindFactory;

inline const QString VpdppKind2024Id = QStringLiteral("CSSZ_VPDPP_2024");
inline const QString VpdppTemplate2024 = QStringLiteral("VpdppTemplate2024Xml.xml");

// The monthly income reports for agreements to complete a job, from 8.2024.
std::span<const TKindRow> VpdppKindRows();
PureRef<TKind> VpdppKind2024Instance();
// The kind of the row, outside the kind list (the gallery makes its own).
PureRef<TKindFactory> MakeVpdppKind(const TKindRow& row);

// The row, the page class and the family's resources; once per process.
void RegisterVpdppKinds();
// The page class and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterVpdppPages();
