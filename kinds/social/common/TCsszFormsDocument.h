#pragma once

#include "filing/cssz/TCsszMultiDocument.h"

#include <QStringList>

// What tells one multi-form social document of 2009 from another: its root,
// its form element, the form's page and sections, the items every form must
// share and the order the authority wants the form's elements in.
struct TCsszFormsLayout
{
    QString Root;
    QString FormElement;
    // Empty for a root without a version.
    QString Version;
    QString EnvelopeType;
    QString MessageClass;
    TCsszSenderMode SenderMode = smNone;
    // The row of the carried namespace table of what is sent; empty for a
    // sentence in no namespace.
    QString NamespaceName;
    // The attribute numbering the forms for the authority; empty for none.
    QString OrderAttribute = QStringLiteral("sqnr");
    const TPureObjectClass* PageClass = nullptr;
    // Empty for a form of several pages, each a location below the form's.
    QString PagePath = QStringLiteral("Page");
    // Where a new document's form holds the day it was made.
    QString NewFormDatePath = QStringLiteral("comp/@cre");
    // "Section1|Caption" for each section of the form's page.
    QStringList Sections;
    // "XPath below the form, page path", the same on every form.
    QStringList SameOnAllForms;
    // Paths below the form, in the schema's order.
    QStringList ElementOrder;
    // The carried template (":/FILE/<name>") a new document's tree is made of,
    // its elements tagged "mandatory"; empty: the root with its version alone.
    QString Template;
};

class TXmlTemplate;

// A document of one employer's or school's forms, one child element of the
// root per person, each shown on one page with its sections, and
// captioned by the person's surname and first name. As the other social
// forms it is edited with its elements in no namespace, so that the pages'
// paths select them; what is sent is in the form's namespace.
class TCsszFormsDocument : public TCsszMultiDocument
{
    PURE_CLASS(TCsszFormsDocument, TCsszMultiDocument)
public:
    TCsszFormsDocument(TKindFactory* kind, const TCsszFormsLayout& layout);

    const TCsszFormsLayout& Layout() const { return FLayout; }
    // The carried template of the name, read once and kept for the run;
    // raises when it is missing or broken.
    static TXmlTemplate& CarriedTemplate(const QString& name);
    // The first form's text at the path below it; empty without forms.
    QString FirstFormValue(const QString& path) const;

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    QString GetOfficeName() override;
    QString GetSubjectName() override;
    QString GetSubjectId() override;
    void GetSubjectKey(QString& name, QString& value) override;
    void PrepareForSave() override;
    // One form holding the template's mandatory elements and the date it was
    // made (today).
    void InitNew() override;
    void LoadXml(const TXmlDocument& document) override;
    TXmlDocument GetSentence() override;
    TXmlDocument GetOfficeSentence() override;

    // TCsszMultiDocument
    void CreateFormLocation(const TXmlNode& form, YLocation* location) override;
    // The office and a copy of the organisation ("comp") go over from the
    // form at a valid location.
    PureRef<YLocation> NewForm(YLocation* location) override;

protected:
    // Takes the current form's organisation into the new form.
    virtual void CopyOrganisation(const TXmlNode& source, const TXmlNode& form);
    bool IsForm(YLocation* location);

private:
    TCsszFormsLayout FLayout;
};
