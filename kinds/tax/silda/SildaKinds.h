#pragma once

#include "filing/kinds/TKindRow.h"

#include <span>

inline const QString Silda2022 = QStringLiteral("MFDS_SILDA_2022");
inline const QString Silda2021 = QStringLiteral("MFDS_SILDA_2021");
inline const QString Silda2016 = QStringLiteral("MFDS_SILDA_2016");
inline const QString Silda2015 = QStringLiteral("MFDS_SILDA_2015");

// The four periods of the road-tax return, newest first. The kinds 2015 and
// 2016 share the version "DSLDP1" and are told apart by the year alone; the
// 2016 kind takes every year from 2016 on, since no later DSLDP1 exists.
std::span<const TKindRow> SildaKindRows();
// The registered kinds; EDocumentError until RegisterSildaKinds ran.
PureRef<TKind> SildaKind2022Instance();
PureRef<TKind> SildaKind2021Instance();
PureRef<TKind> SildaKind2016Instance();
PureRef<TKind> SildaKind2015Instance();

// The page classes and layouts alone, for a process whose kind list holds
// other kinds under these identifiers (the gallery).
void RegisterSildaPages();
// The family's one registration, which app/ and the cross-kind suite call:
// its rows, page classes and layouts. Once per process.
void RegisterSildaKinds();
