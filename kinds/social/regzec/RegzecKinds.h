#pragma once

#include "filing/kinds/TKindRow.h"
#include "foundation/object/PureRef.h"

#include <span>

class TKind;
class TKindFactory;

inline const QString RegzecKind2026Id = QStringLiteral("CSSZ_REGZEC_2026");
inline const QString PrezecKind2026Id = QStringLiteral("CSSZ_PREZEC_2026");
inline const QString RegzecTemplate2026 = QStringLiteral("RegzecTemplate2026Xml.xml");
inline const QString PrezecTemplate2026 = QStringLiteral("PrezecTemplate2026Xml.xml");
// Their rows of the carried namespace table.
inline const QString RegzecNamespaceName = QStringLiteral("REGZEC 2025 (kind REGZEC 2026)");
inline const QString PrezecNamespaceName = QStringLiteral("PREZEC 2026");

// The registration of employees from 2026 and the pre-registration of those
// about to start, one form per employee.
std::span<const TKindRow> RegzecKindRows();
PureRef<TKind> RegzecKind2026Instance();
PureRef<TKind> PrezecKind2026Instance();
// The kind of the row, outside the kind list (the gallery makes its own).
PureRef<TKindFactory> MakeRegzecKind(const TKindRow& row);

// The rows, the page classes and the family's resources; once per process.
void RegisterRegzecKinds();
// The page classes and the family's resources alone, for a process whose
// kind list holds other kinds (the gallery).
void RegisterRegzecPages();
