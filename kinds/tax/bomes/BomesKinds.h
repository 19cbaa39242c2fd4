#pragma once

#include "filing/mfds/TMfdsKind.h"

#include <span>

inline const QString Bomes2014 = QStringLiteral("MFDS_BOMES_2014");

// The application for the missing monthly tax bonus of 2012 to 2014. Its
// header names the form in VetaD (k_uladis "DPZ", dokument "MB1") and its
// period in bonus_rok, so it has a recognition of its own.
class TBomesKind2014 : public TMfdsKind
{
    PURE_CLASS(TBomesKind2014, TMfdsKind)
public:
    explicit TBomesKind2014(const TKindRow& row) : TMfdsKind(row) {}

protected:
    TKindRecognition Recognise(const TXmlDocument& document) override;
};

std::span<const TKindRow> BomesKindRows();
// The registered kind; EDocumentError until RegisterBomesKinds ran.
PureRef<TKind> BomesKind2014Instance();

// The family's one registration, which app/ and the cross-kind suite call:
// its row, page class and layout. Once per process.
void RegisterBomesKinds();
