#pragma once

#include "kinds/social/nempri/TNempriMultiDocument.h"
#include "kinds/social/nempri/NempriDruh2025.h"

class TXmlTemplate;

// The employer's notices of employees' claims for a sickness-insurance
// benefit from 2025: the root "NEMPRI" holds one "datovaVeta" per employee
// and benefit. A form's benefit decides its pages and the part of "davka" it
// fills; after every page save the form is put into the template's order and
// its empty optional elements go. As the other social forms, it is kept in no
// namespace while edited; the sentence is in the period's namespace.
class TNempriDocument2025 : public TNempriMultiDocument
{
    PURE_CLASS(TNempriDocument2025, TNempriMultiDocument)
public:
    // The items every form of a filing must have alike: "XPath, page path".
    static const QStringList& SameOnAllForms();
    // The form items a new form takes over from the current one.
    static const QStringList& CopiedToNewForm();
    // The carried template, loaded once; raises when it is missing or broken.
    static TXmlTemplate& Template();

    explicit TNempriDocument2025(TKindFactory* kind);

    // A form of the benefit appended, filled with the employer and contact of
    // the form at the location when that location is valid; its location.
    PureRef<YLocation> NewForm(YLocation* location, TNempriDruh2025 druh);
    // The location's form in the template's order, without its empty optional
    // elements; EConvertError for a form of no benefit.
    void ArrangeForm(YLocation* location);

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    QString GetSubtitle() override;
    void InitNew() override;
    void LoadXml(const TXmlDocument& document) override;
    TXmlDocument GetSentence() override;

    // TCsszMultiDocument
    // A form needs its benefit: raises, the editor's command asks for it.
    PureRef<YLocation> NewForm(YLocation* location) override;

protected:
    const TPureObjectClass* FormPageClass() const override;

private:
    void AddPageLocations(YLocation* form, TLocationListMode mode, YLocationList* list);
};

// The form of a page's location arranged after its save; nothing for a
// location of another document.
void ArrangeNempriForm2025(YLocation* location);
