#pragma once

#include "filing/kinds/TKindFactory.h"
#include "kinds/tax/duhla/TDuhlaDocument2013.h"

#include <QStringList>

// The report's two kinds as the suites make them, from the family's own rows
// but outside the kind list.
PureRef<TKindFactory> DuhlaTestKind(const QString& identifier);

PureRef<TDuhlaDocument2013> NewDuhlaDocument(const QString& identifier = Duhla2013);
// "<Pisemnost><PDSHL1>" + records + "</PDSHL1></Pisemnost>", loaded.
PureRef<TDuhlaDocument2013> LoadDuhlaDocument(const QString& records, const QString& identifier = Duhla2013);
// "<VetaC c_rad="k" .../>" for each key, with the attributes given.
QString Participants(const QList<int>& keys, const QString& attributes = QString());

// The attribute at a path below the form element; "(none)" when missing.
QString FormValue(const TDuhlaDocument2013& document, const QString& path);
// The participants' keys in document order.
QStringList ParticipantKeys(const TDuhlaDocument2013& document);
