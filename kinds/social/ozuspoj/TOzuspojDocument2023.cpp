/*
 * Holds one discount notice as an XML tree and answers what the rest of the program asks about it:
 * its page, subject, office and captions. A new notice gets its tree from the template, a loaded
 * one is first converted to the editing form and then given any missing date marks. The getters
 * read the tree at each call and keep no copies, so they follow every edit. The sentence is made
 * from the same tree.
 */
#include "kinds/social/ozuspoj/TOzuspojDocument2023.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TLocation.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/object/Pure.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/ozuspoj/OzuspojKinds.h"
#include "kinds/social/ozuspoj/TOzuspojBlank2023.h"

TOzuspojDocument2023::TOzuspojDocument2023(TKindFactory* kind) : TCsszDocument(kind)
{
    FFormType = QStringLiteral("OZUSPOJ23");
    FSenderMode = smDataBoxReport;
    FMessageClass = QStringLiteral("CSSZ_OZUSPOJ");
}

PureRef<TLocation> TOzuspojDocument2023::PageLocation()
{
    // A new location is made at each call. Its document path is copied from the root's and only
    // the page path is added. The node is the root element, not the form; the page selects the
    // form below it.
    PureRef<TLocation> location = PureNew<TLocation>(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->GetPagePath().SetText(QStringLiteral("Page"));
    location->SetCaption(Kind()->Title());
    location->SetPageClass(PureClassOf<TOzuspojBlank2023>());
    location->SetNode(Xml().DocumentElement());
    return location;
}

void TOzuspojDocument2023::CollectLocations(TLocationListMode, YLocation* parent, YLocationList* list)
{
    // Locations are compared by the text of their full paths, as they are made anew and are not
    // the same objects. Only the root has a child: asked below the page, or for a document without
    // a root element, this adds nothing.
    if (Xml().DocumentElement() && parent->GetFullPath().GetText() == RootLocation()->GetFullPath().GetText())
        list->Add(PageLocation().get());
}

void TOzuspojDocument2023::InitNew()
{
    TCsszDocument::InitNew();
    TXmlDocument xml = Xml();
    // The root element is created by the document that receives it, after the base class has done
    // its part. An XML document holds one root element, so this step counts on the base leaving
    // none.
    xml.AsNode().AppendChild(OzuspojTemplate2023()->CreateRootElement(xml, TInvolvedElements::All().get()));
    Changed(ChangeKeepsEdited);
}

void TOzuspojDocument2023::LoadXml(const TXmlDocument& document)
{
    // The conversion has to come first: the paths used below carry no namespace and would not
    // match elements that are still in one.
    TCsszDocument::LoadXml(SocialDocumentToEdit(document));
    const TXmlNode root = Xml().DocumentElement();
    if (!root)
        return;
    const TXmlNode zamer = XmlSelectNode(root, QStringLiteral("formularOzuspoj/zamer"), TXmlSelectMode::Find);
    if (!zamer)
        return;
    for (const auto& [mark, date] : {std::pair{QStringLiteral("meta_datumOd"), QStringLiteral("datumOd")},
                                     std::pair{QStringLiteral("meta_datumDo"), QStringLiteral("datumDo")}}) {
        // A mark already present is kept, whatever its date says. Otherwise a date of 2023-02-01
        // gives "A", and a missing or blank date gives "N".
        if (!zamer.GetAttribute(mark).isEmpty())
            continue;
        // The loop's node is const, so the attribute is set through a copy; the copy refers to the
        // same element of the tree.
        TXmlNode(zamer).SetAttribute(mark, XmlGetText(zamer, date).trimmed().isEmpty() ? QStringLiteral("N")
                                                                                      : QStringLiteral("A"));
    }
}

TXmlDocument TOzuspojDocument2023::GetSentence()
{
    return SocialSentence(Xml(), SocialFormNamespace(OzuspojNamespaceName));
}

QString TOzuspojDocument2023::GetSubjectName()
{
    return ReadValue(Form + QStringLiteral("zamestnavatel/nazev"));
}

QString TOzuspojDocument2023::GetSubjectId()
{
    return ReadValue(Form + QStringLiteral("zamestnavatel/vs"));
}

void TOzuspojDocument2023::GetSubjectKey(QString& name, QString& value)
{
    name = QStringLiteral("vars");
    // Trimmed here only, so that stray spaces do not make a second key for the same employer;
    // GetSubjectId returns the text as the form holds it.
    value = GetSubjectId().trimmed();
}

QString TOzuspojDocument2023::GetOfficeName()
{
    return CsszDictionary().FormatEntry(QStringLiteral("Okresy2009"), ReadValue(Form + QStringLiteral("zamer/kodOSSZ")),
                                        QString(), QStringLiteral("OSSZ %1:s"));
}

QString TOzuspojDocument2023::GetSubtitle()
{
    const QString type = ReadValue(Form + QStringLiteral("zamer/typPodani"));
    // Type "2" is an end and "3" a cancellation. Other values, and a missing type, give no word,
    // so a start notice shows the surname alone while type "2" shows the surname, " - " and
    // "skončení".
    const QString action = type == u"2" ? QStringLiteral("skončení") : type == u"3" ? QStringLiteral("storno") : QString();
    return JoinNonEmpty(ReadValue(Form + QStringLiteral("zamestnanec/prijmeni")), QStringLiteral(" - "), action);
}

QString TOzuspojDocument2023::GetCaption()
{
    return JoinNonEmpty(TCsszDocument::GetCaption(), QStringLiteral(" - "), GetSubtitle());
}
