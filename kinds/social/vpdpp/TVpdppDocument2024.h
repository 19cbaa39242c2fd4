#pragma once

#include "kinds/social/common/TCsszTemplateDocument.h"

// The income reports of one employer for agreements to complete a job from
// 8.2024: the root "podaniVpdpp" holds one "formularVpdpp" per employee. The
// employer's name, IČ and variable symbol must be alike on every form.
class TVpdppDocument2024 : public TCsszTemplateDocument
{
    PURE_CLASS(TVpdppDocument2024, TCsszTemplateDocument)
public:
    // The items every form of a filing must have alike: "XPath, page path".
    static const QStringList& SameOnAllForms();

    explicit TVpdppDocument2024(TKindFactory* kind);

    // TDocument
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
};
