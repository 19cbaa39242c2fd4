#pragma once

#include "kinds/social/common/TCsszTemplateDocument.h"

// The reports at the end of an incapacity for work from 11.2021, and over
// their own template and page those of 1.2020: the root "PodaniHZUPN" holds
// one "FormularHZUPN" per insured person. A new document is one form issued
// today; the page rebuilds its form from the template before placing and
// prunes it after saving.
class THzupnDocument2021 : public TCsszTemplateDocument
{
    PURE_CLASS(THzupnDocument2021, TCsszTemplateDocument)
public:
    explicit THzupnDocument2021(TKindFactory* kind);
    // The period of 1.2020 (its row's maker): forms that differ only in their
    // template and page.
    THzupnDocument2021(TKindFactory* kind, const QString& templateName, const TPureObjectClass* pageClass);

    // TDocument
    // A form with more work rows than its page shows is refused whole: saving
    // it would lose the rows after the tenth.
    void LoadXml(const TXmlDocument& document) override;
    // A single corrected form adds "opravné".
    QString GetSubtitle() override;

protected:
    // Issued today.
    void FillNewForm(const TXmlNode& form) override;
};
