/*
 * Finds a filing's forms by the birth number the authority's answer gives, and hands the document
 * with its stored envelope format to the envelope builder. Error lookup goes through the same
 * search, so the reference in an answer ends as locations of the matching forms.
 */
#include "kinds/social/cssz2005/TCssz2005Document.h"

#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "foundation/xml/MsXml.h"

TCssz2005Document::TCssz2005Document(TKindFactory* kind, const TCsszFormsLayout& layout, TCssz2005Envelope envelope)
    : TCsszFormsDocument(kind, layout), FEnvelope(envelope)
{
}

void TCssz2005Document::FindFormsByBirthNumber(const QString& birthNumber, YLocationList* locations)
{
    // Cleared before the root is tested, so a document without a root leaves an empty list and not
    // the results of an earlier search.
    locations->Clear();
    const TXmlNode root = Xml().DocumentElement();
    if (!root)
        return;
    for (TXmlNode form = root.FirstChild(); form; form = form.NextSibling()) {
        if (form.NodeType() != TXmlNodeType::Element || form.LocalName() != Layout().FormElement)
            continue;
        // The loop goes on after a match: two forms with the same number give two locations.
        if (XmlGetText(form, QStringLiteral("client/@bno")) != birthNumber)
            continue;
        const PureRef<TLocation> location = PureNew<TLocation>(this);
        CreateFormLocation(form, location.get());
        locations->Add(location.get());
    }
}

TXmlDocument TCssz2005Document::BuildEnvelope(YEnvelopedCertificate* signing, const QString& mark)
{
    return BuildCssz2005Envelope(FEnvelope, *this, signing, mark);
}

void TCssz2005Document::LocateErrorLocations(const QString& reference, YLocationList* locations)
{
    FindFormsByBirthNumber(reference, locations);
}
