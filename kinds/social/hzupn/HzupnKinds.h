#pragma once

#include "filing/kinds/TKindRow.h"
#include "foundation/object/PureRef.h"

#include <span>

class TKind;
class TKindFactory;

inline const QString HzupnKind2021Id = QStringLiteral("CSSZ_HZUPN_2021");
// The end-of-incapacity report's template of 11.2021 (type "FILE").
inline const QString HzupnTemplate2021 = QStringLiteral("HzupnTemplate2021Xml.xml");

// The reports at the end of an incapacity for work, from 11.2021.
std::span<const TKindRow> HzupnKindRows();
PureRef<TKind> HzupnKind2021Instance();
// The kind of the row, outside the kind list (the gallery makes its own).
PureRef<TKindFactory> MakeHzupnKind(const TKindRow& row);

// The row, the page class and the family's resources; once per process.
void RegisterHzupnKinds();
// The page class and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterHzupnPages();
