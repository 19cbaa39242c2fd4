#pragma once

#include "filing/kinds/TKindFactory.h"
#include "kinds/tax/silda/SildaKinds.h"
#include "kinds/tax/silda/TSildaDocument2022.h"

// The road-tax kinds as the suite makes them, from the family's own rows but
// outside the kind list.
PureRef<TKindFactory> SildaTestKind(const QString& identifier);

PureRef<TSildaDocument2022> NewSildaDocument(const QString& identifier = Silda2022);
// "<Pisemnost><DSLDP3>" + records + "</DSLDP3></Pisemnost>", loaded.
PureRef<TSildaDocument2022> LoadSildaDocument(const QString& records);
// The same with the kind's own version: DSLDP2 for 2021, DSLDP1 for 2015
// and 2016.
PureRef<TSildaDocument2022> LoadSildaDocumentOf(const QString& identifier, const QString& records);
// count vehicles, each "<VetaO .../>" with the attributes given.
QString SildaVehicles(int count, const QString& attributes = QString());
// The attribute at a path below the form element; "(none)" when missing.
QString SildaValue(const TSildaDocument2022& document, const QString& path);
