#pragma once

#include "filing/kinds/TKindRow.h"
#include "filing/mfds/TMfdsKind.h"

#include <span>

inline const QString Evd2011 = QStringLiteral("MFDS_EVD_2011");
inline const QString Evd2012 = QStringLiteral("MFDS_EVD_2012");
inline const QString Evd2012B = QStringLiteral("MFDS_EVD_2012B");
inline const QString Evd2015 = QStringLiteral("MFDS_EVD_2015");

// The VAT records extract ("Pisemnost/DPHEVD") of 2011 to 2015. The year is
// trimmed before it is read; a row that is never recognised (2012) opens
// only through "meta_KindId".
std::span<const TKindRow> EvdKindRows();

PureRef<TKind> EvdKind2011Instance();
PureRef<TKind> EvdKind2012Instance();
PureRef<TKind> EvdKind2012BInstance();
PureRef<TKind> EvdKind2015Instance();

// The page classes and layouts alone, for a process whose kind list holds
// other kinds under these identifiers (the gallery). Once per process.
void RegisterEvdPages();
// The family's one registration, which app/ and the cross-kind suite call.
// Once per process.
void RegisterEvdKinds();
