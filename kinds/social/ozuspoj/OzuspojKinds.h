#pragma once

#include "filing/kinds/TKindRow.h"
#include "foundation/object/PureRef.h"

#include <span>

class TKind;
class TKindFactory;
class TXmlTemplate;

inline const QString OzuspojKind2023Id = QStringLiteral("CSSZ_OZUSPOJ_2023");
inline const QString OzuspojNamespaceName = QStringLiteral("OZUSPOJ 2023");

// The notices of a premium discount for an employee, from 2.2023.
std::span<const TKindRow> OzuspojKindRows();
PureRef<TKind> OzuspojKind2023Instance();
// The kind of the row, outside the kind list (the gallery makes its own).
PureRef<TKindFactory> MakeOzuspojKind(const TKindRow& row);
// The carried template, read anew at each call; raises when it is missing.
PureRef<TXmlTemplate> OzuspojTemplate2023();

// The row, the page class and the family's resources; once per process.
void RegisterOzuspojKinds();
// The page class and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterOzuspojPages();
