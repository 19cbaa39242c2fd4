#pragma once

#include "kinds/social/onz/TOnzDocument.h"

// One employer's notices from 7.2024: the root "ONZ" of version 1.3 holds one
// "employee" per employee and action, numbered in "sqnr", each shown on the
// two pages and the attachments page of TOnzBlank2024. A document of version
// 1.2 is read as well and saved as 1.3.
class TOnzDocument2024 : public TOnzDocument
{
    PURE_CLASS(TOnzDocument2024, TOnzDocument)
public:
    // The carried template of the period's forms.
    static const QString TemplateName;

    explicit TOnzDocument2024(TKindFactory* kind);

    // TDocument
    // The forms below the root; below a form its pages, the attachments
    // page left out of printing.
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    // The period's version replaces the one read; "partialAccept" goes.
    void LoadXml(const TXmlDocument& document) override;

protected:
    // An earlier period's document with its version, template and page.
    TOnzDocument2024(TKindFactory* kind, const TCsszFormsLayout& layout);
    static TCsszFormsLayout PeriodLayout(const QString& version, const QString& templateName,
                                         const TPureObjectClass* pageClass);
};
