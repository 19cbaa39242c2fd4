#pragma once

#include "filing/cssz/TCsszMultiDocument.h"

#include <QStringList>

class TXmlTemplate;
class YInvolvedElements;

// What tells one multi-form social document of the newer periods from
// another: its root and form element, its carried template, its envelope,
// the paths its captions, subject and office are read from, and what a new
// form takes over from the current one.
struct TCsszTemplateLayout
{
    QString Root;
    QString FormElement;
    // The row of the carried namespace table of what is sent.
    QString NamespaceName;
    // The template resource (type "FILE").
    QString TemplateName;
    QString EnvelopeType;
    QString MessageClass;
    TCsszSenderMode SenderMode = smNone;
    QString OrderAttribute;
    const TPureObjectClass* PageClass = nullptr;
    // Below a form: the person's surname and first name of its caption.
    QString SurnamePath;
    QString FirstNamePath;
    // Below a form: the employer's name and variable symbol, and the office.
    QString SubjectNamePath;
    QString SubjectIdPath;
    QString OfficePath;
    // Below a form: the items a new form takes over when not empty.
    QStringList CopiedToNewForm;
};

// A document of one employer's forms, one child element of the root per
// person, each shown on one page "Page" and captioned by the person's name.
// A new document is the template's elements tagged "mandatory". As the other
// social forms it is edited with its elements in no namespace, so that the
// pages' paths select them; what is sent is in the form's namespace, without
// the program's "meta_" items.
class TCsszTemplateDocument : public TCsszMultiDocument
{
    PURE_CLASS(TCsszTemplateDocument, TCsszMultiDocument)
public:
    TCsszTemplateDocument(TKindFactory* kind, const TCsszTemplateLayout& layout);

    // The carried template of the name, read once; raises when it is missing
    // or broken.
    static TXmlTemplate& Template(const QString& name);
    // The element's children replaced by fresh copies of the template's that
    // the filter involves, its blank text between them gone with them.
    static void ResetFromTemplate(TXmlTemplate& source, TXmlNode element, YInvolvedElements* filter);

    const TCsszTemplateLayout& Layout() const { return FLayout; }
    TXmlTemplate& Template() const { return Template(FLayout.TemplateName); }
    // The forms, in document order.
    QList<TXmlNode> Forms() const;
    // The first form's text at the path below it; empty without forms.
    QString FirstFormValue(const QString& path) const;

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    QString GetOfficeName() override;
    QString GetSubjectName() override;
    QString GetSubjectId() override;
    void GetSubjectKey(QString& name, QString& value) override;
    void InitNew() override;
    void LoadXml(const TXmlDocument& document) override;
    TXmlDocument GetSentence() override;
    TXmlDocument GetOfficeSentence() override;

    // TCsszMultiDocument
    void CreateFormLocation(const TXmlNode& form, YLocation* location) override;
    PureRef<YLocation> NewForm(YLocation* location) override;

protected:
    // What a kind adds to the new document's first form; nothing by default.
    virtual void FillNewForm(const TXmlNode& form);

private:
    TCsszTemplateLayout FLayout;
};
