#pragma once

#include "filing/kinds/TKindRow.h"
#include "foundation/object/PureRef.h"

#include <span>

class TKind;
class TKindFactory;

inline const QString HzupnKind2021Id = QStringLiteral("CSSZ_HZUPN_2021");
inline const QString HzupnKind2020Id = QStringLiteral("CSSZ_HZUPN_2020");
// The end-of-incapacity report's templates of 11.2021 and 1.2020 (type "FILE").
inline const QString HzupnTemplate2021 = QStringLiteral("HzupnTemplate2021Xml.xml");
inline const QString HzupnTemplate2020 = QStringLiteral("HzupnTemplate2020Xml.xml");

// The reports at the end of an incapacity for work, newest first.
std::span<const TKindRow> HzupnKindRows();
PureRef<TKind> HzupnKind2021Instance();
PureRef<TKind> HzupnKind2020Instance();
// The root's "version" of the carried template of the name.
QString HzupnTemplateVersion(const QString& templateName);
// The kind of the row, outside the kind list (the gallery makes its own).
PureRef<TKindFactory> MakeHzupnKind(const TKindRow& row);

// The row, the page class and the family's resources; once per process.
void RegisterHzupnKinds();
// The page class and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterHzupnPages();
