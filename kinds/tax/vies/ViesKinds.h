#pragma once

#include "filing/mfds/TMfdsKind.h"

#include <span>

inline const QString Vies2020 = QStringLiteral("MFDS_VIES_2020");
inline const QString Vies2015 = QStringLiteral("MFDS_VIES_2015");
inline const QString Vies2005 = QStringLiteral("MFDS_VIES");
inline const QString Vies2010 = QStringLiteral("MFDS_VIES_2010");
inline const QString Vies2010B = QStringLiteral("MFDS_VIES_2010B");

// The EU recapitulative statement ("Pisemnost/DPHSHV") of 2004 to 2019. Its
// kinds read the year as the older tax kinds do (untrimmed, nothing behind
// the digits); the years are those of the row's recognition, and a row that
// is never recognised opens only through "meta_KindId". The authority's
// answers number lines in its pages of 20 rows; the kind's answer turns them
// into the program's pages of 40.
class TViesKind : public TMfdsKind
{
    PURE_CLASS(TViesKind, TMfdsKind)
public:
    explicit TViesKind(const TKindRow& row) : TMfdsKind(row) {}

    PureRef<YReceivedData> CreateResponse() override;
};

// The statement from 2020: two row sections, the authority's answers
// renamed to the rows of each.
class TViesKind2020 : public TMfdsKind
{
    PURE_CLASS(TViesKind2020, TMfdsKind)
public:
    explicit TViesKind2020(const TKindRow& row) : TMfdsKind(row) {}

    PureRef<YReceivedData> CreateResponse() override;
};

// The periods, newest first: 2020, 2015, 2010B (the regional offices with
// their workplaces), 2010 and 2005.
std::span<const TKindRow> ViesKindRows();

// The kind object of a row: TViesKind2020 for the statement from 2020,
// TViesKind for the older ones.
PureRef<TKindFactory> MakeViesKind(const TKindRow& row);
// EPureError for an identifier that is no row of the family.
const TKindRow& ViesKindRow(const QString& identifier);

PureRef<TKind> ViesKind2020Instance();
PureRef<TKind> ViesKind2015Instance();
PureRef<TKind> ViesKind2005Instance();
PureRef<TKind> ViesKind2010Instance();
PureRef<TKind> ViesKind2010BInstance();

// The page classes and layouts alone, for a process whose kind list holds
// other kinds under these identifiers (the gallery). Once per process.
void RegisterViesPages();
// The family's one registration, which app/ and the cross-kind suite call:
// its rows, page classes and layouts. Once per process.
void RegisterViesKinds();
