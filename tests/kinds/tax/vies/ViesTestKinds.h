#pragma once

#include "filing/kinds/TKindFactory.h"
#include "kinds/tax/vies/TViesDocument.h"
#include "kinds/tax/vies/TViesDocument2020.h"
#include "kinds/tax/vies/ViesKinds.h"

// The statement's kinds as the suite makes them, from the family's own rows
// but outside the kind list.
PureRef<TKindFactory> ViesTestKind(const QString& identifier);

PureRef<TViesDocument> NewViesDocument(const QString& identifier = Vies2010B);
// "<Pisemnost><DPHSHV>" + records + "</DPHSHV></Pisemnost>", loaded.
PureRef<TViesDocument> LoadViesDocument(const QString& records, const QString& identifier = Vies2010B);
// count lines, each "<VetaR .../>" with the attributes given.
QString ViesLines(int count, const QString& attributes = QString());
// The lines' values of an attribute, in document order.
QStringList ViesLineValues(const TViesDocument& document, const QString& attribute);
// The header's attribute; "(none)" when missing.
QString ViesHeaderValue(const TViesDocument& document, const QString& attribute);

PureRef<TViesDocument2020> NewViesDocument2020();
// "<Pisemnost><DPHSHV>" + records + "</DPHSHV></Pisemnost>", loaded as a
// statement from 2020.
PureRef<TViesDocument2020> LoadViesDocument2020(const QString& records);
// count records of the name, each with the attributes given.
QString ViesRecords(const QString& record, int count, const QString& attributes = QString());
// The records' values of an attribute, in document order.
QStringList ViesRecordValues(const TMfdsDocument& document, const QString& record, const QString& attribute);
