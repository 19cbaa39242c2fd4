#pragma once

#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"

// The two kinds of the control statement as the suites make them: the
// family's own rows, made apart from the kind list.
inline const QString Kohla2016 = QStringLiteral("MFDS_KOHLA_2016");
inline const QString Kohla2024 = QStringLiteral("MFDS_KOHLA_2024");

PureRef<TKindFactory> KohlaTestKind(const QString& identifier);

// A new document of the kind, without content.
PureRef<TKohlaDocument2016> NewKohlaDocument(const QString& identifier = Kohla2016);
// "<Pisemnost><DPHKH1>" + records + "</DPHKH1></Pisemnost>", loaded.
PureRef<TKohlaDocument2016> LoadKohlaDocument(const QString& records, const QString& identifier = Kohla2016);

// The attribute at a path below the form element; "(none)" when missing.
QString FormValue(TKohlaDocument2016& document, const QString& path);
