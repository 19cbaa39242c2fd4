#pragma once

#include "filing/kinds/TKindFactory.h"
#include "kinds/tax/evd/EvdKinds.h"
#include "kinds/tax/evd/TEvdDocument2011x2012.h"

// The extract's kinds as the suite makes them, from the family's own rows
// but outside the kind list.
PureRef<TKindFactory> EvdTestKind(const QString& identifier);

PureRef<TEvdDocument2011x2012> NewEvdDocument(const QString& identifier = Evd2012B);
// "<Pisemnost><DPHEVD>" + records + "</DPHEVD></Pisemnost>", loaded.
PureRef<TEvdDocument2011x2012> LoadEvdDocument(const QString& records, const QString& identifier = Evd2012B);
// count lines, each "<VetaE .../>" with the attributes given.
QString EvdLines(int count, const QString& attributes = QString());
// The lines' values of an attribute, in document order.
QStringList EvdLineValues(const TEvdDocument2011x2012& document, const QString& attribute);
