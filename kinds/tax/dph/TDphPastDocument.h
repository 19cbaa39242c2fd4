#pragma once

#include "filing/mfds/TMfdsDocument.h"

#include <QString>
#include <QStringList>
#include <vector>

// One entry of a contents tree: below the locations whose path matches the
// parent mask ("Root/<page class>:*" and what follows), a location with the
// page path, caption and hint.
struct TDphPastLocation
{
    QString Parent;
    QString PagePath;
    QString Caption;
    QString Hint;
    // Flags in the contents and while checking; printing lists no children.
    std::uint8_t Flags = 0;
    // Listed only when printing, or only otherwise.
    enum TWhen : std::uint8_t { Always, Printing, NotPrinting } When = Always;
};

// What tells the VAT returns of the form versions 14 to 16 apart: their form
// element and page class and the tree of their pages.
struct TDphPastShape
{
    // "DPHDP1"
    QString Form;
    // "DP1"
    QString DocumentCode;
    const TPureObjectClass* PageClass = nullptr;
    std::vector<TDphPastLocation> Locations;
    // The records a new return has besides VetaD, in their order.
    QStringList NewRecords = {};
};

// The VAT return of the form versions 14 (2005 to 2008), 15 (2009) and 16
// (2010): the pages of its page class as locations, the office by the code
// list of the offices before 2013, the subtitle and a new return. A return of
// these years is kept as it was filed: nothing is checked after loading and
// nothing is written before saving but what the page holds.
class TDphPastDocument : public TMfdsDocument
{
    PURE_CLASS(TDphPastDocument, TMfdsDocument)
public:
    // The office of the code in the code list of the offices before 2013
    // ("FÚ v Aši"); empty for a code it lacks.
    static QString OfficeName2009(const QString& office);

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    QString GetOfficeName() override;
    // The period and, unless the return is a regular one, its form type as
    // the code list words it ("řádné / opravné").
    QString GetSubtitle() override;
    void InitNew() override;

protected:
    TDphPastDocument(TKindFactory* kind, const TDphPastShape& shape);

private:
    const TDphPastShape& FShape;
};

// Version 14: four pages of sections A to C.
class TDphDocument2005 : public TDphPastDocument
{
    PURE_CLASS(TDphDocument2005, TDphPastDocument)
public:
    explicit TDphDocument2005(TKindFactory* kind);
};

// Version 15: two pages, sections A and B and section C.
class TDphDocument2009 : public TDphPastDocument
{
    PURE_CLASS(TDphDocument2009, TDphPastDocument)
public:
    explicit TDphDocument2009(TKindFactory* kind);
};

// Version 16: as version 15, with the signing person.
class TDphDocument2010 : public TDphPastDocument
{
    PURE_CLASS(TDphDocument2010, TDphPastDocument)
public:
    explicit TDphDocument2010(TKindFactory* kind);
};
