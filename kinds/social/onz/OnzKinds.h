#pragma once

#include "filing/kinds/TKindRow.h"
#include "foundation/object/PureRef.h"

#include <span>

class TKind;
class TKindFactory;

// The carried templates of the notices of 7.2024 and of 4.2022 (type "FILE").
inline const QString OnzTemplate2024 = QStringLiteral("OnzTemplate2024Xml.xml");
inline const QString OnzTemplate2022 = QStringLiteral("OnzTemplate2022Xml.xml");

// The employer's notices of employees starting and ending employment: 2009
// to 3.2022, from 7.2024 and from 4.2022, in this order.
std::span<const TKindRow> OnzKindRows();
PureRef<TKind> OnzKind2024Instance();
PureRef<TKind> OnzKind2022Instance();
PureRef<TKind> OnzKind2009Instance();
// The kind of the row, outside the kind list (the gallery makes its own).
PureRef<TKindFactory> MakeOnzKind(const TKindRow& row);

// The row, the page class and the family's resources; once per process.
void RegisterOnzKinds();
// The page class and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterOnzPages();
