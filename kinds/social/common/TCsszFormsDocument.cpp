/*
 * Runs a multi-form document from a layout description, so that one kind differs from another by
 * data and not by code. Loading strips the namespace, editing and the lists of places work on the
 * plain tree, and the two sentence methods put the namespace back on a copy. Each child of the
 * root with the layout's element name is one form, and a location ties it to its page and caption.
 * Values that describe the whole filing, such as office and subject, are read from the first form.
 * Saving first puts each form's elements into the layout's order.
 */
#include "kinds/social/common/TCsszFormsDocument.h"

#include "filing/authority/FormNamespaces.h"
#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "formengine/TBlank.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/common/TElementOrder.h"
#include "store/MetaNodes.h"

#include <QDate>
#include <QHash>

TCsszFormsDocument::TCsszFormsDocument(TKindFactory* kind, const TCsszFormsLayout& layout)
    : TCsszMultiDocument(kind), FLayout(layout)
{
    // These fields belong to the base class, so they are set in the body, once the layout has been
    // copied.
    FFormType = FLayout.EnvelopeType;
    FSenderMode = FLayout.SenderMode;
    FMessageClass = FLayout.MessageClass;
    FOrderAttribute = FLayout.OrderAttribute;
}

TXmlTemplate& TCsszFormsDocument::CarriedTemplate(const QString& name)
{
    // The cache is shared by all documents of the run. A template is inserted after it has loaded,
    // so a failed load leaves no entry and the next call tries again. The reference handed out is
    // to the template itself, not to its slot in the hash, so later insertions do not disturb it.
    static QHash<QString, PureRef<TXmlTemplate>> templates;
    auto found = templates.find(name);
    if (found == templates.end())
        found = templates.insert(name, TXmlTemplate::CreateFromResource(QStringLiteral("FILE"), name));
    return *found.value();
}

QString TCsszFormsDocument::FirstFormValue(const QString& path) const
{
    // A root "a" with form element "b" and path "@dep" reads "a/b/@dep".
    return ReadValue(FLayout.Root + u'/' + FLayout.FormElement + u'/' + path);
}

bool TCsszFormsDocument::IsForm(YLocation* location)
{
    // A null or invalid location gives false, so callers such as NewForm may pass one on
    // unchecked.
    if (!location || !location->IsValid())
        return false;
    const TXmlNode node = location->GetNode();
    return location->GetPageClass() == FLayout.PageClass && node && node.LocalName() == FLayout.FormElement;
}

void TCsszFormsDocument::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!Xml().DocumentElement())
        return;
    if (parent->GetFullPath().GetText() == RootLocation()->GetFullPath().GetText()) {
        AddFormLocations(FLayout.FormElement, LocationHasChildren, list);
        return;
    }
    // A form is one page, checked and printed once; its sections are places
    // of the contents only.
    if (mode != lmContents || !IsForm(parent) || parent->GetPagePath().GetText() != FLayout.PagePath)
        return;
    for (const QString& section : FLayout.Sections) {
        PureRef<TLocation> location = TLocation::CreateCopy(parent);
        // The text before the first bar extends the page path and all the rest is the caption, so
        // "Section1|A|B" gives "Section1" and "A|B". The copied location keeps pointing at the
        // form's own node.
        location->GetPagePath().AppendName(section.section(u'|', 0, 0));
        location->SetCaption(section.section(u'|', 1));
        location->SetFlags(0);
        list->Add(location.get());
    }
}

void TCsszFormsDocument::CreateFormLocation(const TXmlNode& form, YLocation* location)
{
    location->SetDocument(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetPageClass(FLayout.PageClass);
    location->SetNode(form);
    location->GetPagePath().Clear();
    // With no page path in the layout the location stands for the form itself, and its pages can
    // be placed below it.
    if (!FLayout.PagePath.isEmpty())
        location->GetPagePath().AppendName(FLayout.PagePath);
    // Trimming removes the joining space when a name is missing: a first name alone gives " Jan"
    // and becomes "Jan". With both missing nothing is left and the placeholder caption is used.
    const QString caption = QString(XmlGetText(form, QStringLiteral("client/name/@sur")) + u' ' +
                                    XmlGetText(form, QStringLiteral("client/name/@fir")))
                                .trimmed();
    location->SetCaption(caption.isEmpty() ? QStringLiteral("Prázdný formulář") : caption);
}

void TCsszFormsDocument::CopyOrganisation(const TXmlNode& source, const TXmlNode& form)
{
    const QString office = source.GetAttribute(QStringLiteral("dep"));
    // TXmlNode is a handle, so the temporary one made from the const parameter still changes the
    // real form. An empty office is not written, which avoids an empty "dep" attribute.
    if (!office.isEmpty())
        TXmlNode(form).SetAttribute(QStringLiteral("dep"), office);
    // The organisation is imported as a deep copy. Appending the source's own node would move it
    // out of the form it came from.
    if (const TXmlNode comp = source.SelectSingleNode(QStringLiteral("comp")))
        TXmlNode(form).AppendChild(form.OwnerDocument().ImportNode(comp, true));
}

PureRef<YLocation> TCsszFormsDocument::NewForm(YLocation* location)
{
    TXmlDocument xml = Xml();
    const TXmlNode form = xml.CreateElement(FLayout.FormElement);
    // The form joins the document before it is filled, and the change is announced once the
    // organisation is in, so listeners do not meet a half-filled form. At the root or an invalid
    // location the organisation is not copied.
    AddForm(form);
    if (IsForm(location))
        CopyOrganisation(location->GetNode(), form);
    Changed(0);
    const PureRef<TLocation> result = PureNew<TLocation>(this);
    CreateFormLocation(form, result.get());
    return result;
}

void TCsszFormsDocument::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TCsszMultiDocument::VerifyDocument(location, pages, reports);
    // The forms are compared with each other once the list holds no reports, so the user deals
    // with errors inside the forms first.
    if (reports.GetCount() != 0)
        return;
    VerifySameOnAllForms(
        FLayout.SameOnAllForms,
        [&pages, this](const QString& pagePath) {
            // A differing item is named by its caption on the page; if the page is not a TBlank,
            // the bare page path stands in for it.
            auto* blank = dynamic_cast<TBlank*>(&pages.PageOf(FLayout.PageClass));
            return blank ? blank->GetItemCaption(pagePath) : pagePath;
        },
        reports);
}

QString TCsszFormsDocument::GetOfficeName()
{
    // The first form's office code speaks for the whole filing.
    return CsszDictionary().FormatEntry(QStringLiteral("Okresy2009"), FirstFormValue(QStringLiteral("@dep")), QString(),
                                        QStringLiteral("OSSZ %1:s"));
}

QString TCsszFormsDocument::GetSubjectName()
{
    return FirstFormValue(QStringLiteral("comp/@nam"));
}

QString TCsszFormsDocument::GetSubjectId()
{
    return FirstFormValue(QStringLiteral("comp/@vs"));
}

void TCsszFormsDocument::GetSubjectKey(QString& name, QString& value)
{
    name = QStringLiteral("vars");
    // The identifier is trimmed so that stray spaces do not make a different key for the same
    // subject.
    value = GetSubjectId().trimmed();
}

void TCsszFormsDocument::PrepareForSave()
{
    TCsszMultiDocument::PrepareForSave();
    const TXmlNode root = Xml().DocumentElement();
    if (!root)
        return;
    // Elements stand where editing put them; CopyOrganisation, for one, appends "comp" at the end.
    // The order object is built once and applied to every form below the root, other children
    // being left alone.
    const TElementOrder order(FLayout.ElementOrder);
    for (TXmlNode child = root.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.LocalName() == FLayout.FormElement)
            order.Apply(child);
}

void TCsszFormsDocument::InitNew()
{
    TCsszMultiDocument::InitNew();
    TXmlDocument xml = Xml();
    TXmlNode root;
    // Without a template the root starts bare, and the version is written if the layout has one.
    // With a template, the root and its mandatory elements come from there.
    if (FLayout.Template.isEmpty()) {
        root = xml.AsNode().AppendChild(xml.CreateElement(FLayout.Root));
        if (!FLayout.Version.isEmpty())
            root.SetAttribute(QStringLiteral("version"), FLayout.Version);
    } else {
        root = xml.AsNode().AppendChild(CarriedTemplate(FLayout.Template).CreateRootElement(
            xml, TInvolvedElements::WithAnyOfTags({QStringLiteral("mandatory")}).get()));
    }
    // Create mode adds the missing steps of the path, so for a bare root this line also makes the
    // first form: element "b" with "comp/@cre" gives b, comp in it and the date on comp.
    XmlSelectNode(root, FLayout.FormElement + u'/' + FLayout.NewFormDatePath, TXmlSelectMode::Create)
        .SetText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    Changed(ChangeKeepsEdited);
}

void TCsszFormsDocument::LoadXml(const TXmlDocument& document)
{
    // The namespace goes before the base class sees the document, since the layout's paths have no
    // prefixes and would select nothing in a namespaced tree.
    TCsszMultiDocument::LoadXml(DocumentInNamespace(document, QString()));
}

TXmlDocument TCsszFormsDocument::GetSentence()
{
    // Edited in no namespace, a sentence in none is a copy.
    if (FLayout.NamespaceName.isEmpty())
        return CopyWithoutMetaNodes(Xml());
    // When no namespace is known for the name, this lookup gives an empty one and the sentence is
    // still made, with its elements in none.
    return SocialSentence(Xml(), KnownSocialFormNamespace(FLayout.NamespaceName));
}

TXmlDocument TCsszFormsDocument::GetOfficeSentence()
{
    if (FLayout.NamespaceName.isEmpty())
        return GetSentence();
    // What goes to the office needs the real namespace, so the stricter lookup is used: a table
    // row without a value raises an error here instead of giving a sentence without one.
    return SocialSentence(Xml(), SocialFormNamespace(FLayout.NamespaceName));
}
