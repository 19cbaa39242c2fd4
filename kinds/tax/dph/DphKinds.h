#pragma once

#include "filing/kinds/TKindFactory.h"
#include "filing/kinds/TKindRow.h"

#include <span>

// The VAT return family ("Pisemnost/DPHDP3", before 2011 "DPHDP2" and
// "DPHDP1"): one row per form version, in
// the kind list's order, newest first. Periods of an older page are further
// rows of the same table.
std::span<const TKindRow> DphKindRows();

// The family's one registration, which app/ and the cross-kind suite call:
// its rows and RegisterDphPages. Once per process.
void RegisterDphKinds();
// The page classes and their resources (layouts) alone, for a process whose
// kind list holds other kinds of these identifiers. Once per process.
void RegisterDphPages();

// The one kind of each row, made on first use.
PureRef<TKindFactory> DphKind2026BInstance();
PureRef<TKindFactory> DphKind2026Instance();
PureRef<TKindFactory> DphKind2025Instance();
PureRef<TKindFactory> DphKind2024Instance();
PureRef<TKindFactory> DphKind2022Instance();
PureRef<TKindFactory> DphKind2021Instance();
PureRef<TKindFactory> DphKind2019Instance();
PureRef<TKindFactory> DphKind2016Instance();
PureRef<TKindFactory> DphKind2015Instance();
PureRef<TKindFactory> DphKind2013Instance();
PureRef<TKindFactory> DphKind2011BInstance();
PureRef<TKindFactory> DphKind2011Instance();
PureRef<TKindFactory> DphKind2010Instance();
PureRef<TKindFactory> DphKind2009Instance();
PureRef<TKindFactory> DphKind2005Instance();
