#pragma once

#include "kinds/tax/vies/TViesDocument.h"

// The statement of 2015 to 2019: the older statement's one table of lines,
// paged, sorted and totalled by the document, under the subject page of
// 2020 and its lines page, and named by the regional office.
class TViesDocument2015 : public TViesDocument
{
    PURE_CLASS(TViesDocument2015, TViesDocument)
public:
    explicit TViesDocument2015(TKindFactory* kind);

    // TDocument
    QString GetOfficeName() override;
    // Besides the older statement's work, the records in the authority's
    // order.
    void PrepareForSave() override;
    // TMfdsDocument
    void LoadXml(const TXmlDocument& document) override;
};
