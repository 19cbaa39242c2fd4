#pragma once

#include "kinds/social/nempri/TNempriMultiDocument.h"

struct TNempriPeriod;
class TNempriKind2017;

// The attachments to the employees' claims for a sickness-insurance benefit
// of one employer: the root "NEMPRI" holds one "datovaVeta" per employee,
// each shown on the three sheets of TNempriBlank2017 and numbered for the
// authority in "poradoveCislo". As the other social forms, it is kept with
// its elements in no namespace, so that the pages' paths select them; what
// is signed, sent and exported is in the period's namespace, and a file in
// any namespace is taken out of it when loaded.
class TNempriDocument2017 : public TNempriMultiDocument
{
    PURE_CLASS(TNempriDocument2017, TNempriMultiDocument)
public:
    // The items every form of a filing must have alike: "XPath, page path".
    static const QStringList& SameOnAllForms();
    // The form items a new form takes over from the current one.
    static const QStringList& CopiedToNewForm();

    explicit TNempriDocument2017(TKindFactory* kind);

    const TNempriPeriod& Period() const { return *FPeriod; }

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    void PrepareForSave() override;
    void InitNew() override;
    void LoadXml(const TXmlDocument& document) override;
    TXmlDocument GetSentence() override;
    TXmlDocument GetOfficeSentence() override;

    // TCsszMultiDocument
    PureRef<YLocation> NewForm(YLocation* location) override;

protected:
    const TPureObjectClass* FormPageClass() const override;
    TNempriKind2017& NempriKind() const;

private:
    void SortElements();

    const TNempriPeriod* FPeriod;
};
