/*
 * Keeps a filing of many forms under one root, driven by a layout of element names and paths.
 * InitNew builds the XML from a cached template, while LoadXml converts an existing file for
 * editing; both pass through the base class. Captions, subject and office are then read from the
 * forms by path, and the two sentence methods derive what leaves the program from the edited XML.
 */
#include "kinds/social/common/TCsszTemplateDocument.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TLocation.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/SocialNamespace.h"

#include <QHash>
#include <QMutex>

TCsszTemplateDocument::TCsszTemplateDocument(TKindFactory* kind, const TCsszTemplateLayout& layout)
    : TCsszMultiDocument(kind), FLayout(layout)
{
    // The envelope settings are handed to members this class does not declare; later code there
    // sees them only because they are set here.
    FFormType = FLayout.EnvelopeType;
    FSenderMode = FLayout.SenderMode;
    FMessageClass = FLayout.MessageClass;
    FOrderAttribute = FLayout.OrderAttribute;
}

TXmlTemplate& TCsszTemplateDocument::Template(const QString& name)
{
    // One cache for all documents of the process, so lookup and loading both run under the lock.
    // The lock is not recursive: creating a template must not call back into this method.
    static QMutex lock;
    static QHash<QString, PureRef<TXmlTemplate>> templates;
    const QMutexLocker locker(&lock);
    PureRef<TXmlTemplate>& source = templates[name];
    // If creation raises, the entry stays null and the next call tries again. The returned
    // reference is to the template itself, which the cache keeps, so later growth of the hash does
    // not disturb it.
    if (!source)
        source = TXmlTemplate::CreateFromResource(QStringLiteral("FILE"), name);
    return *source;
}

void TCsszTemplateDocument::ResetFromTemplate(TXmlTemplate& source, TXmlNode element, YInvolvedElements* filter)
{
    for (TXmlNode child = element.FirstChild(); child;) {
        // Taken before the removal, since a removed node no longer leads to its sibling.
        const TXmlNode next = child.NextSibling();
        if (child.NodeType() == TXmlNodeType::Text && child.Text().trimmed().isEmpty())
            element.RemoveChild(child);
        child = next;
    }
    source.AddTemplateChildren(element, filter);
}

QList<TXmlNode> TCsszTemplateDocument::Forms() const
{
    const TXmlNode root = Xml().DocumentElement();
    return root ? root.SelectNodes(FLayout.FormElement) : QList<TXmlNode>();
}

// With root "A", form element "B" and path "c/d" the query is "A/B[1]/c/d".
QString TCsszTemplateDocument::FirstFormValue(const QString& path) const
{
    // "[1]": the first form's, without selecting every form of a large filing.
    return ReadValue(FLayout.Root + u'/' + FLayout.FormElement + QStringLiteral("[1]/") + path);
}

void TCsszTemplateDocument::CollectLocations(TLocationListMode, YLocation* parent, YLocationList* list)
{
    // Locations are compared by the text of their full paths, so another object for the root is
    // accepted too. For a parent other than the root nothing is added.
    if (Xml().DocumentElement() && parent->GetFullPath().GetText() == RootLocation()->GetFullPath().GetText())
        AddFormLocations(FLayout.FormElement, 0, list);
}

void TCsszTemplateDocument::CreateFormLocation(const TXmlNode& form, YLocation* location)
{
    location->SetDocument(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetPageClass(FLayout.PageClass);
    location->SetNode(form);
    location->GetPagePath().Clear();
    location->GetPagePath().AppendName(QStringLiteral("Page"));
    // A missing first name would leave a trailing space, and two missing names a lone one;
    // trimming removes both, so the test for the fallback caption works.
    const QString caption =
        QString(XmlGetText(form, FLayout.SurnamePath) + u' ' + XmlGetText(form, FLayout.FirstNamePath)).trimmed();
    location->SetCaption(caption.isEmpty() ? QStringLiteral("Prázdný formulář") : caption);
}

PureRef<YLocation> TCsszTemplateDocument::NewForm(YLocation* location)
{
    TXmlDocument xml = Xml();
    const TXmlNode form = xml.CreateElement(FLayout.FormElement);
    // The form joins the document before its values are copied, and Changed follows only once they
    // are in place.
    AddForm(form);
    if (location && location->IsValid())
        if (const TXmlNode source = location->GetNode(); source && source.LocalName() == FLayout.FormElement)
            for (const QString& path : FLayout.CopiedToNewForm) {
                const QString text = XmlGetText(source, path);
                // Create mode makes the elements along the path, so empty values are skipped to
                // avoid leaving empty elements in the new form.
                if (!text.isEmpty())
                    XmlSelectNode(form, path, TXmlSelectMode::Create).SetText(text);
            }
    Changed(0);
    const PureRef<TLocation> result = PureNew<TLocation>(this);
    CreateFormLocation(form, result.get());
    return result;
}

QString TCsszTemplateDocument::GetOfficeName()
{
    return CsszDictionary().FormatEntry(QStringLiteral("Okresy2009"), FirstFormValue(FLayout.OfficePath), QString(),
                                        QStringLiteral("OSSZ %1:s"));
}

QString TCsszTemplateDocument::GetSubjectName()
{
    return FirstFormValue(FLayout.SubjectNamePath);
}

QString TCsszTemplateDocument::GetSubjectId()
{
    return FirstFormValue(FLayout.SubjectIdPath);
}

void TCsszTemplateDocument::GetSubjectKey(QString& name, QString& value)
{
    // Name and value are filled or empty together: a variable symbol of blanks only counts as
    // none.
    value = GetSubjectId().trimmed();
    name = value.isEmpty() ? QString() : QStringLiteral("vars");
}

void TCsszTemplateDocument::InitNew()
{
    // The base class starts first, then the root is appended and the first form filled. The change
    // is reported last, so that it covers the kind's additions as well.
    TCsszMultiDocument::InitNew();
    TXmlDocument xml = Xml();
    xml.AsNode().AppendChild(
        Template().CreateRootElement(xml, TInvolvedElements::WithAnyOfTags({QStringLiteral("mandatory")}).get()));
    if (const QList<TXmlNode> forms = Forms(); !forms.isEmpty())
        FillNewForm(forms.front());
    Changed(ChangeKeepsEdited);
}

void TCsszTemplateDocument::FillNewForm(const TXmlNode&) {}

void TCsszTemplateDocument::LoadXml(const TXmlDocument& document)
{
    // Converted before the base class takes it over, because the paths used here name elements
    // without a namespace.
    TCsszMultiDocument::LoadXml(SocialDocumentToEdit(document));
}

TXmlDocument TCsszTemplateDocument::GetSentence()
{
    // The lenient lookup: an unknown namespace comes back empty, so the document can still be
    // written.
    return SocialSentence(Xml(), KnownSocialFormNamespace(FLayout.NamespaceName));
}

TXmlDocument TCsszTemplateDocument::GetOfficeSentence()
{
    // The strict lookup, which raises for an unknown namespace, so nothing goes to the office
    // without one.
    return SocialSentence(Xml(), SocialFormNamespace(FLayout.NamespaceName));
}
