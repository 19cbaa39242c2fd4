#pragma once

#include "kinds/social/onz/TOnzDocument.h"

// One employer's notices from 7.2024: the root "ONZ" of version 1.3 holds one
// "employee" per employee and action, numbered in "sqnr", each shown on the
// two pages and the attachments page of TOnzBlank2024. A document of version
// 1.2 is read as well and saved as 1.3. The notices from 4.2022 to 6.2024 are
// this document of version 1.1 (1.0 read as well and saved as 1.1) over
// their own template, shown on TOnzBlank2022.
class TOnzDocument2024 : public TOnzDocument
{
    PURE_CLASS(TOnzDocument2024, TOnzDocument)
public:
    explicit TOnzDocument2024(TKindFactory* kind);
    // An earlier period's document (its row's maker) with its version,
    // template and page.
    TOnzDocument2024(TKindFactory* kind, const QString& version, const QString& templateName,
                     const TPureObjectClass* pageClass);

    // TDocument
    // The forms below the root; below a form its pages, the attachments
    // page left out of printing.
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    // The period's version replaces the one read; "partialAccept" goes.
    void LoadXml(const TXmlDocument& document) override;
};
