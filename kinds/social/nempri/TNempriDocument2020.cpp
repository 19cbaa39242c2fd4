/*
 * Lists, titles, creates and extends filings whose skeleton comes from an XML template. InitNew
 * appends a root built from the template's mandatory elements; the location list and the subtitle
 * then read the form elements under that root. Where the behaviour is the same, the calls go on to
 * the 2017 document.
 */
#include "kinds/social/nempri/TNempriDocument2020.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/TCsszTemplateDocument.h"
#include "kinds/social/nempri/NempriPeriods.h"

namespace {

// What a new form of 2020 takes over besides the items of 2017.
const QStringList& ContactItems()
{
    static const QStringList items{QStringLiteral("prilohaStrana2/kontaktniPracovnik"),
                                   QStringLiteral("prilohaStrana2/kontaktniTelefon"),
                                   QStringLiteral("prilohaStrana2/kontaktniEmail")};
    return items;
}

} // namespace

TXmlTemplate& TNempriDocument2020::Template()
{
    return TCsszTemplateDocument::Template(NempriPeriod(NempriKind2020Id).Template);
}

void TNempriDocument2020::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!Xml().DocumentElement())
        return;
    // Only the level directly under the root is handled here; a deeper parent goes to the 2017
    // listing.
    if (parent->GetFullPath().GetText() != RootLocation()->GetFullPath().GetText()) {
        TNempriDocument2017::CollectLocations(mode, parent, list);
        return;
    }
    const qsizetype forms = Xml().DocumentElement().SelectNodes(FormElement).size();
    AddFormLocations(FormElement, forms == 1 ? LocationHasChildren | LocationExpanded : LocationHasChildren, list);
}

QString TNempriDocument2020::GetSubtitle()
{
    QStringList parts{TNempriDocument2017::GetSubtitle()};
    const QList<TXmlNode> forms = Xml().DocumentElement() ? Xml().DocumentElement().SelectNodes(FormElement)
                                                          : QList<TXmlNode>();
    // With several forms no single benefit describes the filing, so only the inherited subtitle
    // remains.
    if (forms.size() == 1) {
        const QString benefit = XmlGetText(forms.front(), QStringLiteral("dokument/druhDavky"));
        QStringList form;
        if (benefit != u"NEM")
            form << CsszDictionary().FormatEntry(Period().BenefitGroup, benefit, QString(), QStringLiteral("%1:s"));
        if (XmlGetText(forms.front(), QStringLiteral("dokument/opravnePodani")) == u"A")
            form << QStringLiteral("opravné");
        // Empty texts are removed before joining so that no stray dash appears. A corrective NEM
        // form adds just "opravné".
        form.removeAll(QString());
        parts << form.join(QStringLiteral(" - "));
    }
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" - "));
}

void TNempriDocument2020::InitNew()
{
    // Not the 2017 skeleton: the template's mandatory elements.
    TNempriMultiDocument::InitNew();
    TXmlDocument xml = Xml();
    xml.AsNode().AppendChild(
        Template().CreateRootElement(xml, TInvolvedElements::WithAnyOfTags({QStringLiteral("mandatory")}).get()));
    Changed(ChangeKeepsEdited);
}

PureRef<YLocation> TNempriDocument2020::NewForm(YLocation* location)
{
    const PureRef<YLocation> result = TNempriDocument2017::NewForm(location);
    // A location that is not a form, such as the root, has no contact to copy.
    if (location && IsForm(location)) {
        const TXmlNode source = location->GetNode();
        const TXmlNode form = result->GetNode();
        for (const QString& path : ContactItems()) {
            const QString text = XmlGetText(source, path);
            // Empty items are skipped because the Create mode would add blank elements to the new
            // form.
            if (!text.isEmpty())
                XmlSelectNode(form, path, TXmlSelectMode::Create).SetText(text);
        }
    }
    return result;
}
