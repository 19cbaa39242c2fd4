#pragma once

#include "kinds/social/nempri/TNempriDocument2017.h"

class TXmlTemplate;

// The attachments to benefit claims of 2020: the document of 2017 over the
// period's template. A new filing is one skeleton form of the template; a
// form's benefit is marked on its page, which places the form after the
// template and prunes it after saving. A single form is listed expanded.
class TNempriDocument2020 : public TNempriDocument2017
{
    PURE_CLASS(TNempriDocument2020, TNempriDocument2017)
public:
    // The carried template, loaded once; raises when it is missing or broken.
    static TXmlTemplate& Template();

    explicit TNempriDocument2020(TKindFactory* kind) : TNempriDocument2017(kind) {}

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    // A single form adds its benefit's name (none for sickness) and "opravné".
    QString GetSubtitle() override;
    void InitNew() override;

    // TCsszMultiDocument
    // Besides the office and employer of 2017, the contact person.
    PureRef<YLocation> NewForm(YLocation* location) override;
};
