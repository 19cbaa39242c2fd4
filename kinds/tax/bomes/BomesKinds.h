#pragma once

#include "filing/mfds/TMfdsKind.h"

#include <span>

inline const QString Bomes2016 = QStringLiteral("MFDS_BOMES_2016");
inline const QString Bomes2015 = QStringLiteral("MFDS_BOMES_2015");
inline const QString Bomes2014 = QStringLiteral("MFDS_BOMES_2014");

// The application for the missing monthly tax bonus of 2012 to 2014. Its
// header names the form in VetaD (k_uladis "DPZ", dokument "MB1") and its
// period in bonus_rok, so it has a recognition of its own; the later periods
// differ only in their years.
class TBomesKind2014 : public TMfdsKind
{
    PURE_CLASS(TBomesKind2014, TMfdsKind)
public:
    explicit TBomesKind2014(const TKindRow& row) : TMfdsKind(row) {}

protected:
    // The years are those of the row's recognition.
    TKindRecognition Recognise(const TXmlDocument& document) override;
};

// The application of 2016 on.
class TBomesKind2016 : public TBomesKind2014
{
    PURE_CLASS(TBomesKind2016, TBomesKind2014)
public:
    explicit TBomesKind2016(const TKindRow& row) : TBomesKind2014(row) {}
};

// The application for 2015.
class TBomesKind2015 : public TBomesKind2014
{
    PURE_CLASS(TBomesKind2015, TBomesKind2014)
public:
    explicit TBomesKind2015(const TKindRow& row) : TBomesKind2014(row) {}
};

std::span<const TKindRow> BomesKindRows();
// The registered kind; EDocumentError until RegisterBomesKinds ran.
PureRef<TKind> BomesKind2016Instance();
PureRef<TKind> BomesKind2015Instance();
PureRef<TKind> BomesKind2014Instance();

// The page classes and layouts alone, for a process whose kind list holds
// other kinds under these identifiers (the gallery). Once per process.
void RegisterBomesPages();

// The family's one registration, which app/ and the cross-kind suite call:
// its row, page class and layout. Once per process.
void RegisterBomesKinds();
